/*
 * Turns a site's coordinates, zone and name into display text and marks a window as out of date.
 * nome_del_luogo falls back on testo_angolo when there is no name, and testo_fuso_del_sito ends in
 * testo_fuso on both its paths. Apart from segna_non_attuale, which changes the widgets it is
 * given, the functions just build strings.
 */
#include "comune/testi_luogo.h"

#include <QLabel>
#include <QLocale>
#include <QWidget>

#include "legale.h"

namespace almanacco {

QString testo_angolo(const Sessagesimale& a, const char* positivo, const char* negativo)
{
    // The sign may sit on any of the three fields: {0, -30, 0} has zero degrees yet gives "0°30'
    // S".
    const bool meno = a[0] < 0 || a[1] < 0 || a[2] < 0;
    QString t = QStringLiteral("%1\u00B0%2'").arg(std::abs(a[0])).arg(std::abs(a[1]), 2, 10, QLatin1Char('0'));
    if (a[2] != 0)
        t += QStringLiteral("%1\"").arg(std::abs(a[2]), 2, 10, QLatin1Char('0'));
    return t + QLatin1Char(' ') + QString::fromLatin1(meno ? negativo : positivo);
}

QString testo_fuso(double meridiano)
{
    // Fifteen degrees make an hour: 82.5 gives 5.5, written "+5,5" with the Italian comma. Zero
    // takes the plus sign.
    const double ore = meridiano / 15.0;
    const QString numero = QLocale(QLocale::Italian, QLocale::Italy).toString(std::abs(ore), 'g', 4);
    return (ore < 0 ? QStringLiteral("-") : QStringLiteral("+")) + numero;
}

QString testo_fuso_del_sito(const Sito& s, const Data& data)
{
    if (!con_zona(s))
        return testo_fuso(s.meridiano_fuso);
    // The zone's name: its file's path within the zone folder.
    const std::string cartella = percorso_zona("");
    const std::string& percorso = s.zona->percorso();
    // A zone file outside the folder gets no name, so that just its offset is shown.
    const QString nome = percorso.size() > cartella.size() && percorso.compare(0, cartella.size(), cartella) == 0
                             ? QString::fromStdString(percorso.substr(cartella.size()))
                             : QString();
    // Back to degrees, because testo_fuso divides by 15.
    const QString fuso = testo_fuso(fuso_del_giorno(s, data) * 15.0);
    return nome.isEmpty() ? fuso : fuso + QStringLiteral(" (") + nome + QLatin1Char(')');
}

QString nome_del_luogo(const Sito& s, const QString& luogo)
{
    return luogo.isEmpty()
        ? testo_angolo(s.sito_lat, "N", "S") + QStringLiteral(", ") + testo_angolo(s.sito_long, "E", "O")
        : luogo;
}

const QString suffisso_non_attuale = QStringLiteral(" (non piu' attuale)");

void segna_non_attuale(QWidget& finestra, QLabel& avviso, const QString& luogo, const QString& cosa)
{
    avviso.setText(QStringLiteral("Non piu' attuale: il luogo della finestra principale ora e' %1. Il prossimo "
                                  "calcolo (un clic su un giorno del calendario) mostrera' il suo %2.")
                       .arg(luogo, cosa));
    avviso.show();
    // Without this test a second call would append the suffix again.
    if (!finestra.windowTitle().endsWith(suffisso_non_attuale))
        finestra.setWindowTitle(finestra.windowTitle() + suffisso_non_attuale);
}

}  // namespace almanacco
