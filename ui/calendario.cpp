#include "calendario.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

#include "aspetto.h"

namespace almanacco {

namespace {
const QColor blu_scuro = colore_bgr(0x00A00000);
const QColor giallo_pallido = colore_bgr(0x0080FFFF);
const QColor ombra_pulsanti(160, 160, 160);
}  // namespace

// Watches the grid for the calendar. An object of its own rather than the
// calendar itself: while its year box is open the calendar filters the events
// of the whole application, and each event of the grid would reach it twice.
class Calendario::Osservatore : public QObject {
public:
    explicit Osservatore(Calendario& c) : c_(c) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == c_.griglia_->viewport())
            c_.mouse_sulla_griglia(evento);
        else if (oggetto == c_.griglia_ && evento->type() == QEvent::KeyPress)
            return c_.tasto_sulla_griglia(static_cast<QKeyEvent*>(evento));
        return false;
    }

private:
    Calendario& c_;
};

Calendario::Calendario(QWidget* genitore) : QCalendarWidget(genitore)
{
    setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // One letter a day: the box is narrow for "mer" in bold.
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setGridVisible(true);
    setDateRange(primo_giorno(), ultimo_giorno());
    setDateEditEnabled(false);
    colori_e_caratteri();

    griglia_ = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    osservatore_ = std::make_unique<Osservatore>(*this);
    griglia_->installEventFilter(osservatore_.get());
    griglia_->viewport()->installEventFilter(osservatore_.get());

    anno_mostrato_ = yearShown();
    mese_mostrato_ = monthShown();
    connect(this, &QCalendarWidget::currentPageChanged, this, &Calendario::pagina_cambiata);
    connect(this, &QCalendarWidget::clicked, this, [this](QDate) {
        clic_in_corso_ = false;
        emit giorno_cliccato();
    });
}

Calendario::~Calendario() = default;

void Calendario::colori_e_caratteri()
{
    setFont(carattere_sans(8.25));

    // The day names: sans-serif 8.25 pt bold, black, on the pale yellow.
    QTextCharFormat intestazione;
    intestazione.setFont(carattere_sans(8.25, true));
    intestazione.setForeground(Qt::black);
    intestazione.setBackground(giallo_pallido);
    setHeaderTextFormat(intestazione);
    // A weekday's format would also dress that day's name in the header: leave
    // them empty (Qt paints Saturdays and Sundays red by default) and give the
    // day numbers their colour through the grid's palette below.
    for (int g = Qt::Monday; g <= Qt::Sunday; ++g)
        setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(g), QTextCharFormat());

    // The title: month and year in dark blue on the pale yellow, 12 pt bold.
    // The title bar takes the widget's highlight colours; the grid gets its own below.
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Highlight, giallo_pallido);
    tavolozza.setColor(QPalette::HighlightedText, blu_scuro);
    setPalette(tavolozza);
    if (QWidget* barra = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        for (auto* pulsante : barra->findChildren<QToolButton*>()) {
            pulsante->setFont(carattere_sans(12, true));
            pulsante->setAutoRaise(true);
        }
        if (auto* precedente = barra->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
            precedente->setToolTip(QStringLiteral("Mese precedente"));
        if (auto* successivo = barra->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
            successivo->setToolTip(QStringLiteral("Mese successivo"));
        // The month button would draw the small arrow of its menu over the end
        // of the month's name ("dicembre"), and the title has no room beside
        // it: the name alone says that it opens the months, as the year's does.
        // A style sheet draws the button from then on, with its own colour,
        // and its own font: without one, newer Qt versions (6.8) give the
        // button the calendar's small font when the sheet is applied.
        if (auto* mese = barra->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))) {
            const QFont titolo = carattere_sans(12, true);
            mese->setStyleSheet(QStringLiteral("QToolButton { color: %1; font: bold %2px \"%3\"; }"
                                               " QToolButton::menu-indicator { image: none; width: 0px; }")
                                    .arg(blu_scuro.name())
                                    .arg(titolo.pixelSize())
                                    .arg(titolo.family()));
        }
    }
    if (auto* vista = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        QPalette p = vista->palette();
        p.setColor(QPalette::Base, giallo_pallido);
        p.setColor(QPalette::AlternateBase, giallo_pallido);
        // The days of the month shown; those of the months beside it keep
        // the greyed text of the disabled group.
        p.setColor(QPalette::Active, QPalette::Text, blu_scuro);
        p.setColor(QPalette::Inactive, QPalette::Text, blu_scuro);
        p.setColor(QPalette::Highlight, blu_scuro);
        p.setColor(QPalette::HighlightedText, Qt::white);
        vista->setPalette(p);
        vista->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(ombra_pulsanti.name()));
    }
}

