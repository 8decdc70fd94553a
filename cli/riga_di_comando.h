// almanacco-cli: the almanac for terminals and scripts.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "data.h"
#include "legale.h"

namespace almanacco {

// Exit statuses of the tool.
inline constexpr int esito_ok = 0;
inline constexpr int esito_errore_scrittura = 1;
inline constexpr int esito_input_errato = 2;
inline constexpr int esito_giorno_rifiutato = 3;

// Runs the tool on its arguments (without the program name); `oggi` is the
// default date, `storia` Italy's legal time (legale.h; storia_legale(), the
// system's, for the program). Writes the report to `out`, warnings and errors
// to `err`.
// When `out` cannot take all of it, the tool says so on `err` (with the cause
// when `out` writes through a BufferDescrittore) and ends with
// esito_errore_scrittura; a reader that closed its end of a pipe (EPIPE) only
// means that nobody wants the rest: the tool stops quietly with the status of
// the run.
int esegui_cli(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err, const Data& oggi,
               const StoriaLegale& storia);

}  // namespace almanacco
