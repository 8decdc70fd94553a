/*
 * Converts the names to one string list model, owned by the combo box, where row n is nomi[n].
 */
#include "principale/elenco_paesi.h"

#include <QComboBox>
#include <QStringList>
#include <QStringListModel>

namespace almanacco {

void riempi_elenco_paesi(QComboBox* elenco, const std::vector<std::string>& nomi)
{
    QStringList voci;
    voci.reserve(static_cast<qsizetype>(nomi.size()));
    for (const std::string& nome : nomi)
        voci << QString::fromStdString(nome);
    elenco->setModel(new QStringListModel(voci, elenco));
    // setModel may select the first name by itself.
    elenco->setCurrentIndex(-1);
}

}  // namespace almanacco
