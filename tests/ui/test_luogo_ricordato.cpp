// The site the program opens with: remembered from the main window (a town, a
// manual site south and west without summer time, the precise method), reopened
// as the user's own confirmation would give it, forgotten; a settings file
// that the program did not write (garbage, wrong kinds, huge values, unknown
// towns, coordinates out of range, a huge file), which "Ricorda" replaces and
// says so; a place that is not a regular file (a device, a pipe, a folder, a
// link to one of them or to nothing), which is never waited on nor touched; a
// link to a file, written through; a folder it cannot write to, with the
// cause on the status line, whole however long. And files that QSettings
// wrote, as the program once did, read as before.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "principale/luogo_ricordato.h"
#include "pannelli_di_prova.h"
#include "principale/riga_di_stato.h"
#include "comune/testi.h"

namespace almanacco::prova {

namespace {

// A start as the user makes it: the window built, the intro sent away.
class Avvio {
public:
    PortaFinta porta;
    std::unique_ptr<FinestraPrincipale> f;

    Avvio()
    {
        f = std::make_unique<FinestraPrincipale>(porta);
        f->avvia(OpzioniAvvio{60'000});
        if (f->intro())
            QTest::mouseClick(f->intro(), Qt::LeftButton);
        QApplication::processEvents();
    }
    template <class T = QWidget>
    T* w(const char* nome) const
    {
        return prova::w<T>(*f, nome);
    }
    QStringList righe() const
    {
        QStringList r;
        for (const char* riga : {"Label7", "Label1", "Label2", "Label3", "Label5", "Label4", "Label6", "riga_cielo"})
            r << w<QLabel>(riga)->text();
        return r;
    }
    bool predefinito() const
    {
        return f->windowTitle() == testi::didascalia_iniziale && !f->modo_manuale() && !f->modo_paese()
               && w<QPushButton>("calcolo_preciso")->text() == QStringLiteral("No") && porta.box.empty();
    }
};

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenuto) == contenuto.size();
}

QByteArray nome_file(const QString& percorso) { return QFile::encodeName(percorso); }

}  // namespace

class LuogoAllAvvio : public PannelloDiProva {
protected:
    void SetUp() override
    {
        // Every test with a settings folder of its own, empty, where the
        // program looks for its settings.
        ASSERT_TRUE(cartella.isValid());
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            prima_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", nome_file(cartella.path()));
        PannelloDiProva::SetUp();
    }
    void TearDown() override
    {
        PannelloDiProva::TearDown();
        if (prima_)
            qputenv("XDG_CONFIG_HOME", *prima_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    static QString file() { return file_impostazioni(); }
    QString stato() const { return w<QLabel>("Label8")->text(); }

    void ricorda() { QTest::mouseClick(w<QPushButton>("ricorda_luogo"), Qt::LeftButton); }
    void predefinito() { QTest::mouseClick(w<QPushButton>("luogo_predefinito"), Qt::LeftButton); }

    void scegli_paese(const QString& nome)
    {
        QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
        auto* paesi = w<QComboBox>("cmb_paesi");
        const int i = paesi->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        paesi->setCurrentIndex(i);
        emit paesi->activated(i);
        QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    }

    void santiago()
    {
        sito_manuale(QStringLiteral("Santiago"), QStringLiteral("33"), QStringLiteral("52"), true, QStringLiteral("70"),
                     QStringLiteral("40"), true, QStringLiteral("-5"), false);
    }

    QTemporaryDir cartella;

private:
    std::optional<QByteArray> prima_;
};

// Nothing stored: the start is the default one, and a button press on
// "Ricorda" with the default site stores nothing.
TEST_F(LuogoAllAvvio, SenzaImpostazioniAvvioPredefinito)
{
    EXPECT_EQ(f->windowTitle(), testi::didascalia_iniziale);
    EXPECT_EQ(w<QPushButton>("calcolo_preciso")->text(), "No");
    ricorda();
    EXPECT_EQ(stato(), testi::luogo_non_confermato);
    EXPECT_FALSE(QFile::exists(file()));
    predefinito();
    EXPECT_EQ(stato(), testi::luogo_dimenticato);
    EXPECT_FALSE(QFile::exists(file()));
}

// The buttons: access keys, names for a screen reader, hints on the status
// line, last in the keyboard order.
TEST_F(LuogoAllAvvio, PulsantiDaTastieraConNomeESuggerimento)
{
    auto* ricorda_b = w<QPushButton>("ricorda_luogo");
    auto* predefinito_b = w<QPushButton>("luogo_predefinito");
    EXPECT_EQ(ricorda_b->text(), "Ricor&da questo luogo");
    EXPECT_EQ(predefinito_b->text(), "&Torna al luogo predefinito");
    EXPECT_FALSE(ricorda_b->accessibleName().isEmpty());
    EXPECT_FALSE(predefinito_b->accessibleName().isEmpty());
    EXPECT_EQ(w<QPushButton>("luna_mese")->nextInFocusChain(), ricorda_b);
    passa_sopra(ricorda_b);
    EXPECT_EQ(stato(), testi::stato_ricorda);
    passa_sopra(predefinito_b);
    EXPECT_EQ(stato(), testi::stato_predefinito);

    // Alt+D with a town confirmed remembers it.
    scegli_paese(QStringLiteral("CALTANISSETTA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return stato().startsWith(testi::luogo_ricordato); }, 60'000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return stato() == testi::luogo_dimenticato; }, 60'000));
}

// A town and the precise method: the next start confirms the town as the
// user did, with the same caption and report.
TEST_F(LuogoAllAvvio, PaeseEMetodoPrecisoRiaperti)
{
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    scegli_paese(QStringLiteral("CANTÙ"));
    ricorda();
    EXPECT_EQ(stato(), testi::luogo_ricordato + QStringLiteral("CANTÙ"));
    EXPECT_TRUE(porta.box.empty());
    const QString didascalia = f->windowTitle();
    const QString data_prima = w<QLabel>("Label7")->text();

    const Avvio dopo;
    EXPECT_EQ(dopo.w<QPushButton>("calcolo_preciso")->text(), "Si");
    EXPECT_TRUE(dopo.w<QPushButton>("calcolo_preciso")->isChecked());
    const QString data = dopo.w<QLabel>("Label7")->text();
    // The same caption (on the day the start shows, should midnight have passed).
    EXPECT_EQ(dopo.f->windowTitle(), QString(didascalia).replace(data_prima, data));
    const QStringList cli = righe_cli({"--data", data.toStdString(), "--paese", "CANTÙ", "--preciso"});
    EXPECT_EQ(dopo.righe().mid(0, 7), cli.mid(0, 7));
    EXPECT_TRUE(dopo.porta.box.empty());
}

// A manual site south and west of Greenwich without summer time: reopened with
// its boxes and switches, computed as almanacco-cli computes it.
TEST_F(LuogoAllAvvio, SitoManualeSudOvestSenzaOraLegale)
{
    santiago();
    ASSERT_TRUE(porta.box.empty());
    ricorda();
    EXPECT_EQ(stato(), testi::luogo_ricordato + QStringLiteral("Santiago"));

    const Avvio dopo;
    EXPECT_TRUE(dopo.porta.box.empty());
    EXPECT_EQ(dopo.w<QPushButton>("calcolo_preciso")->text(), "No");
    EXPECT_EQ(dopo.w<QLineEdit>("Text6")->text(), "Santiago");
    EXPECT_EQ(dopo.w<QLabel>("Label17")->text(), "Sud");
    EXPECT_EQ(dopo.w<QLabel>("Label18")->text(), "Ovest");
    EXPECT_EQ(dopo.w<QLabel>("Label20")->text(), "No");
    EXPECT_EQ(dopo.w<QLineEdit>("Text5")->text(), "-5");
    EXPECT_EQ(dopo.f->sito().sito_lat, (Sessagesimale{-33, -52, 0}));
    EXPECT_EQ(dopo.f->sito().sito_long, (Sessagesimale{-70, -40, 0}));
    EXPECT_EQ(dopo.f->sito().meridiano_fuso, -75.0);
    const QString data = dopo.w<QLabel>("Label7")->text();
    EXPECT_EQ(dopo.f->windowTitle(), QStringLiteral("almanacco del sole  a Santiago nel giorno ") + data);
    const QStringList cli = righe_cli(
        {"--data", data.toStdString(), "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5", "--legale", "No"});
    EXPECT_EQ(dopo.righe().mid(0, 7), cli.mid(0, 7));

    // Back to the default: the start after that is the default one.
    predefinito();
    EXPECT_EQ(stato(), testi::luogo_dimenticato);
    const Avvio predefinito;
    EXPECT_TRUE(predefinito.predefinito());
    EXPECT_FALSE(predefinito.w<QWidget>("Fraseleziona")->isVisible());
}

// A name longer than a remembered name may be: said, nothing written.
TEST_F(LuogoAllAvvio, NomeTroppoLungo)
{
    sito_manuale(QString(static_cast<qsizetype>(lunghezza_massima) + 1, QLatin1Char('x')), QStringLiteral("33"),
                 QStringLiteral("52"), true, QStringLiteral("70"), QStringLiteral("40"), true, QStringLiteral("-5"),
                 false);
    ASSERT_TRUE(porta.box.empty());
    ricorda();
    EXPECT_EQ(stato(), testi::nome_troppo_lungo.arg(lunghezza_massima));
    EXPECT_FALSE(QFile::exists(file()));
}

// A settings folder that cannot be made (a file stands where a folder of its
// path should be: not even the superuser writes there): the status line says
// so in Italian with the cause, no box, the site on screen stays.
TEST_F(LuogoAllAvvio, CartellaNonScrivibile)
{
    santiago();
    const QStringList prima = righe_rapporto();
    const QString didascalia = f->windowTitle();
    const QString ostacolo = cartella.filePath(QStringLiteral("ostacolo"));
    ASSERT_TRUE(scrivi(ostacolo, {}));
    qputenv("XDG_CONFIG_HOME", nome_file(ostacolo + QStringLiteral("/sotto")));
    ricorda();
    EXPECT_EQ(stato(), testi::impostazioni_non_scritte.arg(file(), QStringLiteral("la cartella non esiste")));
    EXPECT_TRUE(stato().contains(QStringLiteral(": la cartella non esiste;"))) << stato().toStdString();
    EXPECT_TRUE(file().contains(QStringLiteral("ostacolo/sotto"))) << file().toStdString();
    // Nothing stored there, nothing to forget: the default start is already so.
    predefinito();
    EXPECT_EQ(stato(), testi::luogo_dimenticato);
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(righe_rapporto(), prima);
    EXPECT_EQ(f->windowTitle(), didascalia);
}

// A folder without the right to write, for a user other than the superuser
// (who writes anywhere): the cause as the exports give it.
TEST_F(LuogoAllAvvio, CartellaInSolaLettura)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    const QString sua = QFileInfo(file()).path();
    ASSERT_TRUE(QDir().mkpath(sua));
    ASSERT_EQ(::chmod(nome_file(sua).constData(), 0555), 0);
    santiago();
    ricorda();
    EXPECT_EQ(stato(), testi::impostazioni_non_scritte.arg(file(), QStringLiteral("scrittura non permessa")));
    EXPECT_TRUE(stato().contains(QStringLiteral(": scrittura non permessa;"))) << stato().toStdString();
    EXPECT_FALSE(QFile::exists(file()));
    ::chmod(nome_file(sua).constData(), 0755);
}

// ---------------------------------------------------------------- what stands at the file's place

// What a test finds at a path: kind, node, device numbers, size, contents,
// where a link leads. Equal before and after means untouched.
struct Istantanea {
    bool esiste = false;
    mode_t modo = 0;
    ino_t nodo = 0;
    dev_t numeri = 0;
    off_t dimensione = 0;
    QString collegamento;
    QByteArray contenuto;
    bool operator==(const Istantanea&) const = default;
};

void PrintTo(const Istantanea& i, std::ostream* os)
{
    if (!i.esiste) {
        *os << "(niente)";
        return;
    }
    *os << (S_ISREG(i.modo) ? "file" : S_ISLNK(i.modo) ? "collegamento" : S_ISDIR(i.modo) ? "cartella"
            : S_ISCHR(i.modo) ? "dispositivo" : S_ISFIFO(i.modo) ? "pipe" : "altro")
        << " nodo " << i.nodo << ", " << i.dimensione << " byte";
    if (!i.collegamento.isEmpty())
        *os << ", verso " << i.collegamento.toStdString();
}

Istantanea istantanea(const QString& percorso)
{
    Istantanea i;
    struct stat s{};
    if (::lstat(nome_file(percorso).constData(), &s) != 0)
        return i;
    i = Istantanea{true, s.st_mode, s.st_ino, s.st_rdev, s.st_size, QFileInfo(percorso).symLinkTarget(), {}};
    if (S_ISREG(s.st_mode))
        i.contenuto = leggi(percorso);
    return i;
}

struct CasoPosto {
    const char* nome;
    // Puts at the settings file's place what the case is about, with what it
    // needs beside it (in the same folder); false to skip the case.
    std::function<bool(const QString& posto, const QString& accanto)> prepara;
    const char* causa;
};

void PrintTo(const CasoPosto& c, std::ostream* os) { *os << c.nome; }

// A device node: a copy of /dev/null's numbers, made only by the superuser.
bool dispositivo(const QString& percorso)
{
    struct stat nullo{};
    if (::stat("/dev/null", &nullo) != 0)
        return false;
    return ::mknod(nome_file(percorso).constData(), S_IFCHR | 0666, nullo.st_rdev) == 0;
}
bool pipe_(const QString& percorso) { return ::mkfifo(nome_file(percorso).constData(), 0666) == 0; }
bool cartella_(const QString& percorso) { return QDir().mkdir(percorso); }
bool collegamento(const QString& da, const QString& a)
{
    return ::symlink(nome_file(a).constData(), nome_file(da).constData()) == 0;
}

class PostoCheNonEUnFile : public LuogoAllAvvio, public ::testing::WithParamInterface<CasoPosto> {};

// The start does not wait on it and is the default one; "Ricorda" and "Torna
// al luogo predefinito" touch nothing there nor where a link leads, and the
// status line says why the site is not remembered.
TEST_P(PostoCheNonEUnFile, NienteToccatoEDettoPerche)
{
    const QString posto = file();
    const QString accanto = QFileInfo(posto).path() + QStringLiteral("/altro");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(posto).path()));
    if (!GetParam().prepara(posto, accanto))
        GTEST_SKIP() << "cannot be made here: " << std::strerror(errno);
    const Istantanea prima = istantanea(posto), prima_accanto = istantanea(accanto);

    {
        const Avvio a;
        EXPECT_TRUE(a.predefinito());
    }
    scegli_paese(QStringLiteral("CALTANISSETTA"));
    ricorda();
    EXPECT_EQ(stato(), testi::impostazioni_non_scritte.arg(posto, QString::fromUtf8(GetParam().causa)));
    EXPECT_TRUE(stato().contains(QStringLiteral(": %1;").arg(QString::fromUtf8(GetParam().causa))))
        << stato().toStdString();
    EXPECT_EQ(istantanea(posto), prima);
    EXPECT_EQ(istantanea(accanto), prima_accanto);
    predefinito();
    EXPECT_EQ(stato(), testi::luogo_dimenticato);
    EXPECT_EQ(istantanea(posto), prima);
    EXPECT_EQ(istantanea(accanto), prima_accanto);
    EXPECT_EQ(QDir(QFileInfo(posto).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
              QFileInfo::exists(accanto) || QFileInfo(accanto).isSymLink() ? 2 : 1);
    const Avvio dopo;
    EXPECT_TRUE(dopo.predefinito());
}

const char collegamento_altrui[] = "e' un collegamento a un file che non contiene impostazioni dell'almanacco";

INSTANTIATE_TEST_SUITE_P(
    Casi, PostoCheNonEUnFile,
    ::testing::Values(
        CasoPosto{"Dispositivo", [](const QString& p, const QString&) { return dispositivo(p); },
                  "e' un dispositivo, non un file"},
        CasoPosto{"Pipe", [](const QString& p, const QString&) { return pipe_(p); }, "e' una pipe (FIFO), non un file"},
        CasoPosto{"Cartella", [](const QString& p, const QString&) { return cartella_(p); },
                  "e' una cartella, non un file"},
        CasoPosto{"CollegamentoSospeso", [](const QString& p, const QString& a) { return collegamento(p, a); },
                  "e' un collegamento a un file che non esiste"},
        CasoPosto{"CollegamentoCircolare", [](const QString& p, const QString&) { return collegamento(p, p); },
                  "e' un collegamento che rimanda a se stesso"},
        CasoPosto{"CollegamentoADispositivo",
                  [](const QString& p, const QString& a) { return dispositivo(a) && collegamento(p, a); },
                  "e' un collegamento a un dispositivo, non a un file"},
        CasoPosto{"CollegamentoAPipe", [](const QString& p, const QString& a) { return pipe_(a) && collegamento(p, a); },
                  "e' un collegamento a una pipe (FIFO), non a un file"},
        CasoPosto{"CollegamentoACartella",
                  [](const QString& p, const QString& a) { return cartella_(a) && collegamento(p, a); },
                  "e' un collegamento a una cartella, non a un file"},
        CasoPosto{"CollegamentoAFileAltrui",
                  [](const QString& p, const QString& a) {
                      return scrivi(a, "le mie note, che non sono impostazioni\n") && collegamento(p, a);
                  },
                  collegamento_altrui},
        CasoPosto{"CollegamentoAFileAltruiEnorme",
                  [](const QString& p, const QString& a) {
                      return scrivi(a, testo_luogo({}).c_str() + QByteArray(1'000'000, '\n')) && collegamento(p, a);
                  },
                  collegamento_altrui}),
    [](const ::testing::TestParamInfo<CasoPosto>& i) { return std::string(i.param.nome); });

// A link to a file (as dotfile managers make, even through a second link):
// the file it leads to is written, with its permissions, and the link stays.
TEST_F(LuogoAllAvvio, CollegamentoAFileScrittoAttraverso)
{
    const QString posto = file();
    const QString vero = cartella.filePath(QStringLiteral("dotfiles/almanacco.conf"));
    const QString intermedio = cartella.filePath(QStringLiteral("intermedio.conf"));
    ASSERT_TRUE(scrivi(vero, {}));
    ASSERT_EQ(::chmod(nome_file(vero).constData(), 0640), 0);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(posto).path()));
    ASSERT_TRUE(collegamento(intermedio, vero));
    ASSERT_TRUE(collegamento(posto, intermedio));

