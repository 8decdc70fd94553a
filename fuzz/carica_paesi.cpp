// Fuzz target: the loader of the gazetteer, on any bytes in place of the
// built-in "PAESI", then the pick of each town loaded.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "esigi.h"
#include "paesi.h"
#include "scelta_paese.h"
#include "sito.h"

namespace {

using namespace almanacco;

// Decodes each sequence into cp, since the lead byte alone cannot reveal an overlong form or a
// surrogate. Empty text is valid.
bool utf8_valido(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t seguito = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            seguito = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguito = 2;
            cp = c & 0x0F;
        } else {
            return false;  // cp1252 reaches nothing beyond three bytes
        }
        // The last continuation byte sits at i + seguito, so that index must exist before the loop
        // reads it.
        if (i + seguito >= s.size())
            return false;
        for (size_t k = 1; k <= seguito; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A8 gives (0x03 << 6) | 0x28 = 0xE8.
            cp = (cp << 6) | (d & 0x3F);
        }
        // E0 80 80 passes the byte checks but decodes to 0, which must take one byte, hence the
        // 0x800 floor.
        if ((seguito == 2 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += seguito + 1;
    }
    return true;
}

// Marks entries the loader left alone; a loaded longitude is never negative, so no town can look
// like it.
const CoordPaese sentinella{-999.0f, -999.0f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);

    // The conversion of the names works byte by byte and loses none of them.
    static const std::array<std::string, 256> immagini = [] {
        // Built once, on the first input, then reused as the reference for every later one.
        std::array<std::string, 256> v;
        for (size_t b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            v[b] = cp1252_a_utf8(std::string_view(&c, 1));
        }
        // Distinct images for all 256 bytes mean that no two characters merge in the conversion.
        for (size_t b = 0; b < 256; ++b)
            for (size_t c = b + 1; c < 256; ++c)
                esigi(v[b] != v[c], "due byte diversi restano diversi");
        return v;
    }();
    const std::string utf8 = cp1252_a_utf8(testo);
    std::string atteso;
    for (const char c : testo)
        atteso += immagini[static_cast<unsigned char>(c)];
    esigi(utf8 == atteso, "la conversione va byte per byte");
    esigi(utf8_valido(utf8), "UTF-8 valido");

    static std::array<CoordPaese, max_paesi + 1> coord;
    // The array is static and still holds the previous input's towns, so it is refilled before
    // each load.
    coord.fill(sentinella);
    const std::vector<std::string> nomi = carica_paesi(testo, coord);

    esigi(nomi.size() <= static_cast<size_t>(max_paesi), "non oltre max_paesi");
    size_t barre = 0;
    // Text after the last | is no record: "a|b" has one bar, so at most one name.
    for (const char c : testo)
        barre += c == '|';
    esigi(nomi.size() <= barre, "un paese per record chiuso da |");
    esigi(coord[0].lat == sentinella.lat && coord[0].lon == sentinella.lon, "la voce 0 non e' mai scritta");
    // Name k belongs to entry k + 1, so the last entry in use is nomi.size().
    for (size_t k = nomi.size() + 1; k < coord.size(); ++k)
        esigi(coord[k].lat == sentinella.lat && coord[k].lon == sentinella.lon, "nessuna voce oltre l'ultimo paese");
    for (size_t k = 0; k < nomi.size(); ++k) {
        const std::string& nome = nomi[k];
        esigi(utf8_valido(nome), "nome in UTF-8 valido");
        // The empty test comes first because front() and back() are undefined on an empty string.
        esigi(nome.empty() || (nome.front() != ' ' && nome.back() != ' '), "nome senza blank ai lati");
        esigi(nome.find('|') == std::string::npos && nome.find(',') == std::string::npos, "nome senza | e ,");
        const CoordPaese& c = coord[k + 1];
        esigi(!std::isnan(c.lat) && !std::isnan(c.lon), "coordinate numeriche");
        esigi(c.lon >= 0.0f, "longitudine in valore assoluto");
    }

    // Picking any town loaded gives a site of whole degrees and minutes, zone +1.
    const Paesi paesi(nomi, std::vector<CoordPaese>(coord.begin(), coord.end()));
    StatoPaesi s;
    // The index here is 0-based, unlike coord; at most 64 picks bound the work per input.
    for (size_t k = 0; k < nomi.size() && k < 64; ++k) {
        esigi(scegli_paese(s, paesi, static_cast<int>(k)), "un paese caricato si sceglie");
        esigi(s.sito.meridiano_fuso == 15.0 && s.sito.sito_lat[2] == 0 && s.sito.sito_long[2] == 0,
              "sito di un paese");
    }
    // With at most max_paesi names the last valid index is max_paesi - 1, so max_paesi is out of
    // range for any input.
    esigi(!scegli_paese(s, paesi, max_paesi) && !scegli_paese(s, paesi, -1), "fuori dalla tabella non si sceglie");
    return 0;
}
