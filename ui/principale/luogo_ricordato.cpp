#include "principale/luogo_ricordato.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "errore_scrittura.h"
#include "comune/salvataggi.h"
#include "comune/testi_luogo.h"

namespace almanacco {

namespace {

// What a place holds when it is not a regular file, in words; `collegamento`
// when a link leads there.
QString non_un_file(mode_t modo, bool collegamento)
{
    const char* cosa = S_ISDIR(modo)                     ? "una cartella"
                       : S_ISCHR(modo) || S_ISBLK(modo) ? "un dispositivo"
                       : S_ISFIFO(modo)                 ? "una pipe (FIFO)"
                       : S_ISSOCK(modo)                 ? "un socket"
                                                        : "qualcosa di diverso";
    return collegamento ? QStringLiteral("e' un collegamento a %1, non a un file").arg(QLatin1String(cosa))
                        : QStringLiteral("e' %1, non un file").arg(QLatin1String(cosa));
}

QString causa_di_sistema(int errore)
{
    return QString::fromStdString(causa_errore_scrittura(errore));
}

// The bytes of a regular file, opened without waiting (a pipe put there in
// the meantime is not waited on) and read up to one byte past the bound.
// None when it cannot be read or is no longer a regular file once open.
std::optional<std::string> leggi_file(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct Chiudi {
        int fd;
        ~Chiudi() { ::close(fd); }
    } chiudi{fd};
    struct stat s{};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode))
        return std::nullopt;
    std::string byte(dimensione_massima_impostazioni + 1, '\0');
    size_t letti = 0;
    while (letti < byte.size()) {
        const ssize_t n = ::read(fd, byte.data() + letti, byte.size() - letti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        letti += static_cast<size_t>(n);
    }
    byte.resize(letti);
    return byte;
}

// Writes the whole text into the regular file `percorso` through a temporary
// file beside it, its folder made first if missing; the cause of a failure.
QString salva(const QString& percorso, const std::string& testo)
{
    std::error_code errore;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(percorso).path()).toStdString(), errore);
    if (errore)
        return causa_di_sistema(errore.value());
    QSaveFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return causa_scrittura(errno, file);
    const auto lunghezza = static_cast<qint64>(testo.size());
    errno = 0;
    if (file.write(testo.data(), lunghezza) != lunghezza) {
        const int e = errno;
        file.cancelWriting();
        return causa_scrittura(e, file);
    }
    errno = 0;
    if (!file.commit())
        return causa_scrittura(errno, file);
    return {};
}

}  // namespace

QString file_impostazioni()
{
    QString organizzazione = QCoreApplication::organizationName();
    if (organizzazione.isEmpty())
        organizzazione = QStringLiteral("Unknown Organization");  // as QSettings names it
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + organizzazione
           + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".conf");
}

FileImpostazioni esamina_impostazioni(const QString& percorso)
{
    FileImpostazioni f;
    f.bersaglio = percorso;
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat s{};
    if (::lstat(nome.constData(), &s) != 0) {
        if (errno != ENOENT) {
            f.tipo = FileImpostazioni::Tipo::altro;
            f.causa = causa_di_sistema(errno);
        }
        return f;
    }
    if (S_ISLNK(s.st_mode)) {
        f.collegamento = true;
        const std::unique_ptr<char, void (*)(void*)> vero(::realpath(nome.constData(), nullptr), std::free);
        if (!vero || ::stat(vero.get(), &s) != 0) {
            const int e = errno;
            f.tipo = FileImpostazioni::Tipo::altro;
            f.causa = e == ENOENT ? QStringLiteral("e' un collegamento a un file che non esiste")
                      : e == ELOOP ? QStringLiteral("e' un collegamento che rimanda a se stesso")
                                   : causa_di_sistema(e);
            return f;
        }
        f.bersaglio = QFile::decodeName(vero.get());
    }
    if (!S_ISREG(s.st_mode)) {
        f.tipo = FileImpostazioni::Tipo::altro;
        f.causa = non_un_file(s.st_mode, f.collegamento);
        return f;
    }
    f.tipo = FileImpostazioni::Tipo::file;
    if (static_cast<unsigned long long>(s.st_size) > dimensione_massima_impostazioni)
        return f;
    if (auto byte = leggi_file(f.bersaglio); byte && byte->size() <= dimensione_massima_impostazioni) {
        f.letto = true;
        f.byte = std::move(*byte);
    }
    return f;
}

std::optional<LuogoRicordato> luogo_all_avvio(const QString& percorso, const PaeseEsiste& paese_esiste)
{
    const FileImpostazioni f = esamina_impostazioni(percorso);
    if (!f.letto)
        return std::nullopt;
    return leggi_luogo(f.byte, paese_esiste);
}

EsitoImpostazioni scrivi_impostazioni(const QString& percorso, const std::optional<LuogoRicordato>& luogo,
                                      const PaeseEsiste& paese_esiste)
{
    const FileImpostazioni f = esamina_impostazioni(percorso);
    const bool con_luogo = f.letto && !f.byte.empty() && leggi_luogo(f.byte, paese_esiste);
    if (!luogo && !con_luogo)
        return {};  // the start is the default one already
    if (f.tipo == FileImpostazioni::Tipo::altro)
        return {f.causa};
    // What a link leads to is the user's own file: it is replaced only when it
    // is one of ours.
    if (f.collegamento && !(f.letto && leggi_gruppo(f.byte)))
        return {QStringLiteral("e' un collegamento a un file che non contiene impostazioni dell'almanacco")};
    const QString causa = salva(f.bersaglio, luogo ? testo_luogo(*luogo) : std::string());
    if (!causa.isEmpty())
        return {causa};
    const bool vuoto = f.tipo == FileImpostazioni::Tipo::assente || (f.letto && f.byte.empty());
    return {QString(), !vuoto && !con_luogo};
}

}  // namespace almanacco