    scegli_paese(QStringLiteral("CALTANISSETTA"));
    ricorda();
    EXPECT_EQ(stato(), testi::luogo_ricordato + QStringLiteral("CALTANISSETTA"));
    EXPECT_EQ(QFileInfo(posto).symLinkTarget(), QFileInfo(intermedio).absoluteFilePath());
    EXPECT_EQ(QFileInfo(intermedio).symLinkTarget(), QFileInfo(vero).absoluteFilePath());
    EXPECT_TRUE(leggi(vero).contains("nome=CALTANISSETTA"));
    struct stat s{};
    ASSERT_EQ(::stat(nome_file(vero).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
    {
        const Avvio a;
        EXPECT_TRUE(a.f->windowTitle().contains(QStringLiteral("CALTANISSETTA"))) << a.f->windowTitle().toStdString();
    }

    // The site it holds, forgotten: still a link, to a file that holds none.
    predefinito();
    EXPECT_EQ(stato(), testi::luogo_dimenticato);
    EXPECT_TRUE(QFileInfo(posto).isSymLink());
    EXPECT_EQ(leggi(vero), QByteArray());
    const Avvio dopo;
    EXPECT_TRUE(dopo.predefinito());
}

// ---------------------------------------------------------------- files the program did not write

struct CasoImpostazioni {
    const char* nome;
    QByteArray contenuto;  // the whole settings file
};

void PrintTo(const CasoImpostazioni& c, std::ostream* os) { *os << c.nome; }

QByteArray manuale(const QByteArray& cambio)
{
    // A good manual site, then one line that spoils it (a later key wins).
    QByteArray t = "[luogo_iniziale]\ntipo=manuale\nnome=Santiago\nlatitudine_gradi=33\nlatitudine_primi=52\n"
                   "emisfero=Sud\nlongitudine_gradi=70\nlongitudine_primi=40\nverso=Ovest\nfuso=-5\nora_legale=No\n"
                   "calcolo_preciso=No\n";
    const qsizetype riga = t.indexOf(cambio.left(cambio.indexOf('=') + 1));
    if (riga >= 0)
        t.remove(riga, t.indexOf('\n', riga) - riga + 1);
    return t + cambio + "\n";
}

// Random bytes, always the same.
QByteArray byte_a_caso(qsizetype n)
{
    std::mt19937 caso(15);
    QByteArray b(n, '\0');
    for (char& c : b)
        c = static_cast<char>(caso() & 0xFF);
    return b;
}

class ImpostazioniGuaste : public LuogoAllAvvio, public ::testing::WithParamInterface<CasoImpostazioni> {};

// Whatever the file holds, the start is the default one, without a box; a
// "Ricorda" then replaces the file, and says so.
TEST_P(ImpostazioniGuaste, AvvioPredefinitoEFileSostituito)
{
    const Avvio senza;
    const QStringList attese = senza.righe();

    ASSERT_TRUE(scrivi(file(), GetParam().contenuto));
    {
        const Avvio a;
        EXPECT_TRUE(a.predefinito());
        EXPECT_EQ(a.righe(), attese);
    }

    scegli_paese(QStringLiteral("CALTANISSETTA"));
    ricorda();
    if (GetParam().contenuto.isEmpty())
        EXPECT_EQ(stato(), testi::luogo_ricordato + QStringLiteral("CALTANISSETTA"));
    else
        EXPECT_EQ(stato(), testi::luogo_ricordato + QStringLiteral("CALTANISSETTA") + testi::impostazioni_sostituite);
    const Avvio dopo;
    EXPECT_TRUE(dopo.f->windowTitle().contains(QStringLiteral("CALTANISSETTA"))) << dopo.f->windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ImpostazioniGuaste,
    ::testing::Values(
        CasoImpostazioni{"Vuoto", QByteArray()},
        CasoImpostazioni{"Spazzatura", QByteArray("\x00\xff\xfe[[[=\n\x01\x02luogo_iniziale/tipo\n\x80\x81", 20)},
        CasoImpostazioni{"ByteACaso", byte_a_caso(4096)},
        CasoImpostazioni{"SoloParentesi", "[luogo_iniziale\ntipo=manuale\n"},
        CasoImpostazioni{"TipoIgnoto", manuale("tipo=astronave")},
        CasoImpostazioni{"ElencoInveceDiTesto", manuale("nome=a, b, c")},
        CasoImpostazioni{"NumeroComeValoreQt", manuale("latitudine_gradi=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x21)")},
        CasoImpostazioni{"ByteArray", manuale("fuso=@ByteArray(-5)")},
        CasoImpostazioni{"MetodoNeSiNeNo", manuale("calcolo_preciso=forse")},
        CasoImpostazioni{"EmisferoIgnoto", manuale("emisfero=Est")},
        CasoImpostazioni{"LatitudineOltre90", manuale("latitudine_gradi=91")},
        CasoImpostazioni{"PrimiOltre59", manuale("longitudine_primi=60")},
        CasoImpostazioni{"LongitudineOltre180", manuale("longitudine_gradi=181")},
        CasoImpostazioni{"FusoOltre12", manuale("fuso=13")},
        CasoImpostazioni{"NumeroEnorme", manuale("latitudine_gradi=99999999999999999999999999999")},
        CasoImpostazioni{"NumeroConLettere", manuale("latitudine_primi=5e1")},
        CasoImpostazioni{"NomeEnorme", manuale("nome=" + QByteArray(1'000'000, 'x'))},
        CasoImpostazioni{"CoordinateVuote", manuale("latitudine_gradi=") + "longitudine_gradi=\n"},
        CasoImpostazioni{"ChiaveMancante", manuale("fuso=-5").replace("fuso=-5\n", "")},
        CasoImpostazioni{"ChiaveIgnota", manuale("colore=rosso")},
        CasoImpostazioni{"AltroGruppo", manuale("calcolo_preciso=No") + "[finestre]\nlarghezza=800\n"},
        CasoImpostazioni{"PaeseIgnoto", "[luogo_iniziale]\ntipo=paese\nnome=ATLANTIDE\ncalcolo_preciso=No\n"},
        CasoImpostazioni{"PaeseMinuscolo", "[luogo_iniziale]\ntipo=paese\nnome=cantu\ncalcolo_preciso=No\n"},
        CasoImpostazioni{"PaeseSenzaMetodo", "[luogo_iniziale]\ntipo=paese\nnome=CALTANISSETTA\n"},
        // A good group, then more than the largest file the program reads.
        CasoImpostazioni{"OltreIlLimite",
                         manuale("calcolo_preciso=No") + QByteArray(dimensione_massima_impostazioni, '\n')},
        CasoImpostazioni{"GruppoBuonoPoiRigaDi50MB", manuale("calcolo_preciso=No") + QByteArray(50'000'000, 'x')}),
    [](const ::testing::TestParamInfo<CasoImpostazioni>& i) { return std::string(i.param.nome); });

// The file that the spoiled cases start from is itself a good one: written
// by hand, it opens at Santiago.
TEST_F(LuogoAllAvvio, FileScrittoAManoBuono)
{
    ASSERT_TRUE(scrivi(file(), manuale("calcolo_preciso=Si")));
    const Avvio a;
    EXPECT_TRUE(a.f->windowTitle().startsWith(QStringLiteral("almanacco del sole  a Santiago nel giorno ")))
        << a.f->windowTitle().toStdString();
    EXPECT_EQ(a.w<QPushButton>("calcolo_preciso")->text(), "Si");
    EXPECT_TRUE(a.porta.box.empty());
}

// ---------------------------------------------------------------- the files QSettings wrote

// Names with what QSettings escapes or quotes, and random ones (no NUL,
// which QSettings writes as a value of another kind).
std::vector<QString> nomi_di_prova()
{
    std::vector<QString> nomi = {QStringLiteral("Capo Nord, \"isola\" = Mager\u00f8ya; #1 [a]"),
                                 QStringLiteral(" davanti"),
                                 QStringLiteral("dietro "),
                                 QStringLiteral("@chiocciola"),
                                 QStringLiteral("@@due"),
                                 QStringLiteral("tab\tnuova\nriga\\barra"),
                                 QStringLiteral("\u0001f\u001fA"),
                                 QStringLiteral("x\u007fy"),
                                 QStringLiteral("CANTÙ 😀"),
                                 QStringLiteral("a  due  spazi"),
                                 QString()};
    std::mt19937 caso(3);
    for (int k = 0; k < 300; ++k) {
        QString n;
        const int lunghezza = static_cast<int>(caso() % 10);
        for (int c = 0; c < lunghezza; ++c) {
            const auto scelta = caso() % 4;
            const auto u = static_cast<char32_t>(scelta == 0   ? 1 + caso() % 0x7f
                                                 : scelta == 1 ? 0x80 + caso() % 0xd000
                                                 : scelta == 2 ? 0x20 + caso() % 0x20
                                                               : 0x10000 + caso() % 0x1000);
            n += QString::fromUcs4(&u, 1);
        }
        nomi.push_back(n);
    }
    return nomi;
}

// A file as the program wrote it through QSettings opens at its site; a file
// the program writes now, QSettings reads to the same texts.
TEST(FileDiQSettings, LettoEScrittoComeQSettings)
{
    // A file of its own for each reading: QSettings keeps what it read of a
    // file, by its name, while its size and time stay the same.
    QTemporaryDir d;
    int k = 0;
    for (const QString& nome : nomi_di_prova()) {
        const QString percorso = d.filePath(QStringLiteral("qsettings-%1.conf").arg(k));
        const QString nostro = d.filePath(QStringLiteral("nostro-%1.conf").arg(k++));
        {
            QSettings s(percorso, QSettings::NativeFormat);
            s.beginGroup(QStringLiteral("luogo_iniziale"));
            for (const auto& [chiave, valore] :
                 {std::pair{"tipo", QStringLiteral("manuale")}, {"nome", nome}, {"calcolo_preciso", QStringLiteral("Si")},
                  {"latitudine_gradi", QStringLiteral("71")}, {"latitudine_primi", QStringLiteral("10")},
                  {"emisfero", QStringLiteral("Nord")}, {"longitudine_gradi", QStringLiteral("25")},
                  {"longitudine_primi", QStringLiteral("47")}, {"verso", QStringLiteral("Est")},
                  {"fuso", QStringLiteral("1")}, {"ora_legale", QStringLiteral("No")}})
                s.setValue(QString::fromLatin1(chiave), valore);
        }
        LuogoRicordato atteso;
        atteso.nome = nome.toStdString();
        atteso.lat_gradi = "71";
        atteso.lat_primi = "10";
        atteso.long_gradi = "25";
        atteso.long_primi = "47";
        atteso.fuso = "1";
        atteso.legale = false;
        atteso.preciso = true;
        EXPECT_EQ(luogo_all_avvio(percorso, {}), atteso) << leggi(percorso).toStdString();

        ASSERT_TRUE(scrivi(nostro, QByteArray::fromStdString(testo_luogo(atteso))));
        QSettings s(nostro, QSettings::NativeFormat);
        EXPECT_EQ(s.status(), QSettings::NoError);
        EXPECT_EQ(s.value(QStringLiteral("luogo_iniziale/nome")), QVariant(nome)) << leggi(nostro).toStdString();
        EXPECT_EQ(s.value(QStringLiteral("luogo_iniziale/latitudine_gradi")), QVariant(QStringLiteral("71")));
        EXPECT_EQ(s.allKeys().size(), 11);
    }
}

// ---------------------------------------------------------------- the status line

// A long message (the cause of a settings file not written, with its path) is
// shown whole, smaller and on two lines; a longer one is cut with "…" on
// screen, and whole in the tooltip; the label's text, which a screen reader
// reads, is always the whole message. A short one stays as it was.
TEST_F(LuogoAllAvvio, RigaDiStatoMostraTuttoIlMessaggio)
{
    auto* riga = dynamic_cast<RigaDiStato*>(w<QLabel>("Label8"));
    ASSERT_TRUE(riga);
    const auto suggerimento = [riga]() {
        QHelpEvent evento(QEvent::ToolTip, riga->rect().center(), riga->mapToGlobal(riga->rect().center()));
        QApplication::sendEvent(riga, &evento);
        const QString t = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return t;
    };

    const QString corto = QStringLiteral(" il mese e' stato variato,ora clicca sul giorno");
    riga->setText(corto);
    EXPECT_TRUE(riga->impagina().proprio);
    EXPECT_EQ(riga->impagina().righe, QStringList{corto});
    EXPECT_EQ(suggerimento(), QString());

    const QString lungo = testi::impostazioni_non_scritte.arg(
        QStringLiteral("/home/utente/.config/almanacco/almanacco.conf"), QStringLiteral("scrittura non permessa"));
    riga->setText(lungo);
    RigaDiStato::Impaginazione i = riga->impagina();
    EXPECT_FALSE(i.proprio);
    EXPECT_TRUE(i.intero);
    EXPECT_EQ(i.righe.join(QString()), lungo);
    EXPECT_LT(i.carattere.pixelSize(), riga->font().pixelSize());
    EXPECT_GE(i.carattere.pixelSize(), RigaDiStato::pixel_minimi);
    const QFontMetricsF metrica(i.carattere);
    EXPECT_LE(metrica.lineSpacing() * static_cast<qreal>(i.righe.size()), riga->contentsRect().height());
    for (const QString& r : i.righe)
        EXPECT_LE(metrica.horizontalAdvance(r.trimmed()), riga->contentsRect().width()) << r.toStdString();
    EXPECT_TRUE(suggerimento().contains(lungo.trimmed().toHtmlEscaped()));
    EXPECT_EQ(riga->text(), lungo);

    const QString lunghissimo = lungo.repeated(5);
    riga->setText(lunghissimo);
    i = riga->impagina();
    EXPECT_FALSE(i.intero);
    EXPECT_TRUE(i.righe.back().endsWith(QChar(0x2026)));
    EXPECT_TRUE(suggerimento().contains(lunghissimo.trimmed().toHtmlEscaped()));

    // A line whose own font is already below the floor: cut at that font.
    RigaDiStato piccola;
    QFont minuto = piccola.font();
    minuto.setPixelSize(RigaDiStato::pixel_minimi - 2);
    piccola.setFont(minuto);
    piccola.resize(120, 12);
    piccola.setText(lungo);
    i = piccola.impagina();
    ASSERT_FALSE(i.righe.isEmpty());
    EXPECT_FALSE(i.intero);
    EXPECT_EQ(i.carattere.pixelSize(), RigaDiStato::pixel_minimi - 2);
    EXPECT_TRUE(i.righe.back().endsWith(QChar(0x2026)));
}

}  // namespace almanacco::prova
