// The settings file that keeps the site the program opens with (what it holds:
// site/luogo_iniziale.h): where it is, what stands at its place, how it is
// read at start-up and written by the main window's buttons.
//
// Only a regular file is ever read or replaced. A link to one (as dotfile
// managers make) is followed: the file it leads to is written, through a
// temporary file beside it, and the link stays. A device, a pipe, a socket, a
// folder, or a link to one of them or to nothing, is never opened for
// writing nor replaced; at start-up it means the default start, and it is
// never opened in a way that could wait.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "luogo_iniziale.h"

namespace almanacco {

// <the user's settings folder>/<organization>/<application>.conf, where
// QSettings keeps a program's settings: ~/.config/almanacco/almanacco.conf, or
// under $XDG_CONFIG_HOME when that is set.
QString file_impostazioni();

// What stands at the settings file's place.
struct FileImpostazioni {
    enum class Tipo {
        assente,  // nothing: a write makes the file (and its folder)
        file,     // a regular file, or a link that leads to one
        altro,    // anything else: `causa` says what
    };
    Tipo tipo = Tipo::assente;
    bool collegamento = false;  // reached through a symbolic link
    // A file of at most dimensione_massima_impostazioni bytes that could be
    // read, and its bytes; a longer one is not read.
    bool letto = false;
    std::string byte;
    QString bersaglio;  // the file a write replaces: the place itself, or where its links lead
    QString causa;      // altro: why it is not written, in Italian ("e' un dispositivo, non un file")
};

// Looks at the place, never waiting on it and never reading more than
// dimensione_massima_impostazioni + 1 bytes.
FileImpostazioni esamina_impostazioni(const QString& percorso);

// The site the settings file at `percorso` holds, if any.
std::optional<LuogoRicordato> luogo_all_avvio(const QString& percorso, const PaeseEsiste& paese_esiste);

struct EsitoImpostazioni {
    QString causa;  // empty when done; else why nothing was written, in Italian
    // The file replaced held no site the program could open with (it was
    // damaged, or written by someone else): the start had been the default one.
    bool sostituito = false;
};

// Stores the site, or (none) makes the start the default one again, which
// writes a file only when the one there holds a site. A regular file at the
// place is replaced whatever it held; through a link, only a file that is
// empty or written as this program writes its settings.
EsitoImpostazioni scrivi_impostazioni(const QString& percorso, const std::optional<LuogoRicordato>& luogo,
                                      const PaeseEsiste& paese_esiste);

}  // namespace almanacco
