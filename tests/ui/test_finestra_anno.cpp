// The year window, driven from the real main window: its button (access key,
// hint, keyboard order), the table and the CSV against almanacco-cli --anno,
// the chart's points against the engine, the export and print files, and an
// open window following the reports of the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <QAccessible>
#include <QScreen>
#include <QSplitter>
#include <cerrno>
#include <deque>
#include <functional>
#include <set>
#include <sys/stat.h>

#include "accessibilita_di_prova.h"
#include "disegno_registrato.h"
#include "anno/esporta_anno.h"
#include "anno/finestra_anno.h"
#include "legale.h"
#include "pannelli_di_prova.h"
#include "comune/testi.h"
#include "testi_rapporto.h"

namespace almanacco::prova {

namespace {

// Records what the window asks and answers with the path set by the test.
class DialoghiFinti : public DialoghiFile {
public:
    QString risposta;       // the file "chosen"; empty: the user gives up
    std::deque<QString> prima;  // answers given before `risposta`, one a dialog
    int aperture = 0;
    QString filtro_scelto;  // the filter "chosen"; empty: the one proposed
    QString stampa_in;      // prints into this PDF file; empty: the user gives up
    QString proposto;
    QStringList filtri;

    QString file_da_salvare(QWidget*, const QString&, const QString& nome, const QStringList& f,
                            QString& filtro) override
    {
        proposto = nome;
        filtri = f;
        ++aperture;
        if (!filtro_scelto.isEmpty())
            filtro = filtro_scelto;
        if (!prima.empty()) {
            const QString r = prima.front();
            prima.pop_front();
            return r;
        }
        return risposta;
    }
    bool imposta_stampante(QWidget*, QPrinter& stampante) override
    {
        if (stampa_in.isEmpty())
            return false;
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(stampa_in);
        return true;
    }
    // The calendar's events "chosen"; none: the user gives up.
    std::optional<EventiCalendario> eventi;
    QString luogo_calendario;
    std::optional<EventiCalendario> eventi_calendario(QWidget*, int, const QString& luogo,
                                                      const EventiCalendario&) override
    {
        luogo_calendario = luogo;
        return eventi;
    }
};

// A calendar file without its DTSTAMP lines, the moment it was written.
std::string senza_timbro(const std::string& file)
{
    std::string r;
    size_t i = 0;
    while (i < file.size()) {
        const size_t fine = std::min(file.find("\r\n", i), file.size());
        if (file.compare(i, 8, "DTSTAMP:") != 0)
            r += file.substr(i, fine - i) + "\n";
        i = fine + 2;
    }
    return r;
}

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class FinestraAnnoDiProva : public PannelloDiProva {
public:
    FinestraAnno* apri()
    {
        QTest::mouseClick(w<QPushButton>("anno_sole"), Qt::LeftButton);
        FinestraAnno* a = f->finestra_anno();
        EXPECT_TRUE(a && a->isVisible());
        return a;
    }

    static std::string cli_anno(const std::vector<std::string>& argomenti)
    {
        std::ostringstream out, err;
        esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale());
        return out.str();
    }

    // The table as the window shows it, whole year, in the CLI's form.
    // almanacco-cli's year table as the window's table shows it: a precise
    // event of the day before or after, written with its date for a
    // spreadsheet ("07/06/1957 23:58"), reads "23:58 del giorno prima" on screen.
    static std::string come_sullo_schermo(const std::string& tabella)
    {
        std::istringstream in(tabella);
        std::string testo;
        for (std::string riga; std::getline(in, riga);) {
            QStringList campi = QString::fromStdString(riga).split(QLatin1Char(';'));
            const QDate giorno = QDate::fromString(campi[0], QStringLiteral("dd/MM/yyyy"));
            for (int k = 1; k <= 3 && k < campi.size(); ++k) {
                const QStringList parti = campi[k].split(QLatin1Char(' '));
                if (parti.size() != 2)
                    continue;
                const QDate altro = QDate::fromString(parti[0], QStringLiteral("dd/MM/yyyy"));
                campi[k] = parti[1] + (altro < giorno ? QStringLiteral(" del giorno prima") : QStringLiteral(" del giorno dopo"));
            }
            testo += campi.join(QLatin1Char(';')).toStdString() + '\n';
        }
        return testo;
    }

