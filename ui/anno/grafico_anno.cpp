/*
 * Shows the year's chart as a widget: a cached picture holds the slow part, and the marks that
 * follow the user are painted over it. New data enters through imposta, which throws the cached
 * picture away only when something in it changes. The mouse and the keys never change the state
 * here; they are turned into day numbers and emitted as signals, and the highlighted day moves
 * only when evidenzia is called. Conversions between points and days use the same layout function,
 * impagina, computed for the widget's current size.
 */
#include "anno/grafico_anno.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "anno/pianta_anno.h"

namespace almanacco {

using disegno_anno::indice_di;

namespace {
// A screen reader calls the chart a chart, not a blank panel.
class AccessoGrafico : public QAccessibleWidget {
public:
    explicit AccessoGrafico(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
};

QAccessibleInterface* accesso_grafico(const QString& classe, QObject* oggetto)
{
    // The name is compared with the one in the meta-object, so it includes the namespace and
    // follows a renaming of the class. A null result leaves the object to Qt's other factories.
    if (classe == QLatin1String(GraficoAnno::staticMetaObject.className()) && oggetto && oggetto->isWidgetType())
        return new AccessoGrafico(static_cast<QWidget*>(oggetto));
    return nullptr;
}
}  // namespace

GraficoAnno::GraficoAnno(QWidget* genitore) : QWidget(genitore)
{
    // A function-local static is initialised once, so the factory is installed with the first
    // chart and not again for later ones.
    static const bool fabbrica = (QAccessible::installFactory(accesso_grafico), true);
    (void)fabbrica;
    setObjectName(QStringLiteral("grafico"));
    // Without tracking, Qt sends move events only while a button is held, and giorno_indicato
    // would be silent on a plain hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt no longer clears the widget before painting, so paintEvent must cover the whole of it;
    // the cached picture has the widget's full size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Grafico dell'anno del sole"));
}

void GraficoAnno::imposta(DatiGrafico d)
{
    // Only the chosen day moved: the picture under the marks stays.
    const auto scelto_nell_anno = [](const DatiGrafico& x) {
        return x.anno && x.giorno_scelto && x.giorno_scelto->anno == x.anno->anno;
    };
    // The year and the twilights are compared by pointer, so a newly computed year counts as
    // different even with equal values. Whether the chosen day falls in the year matters because
    // the legend then gains or loses an entry, which can change its rows and the plotting area.
    const bool stesso_fondo = d.anno == dati_.anno && d.titolo == dati_.titolo && d.sottotitolo == dati_.sottotitolo
        && d.oggi == dati_.oggi && d.crepuscoli == dati_.crepuscoli && scelto_nell_anno(d) == scelto_nell_anno(dati_);
    if (!stesso_fondo)
        fondo_ = QPixmap();
    dati_ = std::move(d);
    // What a screen reader says of the chart: what it shows, how to move on it.
    setAccessibleDescription(
        (dati_.titolo.isEmpty() ? QString() : dati_.titolo + QStringLiteral(". "))
        + QStringLiteral("Per ogni giorno dell'anno, le ore dell'alba, del mezzodi e del tramonto e la durata del "
                         "giorno in ore, con il giorno scelto, gli equinozi, i solstizi e i cambi dell'ora legale. "
                         "Le frecce sinistra e destra scelgono il giorno prima o dopo, su e giu' una settimana "
                         "prima o dopo; la riga sotto il grafico dice gli orari del giorno scelto.")
        + (dati_.crepuscoli ? QStringLiteral(" Fasce ombreggiate: la notte e i crepuscoli astronomico, nautico e "
                                             "civile prima dell'alba e dopo il tramonto, dal calcolo preciso.")
                            : QString()));
    update();
}

std::vector<std::optional<float>> GraficoAnno::punti(Curva c) const
{
    return dati_.anno ? punti_curva(*dati_.anno, c) : std::vector<std::optional<float>>{};
}

std::optional<int> GraficoAnno::giorno_in(QPointF punto) const
{
    const Impaginazione i = impagina(dati_, size());
    // Only the height is checked here; Impaginazione::giorno_in checks the abscissa and also
    // answers none when there is no year.
    if (punto.y() < i.area.top() || punto.y() > i.area.bottom())
        return std::nullopt;
    return i.giorno_in(punto.x());
}

double GraficoAnno::x_di(int giorno) const { return impagina(dati_, size()).x_di(giorno); }

void GraficoAnno::evidenzia(std::optional<int> giorno)
{
    if (giorno == evidenziato_)
        return;
    evidenziato_ = giorno;
    update();
}

void GraficoAnno::paintEvent(QPaintEvent*)
{
    // The curves cost some milliseconds to draw: they are drawn once for each
    // year and size, the marks that follow the user over them each time.
    const qreal dpr = devicePixelRatioF();
    // The pixmap's size is in device pixels: a 900 x 440 widget at a ratio of 1.5 needs 1350 x
    // 660. A resize or a move to a screen of another scale therefore redraws it, as does the null
    // pixmap left by imposta.
    if (fondo_.isNull() || fondo_.size() != size() * dpr) {
        fondo_ = QPixmap(size() * dpr);
        fondo_.setDevicePixelRatio(dpr);
        QPainter q(&fondo_);
        disegna_fondo(q, size(), dati_);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, fondo_);
    disegna_segni(p, size(), dati_, evidenziato_);
    if (hasFocus()) {
        // Where the keys act: a dotted frame around the chart.
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // The right and bottom edges come in one unit more because drawRect's outline reaches one
        // beyond the rectangle's width and height.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void GraficoAnno::keyPressEvent(QKeyEvent* evento)
{
    const int giorni = dati_.anno ? static_cast<int>(dati_.anno->giorni.size()) : 0;
    int passo = 0;
    switch (evento->key()) {
    case Qt::Key_Left:
        passo = -1;
        break;
    case Qt::Key_Right:
        passo = 1;
        break;
    case Qt::Key_Up:
        passo = -7;
        break;
    case Qt::Key_Down:
        passo = 7;
        break;
    case Qt::Key_Home:
        // A whole year's step from any day passes the end, and the clamp below stops it there:
        // from day 200 of 365, Home gives -165, hence 0, and End gives 565, hence 364.
        passo = -giorni;
        break;
    case Qt::Key_End:
        passo = giorni;
        break;
    default:
        // Keys the chart does not use go to the base class, which lets the parent have them.
        QWidget::keyPressEvent(evento);
        return;
    }
    // Without days the clamp's upper bound would be -1, below its lower one, which std::clamp does
    // not allow.
    if (giorni == 0)
        return;
    // From the day marked by a click or a key, else from the chosen day.
    const int da = evidenziato_.value_or(indice_di(*dati_.anno, dati_.giorno_scelto).value_or(0));
    emit giorno_cliccato(std::clamp(da + passo, 0, giorni - 1));
}

void GraficoAnno::focusInEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusInEvent(evento);
}

void GraficoAnno::focusOutEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusOutEvent(evento);
}

void GraficoAnno::mouseMoveEvent(QMouseEvent* evento)
{
    // Sent at each move, even within one day's column; -1 stands for a point outside the plotting
    // area.
    emit giorno_indicato(giorno_in(evento->position()).value_or(-1));
    QWidget::mouseMoveEvent(evento);
}

void GraficoAnno::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        if (const auto g = giorno_in(evento->position()))
            emit giorno_cliccato(*g);
    QWidget::mousePressEvent(evento);
}

void GraficoAnno::leaveEvent(QEvent*)
{
    // No move event comes once the pointer has left, so the last day indicated must be withdrawn
    // here.
    emit giorno_indicato(-1);
}

}  // namespace almanacco
