/*
 * Every calculation passes through a single count of days from 1 January 1970: a date becomes a
 * count, counts are added or subtracted, and data_da_giorni turns the result back into a date.
 * Weekdays, differences and shifts all rest on that pair of conversions, so the two must stay
 * exact inverses. The conversions do not check their input; only the text reader applies
 * data_valida.
 */
#include "data.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace almanacco {

bool anno_bisestile(int anno)
{
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int giorni_nel_mese(int anno, int mese)
{
    static constexpr int lunghezze[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mese < 1 || mese > 12)
        return 0;
    return mese == 2 && anno_bisestile(anno) ? 29 : lunghezze[mese - 1];
}

bool data_valida(const Data& d)
{
    return d.mese >= 1 && d.mese <= 12 && d.giorno >= 1 && d.giorno <= giorni_nel_mese(d.anno, d.mese);
}

// Day counts after H. Hinnant's days_from_civil / civil_from_days algorithms
// (public domain arithmetic on the proleptic Gregorian calendar).
long giorni_dal_1970(const Data& d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last, where it shifts no other month.
    const long y = d.anno - (d.mese <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long m = d.mese;
    // The fraction gives the days before the month in the March-based year: April gives (153 * 1 +
    // 2) / 5 = 31, May (153 * 2 + 2) / 5 = 61.
    const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d.giorno - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Data data_da_giorni(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The corrections take out the leap days before dividing. The last day of an era, 146096,
    // gives (146096 - 100 + 4 - 1) / 365 = 399; without the final term a leap day closing the era
    // would spill into year 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return Data{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

long giorni_fra(const Data& a, const Data& b)
{
    return giorni_dal_1970(b) - giorni_dal_1970(a);
}

int giorno_settimana(const Data& d)
{
    // 1 January 1970 was a Thursday (5 with Sunday = 1).
    const long z = giorni_dal_1970(d);
    long r = (z + 4) % 7;  // 0 = Sunday
    // The remainder keeps the sign of a negative count: 27 December 1969 is day -5, giving -1,
    // then 6, and so 7 for Saturday.
    if (r < 0)
        r += 7;
    return static_cast<int>(r) + 1;
}

Data aggiungi_giorni(const Data& d, long giorni)
{
    return data_da_giorni(giorni_dal_1970(d) + giorni);
}

std::string data_breve(const Data& d)
{
    char testo[32];
    std::snprintf(testo, sizeof testo, "%02d/%02d/%04d", d.giorno, d.mese, d.anno);
    return testo;
}

std::optional<Data> leggi_data_breve(std::string_view testo)
{
    auto campo = [&](size_t& pos, size_t min, size_t max, int& valore) {
        size_t fine = pos;
        while (fine < testo.size() && testo[fine] >= '0' && testo[fine] <= '9')
            ++fine;
        const size_t n = fine - pos;
        if (n < min || n > max)
            return false;
        // The run holds one to four digits and nothing else, so the conversion can neither fail
        // nor overflow.
        std::from_chars(testo.data() + pos, testo.data() + fine, valore);
        pos = fine;
        return true;
    };
    Data d;
    size_t pos = 0;
    if (!campo(pos, 1, 2, d.giorno) || pos >= testo.size() || testo[pos++] != '/')
        return std::nullopt;
    if (!campo(pos, 1, 2, d.mese) || pos >= testo.size() || testo[pos++] != '/')
        return std::nullopt;
    if (!campo(pos, 4, 4, d.anno) || pos != testo.size())
        return std::nullopt;
    if (!data_valida(d))
        return std::nullopt;
    return d;
}

Data oggi()
{
    const std::time_t adesso = std::time(nullptr);
    std::tm locale{};
    localtime_r(&adesso, &locale);
    return Data{locale.tm_year + 1900, locale.tm_mon + 1, locale.tm_mday};
}

}  // namespace almanacco