    static std::string tabella_come_testo(FinestraAnno& a)
    {
        a.mostra_mese(0);
        const auto* modello = a.findChild<QTableView*>(QStringLiteral("tabella"))->model();
        std::string testo;
        for (int c = 0; c < modello->columnCount(); ++c)
            testo += (c ? ";" : "")
                + modello->headerData(c, Qt::Horizontal).toString().toLower().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
        testo += '\n';
        for (int r = 0; r < modello->rowCount(); ++r) {
            for (int c = 0; c < modello->columnCount(); ++c)
                testo += (c ? ";" : "") + modello->index(r, c).data().toString().toStdString();
            testo += '\n';
        }
        return testo;
    }
};

// ---------------------------------------------------------------- the button

TEST_F(FinestraAnnoDiProva, PulsanteTastoDAccessoSuggerimentoEOrdineDeiTasti)
{
    EXPECT_EQ(w<QPushButton>("anno_sole")->objectName(), "anno_sole");
    EXPECT_EQ(w<QPushButton>("anno_sole")->text(), testi::testo_pulsante_anno);
    EXPECT_FALSE(w<QPushButton>("anno_sole")->toolTip().isEmpty());
    EXPECT_EQ(f->finestra_anno(), nullptr) << "created only when first opened";

    // Alt+N opens it, for the calendar's year at the current site.
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 5, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    // The access key clicks the button a moment later, as Qt animates it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return f->finestra_anno() != nullptr; }, 60'000));
    FinestraAnno* a = f->finestra_anno();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a Ver Oderud Avivovuv");
    EXPECT_EQ(a->anno().anno, 2027);
    EXPECT_EQ(a->dati_grafico().giorno_scelto, (Data{2027, 5, 3}));
    EXPECT_EQ(a->mese(), 5);
    a->close();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // The status-line hint, through the window's hover mechanism.
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    passa_sopra(w<QPushButton>("anno_sole"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::stato_pulsante_anno);
    passa_sopra(f.get(), QPoint(f->width() - 5, w<QLabel>("Label8")->y() - 5));  // the window's background clears it
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");

    // Keyboard order: after the site buttons, with the panels closed or open
    // (the calendar takes the focus into its grid).
    const auto fuoco = [this] {
        QWidget* attivo = QApplication::focusWidget();
        return w<Calendario>("Calendar1")->isAncestorOf(attivo) ? QStringLiteral("Calendar1") : nome_fuoco();
    };
    w<Calendario>("Calendar1")->setFocus();
    QStringList ordine{fuoco()};
    // The calendar's own controls (its grid, then its title) count once.
    for (int n = 0; n < 30 && ordine.size() < 11; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (fuoco() != ordine.back())
            ordine << fuoco();
    }
    EXPECT_EQ(ordine, (QStringList{"Calendar1", "seleziona", "animazione", "calcolo_preciso", "anno_sole",
                                   "giorno_sole", "luna_mese", "ricorda_luogo", "luogo_predefinito", "luoghi_mondo",
                                   "Calendar1"}));
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    w<QPushButton>("Command5")->setFocus();
    ordine = QStringList{fuoco()};
    for (int n = 0; n < 9; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << fuoco();
    }
    EXPECT_EQ(ordine, (QStringList{"Command5", "Command6", "calcolo_preciso", "anno_sole", "giorno_sole",
                                   "luna_mese", "ricorda_luogo", "luogo_predefinito", "luoghi_mondo", "Calendar1"}));
    EXPECT_TRUE(porta.box.empty());
}

// ---------------------------------------------------------------- table, CSV, chart

struct CasoSito {
    const char* nome;
    std::function<void(FinestraAnnoDiProva&)> imposta;  // sets the site through the panels
    QDate giorno;
    std::vector<std::string> cli;  // almanacco-cli's options for the same site and year
    bool buchi;                    // days without sunrise or sunset
    Metodo metodo = Metodo::almanacco;
};

void PrintTo(const CasoSito& c, std::ostream* os) { *os << c.nome; }

class AnnoComeLaRigaDiComando : public FinestraAnnoDiProva, public ::testing::WithParamInterface<CasoSito> {};

// The window's table and its CSV file are the lines of almanacco-cli --anno;
// the chart plots, for every day and curve, the report's own numbers; the
// pointer over a day's column shows that day's times.
TEST_P(AnnoComeLaRigaDiComando, TabellaCsvEPuntiDelGrafico)
{
    const CasoSito& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(c.giorno);
    c.imposta(*this);
    if (c.metodo == Metodo::preciso)
        QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    porta.azzera();
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(porta.box.empty()) << "the year window asks nothing";
    EXPECT_EQ(a->anno().metodo, c.metodo);

    const std::string atteso = cli_anno(c.cli);
    const std::string sullo_schermo = come_sullo_schermo(atteso);
    EXPECT_EQ(tabella_come_testo(*a), sullo_schermo);
    QTemporaryDir cartella;
    const QString csv = cartella.filePath(QStringLiteral("anno.csv"));
    ASSERT_TRUE(a->esporta_csv(csv));
    EXPECT_EQ(leggi(csv).toStdString(), atteso);

    // Each point is the report of its day, computed alone.
    auto* grafico = a->findChild<GraficoAnno*>(QStringLiteral("grafico"));
    ASSERT_NE(grafico, nullptr);
    const Sito s = f->sito();
    const OpzioneLegale legale =
        w<QLabel>("Label20")->text() == QStringLiteral("Si") ? OpzioneLegale::si : OpzioneLegale::no;
    const auto alba = grafico->punti(Curva::alba), mezzodi = grafico->punti(Curva::mezzodi),
               tramonto = grafico->punti(Curva::tramonto), durata = grafico->punti(Curva::durata);
    const int giorni = QDate(c.giorno.year(), 1, 1).daysInYear();
    ASSERT_EQ(static_cast<int>(alba.size()), giorni);
    int senza = 0;
    for (int i = 0; i < giorni; ++i) {
        const Data d = aggiungi_giorni(Data{c.giorno.year(), 1, 1}, i);
        const Rapporto r = rapporto_almanacco(s, d, legale, c.metodo, effemeridi(), storia_legale());
        const auto i_ = static_cast<size_t>(i);
        if (!r.tempi) {
            ++senza;
            EXPECT_FALSE(alba[i_] || mezzodi[i_] || tramonto[i_] || durata[i_]) << data_breve(d);
            continue;
        }
        const Cielo cielo = r.tempi->cielo;
        senza += cielo != Cielo::normale;
        ASSERT_EQ(alba[i_].has_value(), cielo == Cielo::normale || cielo == Cielo::solo_alba) << data_breve(d);
        ASSERT_EQ(tramonto[i_].has_value(), cielo == Cielo::normale || cielo == Cielo::solo_tramonto) << data_breve(d);
        if (alba[i_]) {
            EXPECT_EQ(*alba[i_], r.tempi->alba) << data_breve(d);
        }
        if (tramonto[i_]) {
            EXPECT_EQ(*tramonto[i_], r.tempi->tramonto) << data_breve(d);
        }
        ASSERT_TRUE(mezzodi[i_] && durata[i_]) << data_breve(d);
        EXPECT_EQ(*mezzodi[i_], r.tempi->mezzodi) << data_breve(d);
        EXPECT_EQ(*durata[i_], r.tempi->durata) << data_breve(d);
    }
    EXPECT_EQ(senza > 0, c.buchi);
    EXPECT_EQ(nota_buchi(a->anno()).isEmpty(), !c.buchi);

    // The pointer over each day's column tells that day.
    auto* info = a->findChild<QLabel*>(QStringLiteral("info"));
    const std::vector<std::string> righe = [&] {
        std::vector<std::string> v;
        std::istringstream in(sullo_schermo);
        for (std::string riga; std::getline(in, riga);)
            v.push_back(riga);
        return v;
    }();
    for (int i = 0; i < giorni; ++i) {
        const QPoint punto(static_cast<int>(std::lround(grafico->x_di(i))), grafico->height() / 2);
        ASSERT_EQ(grafico->giorno_in(punto), i);
        QMouseEvent mossa(QEvent::MouseMove, punto, grafico->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grafico, &mossa);
        const QString testo = info->text();
        const QStringList campi = QString::fromStdString(righe[static_cast<size_t>(i) + 1]).split(QLatin1Char(';'));
        EXPECT_TRUE(testo.contains(campi[0])) << testo.toStdString();
        const QString attese = campi[2].isEmpty()
            ? QStringLiteral("nessun orario")
            : QStringLiteral("alba %1, mezzodi %2, tramonto %3")
                  .arg(campi[1].isEmpty() ? QStringLiteral("nessuna") : campi[1], campi[2],
                       campi[3].isEmpty() ? QStringLiteral("nessuno") : campi[3]);
        EXPECT_TRUE(testo.contains(attese)) << testo.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Siti, AnnoComeLaRigaDiComando,
    ::testing::Values(
        CasoSito{"SitoPredefinito2027", [](FinestraAnnoDiProva&) {}, QDate(2027, 3, 15), {"--anno", "2027"}, false},
        CasoSito{"PaeseInSicilia", [](FinestraAnnoDiProva& p) { p.paese(QStringLiteral("CALTANISSETTA")); },
                 QDate(2027, 7, 1), {"--anno", "2027", "--paese", "caltanissetta"}, false},
        CasoSito{"SessantaseiNordSenzaOraLegale",
                 [](FinestraAnnoDiProva& p) {
                     p.sito_manuale(QStringLiteral("Circolo polare"), QStringLiteral("66"), QStringLiteral("0"), false,
                                    QStringLiteral("15"), QStringLiteral("0"), false, QStringLiteral("1"), false);
                 },
                 QDate(2027, 3, 15), {"--anno", "2027", "--lat", "66:00N", "--lon", "15:00E", "--legale", "no"}, true},
        CasoSito{"AustraleBisestile",
                 [](FinestraAnnoDiProva& p) {
                     p.sito_manuale(QStringLiteral("Santiago"), QStringLiteral("33"), QStringLiteral("52"), true,
                                    QStringLiteral("70"), QStringLiteral("40"), true, QStringLiteral("-5"), true);
                 },
                 QDate(2024, 2, 29), {"--anno", "2024", "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5"}, false},
        // Italy's legal time of the past: without a break from 1940 to 1942, none in 1950, from
        // 1 June to 28 September in 1975.
        CasoSito{"Guerra1941", [](FinestraAnnoDiProva&) {}, QDate(1941, 6, 1), {"--anno", "1941"}, false},
        CasoSito{"Senza1950", [](FinestraAnnoDiProva&) {}, QDate(1950, 6, 15), {"--anno", "1950"}, false},
        CasoSito{"Preciso1975", [](FinestraAnnoDiProva&) {}, QDate(1975, 6, 1), {"--anno", "1975", "--preciso"},
                 false, Metodo::preciso},
        CasoSito{"PrecisoSitoPredefinito2027", [](FinestraAnnoDiProva&) {}, QDate(2027, 3, 15),
                 {"--anno", "2027", "--preciso"}, false, Metodo::preciso},
        CasoSito{"PrecisoSettantaNord",
                 [](FinestraAnnoDiProva& p) {
                     p.sito_manuale(QStringLiteral("Capo Nord"), QStringLiteral("70"), QStringLiteral("0"), false,
                                    QStringLiteral("25"), QStringLiteral("0"), false, QStringLiteral("1"), true);
                 },
                 QDate(2027, 3, 15), {"--anno", "2027", "--lat", "70:00N", "--lon", "25:00E", "--preciso"}, true,
                 Metodo::preciso},
        // Sunrises of the evening before: in words in the table, with their
        // date in the CSV file.
        CasoSito{"PrecisoAlbaDelGiornoPrima",
                 [](FinestraAnnoDiProva& p) {
                     p.sito_manuale(QStringLiteral("Islanda"), QStringLiteral("66"), QStringLiteral("12"), false,
                                    QStringLiteral("22"), QStringLiteral("36"), true, QStringLiteral("-2"), false);
                 },
                 QDate(1957, 6, 8),
                 {"--anno", "1957", "--lat", "66:12N", "--lon", "22:36O", "--fuso", "-2", "--legale", "no", "--preciso"},
                 true, Metodo::preciso}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- the method switch

using InterruttorePreciso = FinestraAnnoDiProva;

// "Calcolo preciso": No at the start; each change computes the selected day
// again by the other method, the lines of almanacco-cli with or without
// --preciso, the status line says which, and an open year window follows.
TEST_F(InterruttorePreciso, CambiaIlMetodoDelGiornoScelto)
{
    EXPECT_EQ(w<QPushButton>("calcolo_preciso")->text(), "No");
    EXPECT_EQ(w<QLabel>("etichetta_preciso")->text(), "Calcolo &preciso");
    EXPECT_FALSE(w<QPushButton>("calcolo_preciso")->toolTip().isEmpty());
    EXPECT_TRUE(w<QPushButton>("calcolo_preciso")->isVisible());
    paese(QStringLiteral("CALTANISSETTA"));
    clic_giorno(QDate(2050, 6, 21));
    const std::vector<std::string> luogo{"--paese", "caltanissetta", "--data", "21/06/2050"};
    const QStringList almanacco = righe_cli(luogo);
    auto con_preciso = luogo;
    con_preciso.push_back("--preciso");
    const QStringList preciso = righe_cli(con_preciso);
    ASSERT_NE(almanacco, preciso) << "the two methods differ on this day";
    EXPECT_EQ(righe_rapporto(), almanacco);
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->anno().metodo, Metodo::almanacco);
    f->activateWindow();
    porta.azzera();

    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    EXPECT_EQ(w<QPushButton>("calcolo_preciso")->text(), "Si");
    EXPECT_TRUE(w<QPushButton>("calcolo_preciso")->isChecked());  // what a screen reader tells
    EXPECT_EQ(righe_rapporto(), preciso);
    EXPECT_EQ(w<QLabel>("riga_cielo")->text(), "");
    EXPECT_EQ(w<QLabel>("Label8")->text(), " Orari del calcolo preciso: la posizione vera del sole, al minuto");
    EXPECT_EQ(a->anno().metodo, Metodo::preciso);
    // Another day, another town: still the precise method.
    paese(QStringLiteral("CANTÙ"));
    clic_giorno(QDate(2003, 3, 30));
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", "cantù", "--data", "30/03/2003", "--preciso"}));

    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    EXPECT_EQ(w<QPushButton>("calcolo_preciso")->text(), "No");
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", "cantù", "--data", "30/03/2003"}));
    EXPECT_EQ(w<QLabel>("Label8")->text(), " Orari del metodo dell'almanacco");
    EXPECT_EQ(a->anno().metodo, Metodo::almanacco);
    EXPECT_TRUE(porta.box.empty());
}

// A day on which the Sun does not set: the precise method says it in words,
// on the lines and below the sunset, with no message; back to the almanac's
// method, the day is refused as before and the words go.
TEST_F(InterruttorePreciso, GiornoPolareAParole)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    sito_manuale(QStringLiteral("Lofoten"), QStringLiteral("70"), QStringLiteral("0"), false, QStringLiteral("15"),
                 QStringLiteral("0"), false, QStringLiteral("1"), true);
    porta.azzera();
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    EXPECT_TRUE(porta.box.empty());
    QStringList attese = righe_cli({"--data", "21/06/2027", "--lat", "70:00N", "--lon", "15:00E", "--preciso"});
    ASSERT_EQ(attese.size(), 8);
    EXPECT_EQ(attese[3], "Tramonto    nessuno");
    EXPECT_EQ(attese[4], "Il sole non tramonta (giorno polare)");
    EXPECT_EQ(w<QLabel>("riga_cielo")->text(), attese.takeAt(4));
    EXPECT_EQ(righe_rapporto(), attese);
    for (QLabel* l : {w<QLabel>("Label1"), w<QLabel>("Label2"), w<QLabel>("Label3"), w<QLabel>("Label4"), w<QLabel>("Label6"), w<QLabel>("riga_cielo")})
        EXPECT_TRUE(l->isEnabled()) << l->objectName().toStdString();

    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, QString::fromLatin1(messaggio_sole_rifiutato));
    EXPECT_EQ(w<QLabel>("riga_cielo")->text(), "");
    EXPECT_FALSE(w<QLabel>("Label1")->isEnabled());
}

// From the keyboard: Alt+P changes it, as Space does once it has the focus;
// the pointer over it tells the method on the status line.
TEST_F(InterruttorePreciso, TastiESuggerimento)
{
    clic_giorno(QDate(2026, 12, 16));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // The access key clicks the switch a moment later, as Qt animates it.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return w<QPushButton>("calcolo_preciso")->text() == QStringLiteral("Si"); }, 60'000));
    EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>("calcolo_preciso"));
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "16/12/2026", "--preciso"}));
    QTest::keyClick(w<QPushButton>("calcolo_preciso"), Qt::Key_Space);
    EXPECT_EQ(w<QPushButton>("calcolo_preciso")->text(), "No");
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "16/12/2026"}));

    passa_sopra(w<QPushButton>("calcolo_preciso"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), " Orari del metodo dell'almanacco (cliccare per cambiare)");
    passa_sopra(w<QLabel>("etichetta_preciso"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), " Orari del metodo dell'almanacco (cliccare per cambiare)");
    EXPECT_TRUE(porta.box.empty());
}

