// The town list of the town panel's combo box.
#pragma once

#include <string>
#include <vector>

class QComboBox;

namespace almanacco {

// Fills the combo box with the names (UTF-8) in their order, as one list model:
// added one by one, or as a standard item each, they took a good part of the
// start-up. Nothing is selected afterwards.
void riempi_elenco_paesi(QComboBox* elenco, const std::vector<std::string>& nomi);

}  // namespace almanacco
