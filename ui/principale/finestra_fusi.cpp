/*
 * Builds a window with a picture in a sunken frame and one button, all at set coordinates: with no
 * layout, resizing the window leaves them where they are. The button, Escape and Enter all end in
 * close(), which also deletes the object, so it must be created with new and not used once closed.
 */
#include "principale/finestra_fusi.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "comune/aspetto.h"

namespace almanacco {

FinestraFusi::FinestraFusi(QWidget* genitore)
    : QDialog(genitore, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmr_fuso_orario"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("    Fuso  Orario"));
    setFont(carattere_predefinito());
    resize(px(10005), px(6270));
    setSizeGripEnabled(true);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(2);
    Picture1->setGeometry(twips(240, 0, 9615, 5655));

    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(120, 120, 9375, 5415));
    Image1->setPixmap(QPixmap(QStringLiteral(":/immagini/fusi_orari.png")));
    // The picture is stretched to the label's size, whatever its own proportions.
    Image1->setScaledContents(true);

    chiudi = new QPushButton(QStringLiteral("esci"), this);
    chiudi->setObjectName(QStringLiteral("chiudi"));
    chiudi->setGeometry(twips(3960, 5760, 1095, 375));
    chiudi->setAutoDefault(false);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);

    setTabOrder(Picture1, chiudi);
    // Relies on the size set by resize above; with no screen, the position is left to the system.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void FinestraFusi::keyPressEvent(QKeyEvent* evento)
{
    // Escape and Enter close the map as "esci" does: the window is destroyed.
    switch (evento->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter carries KeypadModifier, so that one is ignored; with Ctrl, Shift or
        // Alt the key goes on to QDialog.
        if ((evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            evento->accept();
            close();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace almanacco
