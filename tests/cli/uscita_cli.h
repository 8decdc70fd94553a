// What the command-line tests share: almanacco-cli run in the test's own
// process, its output and status, and its output cut into lines and fields.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "data.h"
#include "riga_di_comando.h"

namespace almanacco::prova {

struct Uscita {
    int stato;
    std::string out, err;
};

// The tool on `argomenti`, with 01/01/2003 for today.
inline Uscita esegui(const std::vector<std::string>& argomenti)
{
    std::ostringstream out, err;
    const int stato = esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale());
    return {stato, out.str(), err.str()};
}

// The lines of a text, without their line ends.
inline std::vector<std::string> righe(const std::string& testo)
{
    std::vector<std::string> r;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);)
        r.push_back(riga);
    return r;
}

// The fields of a row of the year's table, split at every ";": an empty
// last field counts.
inline std::vector<std::string> campi(const std::string& riga)
{
    std::vector<std::string> c;
    size_t inizio = 0;
    for (;;) {
        const size_t fine = riga.find(';', inizio);
        c.push_back(riga.substr(inizio, fine - inizio));
        if (fine == std::string::npos)
            return c;
        inizio = fine + 1;
    }
}

}  // namespace almanacco::prova
