// The small dialog of "Esporta calendario…": which events of the year go into
// the calendar file, and a reminder before each.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "eventi_calendario.h"

class QCheckBox;
class QSpinBox;
class QPushButton;

namespace almanacco {

struct EventiCalendario {
    std::vector<TipoEventoCalendario> eventi{TipoEventoCalendario::alba, TipoEventoCalendario::tramonto};
    std::optional<int> avviso;  // minutes before each event; none: no reminder
    friend bool operator==(const EventiCalendario&, const EventiCalendario&) = default;
};

class DialogoCalendario : public QDialog {
    Q_OBJECT
public:
    // The events of `anno` at `luogo`, the boxes set as `proposti`.
    DialogoCalendario(int anno, const QString& luogo, const EventiCalendario& proposti, QWidget* genitore = nullptr);

    // The events and the reminder as the boxes stand.
    EventiCalendario scelti() const;

private:
    void aggiorna();

    std::vector<std::pair<TipoEventoCalendario, QCheckBox*>> eventi_;
    QCheckBox* promemoria_ = nullptr;
    QSpinBox* minuti_ = nullptr;
    QPushButton* esporta_ = nullptr;
};

}  // namespace almanacco
