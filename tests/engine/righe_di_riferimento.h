// What the engine's reference checks share: the tables of tests/dati/ that
// tools/preciso/ writes (test_preciso.cpp, test_crepuscoli.cpp) and the lines
// of sites and dates that tools/preciso/ measures through preciso_da_righe and
// crepuscoli_da_righe. Header only: the two helpers are programs of their own.
#pragma once

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data.h"
#include "luna.h"
#include "orario.h"
#include "preciso.h"

namespace almanacco::riferimento {

// The kind of a precise day as the tables and the helpers write it.
inline const char* nome_tipo(EventiSole::Tipo t)
{
    switch (t) {
    case EventiSole::Tipo::normale: return "normale";
    case EventiSole::Tipo::solo_alba: return "solo_alba";
    case EventiSole::Tipo::solo_tramonto: return "solo_tramonto";
    case EventiSole::Tipo::giorno_polare: return "giorno_polare";
    case EventiSole::Tipo::notte_polare: return "notte_polare";
    }
    return "?";
}

// The Moon's kinds as tools/luna/ writes them.
inline const char* nome_tipo(CieloLuna t)
{
    switch (t) {
    case CieloLuna::normale: return "normale";
    case CieloLuna::senza_sorgere: return "senza_sorgere";
    case CieloLuna::senza_tramonto: return "senza_tramonto";
    case CieloLuna::sempre_sopra: return "sempre_sopra";
    case CieloLuna::sempre_sotto: return "sempre_sotto";
    }
    return "?";
}

inline const char* nome_fase(FasePrincipale f)
{
    switch (f) {
    case FasePrincipale::luna_nuova: return "luna_nuova";
    case FasePrincipale::primo_quarto: return "primo_quarto";
    case FasePrincipale::luna_piena: return "luna_piena";
    case FasePrincipale::ultimo_quarto: return "ultimo_quarto";
    }
    return "?";
}

inline const char* nome_fase(FaseLuna f)
{
    switch (f) {
    case FaseLuna::nuova: return "nuova";
    case FaseLuna::falce_crescente: return "falce_crescente";
    case FaseLuna::primo_quarto: return "primo_quarto";
    case FaseLuna::gibbosa_crescente: return "gibbosa_crescente";
    case FaseLuna::piena: return "piena";
    case FaseLuna::gibbosa_calante: return "gibbosa_calante";
    case FaseLuna::ultimo_quarto: return "ultimo_quarto";
    case FaseLuna::falce_calante: return "falce_calante";
    }
    return "?";
}

inline const char* nome_apside(Apside a) { return a == Apside::perigeo ? "perigeo" : "apogeo"; }

// --- The tables ---------------------------------------------------------------

// The rows of a table, each split at its tabs: comment lines (#), blank lines
// and the header line (starting with "nome\t") left out. A row without
// `campi` fields is an error.
inline std::vector<std::vector<std::string>> righe_tabella(std::string_view testo, std::size_t campi)
{
    std::vector<std::vector<std::string>> righe;
    std::istringstream in{std::string(testo)};
    std::string riga;
    while (std::getline(in, riga)) {
        if (riga.empty() || riga[0] == '#' || riga.rfind("nome\t", 0) == 0)
            continue;
        std::vector<std::string> c;
        std::istringstream r(riga);
        for (std::string campo; std::getline(r, campo, '\t');)
            c.push_back(campo);
        if (c.size() != campi)
            throw std::runtime_error("riga con " + std::to_string(c.size()) + " campi: " + riga);
        righe.push_back(std::move(c));
    }
    return righe;
}

// The first five fields every table begins with: name, AAAA-MM-GG, latitude,
// longitude, zone.
struct TestaRiga {
    std::string nome;
    Data data;
    LuogoPreciso luogo;
};

inline TestaRiga testa_riga(const std::vector<std::string>& c)
{
    TestaRiga t;
    t.nome = c.at(0);
    if (std::sscanf(c.at(1).c_str(), "%d-%d-%d", &t.data.anno, &t.data.mese, &t.data.giorno) != 3)
        throw std::runtime_error("data non valida: " + c.at(0) + " " + c.at(1));
    t.luogo = {std::stod(c.at(2)), std::stod(c.at(3)), std::stod(c.at(4))};
    return t;
}

// "[-]HH:MM:SS.sss" as decimal hours; "-" for an event that does not happen.
inline std::optional<double> leggi_ore(const std::string& campo)
{
    if (campo == "-")
        return std::nullopt;
    const bool negativo = campo[0] == '-';
    int h = 0, m = 0;
    double s = 0;
    if (std::sscanf(campo.c_str() + (negativo ? 1 : 0), "%d:%d:%lf", &h, &m, &s) != 3)
        throw std::runtime_error("orario non valido: " + campo);
    const double ore = h + m / 60.0 + s / 3600.0;
    return negativo ? -ore : ore;
}

// Degrees, or "-" for none.
inline std::optional<double> leggi_angolo(const std::string& campo)
{
    if (campo == "-")
        return std::nullopt;
    return std::stod(campo);
}

// Decimal hours as [-]HH:MM:SS.sss, for messages.
inline std::string hms(const std::optional<double>& ore)
{
    if (!ore)
        return "-";
    const double ms = std::round(std::fabs(*ore) * 3600e3);
    char testo[40];
    std::snprintf(testo, sizeof testo, "%s%02.0f:%02.0f:%06.3f", *ore < 0 ? "-" : "", std::floor(ms / 3600e3),
                  std::floor(std::fmod(ms, 3600e3) / 60e3), std::fmod(ms, 60e3) / 1000);
    return testo;
}

// The minute a perfect program prints for an exact time.
inline long minuto_esatto(double ore) { return static_cast<long>(std::floor((ore * 3600 + 30) / 60)); }

// How far the printed minute of an exact time may lie from minuto_esatto: none,
// or one either way when the time lies within 2 seconds of a half minute,
// where a hundredth of a second between two ephemerides may carry the minute
// either way.
inline long minuti_ammessi(double ore)
{
    const double s = ore * 3600 - 30;
    return std::fabs(s - 60 * std::round(s / 60)) <= 2 ? 1 : 0;
}

// --- The helpers' input --------------------------------------------------------

// Reads lines "AAAA-MM-GG latitude longitude zone [days]" (degrees, east
// positive; zone hours) from `in` and calls stampa(first day, days, site) for
// each, one day when the count is missing; blank lines and lines starting
// with # are skipped, a line that cannot be read is named on stderr. 0 when
// every line was read, else 1: the helper's exit status.
template <class Stampa>
int per_ogni_riga(std::istream& in, Stampa&& stampa)
{
    std::string riga;
    int errori = 0;
    while (std::getline(in, riga)) {
        if (riga.empty() || riga[0] == '#')
            continue;
        std::istringstream r(riga);
        Data d;
        char t1 = 0, t2 = 0;
        LuogoPreciso luogo;
        int giorni = 1;
        if (!(r >> d.anno >> t1 >> d.mese >> t2 >> d.giorno >> luogo.latitudine >> luogo.longitudine >> luogo.fuso) ||
            t1 != '-' || t2 != '-' || !data_valida(d)) {
            std::fprintf(stderr, "riga non valida: %s\n", riga.c_str());
            ++errori;
            continue;
        }
        r >> giorni;
        stampa(d, giorni, luogo);
    }
    return errori == 0 ? 0 : 1;
}

// The date that begins a line of the helpers' output, AAAA-MM-GG.
inline void stampa_data(const Data& d) { std::printf("%04d-%02d-%02d", d.anno, d.mese, d.giorno); }

// A time field of the helpers' output: " ore/minuti", decimal hours of the
// zone's standard time and their nearest minute, or " -" for none.
inline void stampa_ore(const std::optional<double>& ore)
{
    if (ore)
        std::printf(" %.9f/%ld", *ore, minuti_arrotondati(*ore));
    else
        std::printf(" -");
}

}  // namespace almanacco::riferimento
