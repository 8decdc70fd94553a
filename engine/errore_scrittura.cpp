/*
 * An errno value is turned into a fixed Italian phrase, with codes that mean the same to the user
 * sharing one, and an unlisted code is shown as its bare number so that the cause can still be
 * looked up.
 */
#include "errore_scrittura.h"

#include <cerrno>

namespace almanacco {

std::string causa_errore_scrittura(int errore)
{
    switch (errore) {
    case 0:
        return {};
    case ENOSPC:
        return "spazio esaurito sul dispositivo";
    case EBADF:
        return "descrittore chiuso";
    case EIO:
        return "errore di ingresso/uscita del dispositivo";
    case EFBIG:
        return "file troppo grande";
    case EDQUOT:
        return "quota del disco superata";
    case EACCES:
    case EPERM:
        return "scrittura non permessa";
    case EROFS:
        return "dispositivo in sola lettura";
    // ENOTDIR means that a component of the path exists but is not a directory, so for the user
    // the folder is missing just the same.
    case ENOENT:
    case ENOTDIR:
        return "la cartella non esiste";
    case EISDIR:
        return "al suo posto c'e' una cartella";
    case EPIPE:
        return "chi leggeva ha chiuso la pipe";
    default:
        return "errore di sistema " + std::to_string(errore);
    }
}

}  // namespace almanacco
