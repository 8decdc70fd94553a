// The site the program opens with: remembered from the main window (a town, a
// manual site south and west without summer time, the precise method), reopened
// as the user's own confirmation would give it, forgotten, and a settings file
// that the program did not write (garbage, wrong kinds, huge values, unknown
// towns, coordinates out of range) or a folder it cannot write to.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "luogo_ricordato.h"
#include "pannelli_di_prova.h"
#include "testi.h"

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
};

}  // namespace

class LuogoAllAvvio : public PannelloDiProva {
protected:
    void SetUp() override
    {
        // Every test with a settings folder of its own, empty.
        ASSERT_TRUE(cartella.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.path());
        PannelloDiProva::SetUp();
    }

    static QString file_impostazioni() { return QSettings().fileName(); }

    void ricorda()
    {
        QTest::mouseClick(w<QPushButton>("ricorda_luogo"), Qt::LeftButton);
    }

    QTemporaryDir cartella;
};

// Nothing stored: the start is the default one, and a button press on
// "Ricorda" with the default site stores nothing.
TEST_F(LuogoAllAvvio, SenzaImpostazioniAvvioPredefinito)
{
    EXPECT_EQ(f->windowTitle(), testi::didascalia_iniziale);
    EXPECT_EQ(w<QPushButton>("calcolo_preciso")->text(), "No");
    ricorda();
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::luogo_non_confermato);
    EXPECT_FALSE(QFile::exists(file_impostazioni()));
}

// The buttons: access keys, names for a screen reader, hints on the status
// line, last in the keyboard order.
TEST_F(LuogoAllAvvio, PulsantiDaTastieraConNomeESuggerimento)
{
    auto* ricorda_b = w<QPushButton>("ricorda_luogo");
    auto* predefinito = w<QPushButton>("luogo_predefinito");
    EXPECT_EQ(ricorda_b->text(), "Ricor&da questo luogo");
    EXPECT_EQ(predefinito->text(), "&Torna al luogo predefinito");
    EXPECT_FALSE(ricorda_b->accessibleName().isEmpty());
    EXPECT_FALSE(predefinito->accessibleName().isEmpty());
    EXPECT_EQ(w<QPushButton>("giorno_sole")->nextInFocusChain(), ricorda_b);
    passa_sopra(ricorda_b);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::stato_ricorda);
    passa_sopra(predefinito);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::stato_predefinito);

    // Alt+D with a town confirmed remembers it.
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    auto* paesi = w<QComboBox>("cmb_paesi");
    const int i = paesi->findText(QStringLiteral("CALTANISSETTA"));
    ASSERT_GE(i, 0);
    paesi->setCurrentIndex(i);
    emit paesi->activated(i);
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return w<QLabel>("Label8")->text().startsWith(testi::luogo_ricordato); },
                                60'000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return w<QLabel>("Label8")->text() == testi::luogo_dimenticato; }, 60'000));
}

// A town and the precise method: the next start confirms the town as the
// user did, with the same caption and report.
TEST_F(LuogoAllAvvio, PaeseEMetodoPrecisoRiaperti)
{
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    auto* paesi = w<QComboBox>("cmb_paesi");
    const int i = paesi->findText(QStringLiteral("CANTÙ"));
    ASSERT_GE(i, 0);
    paesi->setCurrentIndex(i);
    emit paesi->activated(i);
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    ricorda();
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::luogo_ricordato + QStringLiteral("CANTÙ"));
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
    sito_manuale(QStringLiteral("Santiago"), QStringLiteral("33"), QStringLiteral("52"), true, QStringLiteral("70"),
                 QStringLiteral("40"), true, QStringLiteral("-5"), false);
    ASSERT_TRUE(porta.box.empty());
    ricorda();
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::luogo_ricordato + QStringLiteral("Santiago"));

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
    QTest::mouseClick(w<QPushButton>("luogo_predefinito"), Qt::LeftButton);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::luogo_dimenticato);
    const Avvio predefinito;
    EXPECT_EQ(predefinito.f->windowTitle(), testi::didascalia_iniziale);
    EXPECT_EQ(predefinito.w<QPushButton>("calcolo_preciso")->text(), "No");
    EXPECT_FALSE(predefinito.w<QWidget>("Fraseleziona")->isVisible());
}

