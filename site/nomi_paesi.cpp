#include "nomi_paesi.h"

#include <algorithm>

namespace almanacco {

namespace {

using Nome = std::u32string;

char32_t minuscola(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))  // 0xD7 is the sign x
        return c + 0x20;
    switch (c) {  // the other capitals that cp1252 can hold
    case 0x152:   // OE
    case 0x160:   // S caron
    case 0x17D:   // Z caron
        return c + 1;
    case 0x178:  // Y diaeresis
        return 0xFF;
    default:
        return c;
    }
}

// The letter that `base` followed by the combining mark `segno` composes
// into, among those of Latin-1 (all the gazetteer's accented letters), or 0.
char32_t componi(char32_t base, char32_t segno)
{
    // For each mark, the bases in the order of their composed letters.
    struct Composizione {
        char32_t segno;
        std::u32string_view basi;
        std::u32string_view composte;
    };
    static constexpr Composizione tabella[] = {
        {0x300, U"AEIOUaeiou", U"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9"},  // grave
        {0x301, U"AEIOUYaeiouy",
         U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD"},  // acute
        {0x302, U"AEIOUaeiou", U"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB"},  // circumflex
        {0x303, U"ANOano", U"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},                                  // tilde
        {0x308, U"AEIOUaeiouy",
         U"\u00C4\u00CB\u00CF\u00D6\u00DC\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF"},  // diaeresis
        {0x30A, U"Aa", U"\u00C5\u00E5"},                                                   // ring
        {0x327, U"Cc", U"\u00C7\u00E7"},                                                   // cedilla
    };
    for (const Composizione& c : tabella) {
        if (c.segno != segno)
            continue;
        const size_t k = c.basi.find(base);
        return k == std::u32string_view::npos ? 0 : c.composte[k];
    }
    return 0;
}

Nome piega(std::string_view utf8)
{
    Nome nome;
    nome.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes after the lead byte of a valid sequence.
        const size_t seguito = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        char32_t c = b;
        size_t lunghezza = 1;
        if (seguito > 0 && i + seguito < utf8.size()) {
            char32_t valore = b & (0x3F >> seguito);
            bool valida = true;
            for (size_t k = 1; k <= seguito; ++k) {
                const auto cont = static_cast<unsigned char>(utf8[i + k]);
                valida = valida && (cont & 0xC0) == 0x80;
                valore = (valore << 6) | (cont & 0x3F);
            }
            const char32_t minimo[] = {0, 0x80, 0x800, 0x10000};  // no overlong forms
            if (valida && valore >= minimo[seguito] && valore <= 0x10FFFF) {
                c = valore;
                lunghezza = seguito + 1;
            }
        }
        i += lunghezza;
        if (c == 0x2019 || c == 0x2018 || c == 0x2BC)  // ’ ‘ ʼ
            c = U'\'';
        if (!nome.empty()) {
            if (const char32_t composta = componi(nome.back(), c)) {
                nome.back() = minuscola(composta);
                continue;
            }
        }
        nome += minuscola(c);
    }
    return nome;
}

}  // namespace

std::string_view senza_bordi(std::string_view s)
{
    constexpr std::string_view bianchi = " \t\r\n\v\f";
    const size_t inizio = s.find_first_not_of(bianchi);
    if (inizio == std::string_view::npos)
        return {};
    return s.substr(inizio, s.find_last_not_of(bianchi) - inizio + 1);
}