void Calendario::imposta_data(QDate giorno)
{
    dal_programma_ = true;
    setSelectedDate(giorno);
    setCurrentPage(selectedDate().year(), selectedDate().month());
    dal_programma_ = false;
    anno_mostrato_ = yearShown();
    mese_mostrato_ = monthShown();
}

bool Calendario::cella_di_un_giorno(QPoint dove) const
{
    // Row 0 holds the day names; a day outside the calendar's years (the
    // greyed days before 0001 or after 9999) is not enabled.
    const QModelIndex cella = griglia_->indexAt(dove);
    return cella.isValid() && cella.row() > 0 && (griglia_->model()->flags(cella) & Qt::ItemIsEnabled);
}

void Calendario::mouse_sulla_griglia(QEvent* evento)
{
    // The grid turns a left release into a day click when the press too was on
    // a day. Such a click on a greyed day moves the page before the click is
    // reported: that page change is the click's, not a change of month by the
    // user. The flag holds from the release to the click it announces.
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        pressione_su_un_giorno_ = m->button() == Qt::LeftButton && cella_di_un_giorno(m->position().toPoint());
        clic_in_corso_ = false;
        break;
    }
    case QEvent::MouseButtonDblClick:
        pressione_su_un_giorno_ = false;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        clic_in_corso_ = m->button() == Qt::LeftButton && pressione_su_un_giorno_
            && cella_di_un_giorno(m->position().toPoint());
        pressione_su_un_giorno_ = false;
        break;
    }
    default:
        break;
    }
}

bool Calendario::tasto_sulla_griglia(QKeyEvent* evento)
{
    const QDate da = selectedDate();
    QDate a;
    switch (evento->key()) {
    case Qt::Key_Left:
        a = da.addDays(layoutDirection() == Qt::RightToLeft ? 1 : -1);
        break;
    case Qt::Key_Right:
        a = da.addDays(layoutDirection() == Qt::RightToLeft ? -1 : 1);
        break;
    case Qt::Key_Up:
        a = da.addDays(-7);
        break;
    case Qt::Key_Down:
        a = da.addDays(7);
        break;
    case Qt::Key_PageUp:
        a = da.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        a = da.addMonths(1);
        break;
    case Qt::Key_Home:
        a = QDate(da.year(), da.month(), 1);
        break;
    case Qt::Key_End:
        a = QDate(da.year(), da.month(), da.daysInMonth());
        break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // The grid would highlight the cell under its cursor, which after a
        // change of month is not the selected day.
        return true;
    default:
        return false;
    }
    if (!a.isValid() || a < primo_giorno() || a > ultimo_giorno() || a == da)
        return true;
    imposta_data(a);
    emit giorno_cliccato();
    return true;
}

void Calendario::pagina_cambiata(int anno, int mese)
{
    const int anno_prima = anno_mostrato_;
    const int mese_prima = mese_mostrato_;
    anno_mostrato_ = anno;
    mese_mostrato_ = mese;
    if (dal_programma_ || clic_in_corso_ || (anno == anno_prima && mese == mese_prima))
        return;
    if (anno != anno_prima)
        emit anno_cambiato();
    else
        emit mese_cambiato();
}

}  // namespace almanacco