// ---------------------------------------------------------------- export and print

TEST_F(FinestraAnnoDiProva, EsportaESalvaIFileDaiPulsanti)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    auto dialoghi = std::make_unique<DialoghiFinti>();
    DialoghiFinti& d = *dialoghi;
    a->imposta_dialoghi(std::move(dialoghi));
    QTemporaryDir cartella;
    auto clic = [a](const char* nome) {
        QTest::mouseClick(a->findChild<QPushButton*>(QString::fromLatin1(nome)), Qt::LeftButton);
    };

    d.risposta = cartella.filePath(QStringLiteral("tabella"));  // no extension: the filter's
    clic("esporta_csv");
    EXPECT_EQ(d.proposto, "alba-tramonto-ver-oderud-avivovuv-2027.csv");
    EXPECT_EQ(leggi(d.risposta + ".csv").toStdString(), cli_anno({"--anno", "2027"}));

    struct Immagine {
        const char* file;
        const char* filtro;  // chosen in the dialog
        const char* inizio;  // the first bytes of the format
    };
    for (const Immagine& i : {Immagine{"grafico.png", "", "\x89PNG"}, Immagine{"grafico.svg", "", "<?xml"},
                              Immagine{"grafico.pdf", "", "%PDF"}, Immagine{"disegno", "Disegno SVG (*.svg)", "<?xml"}}) {
        d.risposta = cartella.filePath(QString::fromLatin1(i.file));
        d.filtro_scelto = QString::fromLatin1(i.filtro);
        clic("salva_immagine");
        EXPECT_EQ(d.proposto, "alba-tramonto-ver-oderud-avivovuv-2027.png");
        const QString scritto = QFileInfo(d.risposta).suffix().isEmpty() ? d.risposta + ".svg" : d.risposta;
        EXPECT_TRUE(leggi(scritto).startsWith(i.inizio)) << i.file;
    }
    EXPECT_EQ(d.filtri.size(), 3);
    const QImage png(cartella.filePath(QStringLiteral("grafico.png")));
    EXPECT_EQ(png.size(), QSize(2200, 1400));
    EXPECT_TRUE(leggi(cartella.filePath(QStringLiteral("grafico.svg"))).contains("L'anno del sole a Ver Oderud "
                                                                                 "Avivovuv nel 2027"));

    // Printing into a PDF file: the chart, then the month shown (June, one page).
    d.stampa_in = cartella.filePath(QStringLiteral("stampa.pdf"));
    clic("stampa");
    const QByteArray pdf = leggi(d.stampa_in);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2)
        << "two pages";

    // The calendar: the events chosen in its dialog, the file almanacco-cli --ics writes.
    d.eventi = EventiCalendario{{TipoEventoCalendario::alba, TipoEventoCalendario::tramonto,
                                 TipoEventoCalendario::fasi_lunari},
                                15};
    d.risposta = cartella.filePath(QStringLiteral("calendario"));
    d.filtro_scelto.clear();
    clic("esporta_calendario");
    EXPECT_EQ(d.proposto, "alba-tramonto-ver-oderud-avivovuv-2027.ics");
    EXPECT_EQ(d.luogo_calendario, "Ver Oderud Avivovuv");
    EXPECT_EQ(senza_timbro(leggi(d.risposta + ".ics").toStdString()),
              senza_timbro(cli_anno({"--ics", "--anno", "2027", "--eventi", "alba,tramonto,fasi_lunari", "--avviso", "15"})));
    EXPECT_EQ(a->findChild<QLabel*>("esito")->text(), "Calendario salvato in " + d.risposta + ".ics");
    // Giving up in the events' dialog asks for no file.
    const int aperture = d.aperture;
    d.eventi.reset();
    clic("esporta_calendario");
    EXPECT_EQ(d.aperture, aperture);

    // Giving up writes nothing; a file that cannot be written is said so.
    const QStringList prima = QDir(cartella.path()).entryList(QDir::Files);
    d.risposta.clear();
    clic("esporta_csv");
    d.stampa_in.clear();
    clic("stampa");
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), prima);
    EXPECT_TRUE(porta.box.empty());
    d.risposta = cartella.filePath(QStringLiteral("non/esiste/anno.csv"));
    clic("esporta_csv");
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].icona, Icona::critica);
    EXPECT_TRUE(porta.box[0].testo.contains(d.risposta)) << porta.box[0].testo.toStdString();
    porta.azzera();
    EXPECT_FALSE(a->salva_immagine(cartella.filePath(QStringLiteral("grafico.gif"))));
    ASSERT_EQ(porta.box.size(), 1u);
}

// ---------------------------------------------------------------- the file that will be written

struct CasoNome {
    const char* nome;
    const char* digitato;       // in the dialog
    const char* filtro;         // chosen in the dialog; empty: the one proposed
    const char* esistente;      // a file already there, or empty
    std::deque<bool> risposte;  // to the question "esiste gia'"
    const char* scritto;        // the file written, or empty for none
    const char* domanda;        // the file the question names, or empty for no question
    bool csv = false;
};
void PrintTo(const CasoNome& c, std::ostream* os) { *os << c.nome; }

