// Numeric helpers shared by the engine, the site panels and the command-line tool.
#pragma once

#include <cstdint>
#include <string_view>

namespace almanacco {

// The leading number of a text: leading blanks skipped, an optional sign, digits,
// optionally "." and more digits; "." is the decimal point whatever the locale.
// The reading stops at the first character that cannot continue the number.
// An empty or non-numeric text reads 0. A run of digits too long for a double
// reads as +/- infinity, never as an error.
double lettura_numerica(std::string_view testo);

// To the nearest 16-bit signed integer, a value exactly halfway going to the even
// neighbour (2.5 -> 2, 3.5 -> 4). Values beyond the 16-bit range saturate at
// -32768 / 32767; NaN gives 0.
int16_t a_intero16(double valore);

// Decimal hours or degrees from a sexagesimal triple: g + p/60 + s/3600, in double.
double sessagesimale_a_decimale(int16_t gradi, int16_t primi, int16_t secondi);

}  // namespace almanacco
