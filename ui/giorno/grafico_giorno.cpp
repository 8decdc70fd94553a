/*
 * Gathers the numbers of one day's picture and shows them in a widget. Both dati_giorno build the
 * Sun's day first and then add the Moon's when one is given; imposta takes the result. The widget
 * keeps the painted day in fondo_ and lays the hairline and the focus frame over it at each
 * repaint. Pointer and arrow keys only emit signals: the picture changes once indica or imposta is
 * called.
 */
#include "giorno/grafico_giorno.h"

#include <QAccessibleWidget>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "rapporto.h"

namespace almanacco {

namespace {

std::optional<AdessoUtc> adesso_se_oggi(const Data& data)
{
    std::optional<AdessoUtc> adesso;
    if (oggi() == data) {
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        // Decimal hours: 14:30:36 gives 14 + 0.5 + 0.01 = 14.51. The date is the UTC one, which
        // near midnight can differ from `data`.
        adesso = AdessoUtc{Data{utc.date().year(), utc.date().month(), utc.date().day()},
                           utc.time().hour() + utc.time().minute() / 60.0 + utc.time().second() / 3600.0};
    }
    return adesso;
}

DatiGiorno con_la_luna(GiornoDelSole sole, const std::optional<LunaScelta>& luna)
{
    DatiGiorno d{std::move(sole), {}, {}, std::nullopt, {}};
    if (luna) {
        // Reads d, so the Sun's day must already have been moved into it.
        d.luna = giorno_della_luna(d, luna->giorno);
        d.orologio_luna = luna->orologio;
    }
    return d;
}

}  // namespace

DatiGiorno dati_giorno(const Data& data, const LuogoPreciso& luogo, bool con_legale,
                       const StoriaLegale& storia, const std::optional<LunaScelta>& luna)
{
    return con_la_luna(giorno_del_sole(data, luogo, con_legale, storia, adesso_se_oggi(data)), luna);
}

DatiGiorno dati_giorno(const Data& data, const Sito& sito, bool con_legale, const StoriaLegale& storia,
                       const std::optional<LunaScelta>& luna)
{
    // Without a zone, the LuogoPreciso argument selects the other overload.
    if (!con_zona(sito))
        return dati_giorno(data, luogo_preciso(sito), con_legale, storia, luna);
    const LuogoPreciso luogo = luogo_preciso(sito, data);
    const OrologioGiorno orologio = orologio_del_sito(sito, data, con_legale, storia, luogo);
    return con_la_luna(giorno_del_sole(data, luogo, orologio, con_legale, adesso_se_oggi(data)), luna);
}

// ---------------------------------------------------------------- widget

namespace {
// A screen reader calls the picture a chart, not a blank panel.
class AccessoGrafico : public QAccessibleWidget {
public:
    explicit AccessoGrafico(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
};

QAccessibleInterface* accesso_grafico(const QString& classe, QObject* oggetto)
{
    if (classe == QLatin1String(GraficoGiorno::staticMetaObject.className()) && oggetto && oggetto->isWidgetType())
        return new AccessoGrafico(static_cast<QWidget*>(oggetto));
    return nullptr;
}
}  // namespace

GraficoGiorno::GraficoGiorno(QWidget* genitore)
    : QWidget(genitore)
{
    // A static local, so the factory is installed once however many widgets are built.
    static const bool fabbrica = (QAccessible::installFactory(accesso_grafico), true);
    (void)fabbrica;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("grafico_giorno"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Grafico del giorno"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GraficoGiorno::imposta(DatiGiorno d)
{
    dati_ = std::move(d);
    // A null pixmap forces a redraw; at an unchanged size paintEvent would otherwise keep showing
    // the old day.
    fondo_ = QPixmap();
    update();
}

std::optional<double> GraficoGiorno::ore_in(QPointF punto) const
{
    return piano_giorno(dati_, size()).ore_in(punto.x());
}

void GraficoGiorno::indica(std::optional<double> ore)
{
    // Two empty values are equal too, so repeated calls outside the area cost no repaint.
    if (ore == indicato_)
        return;
    indicato_ = ore;
    update();
}

void GraficoGiorno::paintEvent(QPaintEvent*)
{
    // The day drawn once at this size; the pointer's hairline over it.
    const qreal scala = devicePixelRatioF();
    // Compared in device pixels: 820 x 380 at scale 2 needs a pixmap of 1640 x 760.
    if (fondo_.isNull() || fondo_.size() != size() * scala) {
        fondo_ = QPixmap(size() * scala);
        fondo_.setDevicePixelRatio(scala);
        QPainter f(&fondo_);
        disegna_giorno(f, size(), dati_);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, fondo_);
    if (indicato_)
        disegna_indicato(p, size(), dati_, *indicato_);
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 2));
        // The 2-wide pen straddles its line: at width 820 the sides stand at 1 and 819, and the
        // frame just fits.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void GraficoGiorno::mouseMoveEvent(QMouseEvent* evento)
{
    const auto ore = ore_in(evento->position());
    // Not 0 for none, because 0 is midnight.
    emit ora_indicata(ore.value_or(-1));
}

void GraficoGiorno::leaveEvent(QEvent*) { emit ora_indicata(-1); }

void GraficoGiorno::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Left: emit giorno_spostato(-1); break;
    case Qt::Key_Right: emit giorno_spostato(1); break;
    case Qt::Key_Up: emit giorno_spostato(-7); break;
    case Qt::Key_Down: emit giorno_spostato(7); break;
    // Returns before accept, leaving other keys to QWidget's own handling.
    default: QWidget::keyPressEvent(evento); return;
    }
    evento->accept();
}

}  // namespace almanacco
