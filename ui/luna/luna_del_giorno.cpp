#include "luna/luna_del_giorno.h"

#include <QEvent>
#include <QPainter>
#include <vector>

#include "comune/aspetto.h"
#include "luna.h"
#include "orario.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

namespace {

constexpr int lato_disco = 30;

}  // namespace

LunaDelGiorno::LunaDelGiorno(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("luna_del_giorno"));
    setAccessibleName(QStringLiteral("Luna del giorno"));
    setFocusPolicy(Qt::NoFocus);
    setFont(carattere_predefinito());
}

void LunaDelGiorno::mostra(const Scelta& s, const StoriaLegale& storia)
{
    const bool con_legale = s.legale == OpzioneLegale::si;
    // Each day on the site's clock, its times in the standard time of that day.
    const auto orologio = [&](const Data& d) {
        return orologio_del_sito(s.sito, d, con_legale, storia);
    };
    const GiornoLuna oggi = giorno_luna(s.sito, s.giorno, s.legale, storia);
    // The next day only for a moonset after midnight: a day costs some tenths
    // of a millisecond, and the first report is part of the start-up.
    const bool tramonta_oggi = !oggi.sorge || (oggi.tramonta && *oggi.tramonta > *oggi.sorge)
                               || (oggi.tramonta_ancora && *oggi.tramonta_ancora > *oggi.sorge);
    const Data dopo = aggiungi_giorni(s.giorno, 1);
    const GiornoLuna domani = tramonta_oggi ? GiornoLuna{} : giorno_luna(s.sito, dopo, s.legale, storia);
    testi_ = luna_finestra(oggi, orologio(s.giorno), domani, orologio(dopo));
    aspetto_ = AspettoLuna{oggi.illuminata, oggi.crescente, s.sito.lat_decimale() < 0};
    vuota_ = false;
    setEnabled(true);
    descrivi();
    update();
}

void LunaDelGiorno::segna(bool attuale, const QString& perche)
{
    if (!attuale)
        setEnabled(false);
    perche_ = perche;
    setToolTip(perche);
    descrivi();
}

void LunaDelGiorno::descrivi()
{
    QString d = QString::fromStdString(testi_.descrizione);
    if (!perche_.isEmpty())
        d += QStringLiteral(". ") + perche_;
    setAccessibleDescription(d);
}

void LunaDelGiorno::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(evento);
}

void LunaDelGiorno::paintEvent(QPaintEvent*)
{
    if (vuota_)
        return;
    QPainter p(this);
    const bool attiva = isEnabled();
    const QRectF disco((width() - lato_disco) / 2.0, 1, lato_disco, lato_disco);
    if (attiva)
        disegna_luna(p, disco, aspetto_);
    else
        disegna_luna(p, disco, aspetto_, QColor(0xd0, 0xd0, 0xd0), QColor(0x90, 0x90, 0x90));
    p.setPen(palette().color(attiva ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    QStringList righe = {QString::fromStdString(testi_.fase), QString::fromStdString(testi_.luce),
                         QString::fromStdString(testi_.sorge), QString::fromStdString(testi_.tramonta)};
    // A time of another day too long for the box: its day on a line of its own.
    for (QString& r : righe)
        if (p.fontMetrics().horizontalAdvance(r) > width())
            r.replace(QStringLiteral(" del "), QStringLiteral("\ndel "));
    const QRect testo(0, lato_disco + 4, width(), height() - lato_disco - 4);
    p.drawText(testo, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, righe.join(QLatin1Char('\n')));
}

}  // namespace almanacco
