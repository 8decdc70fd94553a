// The month calendar: Qt's calendar widget dressed in the almanac's colours,
// with the three notifications the main window needs.
//
// Keyboard: the arrows, Page Up/Down, Home and End move the selected day (a
// day, a week, a month, to the first or the last day of the month) and count
// as a click on the new day, so that the report always follows the selection.
// Typed digits do nothing: Qt's own pop-up date editor, which would move the
// selection on a timer of its own, is off. Tab goes on from the grid to the
// title's arrows and its month and year buttons: Space on the month opens the
// list of months, Space on the year opens its box, where a year is typed and
// Enter (or Esc, to keep the year shown) gives the focus back to the year's
// button.
#pragma once

#include <QCalendarWidget>
#include <QList>

#include <memory>

class QKeyEvent;
class QSpinBox;
class QTableView;
class QToolButton;

namespace almanacco {

class Calendario : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Calendario(QWidget* genitore = nullptr);
    ~Calendario() override;

    // The years the calendar offers: 0001 to 9999.
    static QDate primo_giorno() { return QDate(1, 1, 1); }
    static QDate ultimo_giorno() { return QDate(9999, 12, 31); }

    // Selects the date and shows its month without raising any notification.
    void imposta_data(QDate giorno);

    // The calendar's controls in the order that the Tab key visits them: the
    // grid, which takes the focus given to the calendar, then the title's
    // previous month, month, year and next month.
    QList<QWidget*> ordine_tasti() const;

signals:
    // The user picked `giorno`: clicked it (the selection has already moved
    // to it, also for a greyed day of the previous or next month) or moved
    // the selection to it with the keyboard.
    void giorno_cliccato(QDate giorno);
    // The selected date is now `giorno`, however it got there: a day picked
    // (before giorno_cliccato), imposta_data or setSelectedDate. No page
    // change alone moves it.
    void data_cambiata(QDate giorno);
    // The user moved to another month of the same year, or to another year.
    void mese_cambiato();
    void anno_cambiato();

private:
    class Osservatore;

    void colori_e_caratteri();
    // The title's controls: reached by Tab, named for a screen reader.
    void titolo_dalla_tastiera();
    // The names that say the month and the year shown.
    void nomi_della_pagina();
    // A cell of the grid as a screen reader says it: a day's full date, or a
    // weekday's full name in the row of the day names.
    QString nome_cella(const QModelIndex& cella) const;
    void pagina_cambiata(int anno, int mese);
    // A key in the year's box, before the box has it.
    void tasto_sull_anno(QKeyEvent* evento);
    // The grid's mouse buttons: which release the grid turns into a day click.
    void mouse_sulla_griglia(QEvent* evento);
    // A key on the grid; true when the calendar took it.
    bool tasto_sulla_griglia(QKeyEvent* evento);
    bool cella_di_un_giorno(QPoint dove) const;

    QTableView* griglia_ = nullptr;
    QToolButton* mese_precedente_ = nullptr;
    QToolButton* mese_successivo_ = nullptr;
    QToolButton* pulsante_mese_ = nullptr;
    QToolButton* pulsante_anno_ = nullptr;
    QSpinBox* casella_anno_ = nullptr;
    // Gone before QWidget's destructor deletes the grid: the grid's last
    // events must not reach a calendar that is already half destroyed.
    std::unique_ptr<Osservatore> osservatore_;
    int anno_mostrato_ = 0;
    int mese_mostrato_ = 0;
    bool dal_programma_ = false;
    bool pressione_su_un_giorno_ = false;
    bool clic_in_corso_ = false;
};

}  // namespace almanacco
