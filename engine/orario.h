// Clock texts and the summer-time period.
#pragma once

#include <string>
#include <string_view>

#include "data.h"

namespace almanacco {

// Decimal hours as "HH:MM" followed by `ampm`. Only 31 or more leftover seconds
// carry into the next minute; the hour is never wrapped into the day (24:00,
// -01:45). Every step in single precision.
std::string Ore_min_sec(float tempo, std::string_view ampm);

// A whole number with at least two digits, the minus sign ahead of them.
std::string due_cifre(long valore);

// True when Italy's legal time was summer time at 12:00 of that day, by the
// time-zone database's zone Europe/Rome (legale.h); at day resolution, so the
// whole of a spring change-over day counts as summer time and the whole of an
// autumn one does not. Without the database, today's European rule.
bool ora_legale(const Data& data);

}  // namespace almanacco
