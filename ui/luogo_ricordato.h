// The site the program opens with, when the user has asked for one: a town of
// the list or a site typed into the manual panel (its name, coordinates, zone
// and summer-time option), and the switch "Calcolo preciso". Kept with
// QSettings in the desktop's usual place for the program's settings; a file
// that cannot be read, or holds anything but what this program writes, counts
// as no site remembered.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QSettings;

namespace almanacco {

struct LuogoRicordato {
    enum class Tipo { paese, manuale };
    Tipo tipo = Tipo::manuale;
    QString nome;  // the town, or the place's name as typed (may be empty)
    // The manual panel's boxes and switches, as typed.
    QString lat_gradi, lat_primi, long_gradi, long_primi, fuso;
    bool sud = false, ovest = false;
    bool legale = true;  // "Si"
    bool preciso = false;  // the switch "Calcolo preciso"
    bool operator==(const LuogoRicordato&) const = default;
};

// The longest text kept for a name or a box: longer ones are not a site of ours.
inline constexpr qsizetype lunghezza_massima = 200;

// True when the manual panel would take the boxes as they are, each on its own
// and all together at a confirmation.
bool campi_accettati(const LuogoRicordato& l);

// The site stored in `impostazioni`, when there is one and every value is of
// the right kind and within its limits; a town only when `paese_esiste` knows it.
std::optional<LuogoRicordato> leggi_luogo(QSettings& impostazioni,
                                          const std::function<bool(const QString&)>& paese_esiste);

// Stores the site, or removes it (back to the default start). False when the
// settings could not be written.
bool scrivi_luogo(QSettings& impostazioni, const LuogoRicordato& l);
bool dimentica_luogo(QSettings& impostazioni);

}  // namespace almanacco
