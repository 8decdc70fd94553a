// The month calendar: Qt's calendar widget dressed in the almanac's colours,
// with the three notifications the main window needs.
#pragma once

#include <QCalendarWidget>

namespace almanacco {

class Calendario : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Calendario(QWidget* genitore = nullptr);

    // Selects the date and shows its month without raising any notification.
    void imposta_data(QDate data);

signals:
    // The user clicked a day; the selection has already moved to it (also for
    // a greyed day of the previous or next month).
    void giorno_cliccato();
    // The user moved to another month of the same year, or to another year.
    void mese_cambiato();
    void anno_cambiato();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void pagina_cambiata(int anno, int mese);

    int anno_mostrato_ = 0;
    int mese_mostrato_ = 0;
    bool dal_programma_ = false;
    bool clic_in_corso_ = false;
};

}  // namespace almanacco