// A settings folder that cannot be written: the status line says so in
// Italian, no box, the site on screen stays.
TEST_F(LuogoAllAvvio, CartellaNonScrivibile)
{
    sito_manuale(QStringLiteral("Santiago"), QStringLiteral("33"), QStringLiteral("52"), true, QStringLiteral("70"),
                 QStringLiteral("40"), true, QStringLiteral("-5"), false);
    const QStringList prima = righe_rapporto();
    const QString didascalia = f->windowTitle();
    // A file where the folder should be: not even the superuser writes there.
    QFile ostacolo(cartella.filePath(QStringLiteral("ostacolo")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ostacolo.fileName() + QStringLiteral("/sotto"));
    ricorda();
    const QString stato = w<QLabel>("Label8")->text();
    EXPECT_TRUE(stato.startsWith(QStringLiteral(" Impossibile salvare le impostazioni in "))) << stato.toStdString();
    EXPECT_TRUE(stato.contains(QStringLiteral("ostacolo/sotto"))) << stato.toStdString();
    // Nothing stored there, nothing to forget: the default start is already so.
    QTest::mouseClick(w<QPushButton>("luogo_predefinito"), Qt::LeftButton);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::luogo_dimenticato);
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(righe_rapporto(), prima);
    EXPECT_EQ(f->windowTitle(), didascalia);
}

struct CasoImpostazioni {
    const char* nome;
    QByteArray contenuto;  // the whole settings file
};

class ImpostazioniGuaste : public LuogoAllAvvio, public ::testing::WithParamInterface<CasoImpostazioni> {};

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

// Whatever the file holds, the start is the default one, without a box.
TEST_P(ImpostazioniGuaste, AvvioPredefinitoSenzaMessaggi)
{
    const Avvio senza;
    const QStringList attese = senza.righe();

    QFile file(file_impostazioni());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(GetParam().contenuto);
    file.close();

    const Avvio a;
    EXPECT_EQ(a.f->windowTitle(), testi::didascalia_iniziale);
    EXPECT_EQ(a.righe(), attese);
    EXPECT_EQ(a.w<QPushButton>("calcolo_preciso")->text(), "No");
    EXPECT_TRUE(a.porta.box.empty());
    EXPECT_FALSE(a.f->modo_manuale());
    EXPECT_FALSE(a.f->modo_paese());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ImpostazioniGuaste,
    ::testing::Values(
        CasoImpostazioni{"Vuoto", QByteArray()},
        CasoImpostazioni{"Spazzatura", QByteArray("\x00\xff\xfe[[[=\n\x01\x02luogo_iniziale/tipo\n\x80\x81", 20)},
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
        CasoImpostazioni{"PaeseIgnoto", "[luogo_iniziale]\ntipo=paese\nnome=ATLANTIDE\ncalcolo_preciso=No\n"},
        CasoImpostazioni{"PaeseMinuscolo", "[luogo_iniziale]\ntipo=paese\nnome=cantu\ncalcolo_preciso=No\n"},
        CasoImpostazioni{"PaeseSenzaMetodo", "[luogo_iniziale]\ntipo=paese\nnome=CALTANISSETTA\n"}),
    [](const ::testing::TestParamInfo<CasoImpostazioni>& i) { return std::string(i.param.nome); });

// The reading on its own: what the program writes, it reads back unchanged.
TEST(LetturaLuogo, ScrittoERiletto)
{
    QTemporaryDir d;
    QSettings s(d.filePath(QStringLiteral("prova.conf")), QSettings::NativeFormat);
    LuogoRicordato l;
    // Commas, quotes, '=', ';' and '#' in a name: read back as one text.
    l.nome = QStringLiteral("Capo Nord, \"isola\" = Mager\u00f8ya; #1 [a]");
    l.lat_gradi = QStringLiteral("71");
    l.lat_primi = QStringLiteral("10");
    l.long_gradi = QStringLiteral("25");
    l.long_primi = QStringLiteral("47");
    l.fuso = QStringLiteral("1");
    l.legale = false;
    l.preciso = true;
    ASSERT_TRUE(scrivi_luogo(s, l));
    EXPECT_EQ(leggi_luogo(s, {}), l);
    l.tipo = LuogoRicordato::Tipo::paese;
    l.nome = QStringLiteral("CANTÙ");
    ASSERT_TRUE(scrivi_luogo(s, l));
    const auto letto = leggi_luogo(s, [](const QString& n) { return n == QStringLiteral("CANTÙ"); });
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->nome, "CANTÙ");
    EXPECT_EQ(letto->tipo, LuogoRicordato::Tipo::paese);
    EXPECT_FALSE(leggi_luogo(s, {}));  // a town that no list holds
    ASSERT_TRUE(dimentica_luogo(s));
    EXPECT_FALSE(leggi_luogo(s, [](const QString&) { return true; }));
}

}  // namespace almanacco::prova

namespace almanacco::prova {

// The file that the spoiled cases start from is itself a good one: written
// by hand, it opens at Santiago.
TEST_F(LuogoAllAvvio, FileScrittoAManoBuono)
{
    QFile file(file_impostazioni());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(manuale("calcolo_preciso=Si"));
    file.close();
    const Avvio a;
    EXPECT_TRUE(a.f->windowTitle().startsWith(QStringLiteral("almanacco del sole  a Santiago nel giorno ")))
        << a.f->windowTitle().toStdString();
    EXPECT_EQ(a.w<QPushButton>("calcolo_preciso")->text(), "Si");
    EXPECT_TRUE(a.porta.box.empty());
}

}  // namespace almanacco::prova
