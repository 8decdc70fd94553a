// A calendar date with day resolution, proleptic Gregorian, and the few date
// services the almanac needs: day counts, weekday, the Italian short form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace almanacco {

struct Data {
    int anno = 2000;
    int mese = 1;    // 1 to 12
    int giorno = 1;  // 1 to the length of the month

    friend bool operator==(const Data&, const Data&) = default;
};

bool anno_bisestile(int anno);
int giorni_nel_mese(int anno, int mese);
bool data_valida(const Data& d);

// Days since 1 January 1970 (negative before it).
long giorni_dal_1970(const Data& d);
Data data_da_giorni(long giorni);

// Calendar days from a to b: positive when b is later.
long giorni_fra(const Data& a, const Data& b);

// Day of the week with Sunday = 1, Monday = 2, ..., Saturday = 7.
int giorno_settimana(const Data& d);

Data aggiungi_giorni(const Data& d, long giorni);

// "dd/MM/yyyy", as the Italian short date form writes it.
std::string data_breve(const Data& d);

// Reads "dd/mm/yyyy" (one or two digits for day and month, four for the year);
// nothing else is accepted, and the date must exist.
std::optional<Data> leggi_data_breve(std::string_view testo);

// Today's date on this machine's clock, local time.
Data oggi();

}  // namespace almanacco
