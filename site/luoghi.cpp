#include "luoghi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

#include <zlib.h>

#include "legale.h"
#include "nomi_paesi.h"

namespace almanacco {

namespace {

// The letters of U+00C0 to U+024F (Latin-1 Supplement, Latin Extended-A and
// -B) and of U+1E00 to U+1EFF (Latin Extended Additional, where Vietnamese
// names take their letters) as they are searched: the base letter, lower case,
// or the letters a reader without the foreign keyboard types for it. Empty
// for the few signs that are no letter (x, :) and the letters with no such
// reading: those are kept as they are.
constexpr std::array<std::string_view, 0x250 - 0xC0> latino_esteso{
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // U+00C0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",  // U+00D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // U+00E0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",  // U+00F0
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",  // U+0100
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",  // U+0110
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",  // U+0120
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",  // U+0130
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",  // U+0140
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",  // U+0150
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",  // U+0160
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",  // U+0170
    "b", "b", "", "", "", "", "o", "c", "c", "d", "d", "d", "d", "", "e", "e",  // U+0180
    "e", "f", "f", "g", "g", "", "i", "i", "k", "k", "l", "", "", "n", "n", "o",  // U+0190
    "o", "o", "oi", "oi", "p", "p", "", "s", "s", "", "", "", "t", "t", "t", "u",  // U+01A0
    "u", "", "v", "y", "y", "z", "z", "", "", "", "", "", "", "", "", "w",  // U+01B0
    "", "", "", "", "dz", "dz", "dz", "lj", "lj", "lj", "nj", "nj", "nj", "a", "a", "i",  // U+01C0
    "i", "o", "o", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "e", "a", "a",  // U+01D0
    "a", "a", "ae", "ae", "g", "g", "g", "g", "k", "k", "o", "o", "o", "o", "", "",  // U+01E0
    "j", "dz", "dz", "dz", "g", "g", "", "w", "n", "n", "a", "a", "ae", "ae", "o", "o",  // U+01F0
    "a", "a", "a", "a", "e", "e", "e", "e", "i", "i", "i", "i", "o", "o", "o", "o",  // U+0200
    "r", "r", "r", "r", "u", "u", "u", "u", "s", "s", "t", "t", "gh", "gh", "h", "h",  // U+0210
    "n", "d", "ou", "ou", "z", "z", "a", "a", "e", "e", "o", "o", "o", "o", "o", "o",  // U+0220
    "o", "o", "y", "y", "l", "n", "t", "j", "", "", "a", "c", "c", "l", "t", "s",  // U+0230
    "z", "", "", "b", "u", "", "e", "e", "j", "j", "", "", "r", "r", "y", "y",  // U+0240
};
constexpr std::array<std::string_view, 0x100> latino_aggiuntivo{
    "a", "a", "b", "b", "b", "b", "b", "b", "c", "c", "d", "d", "d", "d", "d", "d",  // U+1E00
    "d", "d", "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "f", "f",  // U+1E10
    "g", "g", "h", "h", "h", "h", "h", "h", "h", "h", "h", "h", "i", "i", "i", "i",  // U+1E20
    "k", "k", "k", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l", "l", "m", "m",  // U+1E30
    "m", "m", "m", "m", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",  // U+1E40
    "o", "o", "o", "o", "p", "p", "p", "p", "r", "r", "r", "r", "r", "r", "r", "r",  // U+1E50
    "s", "s", "s", "s", "s", "s", "s", "s", "s", "s", "t", "t", "t", "t", "t", "t",  // U+1E60
    "t", "t", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "v", "v", "v", "v",  // U+1E70
    "w", "w", "w", "w", "w", "w", "w", "w", "w", "w", "x", "x", "x", "x", "y", "y",  // U+1E80
    "z", "z", "z", "z", "z", "z", "h", "t", "w", "y", "", "", "", "", "ss", "",  // U+1E90
    "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a",  // U+1EA0
    "a", "a", "a", "a", "a", "a", "a", "a", "e", "e", "e", "e", "e", "e", "e", "e",  // U+1EB0
    "e", "e", "e", "e", "e", "e", "e", "e", "i", "i", "i", "i", "o", "o", "o", "o",  // U+1EC0
    "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o",  // U+1ED0
    "o", "o", "o", "o", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u",  // U+1EE0
    "u", "u", "y", "y", "y", "y", "y", "y", "y", "y", "ll", "ll", "", "", "", "",  // U+1EF0
};

// Lower case for the Greek and Cyrillic capitals that a few names carry; the
// Latin letters come lower case from piega_nome or from the tables above.
char32_t minuscola(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A word of a folded name begins after a blank or a sign: a byte below 0x80
// that is neither a letter nor a digit (bytes from 0x80 on belong to letters).
bool inizia_parola(std::string_view piegato, std::size_t posizione)
{
    if (posizione == 0)
        return true;
    const auto prima = static_cast<unsigned char>(piegato[posizione - 1]);
    return prima < 0x80 && !((prima >= 'a' && prima <= 'z') || (prima >= '0' && prima <= '9'));
}

bool ha_lettere(std::string_view piegato)
{
    return std::any_of(piegato.begin(), piegato.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
    });
}

// The start of some word of `piegato` is `cercato` (which is not empty).
bool parola_comincia(std::string_view piegato, std::string_view cercato)
{
    for (std::size_t k = piegato.find(cercato.front()); k != std::string_view::npos && k + cercato.size() <= piegato.size();
         k = piegato.find(cercato.front(), k + 1)) {
        if (inizia_parola(piegato, k) && piegato.compare(k, cercato.size(), cercato) == 0)
            return true;
    }
    return false;
}

// Calls `fai` on each line of a block, without its LF.
template <typename Funzione>
void per_ogni_riga(std::string_view blocco, Funzione fai)
{
    while (!blocco.empty()) {
        const std::size_t fine = blocco.find('\n');
        fai(blocco.substr(0, fine));
        if (fine == std::string_view::npos)
            break;
        blocco.remove_prefix(fine + 1);
    }
}

// Splits `riga` at TABs into exactly `n` fields; false for another count.
template <std::size_t n>
bool campi(std::string_view riga, std::array<std::string_view, n>& uscita)
{
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t tab = riga.find('\t');
        if ((tab == std::string_view::npos) != (k + 1 == n))
            return false;
        uscita[k] = riga.substr(0, tab);
        if (tab != std::string_view::npos)
            riga.remove_prefix(tab + 1);
    }
    return true;
}

template <typename T>
bool numero(std::string_view testo, T& valore)
{
    const char* fine = testo.data() + testo.size();
    const auto [dove, errore] = std::from_chars(testo.data(), fine, valore);
    return errore == std::errc() && dove == fine;
}

bool codice_paese(std::string_view codice)
{
    return codice.size() == 2 && codice[0] >= 'A' && codice[0] <= 'Z' && codice[1] >= 'A' && codice[1] <= 'Z';
}

// The position of a country code among the 26 x 26 that two capitals make.
std::size_t posto_codice(std::string_view codice)
{
    return static_cast<std::size_t>(codice[0] - 'A') * 26 + static_cast<std::size_t>(codice[1] - 'A');
}

char maiuscola_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

namespace {

char32_t punto(char c) { return static_cast<unsigned char>(c); }
char32_t punto(char32_t c) { return c; }

// The folding of piega_per_cercare over the code points of `testo`: its own
// bytes when they are all ASCII, else what piega_nome makes of them.
template <typename Punti>
std::string piega_punti(const Punti& punti, std::string_view testo)
{
    std::string piegato;
    piegato.reserve(testo.size());
    bool spazio = true;  // no blank at the start, none twice
    for (const auto p : punti) {
        char32_t c = punto(p);
        if (c == U' ' || c == U'-' || (c >= U'\t' && c <= U'\r') || c == 0xA0 || (c >= 0x2010 && c <= 0x2015)) {
            if (!spazio)
                piegato += ' ';
            spazio = true;
            continue;
        }
        if (c == U'.' || (c >= 0x300 && c <= 0x36F))  // full stops, and marks left over by piega_nome
            continue;
        if (c == U'`' || c == 0xB4 || c == 0x2BB || c == 0x2BE || c == 0x2BF)  // ` ´ ʻ ʾ ʿ
            c = U'\'';
        std::string_view lettere;
        if (c >= 0xC0 && c < 0x250)
            lettere = latino_esteso[c - 0xC0];
        else if (c >= 0x1E00 && c < 0x1F00)
            lettere = latino_aggiuntivo[c - 0x1E00];
        else if (c == 0x254)  // the small letters of a few alphabets of Africa and Azerbaijan
            lettere = "o";
        else if (c == 0x259 || c == 0x25B)
            lettere = "e";
        else if (c == 0x268)
            lettere = "i";
        if (!lettere.empty())
            piegato += lettere;
        else
            aggiungi_utf8(piegato, minuscola(c));
        spazio = false;
    }
    // piega_nome leaves the blanks at the end out; one of them ends a word the
    // user has finished typing, as a hyphen does.
    if (!spazio && !testo.empty() && blank(testo.back()))
        piegato += ' ';
    return piegato;
}

}  // namespace

std::string piega_per_cercare(std::string_view testo)
{
    // Most names are plain ASCII: they need no decoding.
    if (std::all_of(testo.begin(), testo.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return piega_punti(testo, testo);
    return piega_punti(piega_nome(testo), testo);
}

Luoghi::Luoghi(std::string testo) : testo_(std::move(testo))
{
    std::string_view resto = testo_;
    const auto blocco = [&resto] {
        const std::size_t fine = resto.find("\n\n");
        const std::string_view b = resto.substr(0, fine);
        resto.remove_prefix(fine == std::string_view::npos ? resto.size() : fine + 2);
        return b;
    };
    const std::string_view blocco_paesi = blocco();
    const std::string_view blocco_zone = blocco();
    const std::string_view blocco_luoghi = blocco();

    constexpr std::uint16_t nessuno = std::numeric_limits<std::uint16_t>::max();
    std::array<std::uint16_t, 26 * 26> indice_paese;
    indice_paese.fill(nessuno);
    per_ogni_riga(blocco_paesi, [&](std::string_view riga) {
        std::array<std::string_view, 2> c;
        if (campi(riga, c) && codice_paese(c[0]) && !c[1].empty() && indice_paese[posto_codice(c[0])] == nessuno) {
            indice_paese[posto_codice(c[0])] = static_cast<std::uint16_t>(paesi_.size());
            paesi_.push_back({c[0], c[1], piega_per_cercare(c[1])});
        }
    });
    // Numbered by line, so none is left out.
    per_ogni_riga(blocco_zone, [&](std::string_view riga) { zone_.push_back(riga); });

    // The folded names one after another, in the text's order for now.
    const auto righe = static_cast<std::size_t>(std::count(blocco_luoghi.begin(), blocco_luoghi.end(), '\n')) + 1;
    voci_.reserve(righe);
    piegati_.reserve(blocco_luoghi.size() / 3);
    per_ogni_riga(blocco_luoghi, [&](std::string_view riga) {
        std::array<std::string_view, 6> c;
        Voce v{};
        std::size_t zona = 0;
        if (!campi(riga, c) || c[0].empty() || !numero(c[2], zona) || zona >= zone_.size()
            || zona > std::numeric_limits<std::uint16_t>::max() || !numero(c[3], v.lat) || !numero(c[4], v.lon)
            || !numero(c[5], v.popolazione) || !(std::abs(v.lat) <= 90.0) || !(std::abs(v.lon) <= 180.0)
            || v.popolazione < 0)
            return;
        if (!codice_paese(c[1]) || indice_paese[posto_codice(c[1])] == nessuno)
            return;
        const std::string piegato = piega_per_cercare(c[0]);
        if (piegato.empty() || piegati_.size() + 2 * piegato.size() + 1 > std::numeric_limits<std::uint32_t>::max())
            return;
        v.nome = c[0];
        v.paese = indice_paese[posto_codice(c[1])];
        v.zona = static_cast<std::uint16_t>(zona);
        v.inizio_piegato = static_cast<std::uint32_t>(piegati_.size());
        piegati_ += piegato;
        v.fine_piegato = static_cast<std::uint32_t>(piegati_.size());
        voci_.push_back(v);
    });

    const auto prima = [this](const Voce& a, const Voce& b) {
        if (a.popolazione != b.popolazione)
            return a.popolazione > b.popolazione;
        const auto chiave = [this](const Voce& v) { return std::make_tuple(piegato(v), v.nome, paesi_[v.paese].codice); };
        return chiave(a) < chiave(b);
    };
    if (!std::is_sorted(voci_.begin(), voci_.end(), prima))
        std::stable_sort(voci_.begin(), voci_.end(), prima);

    // The folded names again, in the list's order, each followed by a LF
    // (which no folded name holds): one search through them all finds the
    // places in order, and no match runs from a name into the next.
    std::string in_ordine;
    in_ordine.reserve(piegati_.size() + voci_.size());
    for (Voce& v : voci_) {
        const std::string_view nome = piegato(v);
        v.inizio_piegato = static_cast<std::uint32_t>(in_ordine.size());
        in_ordine += nome;
        v.fine_piegato = static_cast<std::uint32_t>(in_ordine.size());
        in_ordine += '\n';
    }
    piegati_ = std::move(in_ordine);
}

std::string_view Luoghi::piegato(const Voce& voce) const
{
    return std::string_view(piegati_).substr(voce.inizio_piegato, voce.fine_piegato - voce.inizio_piegato);
}

Luogo Luoghi::operator[](std::size_t indice) const
{
    const Voce& v = voci_.at(indice);
    const Paese& p = paesi_[v.paese];
    return {v.nome, p.codice, p.nome, zone_[v.zona], v.lat, v.lon, v.popolazione};
}

std::string_view Luoghi::nome_paese(std::string_view codice) const
{
    for (const Paese& p : paesi_)
        if (p.codice == codice)
            return p.nome;
    return {};
}

std::vector<bool> Luoghi::paesi_nominati(std::string_view filtro) const
{
    std::vector<bool> nominati(paesi_.size(), false);
    bool qualcuno = false;
    for (std::size_t k = 0; k < paesi_.size(); ++k) {
        const std::string_view codice = paesi_[k].codice;
        // A code in full names its country alone.
        if (filtro.size() == 2 && maiuscola_ascii(filtro[0]) == codice[0] && maiuscola_ascii(filtro[1]) == codice[1]) {
            std::vector<bool> solo(paesi_.size(), false);
            solo[k] = true;
            return solo;
        }
        nominati[k] = (filtro.size() == 1 && maiuscola_ascii(filtro[0]) == codice[0]) || parola_comincia(paesi_[k].piegato, filtro);
        qualcuno = qualcuno || nominati[k];
    }
    return qualcuno ? nominati : std::vector<bool>{};
}

std::vector<Trovato> Luoghi::cerca(std::string_view scritto, std::size_t massimo) const
{
    std::string cercato = piega_per_cercare(scritto);
    std::vector<bool> paesi;
    if (const std::size_t virgola = cercato.rfind(','); virgola != std::string::npos) {
        std::string_view filtro = std::string_view(cercato).substr(virgola + 1);
        filtro.remove_prefix(std::min(filtro.find_first_not_of(' '), filtro.size()));
        while (!filtro.empty() && filtro.back() == ' ')
            filtro.remove_suffix(1);
        if (filtro.empty()) {
            cercato.resize(virgola);
        } else if (paesi = paesi_nominati(filtro); !paesi.empty()) {
            cercato.resize(virgola);
        }
        while (!cercato.empty() && cercato.back() == ' ')
            cercato.pop_back();
    }
    if (!ha_lettere(cercato) || massimo == 0)
        return {};

    // Every occurrence of the text among the folded names, in the list's
    // order; a place counts once, for its first occurrence at the start of the
    // name or of a word.
    std::array<std::vector<Trovato>, 3> gruppi;
    const std::string_view tutti = piegati_;
    std::size_t k = 0;
    for (std::size_t dove = tutti.find(cercato); dove != std::string_view::npos; dove = tutti.find(cercato, dove)) {
        while (voci_[k].fine_piegato < dove)
            ++k;
        const Voce& v = voci_[k];
        Corrispondenza come = Corrispondenza::parola;
        if (dove == v.inizio_piegato)
            come = v.fine_piegato - v.inizio_piegato == cercato.size() ? Corrispondenza::nome_intero : Corrispondenza::inizio;
        if (!paesi.empty() && !paesi[v.paese]) {
            dove = v.fine_piegato + 1;
            continue;
        }
        if (!inizia_parola(tutti, dove)) {
            ++dove;
            continue;
        }
        auto& gruppo = gruppi[static_cast<std::size_t>(come)];
        if (gruppo.size() < massimo)
            gruppo.push_back({k, come});
        dove = v.fine_piegato + 1;  // on to the next place
    }
    std::vector<Trovato> trovati;
    for (const auto& gruppo : gruppi)
        trovati.insert(trovati.end(), gruppo.begin(), gruppo.end());
    return trovati;
}

std::string testo_luoghi()
{
    const std::string_view compresso = testo_luoghi_compresso();
    if (compresso.size() < 18)  // a gzip header and trailer
        return {};
    // The trailer's last four bytes: the inflated length (little-endian).
    std::uint32_t lunghezza = 0;
    for (std::size_t k = 0; k < 4; ++k)
        lunghezza |= static_cast<std::uint32_t>(static_cast<unsigned char>(compresso[compresso.size() - 4 + k])) << (8 * k);
    std::string testo(lunghezza, '\0');
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)  // 16: a gzip stream
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresso.data()));
    z.avail_in = static_cast<uInt>(compresso.size());
    z.next_out = reinterpret_cast<Bytef*>(testo.data());
    z.avail_out = static_cast<uInt>(testo.size());
    const int esito = inflate(&z, Z_FINISH);
    const bool intero = esito == Z_STREAM_END && z.total_out == lunghezza;
    inflateEnd(&z);
    return intero ? testo : std::string();
}

