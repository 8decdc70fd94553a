/*
 * The two embedded texts are parsed into fixed tables on first use, while a date is turned into a
 * day number that starts at 1; the matching table index is that number minus 1.
 */
#include "effemeridi.h"

#include <cmath>

#include "numeri.h"

namespace almanacco {

void carica_tabella(std::string_view testo, std::array<float, giorni_tabella>& tabella)
{
    size_t inizio = 0;
    for (int k = 0; k < giorni_tabella; ++k) {
        const size_t fine = testo.find('|', inizio);
        if (fine == std::string_view::npos) {
            // Fewer pieces than days: the rest of the table stays at 0.
            for (int j = k; j < giorni_tabella; ++j)
                tabella[static_cast<size_t>(j)] = 0.0f;
            return;
        }
        tabella[static_cast<size_t>(k)] = static_cast<float>(lettura_numerica(testo.substr(inizio, fine - inizio)));
        inizio = fine + 1;
    }
}

Effemeridi carica_tabelle(std::string_view decl, std::string_view tm12)
{
    Effemeridi e;
    carica_tabella(decl, e.tab_decl);
    carica_tabella(tm12, e.tab_tm12);
    return e;
}

const Effemeridi& effemeridi()
{
    // A local static is initialised once even if several threads make the first call together.
    static const Effemeridi incorporate = carica_tabelle(testo_decl(), testo_tm12());
    return incorporate;
}

double Julian(const Data& data)
{
    const Data primo_gennaio{data.anno, 1, 1};
    return std::floor(static_cast<double>(giorni_fra(primo_gennaio, data)));
}

int16_t giorno_anno(const Data& data)
{
    int16_t giorno = a_intero16(Julian(data) + 1.0);
    // 31 December of a leap year arrives as 366, one past the last entry, and is brought back to
    // 365.
    if (giorno > giorni_tabella)
        giorno = giorni_tabella;
    return giorno;
}

}  // namespace almanacco
