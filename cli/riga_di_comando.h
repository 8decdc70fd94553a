// almanacco-cli: the almanac for terminals and scripts.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "data.h"

namespace almanacco {

// Exit statuses of the tool.
inline constexpr int esito_ok = 0;
inline constexpr int esito_input_errato = 2;
inline constexpr int esito_giorno_rifiutato = 3;

// Runs the tool on its arguments (without the program name); `oggi` is the
// default date. Writes the report to `out`, warnings and errors to `err`.
int esegui_cli(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err, const Data& oggi);

}  // namespace almanacco
