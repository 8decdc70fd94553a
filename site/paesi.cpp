#include "paesi.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "nomi_paesi.h"
#include "numeri.h"

namespace almanacco {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the undefined ones keep
// their own value (a C1 control character).
constexpr std::array<char32_t, 32> cp1252_80_9f{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string_view senza_blank(std::string_view s)
{
    const auto inizio = s.find_first_not_of(' ');
    if (inizio == std::string_view::npos)
        return {};
    const auto fine = s.find_last_not_of(' ');
    return s.substr(inizio, fine - inizio + 1);
}

// A double to single precision; values beyond the float range become
// infinities instead of relying on the conversion to do so.
float a_singola(double v)
{
    constexpr double massimo = std::numeric_limits<float>::max();
    if (v > massimo)
        return std::numeric_limits<float>::infinity();
    if (v < -massimo)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

}  // namespace

std::string cp1252_a_utf8(std::string_view byte)
{
    std::string uscita;
    uscita.reserve(byte.size() + byte.size() / 8);
    for (const char ch : byte) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            aggiungi_utf8(uscita, cp1252_80_9f[b - 0x80]);
        else
            aggiungi_utf8(uscita, b);  // ASCII and Latin-1 coincide with cp1252
    }
    return uscita;
}

std::vector<std::string> carica_paesi(std::string_view testo,
                                      std::array<CoordPaese, max_paesi + 1>& coord)
{
    std::vector<std::string> nomi;
    // Every record ends at a "|"; what follows the last one is the trailer.
    size_t inizio = 0;
    for (size_t fine = testo.find('|'); fine != std::string_view::npos;
         inizio = fine + 1, fine = testo.find('|', inizio)) {
        if (nomi.size() >= static_cast<size_t>(max_paesi))
            break;
        const std::string_view record = testo.substr(inizio, fine - inizio);

        std::array<std::string_view, 3> campi;
        size_t trovati = 0;
        size_t da = 0;
        while (trovati < campi.size()) {
            const size_t virgola = record.find(',', da);
            campi[trovati++] = record.substr(da, virgola == std::string_view::npos ? virgola : virgola - da);
            if (virgola == std::string_view::npos)
                break;
            da = virgola + 1;
        }
        if (trovati < campi.size())
            continue;  // not a town record: neither listed nor stored

        // The third field ends at the next comma, if any: later fields are ignored.
        CoordPaese& c = coord[nomi.size() + 1];
        c.lat = a_singola(lettura_numerica(campi[1]));
        c.lon = std::fabs(a_singola(lettura_numerica(campi[2])));
        nomi.push_back(cp1252_a_utf8(senza_blank(campi[0])));
    }
    return nomi;
}

Paesi::Paesi(std::string_view testo)
{
    // Loaded through a table of its own on the heap, kept as a vector.
    const auto coord = std::make_unique<std::array<CoordPaese, max_paesi + 1>>();
    nomi_ = carica_paesi(testo, *coord);
    coord_.assign(coord->begin(), coord->end());
}

Paesi::Paesi(std::vector<std::string> nomi, std::vector<CoordPaese> coord)
    : nomi_(std::move(nomi))
    , coord_(std::move(coord))
{
}

std::optional<CoordPaese> Paesi::coord_paesi(int indice) const
{
    if (indice < 0 || static_cast<size_t>(indice) >= coord_.size())
        return std::nullopt;
    return coord_[static_cast<size_t>(indice)];
}

}  // namespace almanacco
