// Fuzz target: the remembered place's checks of what the settings file holds.
// Any bytes read as the settings file: the site they hold, if any, is one the
// program can write, and written and read again it is the same site, in a
// file no larger than the program reads. Then the same bytes, cut at each NUL,
// as the texts of a site the user confirmed (name, the four coordinate boxes,
// the zone, then a byte of switches): when the program can remember it, the
// file it writes gives it back equal.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "esigi.h"
#include "luogo_iniziale.h"
#include "paesi.h"

using namespace almanacco;

namespace {

const std::vector<std::string>& nomi_paesi()
{
    static const std::vector<std::string> nomi = Paesi(testo_paesi()).nomi();
    return nomi;
}

bool paese_esiste(std::string_view nome)
{
    static const std::set<std::string, std::less<>> paesi(nomi_paesi().begin(), nomi_paesi().end());
    return paesi.count(nome) != 0;
}

void riletto_uguale(const LuogoRicordato& l)
{
    esigi(ricordabile(l, paese_esiste), "un luogo letto si puo' ricordare");
    const std::string scritto = testo_luogo(l);
    esigi(scritto.size() <= dimensione_massima_impostazioni, "il file scritto si legge");
    const auto riletto = leggi_luogo(scritto, paese_esiste);
    esigi(riletto.has_value() && *riletto == l, "il luogo scritto si rilegge uguale");
    esigi(testo_luogo(*riletto) == scritto, "riscritto, il file e' lo stesso");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);

    const auto gruppo = leggi_gruppo(testo);
    const auto luogo = leggi_luogo(testo, paese_esiste);
    esigi(!luogo || gruppo, "un luogo sta solo in un file scritto come li scrive il programma");
    esigi(!gruppo || testo.size() <= dimensione_massima_impostazioni, "nessun file oltre il limite");
    if (luogo)
        riletto_uguale(*luogo);

    // The texts of a site, as the panels would hand them over.
    std::vector<std::string> pezzi(7);
    size_t k = 0;
    for (const char c : testo) {
        if (c == '\0' && k + 1 < pezzi.size())
            ++k;
        else
            pezzi[k] += c;
    }
    const unsigned char scambi = pezzi[6].empty() ? 0 : static_cast<unsigned char>(pezzi[6][0]);
    LuogoRicordato l;
    l.tipo = (scambi & 1) ? LuogoRicordato::Tipo::paese : LuogoRicordato::Tipo::manuale;
    l.nome = pezzi[0];
    if (l.tipo == LuogoRicordato::Tipo::paese && (scambi & 2) && !nomi_paesi().empty())
        l.nome = nomi_paesi()[pezzi[0].size() % nomi_paesi().size()];
    l.lat_gradi = pezzi[1];
    l.lat_primi = pezzi[2];
    l.long_gradi = pezzi[3];
    l.long_primi = pezzi[4];
    l.fuso = pezzi[5];
    l.sud = (scambi & 4) != 0;
    l.ovest = (scambi & 8) != 0;
    l.legale = (scambi & 16) != 0;
    l.preciso = (scambi & 32) != 0;
    if (l.tipo == LuogoRicordato::Tipo::paese) {
        // A town keeps only its name and the method.
        l.lat_gradi = l.lat_primi = l.long_gradi = l.long_primi = l.fuso = {};
        l.sud = l.ovest = false;
        l.legale = true;
    }
    if (ricordabile(l, paese_esiste))
        riletto_uguale(l);
    return 0;
}
