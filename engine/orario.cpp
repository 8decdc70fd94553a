#include "orario.h"

#include <cmath>

#include "legale.h"

namespace almanacco {

namespace {

// Appends `valore` in decimal with at least two digits, the minus sign ahead.
void aggiungi_due_cifre(std::string& testo, long valore)
{
    // The magnitude as unsigned, so that even the most negative value has one.
    unsigned long modulo = valore < 0 ? 0UL - static_cast<unsigned long>(valore) : static_cast<unsigned long>(valore);
    if (valore < 0)
        testo += '-';
    char cifre[24];
    int n = 0;
    do {
        cifre[n++] = static_cast<char>('0' + modulo % 10);
        modulo /= 10;
    } while (modulo > 0);
    if (n < 2)
        cifre[n++] = '0';
    while (n > 0)
        testo += cifre[--n];
}

}  // namespace

std::string due_cifre(long valore)
{
    std::string testo;
    aggiungi_due_cifre(testo, valore);
    return testo;
}

std::string testo_orologio(long prima, long dopo)
{
    std::string testo;
    aggiungi_due_cifre(testo, prima);
    testo += ':';
    aggiungi_due_cifre(testo, dopo);
    return testo;
}

long minuti_arrotondati(double ore)
{
    return static_cast<long>(std::floor(ore * 60 + 0.5));
}

int giorno_relativo(double ore)
{
    const long m = minuti_arrotondati(ore);
    return static_cast<int>((m >= 0 ? m : m - 1439) / 1440);
}

std::string orario_preciso(double ore)
{
    const long m = minuti_arrotondati(ore) - 1440L * giorno_relativo(ore);
    return testo_orologio(m / 60, m % 60);
}

namespace {

struct OreMinutiSingole {
    float ore, minuti;
};

// The hour and minute of Ore_min_sec: floor of the hour, floor of the minute,
// the minute up when 31 or more whole seconds are left. Single precision.
OreMinutiSingole ore_minuti_almanacco(float tempo)
{
    float ore = std::floor(tempo);
    float minuti = std::floor((tempo - ore) * 60.0f);
    const float resto = tempo - (ore + minuti / 60.0f);
    const float secondi_reali = std::floor(resto * 3600.0f);
    // Held as a 16-bit integer; the leftover is below 3600 unless tempo is huge.
    const long secondi = std::isfinite(secondi_reali) ? static_cast<long>(std::fmax(-32768.0f, std::fmin(32767.0f, secondi_reali))) : 0;
    if (secondi > 30) {
        minuti = minuti + 1.0f;
        if (minuti == 60.0f) {
            minuti = 0.0f;
            ore = ore + 1.0f;
        }
    }
    return {ore, minuti};
}

}  // namespace

std::string Ore_min_sec(float tempo, std::string_view ampm)
{
    const auto [ore, minuti] = ore_minuti_almanacco(tempo);
    const long m = std::isfinite(minuti) ? static_cast<long>(minuti) : 0;
    std::string testo;
    if (std::isfinite(ore) && std::fabs(ore) < 1e15f) {
        testo = testo_orologio(static_cast<long>(ore), m);
    } else {
        // No hour to write: the words of the value, then the minutes.
        testo = std::isnan(ore) ? "NaN" : (ore < 0 ? "-inf" : "inf");
        testo += ':' + due_cifre(m);
    }
    testo += ampm;
    return testo;
}

std::optional<OreMinuti> orario_di(Metodo metodo, float ore)
{
    if (metodo == Metodo::preciso && std::fabs(ore) < 1e6f) {
        // To the nearest minute, 30 seconds carrying; the hour is not wrapped,
        // so that -0.75 reads -01:15 as in the almanac's texts.
        const long minuti = minuti_arrotondati(ore);
        const long ora = minuti >= 0 ? minuti / 60 : -((59 - minuti) / 60);
        return OreMinuti{ora, minuti - ora * 60};
    }
    const auto [h, m] = ore_minuti_almanacco(ore);
    if (!(std::fabs(h) < 1e6f) || !std::isfinite(m))
        return std::nullopt;
    return OreMinuti{static_cast<long>(h), static_cast<long>(m)};
}

std::string testo_orario(Metodo metodo, float ore)
{
    if (metodo == Metodo::almanacco || !(std::fabs(ore) < 1e6f))
        return Ore_min_sec(ore, "");
    const OreMinuti o = *orario_di(metodo, ore);
    return testo_orologio(o.ore, o.minuti);
}

MinutiSecondi minuti_secondi_di(float differenza)
{
    const float a = std::fabs(differenza);
    // A difference that is no finite number (only a table holding infinities
    // gives one) has no minutes or seconds to show; turning it into integers
    // would be undefined.
    if (!std::isfinite(a))
        return {};
    const float minuti = static_cast<float>((static_cast<double>(a) - std::floor(static_cast<double>(a))) * 60.0);
    const float prodotto = static_cast<float>((static_cast<double>(minuti) - std::floor(static_cast<double>(minuti))) * 60.0);
    return {static_cast<long>(std::floor(minuti)), static_cast<long>(std::floor(prodotto))};
}

std::string minuti_secondi(float differenza)
{
    const MinutiSecondi ms = minuti_secondi_di(differenza);
    return testo_orologio(ms.minuti, ms.secondi);
}

std::string OrarioLocale::testo() const
{
    return testo_orologio(minuti / 60, minuti % 60);
}

OrarioLocale OrologioGiorno::orario(double ore) const
{
    OrarioLocale o;
    o.legale = legale;
    const double locale = ore + (legale ? ora_estiva : 0.0) + spostamento;
    const int giorno = giorno_relativo(locale);
    o.giorno = aggiungi_giorni(data, giorno);
    o.minuti = static_cast<int>(minuti_arrotondati(locale) - 1440L * giorno);
    return o;
}

OrologioGiorno orologio_giorno(const Data& data, bool con_legale, const StoriaLegale& storia)
{
    return OrologioGiorno{data, con_legale && storia.ora_legale(data)};
}

}  // namespace almanacco
