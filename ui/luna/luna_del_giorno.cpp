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

void LunaDelGiorno::mostra(const Scelta& s, const StoriaLegale& storia_italia)
{
    // A site on a zone of the database keeps that zone's clock: its standard
    // time of the day, and the zone's own summer time.
    const bool zona = con_zona(s.sito);
    const StoriaLegale& storia = zona ? *s.sito.zona : storia_italia;
    const LuogoPreciso luogo = zona ? luogo_preciso(s.sito, s.giorno) : luogo_preciso(s.sito);
    const bool con_legale = s.legale == OpzioneLegale::si;
    const auto orologio_di = [&](const Data& d) {
        return zona ? orologio_del_sito(s.sito, d, con_legale, storia_italia, luogo)
                    : orologio_giorno(d, con_legale, storia);
    };
    const OrologioGiorno orologio = orologio_di(s.giorno);
    const GiornoLuna oggi = giorno_luna(s.giorno, luogo, con_legale, storia);
    // The next day only for a moonset after midnight: a day costs some tenths
    // of a millisecond, and the first report is part of the start-up.
    const bool tramonta_oggi = !oggi.sorge || (oggi.tramonta && *oggi.tramonta > *oggi.sorge)
                               || (oggi.tramonta_ancora && *oggi.tramonta_ancora > *oggi.sorge);
    const Data dopo = aggiungi_giorni(s.giorno, 1);
    const GiornoLuna domani = tramonta_oggi ? GiornoLuna{} : giorno_luna(dopo, luogo, con_legale, storia);
    testi_ = luna_finestra(oggi, orologio, domani, orologio_di(dopo));
    aspetto_ = AspettoLuna{oggi.illuminata, oggi.crescente, luogo.latitudine < 0};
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