class NomeDelFile : public FinestraAnnoDiProva, public ::testing::WithParamInterface<CasoNome> {};

// The extension goes on before the question: the question names the file that
// is written, and a name with a dot of its own gets the filter's extension.
TEST_P(NomeDelFile, EstensionePrimaDellaDomanda)
{
    const CasoNome& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    auto dialoghi = std::make_unique<DialoghiFinti>();
    DialoghiFinti& d = *dialoghi;
    a->imposta_dialoghi(std::move(dialoghi));
    QTemporaryDir cartella;
    const QByteArray vecchio = "il file di prima";
    if (*c.esistente) {
        QFile esistente(cartella.filePath(QString::fromUtf8(c.esistente)));
        ASSERT_TRUE(esistente.open(QIODevice::WriteOnly));
        esistente.write(vecchio);
    }
    d.prima = {cartella.filePath(QString::fromUtf8(c.digitato))};
    d.risposta.clear();  // a second dialog: the user gives up
    d.filtro_scelto = QString::fromLatin1(c.filtro);
    porta.azzera();
    porta.risposte = c.risposte;
    QTest::mouseClick(a->findChild<QPushButton*>(c.csv ? "esporta_csv" : "salva_immagine"), Qt::LeftButton);

    QStringList domande;
    for (const Box& b : porta.box) {
        ASSERT_EQ(b.tipo, Box::Tipo::domanda) << b.testo.toStdString();
        domande << b.testo;
    }
    if (*c.domanda) {
        ASSERT_EQ(domande.size(), 1);
        EXPECT_EQ(domande[0], QStringLiteral("Il file \"%1\" esiste gia'. Sostituirlo?")
                                  .arg(cartella.filePath(QString::fromUtf8(c.domanda))));
    } else {
        EXPECT_TRUE(domande.isEmpty()) << domande.join(' ').toStdString();
    }
    const QStringList file = QDir(cartella.path()).entryList(QDir::Files);
    if (*c.scritto) {
        const QByteArray scritto = leggi(cartella.filePath(QString::fromUtf8(c.scritto)));
        EXPECT_NE(scritto, vecchio);
        EXPECT_FALSE(scritto.isEmpty()) << file.join(' ').toStdString();
        EXPECT_TRUE(a->findChild<QLabel*>("esito")->text().endsWith(cartella.filePath(QString::fromUtf8(c.scritto))));
    }
    if (*c.esistente && std::string(c.esistente) != c.scritto) {
        EXPECT_EQ(leggi(cartella.filePath(QString::fromUtf8(c.esistente))), vecchio) << "left as it was";
    }
    EXPECT_EQ(file.size(), (*c.esistente ? 1 : 0) + (*c.scritto && std::string(c.esistente) != c.scritto ? 1 : 0))
        << file.join(' ').toStdString();
    EXPECT_EQ(d.aperture, c.risposte.empty() || c.risposte.front() ? 1 : 2) << "after a No, the dialog again";
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, NomeDelFile,
    ::testing::Values(
        CasoNome{"CsvSenzaEstensioneSostituito", "prova", "", "prova.csv", {true}, "prova.csv", "prova.csv", true},
        CasoNome{"CsvSenzaEstensioneNonSostituito", "prova", "", "prova.csv", {false}, "", "prova.csv", true},
        CasoNome{"CsvNomeCheEsisteSenzaEstensione", "full", "", "full", {}, "full.csv", "", true},
        CasoNome{"PngSenzaEstensioneSostituito", "grafico", "", "grafico.png", {true}, "grafico.png", "grafico.png"},
        CasoNome{"PngSenzaEstensioneNonSostituito", "grafico", "", "grafico.png", {false}, "", "grafico.png"},
        CasoNome{"PngNomeConUnPunto", "alba 21.06", "", "", {}, "alba 21.06.png", ""},
        CasoNome{"SvgNomeConUnPunto", "alba 21.06", "Disegno SVG (*.svg)", "", {}, "alba 21.06.svg", ""},
        CasoNome{"PdfInMaiuscoleTenuto", "alba.PDF", "", "alba.PDF", {true}, "alba.PDF", "alba.PDF"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- a full device

struct CasoPieno {
    const char* nome;
    const char* file;
    std::function<bool(FinestraAnno&, const QString&)> scrivi;
    const char* titolo;  // of the message box
    const char* esito;   // the footer's first words after the failure
};
void PrintTo(const CasoPieno& c, std::ostream* os) { *os << c.nome; }

class DispositivoPieno : public FinestraAnnoDiProva, public ::testing::WithParamInterface<CasoPieno> {
protected:
    void TearDown() override
    {
        simula_errore_scrittura(0);
        FinestraAnnoDiProva::TearDown();
    }
};

bool stampa_pdf(FinestraAnno& a, const QString& percorso)
{
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(percorso);
    return a.stampa(stampante);
}

// A device that is full: the message says so in words, the footer no longer
// tells an earlier success, and a file that was there stays whole.
TEST_P(DispositivoPieno, LaCausaDettaEIlFileDiPrimaIntero)
{
    const CasoPieno& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(c.scrivi(*a, percorso)) << "written once";
    const QByteArray vecchio = leggi(percorso);
    ASSERT_FALSE(vecchio.isEmpty());
    auto* esito = a->findChild<QLabel*>("esito");
    ASSERT_FALSE(esito->text().isEmpty());

    // A device whose disk fills up while the file is written.
    porta.azzera();
    simula_errore_scrittura(ENOSPC);
    EXPECT_FALSE(c.scrivi(*a, percorso));
    simula_errore_scrittura(0);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].icona, Icona::critica);
    EXPECT_EQ(porta.box[0].titolo, c.titolo);
    EXPECT_EQ(porta.box[0].testo,
              QStringLiteral("Impossibile scrivere il file \"%1\": spazio esaurito sul dispositivo. Un file che c'era "
                             "con questo nome e' rimasto com'era.")
                  .arg(percorso));
    EXPECT_EQ(leggi(percorso), vecchio);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.file}) << "no leftovers";
    EXPECT_TRUE(esito->text().startsWith(QString::fromLatin1(c.esito))) << esito->text().toStdString();

    // The real one: /dev/full takes nothing and stays the device it is.
    struct stat prima {};
    if (::stat("/dev/full", &prima) != 0 || !S_ISCHR(prima.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    porta.azzera();
    EXPECT_FALSE(c.scrivi(*a, QStringLiteral("/dev/full")));
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_TRUE(porta.box[0].testo.contains(QStringLiteral("spazio esaurito sul dispositivo")))
        << porta.box[0].testo.toStdString();
    struct stat dopo {};
    ASSERT_EQ(::stat("/dev/full", &dopo), 0);
    EXPECT_TRUE(S_ISCHR(dopo.st_mode)) << "never replaced by a file";
}

INSTANTIATE_TEST_SUITE_P(
    Formati, DispositivoPieno,
    ::testing::Values(
        CasoPieno{"Csv", "anno.csv", [](FinestraAnno& a, const QString& p) { return a.esporta_csv(p); },
                  "Esporta CSV", "Tabella non salvata in "},
        CasoPieno{"Png", "grafico.png",
                  [](FinestraAnno& a, const QString& p) { return a.salva_immagine(p, FormatoImmagine::png); },
                  "Salva immagine", "Grafico non salvato in "},
        CasoPieno{"Svg", "grafico.svg",
                  [](FinestraAnno& a, const QString& p) { return a.salva_immagine(p, FormatoImmagine::svg); },
                  "Salva immagine", "Grafico non salvato in "},
        CasoPieno{"Pdf", "grafico.pdf",
                  [](FinestraAnno& a, const QString& p) { return a.salva_immagine(p, FormatoImmagine::pdf); },
                  "Salva immagine", "Grafico non salvato in "},
        CasoPieno{"StampaInPdf", "stampa.pdf", stampa_pdf, "Stampa", "Stampa non salvata in "},
        CasoPieno{"Calendario", "anno.ics",
                  [](FinestraAnno& a, const QString& p) { return a.esporta_calendario(p, EventiCalendario{}); },
                  "Esporta calendario", "Calendario non salvato in "}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// After a failed save the year window is in front again, with the focus on
// the button, so that its access keys work at once.
TEST_F(FinestraAnnoDiProva, DopoUnErroreIlFuocoTornaAllaFinestra)
{
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    auto dialoghi = std::make_unique<DialoghiFinti>();
    DialoghiFinti& d = *dialoghi;
    a->imposta_dialoghi(std::move(dialoghi));
    QTemporaryDir cartella;
    d.risposta = cartella.filePath(QStringLiteral("anno.csv"));
    auto* csv = a->findChild<QPushButton*>("esporta_csv");
    csv->setFocus();
    QTest::keyClick(csv, Qt::Key_Space);
    ASSERT_TRUE(QFile::exists(d.risposta));
    // The message box belongs to the main window, which takes the focus.
    porta.al_box = [this](const Box&) {
        f->activateWindow();
        (void)QTest::qWaitForWindowActive(f.get());
    };
    d.risposta = cartella.filePath(QStringLiteral("non/esiste/anno.csv"));
    QTest::keyClick(csv, Qt::Key_Space);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([a] { return QApplication::activeWindow() == a; }, 60'000));
    EXPECT_EQ(QApplication::focusWidget(), csv);
    EXPECT_EQ(a->findChild<QLabel*>("esito")->text(), QStringLiteral("Tabella non salvata in ") + d.risposta);
}

// The events' dialog: what its boxes say is what it gives; nothing to export
// without an event, the minutes only with a reminder; every box named.
TEST(DialogoCalendario, CaselleEPromemoria)
{
    DialogoCalendario d(2027, QStringLiteral("Cremona"), EventiCalendario{});
    auto* esporta = d.findChild<QPushButton*>("esporta");
    auto* minuti = d.findChild<QSpinBox*>("minuti_promemoria");
    auto* promemoria = d.findChild<QCheckBox*>("promemoria");
    ASSERT_TRUE(esporta && minuti && promemoria);
    EXPECT_EQ(d.scelti(), EventiCalendario{});
    EXPECT_TRUE(esporta->isEnabled());
    EXPECT_FALSE(minuti->isEnabled());
    d.findChild<QCheckBox*>("evento_alba")->setChecked(false);
    d.findChild<QCheckBox*>("evento_tramonto")->setChecked(false);
    EXPECT_FALSE(esporta->isEnabled()) << "no event";
    d.findChild<QCheckBox*>("evento_fasi_lunari")->setChecked(true);
    promemoria->setChecked(true);
    EXPECT_TRUE(minuti->isEnabled());
    minuti->setValue(30);
    EXPECT_EQ(d.scelti(), (EventiCalendario{{TipoEventoCalendario::fasi_lunari}, 30}));
    for (QWidget* c : d.findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && c->isVisibleTo(&d) && !qobject_cast<QSpinBox*>(c->parentWidget())) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c);
            EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << c->objectName().toStdString();
        }
}

// ---------------------------------------------------------------- keyboard and screen reader

TEST_F(FinestraAnnoDiProva, GraficoDaTastieraEConNomePerIlLettoreDiSchermo)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    auto* grafico = a->findChild<GraficoAnno*>("grafico");
    auto* info = a->findChild<QLabel*>("info");
    auto* tabella = a->findChild<QTableView*>("tabella");

    QAccessibleInterface* accesso = QAccessible::queryAccessibleInterface(grafico);
    ASSERT_NE(accesso, nullptr);
    EXPECT_EQ(accesso->text(QAccessible::Name), "Grafico dell'anno del sole");
    EXPECT_EQ(accesso->role(), QAccessible::Chart);
    const QString descrizione = accesso->text(QAccessible::Description);
    EXPECT_TRUE(descrizione.startsWith("L'anno del sole a Ver Oderud Avivovuv nel 2027.")) << descrizione.toStdString();
    for (const char* parola : {"alba", "mezzodi", "tramonto", "durata del giorno", "frecce"})
        EXPECT_TRUE(descrizione.contains(QString::fromLatin1(parola))) << parola;
    EXPECT_TRUE(accesso->state().focusable);

    // The arrows move the chosen day, the readout and the table follow.
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([a] { return QApplication::activeWindow() == a; }, 60'000));
    grafico->setFocus();
    ASSERT_TRUE(grafico->hasFocus());
    const int scelto = static_cast<int>(giorni_fra(Data{2027, 1, 1}, Data{2027, 6, 10}));
    struct Tasto {
        Qt::Key tasto;
        int giorno;
        const char* data;
    };
    for (const Tasto& t : {Tasto{Qt::Key_Right, scelto + 1, "11/06/2027"}, Tasto{Qt::Key_Down, scelto + 8, "18/06/2027"},
                           Tasto{Qt::Key_Left, scelto + 7, "17/06/2027"}, Tasto{Qt::Key_Up, scelto, "10/06/2027"},
                           Tasto{Qt::Key_End, 364, "31/12/2027"}, Tasto{Qt::Key_Right, 364, "31/12/2027"},
                           Tasto{Qt::Key_Home, 0, "01/01/2027"}}) {
        QTest::keyClick(grafico, t.tasto);
        EXPECT_EQ(grafico->evidenziato(), t.giorno) << t.data;
        EXPECT_TRUE(info->text().contains(QString::fromLatin1(t.data))) << info->text().toStdString();
        const QModelIndexList righe = tabella->selectionModel()->selectedRows();
        ASSERT_EQ(righe.size(), 1) << t.data;
        EXPECT_EQ(righe[0].data().toString(), QString::fromLatin1(t.data));
    }
    EXPECT_EQ(a->mese(), 1) << "the table turned to January";

    // Tab goes through the window and out of the table.
    QStringList ordine{QApplication::focusWidget()->objectName()};
    for (int n = 0; n < 9; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordine, (QStringList{"grafico", "crepuscoli", "mese", "tabella", "esporta_csv", "esporta_calendario",
                                   "salva_immagine", "stampa", "chiudi", "grafico"}));
}

// A screen reader finds a name on every table, field and button of the year
// window; the table's cells read as cells under their column's header, with
// no action, and the table follows the month shown.
TEST_F(FinestraAnnoDiProva, TabellaConNomeECelleSenzaAzioni)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    const Esame e = esamina(a);
    EXPECT_TRUE(e.senza_nome.isEmpty()) << e.senza_nome.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.celle_con_azioni.isEmpty()) << e.celle_con_azioni.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(e.celle, 30 * 8);

    auto* tabella = a->findChild<QTableView*>("tabella");
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(tabella);
    EXPECT_EQ(t->text(QAccessible::Name), "Giorni dell'anno");
    ASSERT_NE(t->tableInterface(), nullptr);
    EXPECT_EQ(t->tableInterface()->rowCount(), 30);
    QAccessibleInterface* cella = t->tableInterface()->cellAt(0, 1);
    ASSERT_NE(cella, nullptr);
    EXPECT_EQ(cella->text(QAccessible::Name), tabella->model()->index(0, 1).data().toString());
    ASSERT_NE(cella->tableCellInterface(), nullptr);
    const auto intestazioni = cella->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(intestazioni.size(), 1);
    EXPECT_EQ(intestazioni[0]->text(QAccessible::Name), "Alba");
    EXPECT_EQ(intestazioni[0]->role(), QAccessible::ColumnHeader);

    a->findChild<QComboBox*>("mese")->setCurrentIndex(2);
    EXPECT_EQ(t->tableInterface()->rowCount(), 28);
    EXPECT_EQ(t->childCount(), (28 + 1) * (tabella->model()->columnCount() + 1));
    EXPECT_EQ(t->tableInterface()->cellAt(27, 0)->text(QAccessible::Name), "28/02/2027");
}

