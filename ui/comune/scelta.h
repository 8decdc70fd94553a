// The user's choice: the site, the place's name, the date, the summer-time
// option and the method, as one value. The main window owns the one in force,
// which the calendar, the two site panels and the method switch tell it; the
// report computes it, and the day and year windows show it.
#pragma once

#include <QString>

#include "data.h"
#include "orario.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

// A place as a site panel gives it: the site, its name as typed or picked
// (empty when none was typed) and the summer-time option it is computed with.
struct LuogoScelto {
    Sito sito = sito_predefinito;
    QString nome;
    OpzioneLegale legale = OpzioneLegale::si;
};

struct Scelta {
    Sito sito = sito_predefinito;
    QString luogo;  // the place's name; empty: the windows name the site by its coordinates
    Data giorno{};
    OpzioneLegale legale = OpzioneLegale::si;
    Metodo metodo = Metodo::almanacco;

    // The place a panel gave: its site, name and option.
    void prendi(const LuogoScelto& l)
    {
        sito = l.sito;
        luogo = l.nome;
        legale = l.legale;
    }

    friend bool operator==(const Scelta&, const Scelta&) = default;
};

}  // namespace almanacco
