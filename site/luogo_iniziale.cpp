#include "luogo_iniziale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <array>
#include <iterator>
#include <utility>

#include "legale.h"
#include "nomi_paesi.h"
#include "regole_manuale.h"

namespace almanacco {

namespace {

constexpr std::string_view intestazione = "[luogo_iniziale]";

// The keys, in the order they are written; a town has only the first three,
// a manual site the first eleven and "zona" when it has one, a world place
// the first three and the last three.
constexpr std::array<std::string_view, 14> chiavi = {
    "tipo",     "nome",     "calcolo_preciso",   "latitudine_gradi",  "latitudine_primi", "emisfero",
    "longitudine_gradi", "longitudine_primi", "verso", "fuso", "ora_legale", "zona", "latitudine", "longitudine"};
constexpr size_t chiavi_paese = 3;
constexpr size_t chiavi_manuale = 12;  // with its zone

// The longest file written: each line a key, "=", a value of at most
// lunghezza_massima characters of at most six bytes each once escaped ("\x1f",
// or four bytes of UTF-8), its "@" and its two quotes, and the line's end.
constexpr size_t chiave_piu_lunga = 17;  // "longitudine_gradi"
static_assert(intestazione.size() + 1 + chiavi_manuale * (chiave_piu_lunga + 1 + 3 + 6 * lunghezza_massima + 1)
                  < dimensione_massima_impostazioni,
              "a file the program writes must be one it reads");

// One character of UTF-8 at `i`, which moves past it; none for bytes that are
// not UTF-8 (a sequence cut short, too long a form, a surrogate, beyond U+10FFFF).
std::optional<char32_t> carattere_utf8(std::string_view t, size_t& i)
{
    const auto b = [&t](size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char primo = b(i);
    if (primo < 0x80) {
        ++i;
        return primo;
    }
    size_t seguito = 0;
    char32_t c = 0;
    char32_t minimo = 0;
    if (primo >= 0xC2 && primo <= 0xDF) {
        seguito = 1;
        c = primo & 0x1Fu;
        minimo = 0x80;
    } else if (primo >= 0xE0 && primo <= 0xEF) {
        seguito = 2;
        c = primo & 0x0Fu;
        minimo = 0x800;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        seguito = 3;
        c = primo & 0x07u;
        minimo = 0x10000;
    } else {
        return std::nullopt;
    }
    if (t.size() - i <= seguito)
        return std::nullopt;
    for (size_t k = 1; k <= seguito; ++k) {
        if ((b(i + k) & 0xC0u) != 0x80u)
            return std::nullopt;
        c = (c << 6) | (b(i + k) & 0x3Fu);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    i += seguito + 1;
    return c;
}

bool cifra_esadecimale(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int valore_esadecimale(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::string_view senza_spazi(std::string_view t)
{
    const size_t inizio = t.find_first_not_of(" \t");
    if (inizio == std::string_view::npos)
        return {};
    return t.substr(inizio, t.find_last_not_of(" \t") - inizio + 1);
}

// The escapes of a text, as QSettings writes them: the C escapes of the
// control characters that have one, "\x" and the hexadecimal code of the
// others, and of a hexadecimal digit right after such a code (which would
// otherwise read as part of it); quotes round a text with ";", "," or "=" or
// with a blank at either end; one more "@" before a text that begins with one.
std::string valore_scritto(std::string_view valore)
{
    std::string t;
    if (!valore.empty() && valore.front() == '@')
        t += '@';
    bool virgolette = false;
    bool codice_prima = false;  // the last character was written as a code
    size_t i = 0;
    while (i < valore.size()) {
        // Bytes that are not UTF-8 (never in a site that is ricordabile) go
        // as the replacement character, as QString would have them.
        const auto letto = carattere_utf8(valore, i);
        if (!letto)
            ++i;
        const char32_t c = letto.value_or(U'\uFFFD');
        if (c == ';' || c == ',' || c == '=')
            virgolette = true;
        static constexpr std::pair<char32_t, char> escapes[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'},
                                                                {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}, {'"', '"'},
                                                                {'\\', '\\'}};
        const auto escape = std::find_if(std::begin(escapes), std::end(escapes),
                                         [c](const auto& e) { return e.first == c; });
        if ((codice_prima && cifra_esadecimale(c)) || (c < 0x20 && c != 0 && escape == std::end(escapes))) {
            static constexpr char cifre[] = "0123456789abcdef";
            std::string codice;
            for (char32_t v = c; v != 0 || codice.empty(); v >>= 4)
                codice.insert(codice.begin(), cifre[v & 0xF]);
            t += "\\x" + codice;
            codice_prima = true;
        } else if (c == 0) {
            t += "\\0";
            codice_prima = true;
        } else if (escape != std::end(escapes)) {
            t += '\\';
            t += escape->second;
            codice_prima = false;
        } else {
            aggiungi_utf8(t, c);
            codice_prima = false;
        }
    }
    if (virgolette || (!t.empty() && (t.front() == ' ' || t.back() == ' ')))
        t = '"' + t + '"';
    return t;
}

// A value as QSettings reads it back, for the texts it writes: quoted parts
// and bare parts, the escapes above and the octal "\0"; none for what makes
// another kind of value or is not a text at all (a "," or ";" outside quotes,
// a quote left open, an unknown escape, a code beyond U+FFFF or of a surrogate,
// a control character, "@" not doubled).
std::optional<std::string> valore_letto(std::string_view v)
{
    std::string t;
    bool tra_virgolette = false;
    size_t i = 0;
    while (i < v.size()) {
        const char c = v[i];
        if (c == '"') {
            tra_virgolette = !tra_virgolette;
            ++i;
            continue;
        }
        if (c == '\\') {
            if (++i == v.size())
                return std::nullopt;
            const char e = v[i++];
            static constexpr std::pair<char, char> escapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                                {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                                {'\\', '\\'}};
            const auto escape = std::find_if(std::begin(escapes), std::end(escapes),
                                             [e](const auto& x) { return x.first == e; });
            if (escape != std::end(escapes)) {
                t += escape->second;
                continue;
            }
            char32_t codice = 0;
            if (e >= '0' && e <= '7') {
                codice = static_cast<char32_t>(e - '0');
                while (i < v.size() && v[i] >= '0' && v[i] <= '7' && codice <= 0xFFFF)
                    codice = codice * 8 + static_cast<char32_t>(v[i++] - '0');
            } else if (e == 'x') {
                if (i == v.size() || !cifra_esadecimale(static_cast<unsigned char>(v[i])))
                    return std::nullopt;
                while (i < v.size() && cifra_esadecimale(static_cast<unsigned char>(v[i])) && codice <= 0xFFFF)
                    codice = codice * 16 + static_cast<char32_t>(valore_esadecimale(v[i++]));
            } else {
                return std::nullopt;
            }
            if (codice > 0xFFFF || (codice >= 0xD800 && codice <= 0xDFFF))
                return std::nullopt;
            aggiungi_utf8(t, codice);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || (!tra_virgolette && (c == ',' || c == ';')))
            return std::nullopt;
        t += c;
        ++i;
    }
    if (tra_virgolette)
        return std::nullopt;
    if (!t.empty() && t.front() == '@') {
        if (t.size() < 2 || t[1] != '@')
            return std::nullopt;
        t.erase(0, 1);
    }
    return t;
}

// A text of the group, when it is there and no longer than a name may be.
std::optional<std::string> testo(const std::map<std::string, std::string>& g, std::string_view chiave)
{
    const auto v = g.find(std::string(chiave));
    if (v == g.end())
        return std::nullopt;
    const auto n = caratteri_utf8(v->second);
    if (!n || *n > lunghezza_massima)
        return std::nullopt;
    return v->second;
}

// One of two words.
std::optional<bool> scelta(const std::map<std::string, std::string>& g, std::string_view chiave,
                           std::string_view si, std::string_view no)
{
    const auto t = testo(g, chiave);
    if (t == si)
        return true;
    if (t == no)
        return false;
    return std::nullopt;
}

std::string_view si_no(bool b) { return b ? "Si" : "No"; }

// Degrees as the file keeps them: the shortest plain decimal text (no
// exponent) that reads back as the same number.
std::string testo_gradi(double gradi)
{
    char t[400];
    const auto fine = std::to_chars(t, t + sizeof t, gradi, std::chars_format::fixed).ptr;
    return std::string(t, fine);
}

// Degrees read back: a plain decimal number within +-`limite`.
std::optional<double> gradi_letti(const std::map<std::string, std::string>& g, std::string_view chiave, double limite)
{
    const auto t = testo(g, chiave);
    if (!t || t->empty() || t->size() > 24)
        return std::nullopt;
    double v = 0;
    const auto [dove, errore] = std::from_chars(t->data(), t->data() + t->size(), v, std::chars_format::fixed);
    if (errore != std::errc() || dove != t->data() + t->size() || !(std::fabs(v) <= limite))
        return std::nullopt;
    return v;
}

// A zone's name, when the key is there: one the program takes from outside.
std::optional<std::string> zona_letta(const std::map<std::string, std::string>& g)
{
    const auto t = testo(g, "zona");
    if (!t || !nome_zona_valido(*t))
        return std::nullopt;
    return t;
}

}  // namespace

std::optional<size_t> caratteri_utf8(std::string_view testo)
{
    size_t n = 0;
    for (size_t i = 0; i < testo.size(); ++n)
        if (!carattere_utf8(testo, i))
            return std::nullopt;
    return n;
}

bool campi_accettati(const LuogoRicordato& l)
{
    // The same checks as the panel's boxes and its confirmation, on a state of
    // their own.
    StatoManuale prova;
    const std::pair<Casella, const std::string*> caselle[] = {{Casella::Text1, &l.lat_gradi},
                                                              {Casella::Text2, &l.lat_primi},
                                                              {Casella::Text3, &l.long_gradi},
                                                              {Casella::Text4, &l.long_primi},
                                                              {Casella::Text5, &l.fuso}};
    for (const auto& [c, t] : caselle) {
        const auto n = caratteri_utf8(*t);
        if (!n || *n > lunghezza_massima)
            return false;
        if (cambia_testo(prova, c, *t).errore)
            return false;
    }
    const auto n = caratteri_utf8(l.nome);
    if (!n || *n > lunghezza_massima)
        return false;
    const TestiPannello testi{l.lat_gradi, l.lat_primi, l.long_gradi, l.long_primi, l.fuso,
                              l.sud ? NordSud::sud : NordSud::nord, l.ovest ? EstOvest::ovest : EstOvest::est};
    const EsitoConferma esito = conferma_manuale(prova, testi);
    return esito.tipo == EsitoConferma::Tipo::calcola && !esito.messaggio;
}

bool ricordabile(const LuogoRicordato& l, const PaeseEsiste& paese_esiste)
{
    if (l.tipo == LuogoRicordato::Tipo::manuale)
        return campi_accettati(l) && (l.zona.empty() || nome_zona_valido(l.zona));
    if (l.tipo == LuogoRicordato::Tipo::mondo) {
        const auto n = caratteri_utf8(l.nome);
        return n && *n <= lunghezza_massima && nome_zona_valido(l.zona) && std::fabs(l.lat) <= 90.0
               && std::fabs(l.lon) <= 180.0;
    }
    const auto n = caratteri_utf8(l.nome);
    return n && *n <= lunghezza_massima && paese_esiste && paese_esiste(l.nome);
}

std::optional<std::map<std::string, std::string>> leggi_gruppo(std::string_view testo)
{
    if (testo.size() > dimensione_massima_impostazioni || !caratteri_utf8(testo))
        return std::nullopt;
    std::map<std::string, std::string> gruppo;
    bool nel_gruppo = false;
    while (!testo.empty()) {
        const size_t a_capo = testo.find('\n');
        std::string_view riga = testo.substr(0, a_capo);
        testo.remove_prefix(a_capo == std::string_view::npos ? testo.size() : a_capo + 1);
        if (!riga.empty() && riga.back() == '\r')
            riga.remove_suffix(1);
        riga = senza_spazi(riga);
        if (riga.empty())
            continue;
        if (riga.front() == '[') {
            if (riga != intestazione || nel_gruppo || !gruppo.empty())
                return std::nullopt;
            nel_gruppo = true;
            continue;
        }
        const size_t uguale = riga.find('=');
        if (!nel_gruppo || uguale == std::string_view::npos)
            return std::nullopt;
        const std::string chiave(senza_spazi(riga.substr(0, uguale)));
        if (std::find(chiavi.begin(), chiavi.end(), chiave) == chiavi.end() || gruppo.count(chiave))
            return std::nullopt;
        auto valore = valore_letto(senza_spazi(riga.substr(uguale + 1)));
        if (!valore)
            return std::nullopt;
        gruppo.emplace(chiave, std::move(*valore));
    }
    return gruppo;
}

std::optional<LuogoRicordato> leggi_luogo(std::string_view testo_file, const PaeseEsiste& paese_esiste)
{
    const auto g = leggi_gruppo(testo_file);
    if (!g)
        return std::nullopt;
    LuogoRicordato l;
    const auto nome = testo(*g, "nome");
    const auto preciso = scelta(*g, "calcolo_preciso", "Si", "No");
    if (!nome || !preciso)
        return std::nullopt;
    l.nome = *nome;
    l.preciso = *preciso;
    if (testo(*g, "tipo") == "mondo") {
        l.tipo = LuogoRicordato::Tipo::mondo;
        const auto lat = gradi_letti(*g, "latitudine", 90.0);
        const auto lon = gradi_letti(*g, "longitudine", 180.0);
        const auto zona = zona_letta(*g);
        if (g->size() != 6 || !lat || !lon || !zona)
            return std::nullopt;
        l.lat = *lat;
        l.lon = *lon;
        l.zona = *zona;
        return l;
    }
    const auto tipo = scelta(*g, "tipo", "paese", "manuale");
    if (!tipo)
        return std::nullopt;
    if (*tipo) {
        l.tipo = LuogoRicordato::Tipo::paese;
        if (g->size() != chiavi_paese || !paese_esiste || !paese_esiste(l.nome))
            return std::nullopt;
        return l;
    }
    l.tipo = LuogoRicordato::Tipo::manuale;
    const auto lat_g = testo(*g, "latitudine_gradi");
    const auto lat_p = testo(*g, "latitudine_primi");
    const auto lon_g = testo(*g, "longitudine_gradi");
    const auto lon_p = testo(*g, "longitudine_primi");
    const auto fuso = testo(*g, "fuso");
    const auto sud = scelta(*g, "emisfero", "Sud", "Nord");
    const auto ovest = scelta(*g, "verso", "Ovest", "Est");
    const auto legale = scelta(*g, "ora_legale", "Si", "No");
    if (!lat_g || !lat_p || !lon_g || !lon_p || !fuso || !sud || !ovest || !legale)
        return std::nullopt;
    // The zone, written since the panel could take one; a file without it is
    // a site on the zone box's hours, as it always was.
    if (g->count("zona")) {
        const auto zona = zona_letta(*g);
        if (!zona)
            return std::nullopt;
        l.zona = *zona;
    }
    if (g->count("latitudine") || g->count("longitudine"))
        return std::nullopt;
    l.lat_gradi = *lat_g;
    l.lat_primi = *lat_p;
    l.long_gradi = *lon_g;
    l.long_primi = *lon_p;
    l.fuso = *fuso;
    l.sud = *sud;
    l.ovest = *ovest;
    l.legale = *legale;
    if (!campi_accettati(l))
        return std::nullopt;
    return l;
}

std::string testo_luogo(const LuogoRicordato& l)
{
    if (l.tipo == LuogoRicordato::Tipo::mondo) {
        std::string t(intestazione);
        t += "\ntipo=mondo\nnome=" + valore_scritto(l.nome) + "\ncalcolo_preciso=" + std::string(si_no(l.preciso))
             + "\nzona=" + valore_scritto(l.zona) + "\nlatitudine=" + testo_gradi(l.lat)
             + "\nlongitudine=" + testo_gradi(l.lon) + '\n';
        return t;
    }
    const std::string_view valori[] = {l.tipo == LuogoRicordato::Tipo::paese ? "paese" : "manuale",
                                       l.nome,
                                       si_no(l.preciso),
                                       l.lat_gradi,
                                       l.lat_primi,
                                       l.sud ? "Sud" : "Nord",
                                       l.long_gradi,
                                       l.long_primi,
                                       l.ovest ? "Ovest" : "Est",
                                       l.fuso,
                                       si_no(l.legale),
                                       l.zona};
    const size_t quante = l.tipo == LuogoRicordato::Tipo::paese ? chiavi_paese
                          : l.zona.empty()                      ? chiavi_manuale - 1
                                                                : chiavi_manuale;
    std::string t(intestazione);
    t += '\n';
    for (size_t k = 0; k < quante; ++k)
        t += std::string(chiavi[k]) + '=' + valore_scritto(valori[k]) + '\n';
    return t;
}

}  // namespace almanacco
