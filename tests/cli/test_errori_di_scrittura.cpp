// Output that cannot be written: a full disk, a closed standard output, a
// reader that leaves the pipe early.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "riga_di_comando.h"
#include "scrittura.h"
#include "testi_rapporto.h"

using namespace almanacco;

namespace {

// The whole of standard error, newline included, when a stream handed to esegui_cli refuses bytes.
// Unlike disco_pieno and uscita_chiusa below, it gives no cause in parentheses.
const std::string errore_generico =
    "almanacco-cli: errore di scrittura sull'uscita standard: i dati scritti sono incompleti\n";

// Takes `capienza` bytes and refuses the rest, as a disk that fills up.
class BufferLimitato : public std::streambuf {
public:
    explicit BufferLimitato(size_t capienza) : capienza_(capienza) {}
    std::string scritto;

protected:
    // No put area is ever set, so each character comes through here instead of being buffered.
    // With a capacity of 3, writing "abcd" leaves "abc" in scritto; the fourth call returns eof,
    // and the ostream then marks itself bad.
    int_type overflow(int_type c) override
    {
        // An eof argument carries no character to store. The answer must differ from eof, which
        // would report a failure.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        // The check comes before the append, so scritto never grows past capienza_ and a capacity
        // of 0 refuses the first byte.
        if (scritto.size() >= capienza_)
            return traits_type::eof();
        scritto += traits_type::to_char_type(c);
        return c;
    }

private:
    size_t capienza_;
};

// The reference text for both suites, from a run in this process into a stream with no limit.
// Status and error text are dropped, so a run that fails shows up only as a different or empty
// output. SpazioEsaurito passes the same Data and storia_legale(), which keeps the two texts
// comparable byte by byte.
std::string uscita_intera(const std::vector<std::string>& argomenti)
{
    std::ostringstream out, err;
    esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale());
    return out.str();
}

struct CasoSpazio {
    const char* nome;
    std::vector<std::string> argomenti;
    // A function rather than a number, because the length is known only once the whole output has
    // been produced. A plain function pointer takes the table's lambdas only as long as they
    // capture nothing.
    size_t (*capienza)(size_t intera);  // the bytes that fit, from the length of the whole output
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoSpazio& c, std::ostream* os)
{
    *os << c.nome;
}

class SpazioEsaurito : public ::testing::TestWithParam<CasoSpazio> {};

// Runs the same arguments twice, first without a limit to learn the length, then into a buffer cut
// to the capacity the case derives from it.
TEST_P(SpazioEsaurito, StatoUnoEMessaggioSoloSeNonCiSta)
{
    const CasoSpazio& c = GetParam();
    const std::string intera = uscita_intera(c.argomenti);
    const size_t capienza = c.capienza(intera.size());
    BufferLimitato buffer(capienza);
    std::ostream out(&buffer);
    std::ostringstream err;
    const int stato = esegui_cli(c.argomenti, out, err, Data{2003, 1, 1}, storia_legale());
    // The bytes that got through must be an exact prefix: nothing reordered, and nothing skipped
    // before the stream failed.
    EXPECT_EQ(buffer.scritto, intera.substr(0, capienza));
    // A capacity equal to the length must count as success, one byte less as failure. A capacity
    // above the length would wrongly land in the else branch, so the table must not produce one.
    if (capienza == intera.size()) {
        EXPECT_EQ(stato, esito_ok);
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_EQ(stato, esito_errore_scrittura);
        EXPECT_EQ(err.str(), errore_generico);
    }
}

// The capacities run from everything, through all but one byte and half, down to nothing.
// Subtraction is on size_t: n - 100 needs a help text of at least 100 bytes, or it wraps to a huge
// capacity.
INSTANTIATE_TEST_SUITE_P(
    Uscite, SpazioEsaurito,
    ::testing::Values(CasoSpazio{"GiornoCiSta", {}, [](size_t n) { return n; }},
                      CasoSpazio{"GiornoSenzaLUltimoByte", {}, [](size_t n) { return n - 1; }},
                      CasoSpazio{"GiornoNemmenoUnByte", {"--data", "30/03/2003"}, [](size_t) { return size_t{0}; }},
                      CasoSpazio{"AnnoCiSta", {"--anno", "2003"}, [](size_t n) { return n; }},
                      CasoSpazio{"AnnoAMeta", {"--anno", "2003"}, [](size_t n) { return n / 2; }},
                      CasoSpazio{"AiutoTroncato", {"--help"}, [](size_t n) { return n - 100; }}),
    [](const ::testing::TestParamInfo<CasoSpazio>& caso) { return std::string(caso.param.nome); });

