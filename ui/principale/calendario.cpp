#include "principale/calendario.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>

#include "comune/aspetto.h"
#include "comune/tabella_accessibile.h"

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
        else if (oggetto == c_.casella_anno_ && evento->type() == QEvent::KeyPress)
            c_.tasto_sull_anno(static_cast<QKeyEvent*>(evento));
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
    titolo_dalla_tastiera();

    anno_mostrato_ = yearShown();
    mese_mostrato_ = monthShown();
    nomi_della_pagina();
    connect(this, &QCalendarWidget::currentPageChanged, this, &Calendario::pagina_cambiata);
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { emit data_cambiata(selectedDate()); });
    connect(this, &QCalendarWidget::clicked, this, [this](QDate giorno) {
        clic_in_corso_ = false;
        emit giorno_cliccato(giorno);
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

void Calendario::titolo_dalla_tastiera()
{
    const auto pulsante = [this](const char* nome) {
        auto* b = findChild<QToolButton*>(QString::fromLatin1(nome));
        Q_ASSERT(b);
        // Tab reaches it; a click leaves the focus where it was, as before.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    mese_precedente_ = pulsante("qt_calendar_prevmonth");
    mese_successivo_ = pulsante("qt_calendar_nextmonth");
    pulsante_mese_ = pulsante("qt_calendar_monthbutton");
    pulsante_anno_ = pulsante("qt_calendar_yearbutton");
    casella_anno_ = findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    Q_ASSERT(casella_anno_);

    setAccessibleName(QStringLiteral("Calendario"));
    mese_precedente_->setAccessibleName(QStringLiteral("Mese precedente"));
    mese_successivo_->setAccessibleName(QStringLiteral("Mese successivo"));
    pulsante_mese_->setAccessibleDescription(QStringLiteral("Spazio apre l'elenco dei mesi"));
    pulsante_anno_->setAccessibleDescription(QStringLiteral("Spazio apre la casella dell'anno"));
    casella_anno_->setAccessibleName(QStringLiteral("Anno"));
    casella_anno_->setAccessibleDescription(
        QStringLiteral("scrivere l'anno, da 1 a 9999, e premere Invio; Esc lascia l'anno mostrato"));
    griglia_->setAccessibleDescription(
        QStringLiteral("Frecce: il giorno prima o dopo, la settimana prima o dopo; Pagina su e giu': il mese prima "
                       "o dopo; Inizio e Fine: il primo e l'ultimo giorno del mese. Il giorno scelto da' l'almanacco."));
    tabella_in_sola_lettura(griglia_, [this](const QModelIndex& cella) { return nome_cella(cella); });

    casella_anno_->installEventFilter(osservatore_.get());
}

QList<QWidget*> Calendario::ordine_tasti() const
{
    // The grid first: Tab into the calendar lands on the widget whose focus
    // goes to the grid. The year's box, open in its button's place, comes
    // just before the button (see tasto_sull_anno).
    return {griglia_, mese_precedente_, pulsante_mese_, casella_anno_, pulsante_anno_, mese_successivo_};
}

void Calendario::nomi_della_pagina()
{
    const QString mese = locale().standaloneMonthName(mese_mostrato_);
    const QString anno = QString::number(anno_mostrato_);
    pulsante_mese_->setAccessibleName(QStringLiteral("Mese: ") + mese);
    pulsante_anno_->setAccessibleName(QStringLiteral("Anno: ") + anno);
    griglia_->setAccessibleName(QStringLiteral("Giorni di %1 %2").arg(mese, anno));
}

QString Calendario::nome_cella(const QModelIndex& cella) const
{
    // Row 0 holds the day names, one letter each.
    if (cella.row() == 0)
        return locale().standaloneDayName((static_cast<int>(firstDayOfWeek()) - 1 + cella.column()) % 7 + 1,
                                          QLocale::LongFormat);
    bool numero = false;
    const int giorno = cella.data().toInt(&numero);
    if (!numero)
        return {};
    // The greyed days: the grid's first rows end the month before, its last
    // rows begin the next one.
    QDate mese(anno_mostrato_, mese_mostrato_, 1);
    if (cella.row() <= 2 && giorno > 20)
        mese = mese.addMonths(-1);
    else if (cella.row() >= 4 && giorno < 15)
        mese = mese.addMonths(1);
    const QDate d(mese.year(), mese.month(), giorno);
    return d.isValid() ? locale().toString(d, QStringLiteral("dddd d MMMM yyyy")) : QString();
}

void Calendario::tasto_sull_anno(QKeyEvent* evento)
{
    // Enter takes the year typed, Esc keeps the year shown; either way Qt
    // hides the box, and its focus goes on to the next control in the Tab
    // order. The year's button, hidden while the box is open, follows the
    // box in that order: shown again now, under the box, it takes the focus
    // back, as a closed list gives it back to its button.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        pulsante_anno_->show();
        break;
    default:
        break;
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
    // The keys move from the day chosen; after the title has turned to
    // another month, from the same day of the month shown (its last, for a
    // shorter month), which the user sees, rather than back to the old page.
    QDate da = selectedDate();
    if (da.year() != yearShown() || da.month() != monthShown()) {
        const QDate primo(yearShown(), monthShown(), 1);
        da = QDate(primo.year(), primo.month(), std::min(da.day(), primo.daysInMonth()));
    }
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
    if (!a.isValid() || a < primo_giorno() || a > ultimo_giorno())
        return true;
    if (a == selectedDate()) {
        // Back on the day chosen: its page again, and nothing to compute.
        if (a.year() != yearShown() || a.month() != monthShown())
            imposta_data(a);
        return true;
    }
    imposta_data(a);
    emit giorno_cliccato(a);
    return true;
}

void Calendario::pagina_cambiata(int anno, int mese)
{
    const int anno_prima = anno_mostrato_;
    const int mese_prima = mese_mostrato_;
    anno_mostrato_ = anno;
    mese_mostrato_ = mese;
    nomi_della_pagina();
    if (dal_programma_ || clic_in_corso_ || (anno == anno_prima && mese == mese_prima))
        return;
    if (anno != anno_prima)
        emit anno_cambiato();
    else
        emit mese_cambiato();
}

}  // namespace almanacco
