#include "calendario.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

#include "aspetto.h"

namespace almanacco {

namespace {
const QColor blu_scuro = colore_bgr(0x00A00000);
const QColor giallo_pallido = colore_bgr(0x0080FFFF);
const QColor ombra_pulsanti(160, 160, 160);
}  // namespace

Calendario::Calendario(QWidget* genitore) : QCalendarWidget(genitore)
{
    setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // One letter a day: the box is narrow for "mer" in bold.
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setGridVisible(true);
    setFont(carattere_sans(8.25));

    QTextCharFormat intestazione;
    intestazione.setFont(carattere_sans(8.25, true));
    intestazione.setForeground(Qt::black);
    intestazione.setBackground(giallo_pallido);
    setHeaderTextFormat(intestazione);
    QTextCharFormat giorni;
    giorni.setFont(carattere_sans(8.25));
    giorni.setForeground(blu_scuro);
    for (int g = Qt::Monday; g <= Qt::Sunday; ++g)
        setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(g), giorni);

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
    }
    if (auto* vista = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        QPalette p = vista->palette();
        p.setColor(QPalette::Base, giallo_pallido);
        p.setColor(QPalette::AlternateBase, giallo_pallido);
        p.setColor(QPalette::Highlight, blu_scuro);
        p.setColor(QPalette::HighlightedText, Qt::white);
        vista->setPalette(p);
        vista->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(ombra_pulsanti.name()));
        vista->viewport()->installEventFilter(this);
    }

    anno_mostrato_ = yearShown();
    mese_mostrato_ = monthShown();
    connect(this, &QCalendarWidget::currentPageChanged, this, &Calendario::pagina_cambiata);
    connect(this, &QCalendarWidget::clicked, this, [this](QDate) {
        clic_in_corso_ = false;
        emit giorno_cliccato();
    });
}

void Calendario::imposta_data(QDate data)
{
    dal_programma_ = true;
    setSelectedDate(data);
    setCurrentPage(data.year(), data.month());
    dal_programma_ = false;
    anno_mostrato_ = yearShown();
    mese_mostrato_ = monthShown();
}

bool Calendario::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A click on a greyed day of the next or previous month moves the page
    // before the click is reported: that page change is the click's, not a
    // change of month by the user.
    if (evento->type() == QEvent::MouseButtonRelease) {
        clic_in_corso_ = true;
        QTimer::singleShot(0, this, [this] { clic_in_corso_ = false; });
    }
    return QCalendarWidget::eventFilter(oggetto, evento);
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