// ------------------------------------------------ the program, as a shell runs it

// Where the program's standard output goes.
enum class Destinazione {
    file,         // a temporary file
    dev_full,     // /dev/full: every write fails with ENOSPC
    chiusa,       // closed, as by `>&-`
    pipe_chiusa,  // a pipe whose reader has already gone, as after `| head -n1`
};

struct CasoProcesso {
    const char* nome;
    std::vector<std::string> argomenti;
    Destinazione destinazione;
    int stato;
    std::string err;  // standard error, exactly
};

void PrintTo(const CasoProcesso& c, std::ostream* os)
{
    *os << c.nome;
}

// The defaults remain when the program cannot be started or waited for; uscito is then false and
// the test stops at its first check.
struct Esito {
    bool uscito = false;  // ended by exit, not by a signal
    int stato = -1;
    int segnale = 0;
    std::string out, err;
};

// The child writes through a duplicate of this file's descriptor, which shares its offset. The
// offset is therefore at the end of the child's output, and without the rewind nothing would be
// read.
std::string leggi_tutto(std::FILE* f)
{
    std::string s;
    std::rewind(f);
    char pezzo[4096];
    for (size_t n; (n = std::fread(pezzo, 1, sizeof pezzo, f)) > 0;)
        s.append(pezzo, n);
    return s;
}