// ---------------------------------------------------------------- the screen

// The window, title bar and borders included, fits the screen it opens on,
// and fits a small screen when placed on it; its controls too.
TEST_F(FinestraAnnoDiProva, DentroLoSchermo)
{
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    const QRect disponibile = a->screen()->availableGeometry();
    EXPECT_TRUE(disponibile.contains(a->frameGeometry())) << disponibile.width() << "x" << disponibile.height();
    for (const QSize schermo : {QSize(800, 600), QSize(1024, 768)}) {
        const QRect r(QPoint(0, 0), schermo);
        // Beside the main window's calendar, as it is placed when first opened.
        a->colloca(QPoint(schermo.width() / 2, 40), r);
        const QRect con_cornice = a->frameGeometry();
        EXPECT_TRUE(r.contains(con_cornice)) << schermo.width() << ": " << con_cornice.x() << "," << con_cornice.y()
                                              << " " << con_cornice.width() << "x" << con_cornice.height();
        EXPECT_GE(a->width(), a->minimumSizeHint().width());
        EXPECT_GE(a->height(), a->minimumSizeHint().height());
    }
}

// ---------------------------------------------------------------- the chart's marks

// Summer time "No": no change-over lines or legend entry; "Si": both.
TEST_F(FinestraAnnoDiProva, CambiDellOraLegaleSoloConLOraLegale)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    for (const bool legale : {false, true}) {
        sito_manuale(QStringLiteral("Citta' del Capo"), QStringLiteral("33"), QStringLiteral("55"), true,
                     QStringLiteral("18"), QStringLiteral("25"), false, QStringLiteral("2"), legale);
        ASSERT_EQ(a->anno().legale, legale ? OpzioneLegale::si : OpzioneLegale::no);
        const QStringList voci = voci_della_legenda(a->dati_grafico());
        EXPECT_EQ(voci.contains(QStringLiteral("Cambio dell'ora legale")), legale) << voci.join('|').toStdString();
        EXPECT_EQ(a->anno().cambi_ora.size(), legale ? 2u : 0u);
        QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    }
}

