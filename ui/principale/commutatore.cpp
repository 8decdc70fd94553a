#include "principale/commutatore.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace almanacco {

namespace {

// What a screen reader sees of a switch: a check box, as the method switch
// under the panels shows itself, checked while it is on, with the press and
// toggle actions.
class AccessoCommutatore : public QAccessibleWidget {
public:
    explicit AccessoCommutatore(Commutatore* i) : QAccessibleWidget(i, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = commutatore()->acceso();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& azione) override
    {
        if (azione == pressAction() || azione == toggleAction()) {
            if (commutatore()->isEnabled())
                emit commutatore()->premuto();
            return;
        }
        QAccessibleWidget::doAction(azione);
    }

    QStringList keyBindingsForAction(const QString& azione) const override
    {
        if (azione == pressAction() || azione == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(azione);
    }

private:
    Commutatore* commutatore() const { return static_cast<Commutatore*>(widget()); }
};

QAccessibleInterface* fabbrica_accesso(const QString&, QObject* oggetto)
{
    if (auto* i = qobject_cast<Commutatore*>(oggetto))
        return new AccessoCommutatore(i);
    return nullptr;
}

}  // namespace

Commutatore::Commutatore(const QString& parola_accesa, const QString& parola_spenta, bool acceso, QWidget* genitore)
    : QLabel(acceso ? parola_accesa : parola_spenta, genitore)
    , parola_accesa_(parola_accesa)
    , parola_spenta_(parola_spenta)
    , acceso_(acceso)
{
    static const bool fabbrica_installata = [] {
        QAccessible::installFactory(fabbrica_accesso);
        return true;
    }();
    (void)fabbrica_installata;
    // Reached by Tab only: a click flips the switch and leaves the focus where
    // it was (the zone box's lost-focus check does not run for it).
    setFocusPolicy(Qt::TabFocus);
}

void Commutatore::imposta(bool acceso)
{
    if (acceso == acceso_)
        return;
    acceso_ = acceso;
    setText(acceso_ ? parola_accesa_ : parola_spenta_);
    if (QAccessible::isActive()) {
        QAccessible::State stato_cambiato;
        stato_cambiato.checked = true;
        QAccessibleStateChangeEvent stato(this, stato_cambiato);
        QAccessible::updateAccessibility(&stato);
    }
    emit cambiato(acceso_);
}

void Commutatore::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Space && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!evento->isAutoRepeat())
            emit premuto();
        evento->accept();
        return;
    }
    QLabel::keyPressEvent(evento);
}

void Commutatore::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        emit premuto();
    QLabel::mouseReleaseEvent(evento);
}

void Commutatore::paintEvent(QPaintEvent* evento)
{
    QLabel::paintEvent(evento);
    if (!hasFocus())
        return;
    // The focus: the border drawn twice as thick, in dark blue, as on the
    // method switch under the panels.
    QPainter p(this);
    p.setPen(QPen(QColor(0x00, 0x00, 0xa0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void Commutatore::focusInEvent(QFocusEvent* evento)
{
    QLabel::focusInEvent(evento);
    update();
}

void Commutatore::focusOutEvent(QFocusEvent* evento)
{
    QLabel::focusOutEvent(evento);
    update();
}

}  // namespace almanacco
