// What a screen reader finds in a window: the tree of Qt's accessibility
// interfaces, walked as the desktop's accessibility bridge walks it.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QStringList>

namespace almanacco::prova {

// What the walk found: the controls a screen reader cannot name, and the
// table cells that offer an action.
struct Esame {
    QStringList senza_nome;
    QStringList celle_con_azioni;
    int controlli = 0;  // tables, fields and buttons met
    int celle = 0;      // table cells and headers met
};

// The controls that need a name of their own: tables and lists, text fields,
// spin boxes, combo boxes, buttons of every kind, check boxes.
inline bool va_nominato(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
        return true;
    default:
        return false;
    }
}

// Walks `i` and all below it, hidden controls included (a panel not yet open
// is read as soon as it opens). Where it was found: the object names and roles
// on the way, for a failure's message.
inline void esamina(QAccessibleInterface* i, const QString& dove, Esame& e)
{
    const QAccessible::Role r = i->role();
    const QString nome = i->text(QAccessible::Name).trimmed();
    const QString qui = dove + QLatin1Char('/') + (i->object() ? i->object()->objectName() : QString())
                        + QStringLiteral("[0x%1]").arg(static_cast<int>(r), 0, 16);
    if (va_nominato(r)) {
        ++e.controlli;
        if (nome.isEmpty())
            e.senza_nome << qui;
    }
    if (r == QAccessible::Cell || r == QAccessible::ColumnHeader || r == QAccessible::RowHeader) {
        ++e.celle;
        if (QAccessibleActionInterface* azioni = i->actionInterface(); azioni && !azioni->actionNames().isEmpty())
            e.celle_con_azioni << qui + QLatin1Char(' ') + nome + QStringLiteral(": ")
                                      + azioni->actionNames().join(QLatin1Char(','));
        return;
    }
    // A combo box's list: its items are the box's choices, read with the box.
    if (r == QAccessible::List)
        return;
    for (int n = 0; n < i->childCount(); ++n)
        if (QAccessibleInterface* figlio = i->child(n))
            esamina(figlio, qui, e);
}

inline Esame esamina(QObject* finestra)
{
    Esame e;
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(finestra))
        esamina(i, QString(), e);
    return e;
}

}  // namespace almanacco::prova
