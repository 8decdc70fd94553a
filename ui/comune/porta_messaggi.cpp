/*
 * Turns the messages and questions of PortaMessaggi into modal QMessageBox windows. Both kinds
 * pass through the local mostra, which blocks until the user answers and returns the button
 * pressed.
 */
#include "comune/porta_messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "comune/testi.h"

namespace almanacco {

namespace {
QMessageBox::Icon icona_qt(Icona icona)
{
    switch (icona) {
    case Icona::domanda:
        return QMessageBox::Question;
    case Icona::critica:
        return QMessageBox::Critical;
    case Icona::nessuna:
        break;
    }
    return QMessageBox::NoIcon;
}

int mostra(QWidget* genitore, const QString& testo, const QString& titolo, Icona icona,
           QMessageBox::StandardButtons pulsanti)
{
    // The empty title is replaced here, so messages and questions share the same default.
    QMessageBox box(icona_qt(icona), titolo.isEmpty() ? titolo_applicazione : titolo, testo, pulsanti, genitore);
    // The answers in Italian even where Qt's own translations are missing.
    if (QAbstractButton* si = box.button(QMessageBox::Yes))
        si->setText(QStringLiteral("&S\u00EC"));
    // button() gives null for a button the box does not have, so an OK box passes both tests
    // untouched.
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("&No"));
    return box.exec();
}
}  // namespace

// Goes through the interface, so it works with whichever PortaMessaggi the caller holds.
void mostra(PortaMessaggi& porta, const Messaggio& m)
{
    porta.messaggio(testo(m.testo), testo(m.titolo), m.icona);
}

void PortaQMessageBox::messaggio(const QString& testo, const QString& titolo, Icona icona)
{
    mostra(genitore_, testo, titolo, icona, QMessageBox::Ok);
}

bool PortaQMessageBox::domanda(const QString& testo, const QString& titolo, Icona icona)
{
    // Closing the box or pressing Escape counts as No, the box's only button with a rejecting
    // role, and so gives false.
    return mostra(genitore_, testo, titolo, icona, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void PortaQMessageBox::beep()
{
    QApplication::beep();
}

}  // namespace almanacco