// Precise method far north: the hour axis ends near the latest time, the
// chosen day's date hides no curve even at the smallest size, a second press
// of the button clears the clicked day, the heading writes four-digit years.
TEST_F(FinestraAnnoDiProva, GraficoPrecisoAlNord)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 12, 31));
    sito_manuale(QStringLiteral("Tromso"), QStringLiteral("69"), QStringLiteral("39"), false, QStringLiteral("18"),
                 QStringLiteral("57"), false, QStringLiteral("1"), true);
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->anno().metodo, Metodo::preciso);
    const DatiGrafico& d = a->dati_grafico();
    float minimo = 100, massimo = -100;
    for (int c = 0; c < numero_curve; ++c)
        for (const auto& v : punti_curva(*d.anno, static_cast<Curva>(c)))
            if (v) {
                minimo = std::min(minimo, *v);
                massimo = std::max(massimo, *v);
            }
    ASSERT_GT(massimo, 24.0f) << "an evening past midnight";
    auto* grafico = a->findChild<GraficoAnno*>("grafico");
    std::vector<std::vector<std::optional<float>>> curve;
    for (int c = 0; c < numero_curve; ++c)
        curve.push_back(punti_curva(*d.anno, static_cast<Curva>(c)));
    for (const QSize dim : {grafico->minimumSizeHint(), grafico->size(), QSize(1100, 700)}) {
        const Impaginazione i = impagina(d, dim);
        EXPECT_GE(i.ore_max, massimo);
        EXPECT_LE(i.ore_max, std::ceil(massimo)) << dim.width();
        EXPECT_LE(i.ore_min, minimo);
        EXPECT_GE(i.ore_min, std::min(0.0f, std::floor(minimo)));
        // The chosen day's date, whichever day it is, hides no point of a curve.
        DatiGrafico altro = d;
        for (int scelto = 0; scelto < i.giorni; ++scelto) {
            altro.giorno_scelto = d.anno->giorni[static_cast<size_t>(scelto)].data;
            const QRectF etichetta = rettangolo_data_scelta(altro, dim).adjusted(-1, -1, 1, 1);
            ASSERT_FALSE(etichetta.isEmpty());
            int nascosti = 0;
            for (const auto& punti : curve)
                for (int g = 0; g < i.giorni; ++g)
                    if (const auto& v = punti[static_cast<size_t>(g)])
                        nascosti += etichetta.contains(QPointF(
                            i.x_di(g), i.area.bottom() - (*v - i.ore_min) / (i.ore_max - i.ore_min) * i.area.height()));
            EXPECT_EQ(nascosti, 0) << dim.width() << "x" << dim.height() << ", chosen day " << scelto;
        }
    }

    // A day clicked on the chart, then the button again.
    const QPoint punto(static_cast<int>(grafico->x_di(40)), grafico->height() / 2);
    QTest::mouseClick(grafico, Qt::LeftButton, {}, punto);
    ASSERT_EQ(grafico->evidenziato(), 40);
    apri();
    EXPECT_EQ(grafico->evidenziato(), std::nullopt);
    EXPECT_TRUE(a->findChild<QLabel*>("info")->text().contains("31/12/2027"));

    a->mostra_anno(Scelta{f->sito(), QStringLiteral("Tromso"), Data{1, 6, 1}, OpzioneLegale::si, Metodo::preciso});
    EXPECT_EQ(a->dati_grafico().titolo, "L'anno del sole a Tromso nel 0001");
}

// ---------------------------------------------------------------- a cancelled site

// The cancel of a panel puts the default site back without a report: the year
// window says that its year is no longer current, until the next report.
TEST_F(FinestraAnnoDiProva, DopoAnnullaNonPiuAttuale)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    paese(QStringLiteral("BARDONECCHIA"));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->attuale());
    auto* avviso = a->findChild<QLabel*>("avviso");
    for (const char* annulla : {"Command5", "Command2"}) {
        if (std::string(annulla) == "Command2")
            sito_manuale(QStringLiteral("Roma"), QStringLiteral("41"), QStringLiteral("54"), false,
                         QStringLiteral("12"), QStringLiteral("29"), false, QStringLiteral("1"), true);
        else
            QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
        ASSERT_TRUE(a->attuale());
        const QString titolo = a->windowTitle();
        QTest::mouseClick(w<QPushButton>(annulla), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([a] { return !a->attuale(); }, 60'000)) << annulla;
        EXPECT_EQ(a->windowTitle(), titolo + " (non piu' attuale)");
        EXPECT_TRUE(avviso->isVisible());
        EXPECT_TRUE(avviso->text().contains("Ver Oderud Avivovuv")) << avviso->text().toStdString();
        clic_giorno(QDate(2027, 6, 11));
        EXPECT_TRUE(a->attuale());
        EXPECT_FALSE(avviso->isVisible());
        EXPECT_EQ(a->windowTitle(), "L'anno del sole a Ver Oderud Avivovuv");
    }
}

TEST(NomeFileAnno, LuogoInMinuscoleSenzaSegni)
{
    struct Caso {
        QString luogo;
        int anno;
        QString atteso;
    };
    for (const Caso& c : {Caso{QStringLiteral("Ver Oderud Avivovuv"), 2027, "alba-tramonto-ver-oderud-avivovuv-2027.csv"},
                          Caso{QStringLiteral("CANTÙ"), 2027, QStringLiteral("alba-tramonto-cantù-2027.csv")},
                          Caso{QStringLiteral(" L'AQUILA / centro "), 2003, "alba-tramonto-l-aquila-centro-2003.csv"},
                          Caso{QStringLiteral("66\u00B000' N, 15\u00B000' E"), 33, "alba-tramonto-66-00-n-15-00-e-0033.csv"},
                          Caso{QString(), 2027, "alba-tramonto-luogo-2027.csv"}})
        EXPECT_EQ(nome_file_anno(c.luogo, c.anno, QStringLiteral("csv")), c.atteso) << c.luogo.toStdString();
}

// ---------------------------------------------------------------- following the main window

TEST_F(FinestraAnnoDiProva, SegueIRapportiDellaFinestraPrincipale)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 1, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    const AnnoDelSole* calcolato = &a->anno();

    // Another day of the same year: the mark moves, the year is not computed again.
    clic_giorno(QDate(2027, 8, 20));
    EXPECT_EQ(&a->anno(), calcolato);
    EXPECT_EQ(a->dati_grafico().giorno_scelto, (Data{2027, 8, 20}));
    EXPECT_EQ(a->mese(), 8);

    // Another year.
    clic_giorno(QDate(2030, 2, 1));
    EXPECT_EQ(a->anno().anno, 2030);
    EXPECT_EQ(tabella_come_testo(*a), cli_anno({"--anno", "2030"}));

    // Another site: a town.
    paese(QStringLiteral("BARDONECCHIA"));
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a BARDONECCHIA");
    EXPECT_EQ(tabella_come_testo(*a), cli_anno({"--anno", "2030", "--paese", "bardonecchia"}));
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a BARDONECCHIA (non piu' attuale)")
        << "closing the panel computes nothing";

    // Another option: summer time off, confirmed in the manual panel.
    sito_manuale(QStringLiteral("Roma"), QStringLiteral("41"), QStringLiteral("54"), false, QStringLiteral("12"),
                 QStringLiteral("29"), false, QStringLiteral("1"), false);
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a Roma");
    EXPECT_EQ(a->anno().legale, OpzioneLegale::no);
    EXPECT_EQ(tabella_come_testo(*a), cli_anno({"--anno", "2030", "--lat", "41:54N", "--lon", "12:29E", "--legale", "no"}));

    // No at the zone question: the site is not taken.
    const AnnoDelSole* prima = &a->anno();
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    porta.azzera();
    porta.risposte = {false};
    sito_manuale(QStringLiteral("Lisbona"), QStringLiteral("38"), QStringLiteral("43"), false, QStringLiteral("9"),
                 QStringLiteral("8"), true, QStringLiteral("1"), false);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::domanda);
    EXPECT_EQ(&a->anno(), prima);
    // Still Roma's year, no longer current since the cancel.
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a Roma (non piu' attuale)");

    // Closed, it follows nothing; opened again, it shows what the main window shows.
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    a->close();
    clic_giorno(QDate(2031, 5, 5));
    EXPECT_EQ(a->anno().anno, 2030);
    ASSERT_EQ(apri(), a);
    EXPECT_EQ(a->anno().anno, 2031);
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a Ver Oderud Avivovuv");
    EXPECT_EQ(tabella_come_testo(*a), cli_anno({"--anno", "2031", "--legale", "no"}));
}

// The chart marks summer time's change-over days of the year shown, the real
// ones of that year, and none in a year without a change: the pointer over a
// day's column tells the mark, and the clock curves jump on those days only.
TEST_F(FinestraAnnoDiProva, CambiDellOraLegaleNelGrafico)
{
    const struct {
        int anno;
        std::optional<Data> inizio, fine;
    } casi[] = {
        {1916, Data{1916, 6, 4}, Data{1916, 10, 1}},
        {1940, Data{1940, 6, 15}, std::nullopt},  // it ran on into 1941 and 1942
        {1941, std::nullopt, std::nullopt},
        {1942, std::nullopt, Data{1942, 11, 2}},
        {1950, std::nullopt, std::nullopt},
        {1966, Data{1966, 5, 22}, Data{1966, 9, 25}},
        {1990, Data{1990, 3, 25}, Data{1990, 9, 30}},
        {2026, Data{2026, 3, 29}, Data{2026, 10, 25}},
    };
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2026, 1, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    auto* grafico = a->findChild<GraficoAnno*>(QStringLiteral("grafico"));
    auto* info = a->findChild<QLabel*>(QStringLiteral("info"));
    ASSERT_TRUE(grafico && info);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.anno);
        clic_giorno(QDate(c.anno, 7, 1));
        ASSERT_EQ(a->anno().anno, c.anno);
        const int giorni = QDate(c.anno, 1, 1).daysInYear();
        const auto alba = grafico->punti(Curva::alba);
        for (int i = 0; i < giorni; ++i) {
            const Data d = aggiungi_giorni(Data{c.anno, 1, 1}, i);
            const QPoint punto(static_cast<int>(std::lround(grafico->x_di(i))), grafico->height() / 2);
            QMouseEvent mossa(QEvent::MouseMove, punto, grafico->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(grafico, &mossa);
            const QString testo = info->text();
            EXPECT_EQ(testo.contains(QStringLiteral("inizia l'ora legale")), c.inizio == d) << data_breve(d);
            EXPECT_EQ(testo.contains(QStringLiteral("finisce l'ora legale")), c.fine == d) << data_breve(d);
            // The sunrise jumps by the summer hour on a change-over day alone.
            if (i > 0 && alba[static_cast<size_t>(i)] && alba[static_cast<size_t>(i - 1)]) {
                const float salto = *alba[static_cast<size_t>(i)] - *alba[static_cast<size_t>(i - 1)];
                const float atteso = c.inizio == d ? 1.0f : c.fine == d ? -1.0f : 0.0f;
                EXPECT_NEAR(salto, atteso, 0.1f) << data_breve(d);
            }
        }
    }
}

