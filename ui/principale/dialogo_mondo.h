// The dialog "Luoghi del mondo": a place of the world list found by typing a
// few letters of its name (accents and case aside, the most populous first),
// each shown with its country and its zone with the zone's offset today, and
// picked with Up/Down and Enter, a double click or "Scegli"; Esc cancels.
// The list is read when the dialog first needs it.
#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>
#include <vector>

#include "data.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace almanacco {

class Luoghi;

class DialogoMondo : public QDialog {
    Q_OBJECT
public:
    // `luoghi` outlives the dialog; `oggi` is the day whose offsets it shows;
    // `cercato`, the text of the last search, is there again, selected, so
    // that the first key typed replaces it.
    DialogoMondo(const Luoghi& luoghi, const Data& oggi, const QString& cercato = {}, QWidget* genitore = nullptr);

    // The text of the search box.
    QString cercato() const;

    // The place picked (position in the list), once accepted.
    std::optional<std::size_t> scelto() const { return scelto_; }

    // The positions of the places the list now shows, in its order.
    const std::vector<std::size_t>& mostrati() const { return mostrati_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void cerca();
    void scegli();

    const Luoghi& luoghi_;
    Data oggi_;
    QLineEdit* casella_ = nullptr;
    QTreeWidget* elenco_ = nullptr;
    QLabel* esito_ = nullptr;
    QPushButton* scegli_ = nullptr;
    std::vector<std::size_t> mostrati_;
    std::optional<std::size_t> scelto_;
};

}  // namespace almanacco
