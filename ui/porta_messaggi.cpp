/*
 * Shows the program's messages and yes/no questions as modal message boxes: both go through one
 * helper, which builds the box, falls back to the application's title when none is given, and
 * waits in exec() for the answer.
 */
#include "porta_messaggi.h"

#include <QApplication>
#include <QMessageBox>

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
    QMessageBox box(icona_qt(icona), titolo.isEmpty() ? titolo_applicazione : titolo, testo, pulsanti, genitore);
    return box.exec();
}
}  // namespace

void PortaQMessageBox::messaggio(const QString& testo, const QString& titolo, Icona icona)
{
    mostra(genitore_, testo, titolo, icona, QMessageBox::Ok);
}

bool PortaQMessageBox::domanda(const QString& testo, const QString& titolo, Icona icona)
{
    // Esc or closing the window counts as No, the box's escape button, so true means an explicit
    // Yes.
    return mostra(genitore_, testo, titolo, icona, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void PortaQMessageBox::beep()
{
    QApplication::beep();
}

}  // namespace almanacco