// Another method for the same site and year computes the year again.
TEST_F(FinestraAnnoDiProva, AltroMetodoRicalcola)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 4, 1));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->dati_grafico().sottotitolo.endsWith(QStringLiteral("calcolo dell'almanacco")));
    a->mostra_anno(
        Scelta{f->sito(), QStringLiteral("Ver Oderud Avivovuv"), Data{2027, 4, 1}, OpzioneLegale::si, Metodo::preciso});
    EXPECT_EQ(a->anno().metodo, Metodo::preciso);
    EXPECT_TRUE(a->dati_grafico().sottotitolo.endsWith(QStringLiteral("calcolo preciso")));
    EXPECT_EQ(tabella_come_testo(*a), cli_anno({"--anno", "2027", "--preciso"}));
    // The next report of the main window brings its own method back.
    clic_giorno(QDate(2027, 4, 2));
    EXPECT_EQ(a->anno().metodo, Metodo::almanacco);
    EXPECT_EQ(tabella_come_testo(*a), cli_anno({"--anno", "2027"}));
}

// A day without sunrise or sunset in the main window still moves the year window
// to its site and year, with the gap explained.
TEST_F(FinestraAnnoDiProva, GiornoPolareNellaFinestraPrincipale)
{
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    sito_manuale(QStringLiteral("Circolo polare"), QStringLiteral("66"), QStringLiteral("0"), false,
                 QStringLiteral("15"), QStringLiteral("0"), false, QStringLiteral("1"), true);
    ASSERT_EQ(porta.box.size(), 1u);  // the report's own message about the day
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a Circolo polare");
    EXPECT_EQ(a->anno().giorni_incompleti(), 30);
    const QString nota = nota_buchi(a->anno());
    EXPECT_TRUE(nota.contains(QStringLiteral("dal 07/06 al 05/07 giorno polare"))) << nota.toStdString();
    EXPECT_TRUE(a->findChild<QLabel*>(QStringLiteral("info"))->text().contains(QStringLiteral("giorno polare")));
}

}  // namespace almanacco::prova

// ---------------------------------------------------------------- twilight bands