namespace {

// The edit distance (insertions, deletions, substitutions of one code point)
// when it is at most `limite`. The rows of the table are cut to the band of
// width 2 * limite + 1 around the diagonal, and the count stops as soon as a
// row exceeds the limit; two names whose lengths differ by more than the limit
// are not compared at all. So a name of any length costs at most
// (2 * limite + 1) cells for each code point of the shorter name.
std::optional<size_t> distanza_entro(const Nome& a, const Nome& b, size_t limite)
{
    const Nome& corto = a.size() <= b.size() ? a : b;
    const Nome& lungo = a.size() <= b.size() ? b : a;
    if (lungo.size() - corto.size() > limite)
        return std::nullopt;
    constexpr size_t oltre = static_cast<size_t>(-1) / 2;
    // riga[j]: distance between the first i code points of `corto` and the
    // first j of `lungo`; cells outside the band stay `oltre`.
    std::vector<size_t> riga(lungo.size() + 1, oltre);
    for (size_t j = 0; j <= std::min(lungo.size(), limite); ++j)
        riga[j] = j;
    for (size_t i = 1; i <= corto.size(); ++i) {
        const size_t da = i > limite ? i - limite : 1;
        const size_t fino = std::min(lungo.size(), i + limite);
        size_t diagonale = riga[da - 1];
        riga[da - 1] = da == 1 && i <= limite ? i : oltre;
        size_t minimo = riga[da - 1];
        for (size_t j = da; j <= fino; ++j) {
            const size_t sopra = riga[j];
            riga[j] = std::min({sopra + 1, riga[j - 1] + 1, diagonale + (corto[i - 1] == lungo[j - 1] ? 0 : 1)});
            diagonale = sopra;
            minimo = std::min(minimo, riga[j]);
        }
        if (minimo > limite)
            return std::nullopt;
    }
    if (riga[lungo.size()] > limite)
        return std::nullopt;
    return riga[lungo.size()];
}

}  // namespace

std::u32string piega_nome(std::string_view utf8) { return piega(senza_bordi(utf8)); }

std::optional<int> trova_paese(const std::vector<std::string>& nomi, std::string_view cercato)
{
    const Nome chiave = piega(senza_bordi(cercato));
    for (size_t k = 0; k < nomi.size(); ++k)
        if (piega(nomi[k]) == chiave)
            return static_cast<int>(k);
    return std::nullopt;
}

std::vector<std::string> nomi_vicini(const std::vector<std::string>& nomi, std::string_view cercato)
{
    const Nome chiave = piega(senza_bordi(cercato));
    const size_t tolleranza = std::max<size_t>(2, chiave.size() / 3);
    struct Candidato {
        size_t rango;
        size_t posizione;
    };
    std::vector<Candidato> candidati;
    for (size_t k = 0; k < nomi.size(); ++k) {
        const Nome nome = piega(nomi[k]);
        if (nome.compare(0, chiave.size(), chiave) == 0)
            candidati.push_back({0, k});
        else if (nome.find(chiave) != Nome::npos)
            candidati.push_back({1, k});
        else if (const auto d = distanza_entro(chiave, nome, tolleranza))
            candidati.push_back({1 + *d, k});
    }
    std::stable_sort(candidati.begin(), candidati.end(),
                     [](const Candidato& a, const Candidato& b) { return a.rango < b.rango; });
    std::vector<std::string> vicini;
    for (size_t n = 0; n < candidati.size() && n < 3; ++n)
        vicini.push_back(nomi[candidati[n].posizione]);
    return vicini;
}

void aggiungi_utf8(std::string& uscita, char32_t c)
{
    if (c < 0x80) {
        uscita += static_cast<char>(c);
    } else if (c < 0x800) {
        uscita += static_cast<char>(0xC0 | (c >> 6));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uscita += static_cast<char>(0xE0 | (c >> 12));
        uscita += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uscita += static_cast<char>(0xF0 | (c >> 18));
        uscita += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uscita += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string forse(const std::vector<std::string>& vicini)
{
    if (vicini.empty())
        return {};
    std::string testo = "forse ";
    for (size_t n = 0; n < vicini.size(); ++n)
        testo += (n == 0 ? "\"" : n + 1 == vicini.size() ? " o \"" : ", \"") + vicini[n] + "\"";
    return testo + "?";
}

}  // namespace almanacco