// Runs the installed-to-be program with SIGPIPE at its default action, as a
// shell starts it: only the program's own handling keeps a closed pipe from
// killing it.
Esito lancia(const std::vector<std::string>& argomenti, Destinazione destinazione)
{
    Esito e;
    // Temporary files, unlike pipes, cannot fill up and block the child, so the parent can wait
    // for it to end before reading.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int tubo[2] = {-1, -1};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    switch (destinazione) {
    case Destinazione::file:
        posix_spawn_file_actions_adddup2(&azioni, fileno(out), STDOUT_FILENO);
        break;
    case Destinazione::dev_full:
        posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case Destinazione::chiusa:
        posix_spawn_file_actions_addclose(&azioni, STDOUT_FILENO);
        break;
    case Destinazione::pipe_chiusa:
        // The copy made by dup2 does not inherit O_CLOEXEC, so the program keeps its standard
        // output while the original descriptors close on exec.
        EXPECT_EQ(pipe2(tubo, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
        break;
    }
    posix_spawn_file_actions_adddup2(&azioni, fileno(err), STDERR_FILENO);
    posix_spawnattr_t attributi;
    posix_spawnattr_init(&attributi);
    // An ignored signal stays ignored across exec, so a test runner that ignores SIGPIPE would
    // otherwise hide a program that fails to handle it. The set takes effect only with the
    // POSIX_SPAWN_SETSIGDEF flag.
    sigset_t predefiniti;
    sigemptyset(&predefiniti);
    sigaddset(&predefiniti, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributi, &predefiniti);
    posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> parole{ALMANACCO_CLI};
    parole.insert(parole.end(), argomenti.begin(), argomenti.end());
    // These pointers refer to the strings in parole, which must not change or go away until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& p : parole)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    if (destinazione == Destinazione::pipe_chiusa)
        close(tubo[0]);  // the reader is gone before the first write
    pid_t pid = -1;
    // The error number is the return value, not errno, and pid means something only when it is 0.
    const int avvio = posix_spawn(&pid, ALMANACCO_CLI, &azioni, &attributi, argv.data(), environ);
    if (destinazione == Destinazione::pipe_chiusa)
        close(tubo[1]);
    posix_spawn_file_actions_destroy(&azioni);
    posix_spawnattr_destroy(&attributi);
    EXPECT_EQ(avvio, 0) << ALMANACCO_CLI;
    int stato = 0;
    // Waiting comes before reading, so the files are complete. WEXITSTATUS and WTERMSIG are each
    // valid only for their own kind of ending.
    if (avvio == 0 && waitpid(pid, &stato, 0) == pid) {
        e.uscito = WIFEXITED(stato);
        e.stato = e.uscito ? WEXITSTATUS(stato) : -1;
        e.segnale = WIFSIGNALED(stato) ? WTERMSIG(stato) : 0;
    }
    e.out = leggi_tutto(out);
    e.err = leggi_tutto(err);
    std::fclose(out);
    std::fclose(err);
    return e;
}

class UscitaDelProgramma : public ::testing::TestWithParam<CasoProcesso> {};

TEST_P(UscitaDelProgramma, StatoEMessaggio)
{
    const CasoProcesso& c = GetParam();
    const Esito e = lancia(c.argomenti, c.destinazione);
    // Stops here for a killed program, since its status and messages would only add misleading
    // failures.
    ASSERT_TRUE(e.uscito) << "ended by signal " << e.segnale;
    EXPECT_EQ(e.stato, c.stato);
    EXPECT_EQ(e.err, c.err);
    if (c.destinazione == Destinazione::file) {
        EXPECT_EQ(e.out, uscita_intera(c.argomenti));  // large outputs arrive whole, in order
    }
}

const std::string disco_pieno = "almanacco-cli: errore di scrittura sull'uscita standard (spazio esaurito sul "
                                "dispositivo): i dati scritti sono incompleti\n";
const std::string uscita_chiusa =
    "almanacco-cli: errore di scrittura sull'uscita standard (descrittore chiuso): i dati scritti sono incompleti\n";
const std::string sole_rifiutato = std::string(messaggio_sole_rifiutato) + "\n";
const std::string uso_errato = "almanacco-cli: fuso orario non valido: \"13\" (atteso un numero intero di ore da "
                               "-12 a 12)\nPer l'uso: almanacco-cli --help\n";

// An empty last field demands silence on standard error. The file cases all name a day or a year,
// so their text does not hang on the current date when compared with uscita_intera.
INSTANTIATE_TEST_SUITE_P(
    Destinazioni, UscitaDelProgramma,
    ::testing::Values(
        CasoProcesso{"FileGiorno", {"--data", "01/01/2003"}, Destinazione::file, esito_ok, ""},
        CasoProcesso{"FileAnno", {"--anno", "2026"}, Destinazione::file, esito_ok, ""},
        CasoProcesso{"FileAnnoJsonCrepuscoli", {"--anno", "2026", "--json", "--crepuscoli"}, Destinazione::file,
                     esito_ok, ""},
        CasoProcesso{"FileAnnoCrepuscoli", {"--anno", "2026", "--crepuscoli"}, Destinazione::file, esito_ok, ""},
        CasoProcesso{"DiscoPienoAnnoJson", {"--anno", "2026", "--json"}, Destinazione::dev_full,
                     esito_errore_scrittura, disco_pieno},
        CasoProcesso{"DiscoPienoGiornoJson", {"--json", "--crepuscoli"}, Destinazione::dev_full,
                     esito_errore_scrittura, disco_pieno},
        CasoProcesso{"ChiusaGiornoJson", {"--json"}, Destinazione::chiusa, esito_errore_scrittura, uscita_chiusa},
        // The day's few bytes fail only when the buffer is emptied at the end.
        CasoProcesso{"DiscoPienoGiorno", {}, Destinazione::dev_full, esito_errore_scrittura, disco_pieno},
        CasoProcesso{"DiscoPienoAnno", {"--anno", "2026"}, Destinazione::dev_full, esito_errore_scrittura,
                     disco_pieno},
        CasoProcesso{"DiscoPienoAiuto", {"--help"}, Destinazione::dev_full, esito_errore_scrittura, disco_pieno},
        CasoProcesso{"ChiusaGiorno", {}, Destinazione::chiusa, esito_errore_scrittura, uscita_chiusa},
        CasoProcesso{"ChiusaAnno", {"--anno", "2026"}, Destinazione::chiusa, esito_errore_scrittura, uscita_chiusa},
        // Bad input writes nothing on the standard output: no write error.
        CasoProcesso{"ChiusaInputErrato", {"--fuso", "13"}, Destinazione::chiusa, esito_input_errato, uso_errato},
        // A reader that has gone wants nothing more: quiet, with the run's status.
        CasoProcesso{"PipeChiusaGiorno", {}, Destinazione::pipe_chiusa, esito_ok, ""},
        CasoProcesso{"PipeChiusaAnno", {"--anno", "2026"}, Destinazione::pipe_chiusa, esito_ok, ""},
        CasoProcesso{"PipeChiusaGiornoRifiutato", {"--data", "21/06/2003", "--lat", "66:00N"},
                     Destinazione::pipe_chiusa, esito_giorno_rifiutato, sole_rifiutato},
        CasoProcesso{"PipeChiusaGiornoRifiutatoJson", {"--data", "21/06/2003", "--lat", "66:00N", "--json"},
                     Destinazione::pipe_chiusa, esito_giorno_rifiutato, sole_rifiutato}),
    [](const ::testing::TestParamInfo<CasoProcesso>& caso) { return std::string(caso.param.nome); });

}  // namespace