Sessagesimale sessagesimale_al_secondo(double gradi)
{
    const long totale = std::lround(std::fabs(gradi) * 3600.0);
    const int segno = gradi < 0 ? -1 : 1;
    return Sessagesimale{static_cast<int16_t>(segno * (totale / 3600)), static_cast<int16_t>(segno * (totale / 60 % 60)),
                         static_cast<int16_t>(segno * (totale % 60))};
}

Sito sito_del_luogo(const Luogo& luogo)
{
    Sito s;
    s.sito_lat = sessagesimale_al_secondo(luogo.lat);
    s.sito_long = sessagesimale_al_secondo(luogo.lon);
    s.zona = &storia_della_zona(luogo.zona);
    const long ore = std::clamp(std::lround(s.longitudine() / 15.0), -12L, 12L);
    s.meridiano_fuso = static_cast<double>(ore) * 15.0;
    return s;
}

std::optional<ZonaVicina> zona_vicina(const Luoghi& luoghi, double lat, double lon, double raggio_km,
                                      std::size_t quanti)
{
    constexpr double raggio_terra_km = 6371.0;
    constexpr double rad = 3.14159265358979323846 / 180.0;
    // A cheap bound first: a degree of latitude is 111 km everywhere.
    const double gradi_lat = raggio_km / 111.0 + 0.01;
    const double coslat = std::cos(lat * rad);
    std::vector<std::pair<double, std::size_t>> vicini;
    for (std::size_t k = 0; k < luoghi.size(); ++k) {
        const Luogo l = luoghi[k];
        if (std::fabs(l.lat - lat) > gradi_lat)
            continue;
        // Haversine distance.
        double dlon = l.lon - lon;
        if (dlon > 180.0)
            dlon -= 360.0;
        else if (dlon < -180.0)
            dlon += 360.0;
        const double a = std::pow(std::sin((l.lat - lat) * rad / 2), 2)
                         + coslat * std::cos(l.lat * rad) * std::pow(std::sin(dlon * rad / 2), 2);
        const double d = 2 * raggio_terra_km * std::asin(std::min(1.0, std::sqrt(a)));
        if (d <= raggio_km)
            vicini.emplace_back(d, k);
    }
    if (vicini.empty() || quanti == 0)
        return std::nullopt;
    const std::size_t n = std::min(quanti, vicini.size());
    std::partial_sort(vicini.begin(), vicini.begin() + static_cast<std::ptrdiff_t>(n), vicini.end());
    // The zone named most often among the n nearest; a tie goes to the zone of
    // the nearer place, as the nearest is first. A zone is one line of the
    // list's zone block: the same zone, the same bytes.
    std::size_t migliore = 0, voti_migliore = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char* z = luoghi[vicini[i].second].zona.data();
        std::size_t voti = 0;
        for (std::size_t j = 0; j < n; ++j)
            voti += luoghi[vicini[j].second].zona.data() == z;
        if (voti > voti_migliore) {
            voti_migliore = voti;
            migliore = i;
        }
    }
    return ZonaVicina{luoghi[vicini[migliore].second].zona, vicini[migliore].second, vicini[migliore].first};
}

const Luoghi& luoghi_del_mondo()
{
    static const Luoghi luoghi{testo_luoghi()};
    return luoghi;
}

}  // namespace almanacco
