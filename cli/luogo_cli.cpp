/*
 * Turns the names typed after --zona and --luogo into a site with a time zone, or into a message
 * that suggests similar names. scegli_luogo finds the place and its coordinates, then hands its
 * zone to assegna_zona, which serves typed coordinates as well. The site's longitude must be set
 * before assegna_zona runs, because the fallback meridian is worked out from it. Errors come back
 * as values and nothing is printed here.
 */
#include "luogo_cli.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "legale.h"
#include "luoghi.h"
#include "nomi_paesi.h"

namespace almanacco {

namespace {

std::vector<std::string> zone_elencate()
{
    // Copies the list's views into strings for nomi_vicini; this happens only while an error
    // message is being built.
    const std::vector<std::string_view>& zone = luoghi_del_mondo().zone();
    return std::vector<std::string>(zone.begin(), zone.end());
}

}  // namespace

std::string testo_scarto(int secondi)
{
    // The sign is taken from the seconds before abs drops it: -12600 gives 210 minutes and
    // "-03:30". Seconds beyond the minute are cut, not rounded.
    const int minuti = std::abs(secondi) / 60;
    const auto due = [](int n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
    return std::string(secondi < 0 ? "-" : "+") + due(minuti / 60) + ":" + due(minuti % 60);
}

std::optional<ZonaErrata> assegna_zona(Sito& sito, std::string_view nome)
{
    const auto con_vicini = [&](std::string messaggio) {
        const std::string suggerite = forse(nomi_vicini(zone_elencate(), nome));
        return ZonaErrata{messaggio + (suggerite.empty() ? "" : "; " + suggerite)};
    };
    if (!nome_zona_valido(nome))
        return con_vicini("zona non valida: \"" + std::string(nome)
                          + "\" (attesa AREA/LUOGO della banca dati dei fusi orari, come Europe/Rome)");
    const StoriaLegale& storia = storia_della_zona(nome);
    // A history that can be read proves the name by itself; the world list is searched only when
    // it cannot. Up to here `sito` is untouched, so an error leaves it as it was.
    if (!storia.disponibile()) {
        const std::vector<std::string_view>& zone = luoghi_del_mondo().zone();
        if (std::find(zone.begin(), zone.end(), nome) == zone.end())
            return con_vicini("zona sconosciuta: \"" + std::string(nome) + "\"");
    }
    // Only the address is kept, so the StoriaLegale must outlive the site.
    sito.zona = &storia;
    // Fifteen degrees make an hour: longitude 77.2 gives 5.15, rounded to 5, and a meridian of 75.
    // The clamp holds the result within the range that --fuso accepts.
    const long ore = std::clamp(std::lround(sito.longitudine() / 15.0), -12L, 12L);
    sito.meridiano_fuso = static_cast<double>(ore) * 15.0;
    return std::nullopt;
}

std::variant<LuogoDellaRiga, ZonaErrata> scegli_luogo(std::string_view cercato)
{
    const Luoghi& luoghi = luoghi_del_mondo();
    const std::vector<Trovato> trovati = luoghi.cerca(cercato);
    // Keeps the order of cerca, so the first exact match is the place chosen and the rest become
    // `altri`.
    std::vector<std::size_t> esatti;
    for (const Trovato& t : trovati)
        if (t.come == Corrispondenza::nome_intero)
            esatti.push_back(t.indice);
    if (esatti.empty()) {
        const std::string messaggio = "luogo sconosciuto: \"" + std::string(senza_bordi(cercato)) + "\"";
        // The names that begin with it or have a word that does, else those
        // within a few typing errors of it; each name once.
        std::vector<std::string> vicini;
        std::unordered_set<std::string_view> visti;
        // The size is tested before the insertion, so a name enters `visti` only when there is
        // still room to list it.
        for (const Trovato& t : trovati)
            if (vicini.size() < 3 && visti.insert(luoghi[t.indice].nome).second)
                vicini.emplace_back(luoghi[t.indice].nome);
        if (vicini.empty()) {
            std::vector<std::string> nomi;
            for (std::size_t k = 0; k < luoghi.size(); ++k)
                if (visti.insert(luoghi[k].nome).second)
                    nomi.emplace_back(luoghi[k].nome);
            // The country after the last comma would count as typing errors, so it is cut:
            // "Pariss, US" is compared as "Pariss". Without a comma rfind gives npos and the whole
            // text stays.
            vicini = nomi_vicini(nomi, cercato.substr(0, cercato.rfind(',')));
        }
        if (vicini.empty())
            return ZonaErrata{messaggio + " (nessun nome simile nell'elenco dei luoghi del mondo)"};
        return ZonaErrata{messaggio + "; " + forse(vicini)};
    }
    const Luogo primo = luoghi[esatti.front()];
    LuogoDellaRiga l;
    l.nome = std::string(primo.nome);
    l.paese = std::string(primo.paese);
    l.zona = std::string(primo.zona);
    l.sito.sito_lat = sessagesimale_al_secondo(primo.lat);
    l.sito.sito_long = sessagesimale_al_secondo(primo.lon);
    // Called after the coordinates are set, since it reads the longitude.
    if (const auto errore = assegna_zona(l.sito, primo.zona))
        return *errore;
    for (std::size_t k = 1; k < esatti.size(); ++k) {
        // With 13 matches, k = 1 to 10 fill the list; at k = 11 the loop stops with 13 - 11 = 2
        // not shown.
        if (l.altri.size() == 10) {
            l.altri_non_mostrati = esatti.size() - k;
            break;
        }
        const Luogo a = luoghi[esatti[k]];
        l.altri.push_back(std::string(a.nome) + ", " + std::string(a.paese) + " (" + std::string(a.nome_paese) + ", "
                          + std::string(a.zona) + ", " + std::to_string(a.popolazione) + " abitanti)");
    }
    return l;
}

}  // namespace almanacco
