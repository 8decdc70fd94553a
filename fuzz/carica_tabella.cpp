// Fuzz target: the loader of the ephemeris tables, on any text in place of
// the built-in "DECL" and "TM12", then a report computed from what it loaded.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "esigi.h"
#include "data.h"
#include "effemeridi.h"
#include "numeri.h"
#include "rapporto.h"
#include "sito.h"
#include "testi_rapporto.h"

using namespace almanacco;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);

    // Every entry is written, whatever the table held before.
    std::array<float, giorni_tabella> a, b;
    a.fill(1234.5f);
    b.fill(-987.25f);
    carica_tabella(testo, a);
    carica_tabella(testo, b);
    esigi(std::memcmp(a.data(), b.data(), sizeof a) == 0, "ogni voce e' scritta");

    // Piece k (before the k-th "|") fills entry k; the trailer after the last
    // "|" is never read, and entries without a piece are 0.
    size_t inizio = 0;
    for (int k = 0; k < giorni_tabella; ++k) {
        const size_t fine = testo.find('|', inizio);
        if (fine == std::string_view::npos) {
            esigi(a[static_cast<size_t>(k)] == 0.0f, "senza pezzo la voce e' 0");
            continue;
        }
        const double v = lettura_numerica(testo.substr(inizio, fine - inizio));
        esigi(a[static_cast<size_t>(k)] == static_cast<float>(v), "la voce e' la lettura del suo pezzo");
        inizio = fine + 1;
    }

    // A report on those tables, for a site and a day picked by the first bytes.
    Effemeridi tabelle;
    tabelle.tab_decl = a;
    tabelle.tab_tm12 = a;
    if (n > 0) {
        carica_tabella(testo.substr(n / 2), tabelle.tab_tm12);
    }
    const unsigned char b0 = n > 0 ? dati[0] : 0;
    const unsigned char b1 = n > 1 ? dati[1] : 0;
    Sito s = sito_predefinito;
    s.sito_lat[0] = static_cast<int16_t>(static_cast<int>(b0) - 128);
    const Rapporto r = rapporto_almanacco(s, aggiungi_giorni(Data{2003, 1, 1}, b1 + (b0 & 1) * 256),
                                          OpzioneLegale::si, Metodo::almanacco, tabelle, storia_legale());
    esigi(r.data.has_value(), "la riga della data c'e' sempre");
    return 0;
}