namespace almanacco::prova {

// The switch "Crepuscoli": off at first, by its access key, named, after the
// chart in the keyboard order; with it off the chart and its files are those
// of a chart without bands, to the byte.
TEST_F(FinestraAnnoDiProva, CrepuscoliAccendiSpegniStessiFile)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    auto* bande = a->findChild<QCheckBox*>(QStringLiteral("crepuscoli"));
    ASSERT_NE(bande, nullptr);
    EXPECT_FALSE(bande->isChecked());
    EXPECT_FALSE(a->dati_grafico().crepuscoli);
    EXPECT_FALSE(bande->accessibleName().isEmpty());
    EXPECT_EQ(bande->text(), "C&repuscoli");
    auto* grafico = a->findChild<GraficoAnno*>(QStringLiteral("grafico"));
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([a] { return QApplication::activeWindow() == a; }, 60'000));
    grafico->setFocus();
    QTest::keyClick(grafico, Qt::Key_Tab);
    EXPECT_EQ(nome_fuoco(), "crepuscoli");
    const QStringList legenda = voci_della_legenda(a->dati_grafico());

    QTemporaryDir cartella;
    const auto salva = [&](const QString& nome) {
        EXPECT_TRUE(a->salva_immagine(cartella.filePath(nome)));
        return leggi(cartella.filePath(nome));
    };
    const QByteArray png_prima = salva(QStringLiteral("prima.png"));
    const QByteArray svg_prima = salva(QStringLiteral("prima.svg"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    // The access key clicks the box as a click does (after the button's flash).
    ASSERT_TRUE(QTest::qWaitFor([bande] { return bande->isChecked(); }, 60'000));
    const DatiGrafico& d = a->dati_grafico();
    ASSERT_TRUE(d.crepuscoli);
    EXPECT_EQ(d.crepuscoli->size(), d.anno->giorni.size());
    const QStringList con_bande = voci_della_legenda(d);
    for (const char* nome : {"Crepuscolo civile", "Crepuscolo nautico", "Crepuscolo astronomico", "Notte"})
        EXPECT_TRUE(con_bande.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_TRUE(grafico->accessibleDescription().contains(QStringLiteral("crepuscoli")));
    // The readout under the chart says the chosen day's twilight in words.
    const QString info = a->findChild<QLabel*>(QStringLiteral("info"))->text();
    EXPECT_TRUE(info.contains(QStringLiteral("crepuscoli del calcolo preciso, inizio e fine: civile "))) << info.toStdString();
    const QByteArray png_con = salva(QStringLiteral("con.png"));
    EXPECT_NE(png_con, png_prima);
    EXPECT_TRUE(salva(QStringLiteral("con.svg")).contains("Crepuscolo nautico"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([bande] { return !bande->isChecked(); }, 60'000));
    EXPECT_FALSE(a->dati_grafico().crepuscoli);
    EXPECT_EQ(voci_della_legenda(a->dati_grafico()), legenda);
    EXPECT_FALSE(a->findChild<QLabel*>(QStringLiteral("info"))->text().contains(QStringLiteral("crepuscoli")));
    EXPECT_EQ(salva(QStringLiteral("dopo.png")), png_prima);
    EXPECT_EQ(salva(QStringLiteral("dopo.svg")), svg_prima);
}

// Twilight is the precise computation's with either method: the almanac's
// chart gets the same bands as the precise one.
TEST_F(FinestraAnnoDiProva, CrepuscoliUgualiConIDueMetodi)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 1));
    FinestraAnno* a = apri();
    ASSERT_NE(a, nullptr);
    a->mostra_crepuscoli(true);
    ASSERT_EQ(a->anno().metodo, Metodo::almanacco);
    const auto almanacco = a->dati_grafico().crepuscoli;
    ASSERT_TRUE(almanacco);
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("anno_sole"), Qt::LeftButton);
    ASSERT_EQ(a->anno().metodo, Metodo::preciso);
    const auto preciso = a->dati_grafico().crepuscoli;
    ASSERT_TRUE(preciso);
    ASSERT_EQ(almanacco->size(), preciso->size());
    for (size_t i = 0; i < preciso->size(); ++i) {
        const auto x = bande_giorno((*almanacco)[i], a->anno().giorni[i].legale);
        const auto y = bande_giorno((*preciso)[i], a->anno().giorni[i].legale);
        ASSERT_EQ(x.size(), y.size()) << i;
        for (size_t k = 0; k < x.size(); ++k)
            EXPECT_TRUE(x[k].banda == y[k].banda && x[k].inizio == y[k].inizio && x[k].fine == y[k].fine) << i;
    }
}

// ---------------------------------------------------------------- the chart's texts and bands

struct CasoGrafico {
    const char* nome;
    Sito sito;
    Metodo metodo;
    Data scelto, oggi;
};
void PrintTo(const CasoGrafico& c, std::ostream* os) { *os << c.nome; }

DatiGrafico dati_di_prova(const CasoGrafico& c, bool crepuscoli)
{
    DatiGrafico d;
    d.anno = std::make_shared<const AnnoDelSole>(
        anno_del_sole(c.sito, c.scelto.anno, OpzioneLegale::si, c.metodo, effemeridi(), storia_legale()));
    d.titolo = QStringLiteral("L'anno del sole a Prova nel %1").arg(c.scelto.anno);
    d.sottotitolo = QStringLiteral("Latitudine, longitudine e fuso orario di prova; con l'ora legale");
    d.giorno_scelto = c.scelto;
    d.oggi = c.oggi;
    if (crepuscoli)
        d.crepuscoli = std::make_shared<const std::vector<GiornoSole>>(
            giorni_sole(Data{c.scelto.anno, 1, 1}, static_cast<int>(d.anno->giorni.size()), luogo_preciso(c.sito)));
    return d;
}

const CasoGrafico tromso_almanacco{"TromsoAlmanacco", Sito{{69, 39, 0}, {18, 57, 0}, 15}, Metodo::almanacco,
                                   {2027, 6, 21}, {2027, 1, 10}};

class TestiDellAnno : public ::testing::TestWithParam<std::tuple<CasoGrafico, QSize, bool>> {};

// Every text of the chart can be read whole, at the widget's smallest size,
// at its usual one, at the size of the saved file and of the printed page,
// with and without the twilight: inside the picture, none on another, no
// line across it, no band or mark painted over it. The chosen day and today
// fall on polar days or nights where there are some, across the labels that
// name them.
TEST_P(TestiDellAnno, OgniTestoLibero)
{
    const auto& [c, dimensione, crepuscoli] = GetParam();
    const DatiGrafico d = dati_di_prova(c, crepuscoli);
    DisegnoRegistrato disegno(dimensione);
    {
        QPainter p(&disegno);
        disegna_grafico(p, QSizeF(dimensione), d);
    }
    const MotoreRegistro& r = disegno.registro();
    ASSERT_GT(r.testi.size(), 20u);
    // Where the area has room for them, a run of polar days or nights wide
    // enough for its name has it, and each summer-time change its date.
    const Impaginazione i = impagina(d, QSizeF(dimensione));
    const bool alta = i.area.height() >= 150;
    for (const int g : d.anno->cambi_ora) {
        const QString data = QString::fromStdString(data_breve(d.anno->giorni[static_cast<size_t>(g)].data)).left(5);
        EXPECT_TRUE(!alta || std::any_of(r.testi.begin(), r.testi.end(),
                                         [&](const TestoDisegnato& t) { return t.testo == data; }))
            << data.toStdString();
    }
    for (const Buco& b : d.anno->buchi) {
        const double x0 = i.x_di(b.primo) - i.area.width() / i.giorni / 2, x1 = i.x_di(b.ultimo) + i.area.width() / i.giorni / 2;
        if (x1 - x0 < 40 || !alta)
            continue;
        const QString nome = b.giorno_polare ? QStringLiteral("giorno polare") : QStringLiteral("notte polare");
        EXPECT_TRUE(std::any_of(r.testi.begin(), r.testi.end(), [&](const TestoDisegnato& t) {
            return t.testo == nome && t.riquadro.left() >= x0 && t.riquadro.right() <= x1;
        })) << nome.toStdString() << " from day " << b.primo;
    }
    const QStringList coperti = testi_coperti(r, QSizeF(dimensione));
    EXPECT_TRUE(coperti.isEmpty()) << coperti.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Luoghi, TestiDellAnno,
    ::testing::Combine(
        ::testing::Values(tromso_almanacco,
                          CasoGrafico{"TromsoPreciso", Sito{{69, 39, 0}, {18, 57, 0}, 15}, Metodo::preciso,
                                      {2027, 6, 21}, {2027, 1, 10}},
                          CasoGrafico{"SvalbardPreciso", Sito{{78, 13, 0}, {15, 38, 0}, 15}, Metodo::preciso,
                                      {2027, 11, 30}, {2027, 6, 5}},
                          CasoGrafico{"SvalbardAlmanacco", Sito{{78, 13, 0}, {15, 38, 0}, 15}, Metodo::almanacco,
                                      {2027, 3, 28}, {2027, 12, 24}},
                          CasoGrafico{"Santiago", Sito{{-33, -52, 0}, {-70, -40, 0}, -60}, Metodo::preciso,
                                      {2027, 10, 31}, {2027, 3, 28}},
                          CasoGrafico{"Palermo", Sito{{38, 8, 0}, {13, 20, 0}, 15}, Metodo::almanacco,
                                      {2027, 3, 29}, {2027, 10, 30}},
                          // A zone far west of the site: summer sunrises on the evening
                          // before, hours from -01:00 on the axis.
                          CasoGrafico{"FusoAOvest", Sito{{65, 30, 0}, {25, 0, 0}, -15}, Metodo::almanacco,
                                      {2027, 6, 21}, {2027, 12, 21}}),
        ::testing::Values(QSize(560, 300), QSize(900, 440), QSize(1100, 700), QSize(1100, 825)), ::testing::Bool()),
    [](const auto& caso) {
        const QSize dim = std::get<1>(caso.param);
        return std::string(std::get<0>(caso.param).nome) + "_" + std::to_string(dim.width()) + "x"
            + std::to_string(dim.height()) + (std::get<2>(caso.param) ? "_Crepuscoli" : "");
    });

class BandeSenzaVuoti : public ::testing::TestWithParam<QSize> {};

// With the twilight shown every column of the area is covered, by a band, by
// the daylight or by the hatching of a polar day or night: no pixel of the
// white ground shows between them, also in the columns where the hatching
// begins and ends (Tromso 2027, almanac method: polar night to 16/01, polar
// day from 17/05, polar night from 26/11) and where the summer hour comes
// and goes. Only the labels' own grounds are left out.
TEST_P(BandeSenzaVuoti, OgniColonnaCoperta)
{
    const QSize dimensione = GetParam();
    const DatiGrafico d = dati_di_prova(tromso_almanacco, true);
    const std::vector<Buco> b = d.anno->buchi;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(d.anno->giorni[static_cast<size_t>(b[0].ultimo + 1)].data, (Data{2027, 1, 17}));
    EXPECT_EQ(d.anno->giorni[static_cast<size_t>(b[1].primo)].data, (Data{2027, 5, 17}));
    EXPECT_EQ(d.anno->giorni[static_cast<size_t>(b[2].primo)].data, (Data{2027, 11, 26}));

    QImage immagine(dimensione, QImage::Format_RGB32);
    {
        QPainter p(&immagine);
        disegna_grafico(p, QSizeF(dimensione), d);
    }
    DisegnoRegistrato disegno(dimensione);
    {
        QPainter p(&disegno);
        disegna_grafico(p, QSizeF(dimensione), d);
    }
    std::vector<QRectF> testi;
    for (const TestoDisegnato& t : disegno.registro().testi)
        testi.push_back(t.riquadro.adjusted(-4, -4, 4, 4));
    const Impaginazione i = impagina(d, QSizeF(dimensione));
    std::set<int> con_vuoti;
    const int x0 = static_cast<int>(std::ceil(i.area.left())) + 1, x1 = static_cast<int>(std::floor(i.area.right())) - 1;
    const int y0 = static_cast<int>(std::ceil(i.area.top())) + 1, y1 = static_cast<int>(std::floor(i.area.bottom())) - 1;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            const QRgb c = immagine.pixel(x, y);
            if (qRed(c) < 250 || qGreen(c) < 250 || qBlue(c) < 250)
                continue;
            const QPointF centro(x + 0.5, y + 0.5);
            if (std::none_of(testi.begin(), testi.end(), [&](const QRectF& t) { return t.contains(centro); }))
                if (const auto g = i.giorno_in(centro.x()))
                    con_vuoti.insert(*g);
        }
    QStringList giorni;
    for (const int g : con_vuoti)
        giorni << QString::fromStdString(data_breve(d.anno->giorni[static_cast<size_t>(g)].data));
    EXPECT_TRUE(giorni.isEmpty()) << "white ground in the columns of " << giorni.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dimensioni, BandeSenzaVuoti,
                         ::testing::Values(QSize(560, 300), QSize(900, 440), QSize(1100, 700), QSize(1333, 777)),
                         [](const auto& caso) {
                             return std::to_string(caso.param.width()) + "x" + std::to_string(caso.param.height());
                         });

}  // namespace almanacco::prova
