// The month's Moon, driven from the real main window: its button (access
// key, hint, room of its own), each day's cell against almanacco-cli --luna
// --anno at the default site and at a southern one (the Moon drawn mirrored
// there), the month's phases and apsides, month and day from the keyboard,
// the cells as a screen reader reads them, the copy, the files and the
// printed page, a failing write, and the window following the main window.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "accessibilita_di_prova.h"
#include "legale.h"
#include "luna.h"
#include "luna/finestra_luna_mese.h"
#include "orario.h"
#include "pannelli_di_prova.h"
#include "comune/testi.h"

namespace almanacco::prova {

namespace {

// Answers the file and print dialogs with the paths set by the test.
class DialoghiFinti : public DialoghiFile {
public:
    QString risposta;       // the file "chosen"; empty: the user gives up
    QString filtro_scelto;  // the filter "chosen"; empty: the one proposed
    QString stampa_in;      // prints into this PDF file; empty: the user gives up
    QString proposto;
    QPageLayout::Orientation orientamento = QPageLayout::Portrait;

    QString file_da_salvare(QWidget*, const QString&, const QString& nome, const QStringList&,
                            QString& filtro) override
    {
        proposto = nome;
        if (!filtro_scelto.isEmpty())
            filtro = filtro_scelto;
        return risposta;
    }
    bool imposta_stampante(QWidget*, QPrinter& stampante) override
    {
        orientamento = stampante.pageLayout().orientation();
        if (stampa_in.isEmpty())
            return false;
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(stampa_in);
        return true;
    }
};

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A row of almanacco-cli --anno --luna by its columns' names.
using RigaCli = std::map<std::string, std::string>;

std::vector<RigaCli> anno_cli(const std::vector<std::string>& argomenti)
{
    std::ostringstream out, err;
    esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale());
    std::istringstream in(out.str());
    std::vector<std::string> nomi;
    std::vector<RigaCli> righe;
    for (std::string riga; std::getline(in, riga);) {
        std::vector<std::string> campi;
        std::istringstream r(riga);
        for (std::string c; std::getline(r, c, ';');)
            campi.push_back(c);
        if (riga.back() == ';')
            campi.emplace_back();
        if (nomi.empty()) {
            nomi = campi;
            continue;
        }
        RigaCli v;
        for (size_t k = 0; k < nomi.size() && k < campi.size(); ++k)
            v[nomi[k]] = campi[k];
        righe.push_back(v);
    }
    return righe;
}

bool ha_cifre(const std::string& t) { return t.find_first_of("0123456789") != std::string::npos; }

}  // namespace

class FinestraLunaMeseDiProva : public PannelloDiProva {
public:
    FinestraLunaMese* apri()
    {
        QTest::mouseClick(w<QPushButton>("luna_mese"), Qt::LeftButton);
        FinestraLunaMese* m = f->finestra_luna_mese();
        EXPECT_TRUE(m && m->isVisible());
        return m;
    }
    static QTableView* griglia(FinestraLunaMese* m) { return m->findChild<QTableView*>(QStringLiteral("griglia_mese")); }

    void sydney()
    {
        sito_manuale(QStringLiteral("Sydney"), QStringLiteral("33"), QStringLiteral("52"), true, QStringLiteral("151"),
                     QStringLiteral("13"), false, QStringLiteral("10"), false);
    }
};

// ---------------------------------------------------------------- the button

TEST_F(FinestraLunaMeseDiProva, PulsanteTastoDAccessoESuggerimento)
{
    auto* pulsante = w<QPushButton>("luna_mese");
    EXPECT_TRUE(pulsante->text().contains(QStringLiteral("luna")));
    EXPECT_FALSE(pulsante->toolTip().isEmpty());
    EXPECT_EQ(f->finestra_luna_mese(), nullptr) << "created only when first opened";
    // Its access key is its own in the main window, among buttons and labels.
    QStringList tasti;
    for (QWidget* c : f->findChildren<QWidget*>()) {
        QString t;
        if (auto* b = qobject_cast<QPushButton*>(c))
            t = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c))
            t = l->text();
        const qsizetype e = t.indexOf(QLatin1Char('&'));
        if (e >= 0 && e + 1 < t.size() && t[e + 1] != QLatin1Char('&') && t[e + 1] != QLatin1Char(' '))
            tasti << t.mid(e + 1, 1).toLower();
    }
    EXPECT_EQ(tasti.count(QStringLiteral("m")), 1) << tasti.join(',').toStdString();

    // Alt+M opens it on the calendar's month at the current site.
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 12));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return f->finestra_luna_mese() != nullptr; }, 60'000));
    FinestraLunaMese* m = f->finestra_luna_mese();
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(m->isModal());
    EXPECT_EQ(m->windowTitle(), "La luna del mese a Ver Oderud Avivovuv");
    EXPECT_EQ(m->findChild<QLabel*>("titolo")->text(), "La luna del mese a Ver Oderud Avivovuv: marzo 2027");
    EXPECT_EQ(m->giorno(), (Data{2027, 3, 12}));
    EXPECT_EQ(m->dati().scelto, 11);
    // Title bar and borders included, it fits the screen it opens on.
    const QRect disponibile = m->screen()->availableGeometry();
    EXPECT_TRUE(disponibile.contains(m->frameGeometry())) << disponibile.width() << "x" << disponibile.height();
    m->close();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // The status-line hint, through the window's hover mechanism.
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    passa_sopra(pulsante);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::stato_pulsante_luna_mese);
    EXPECT_TRUE(porta.box.empty());
}

// ---------------------------------------------------------------- the cells against the CLI

struct CasoMese {
    const char* nome;
    std::function<void(FinestraLunaMeseDiProva&)> imposta;  // the site, through the panels
    std::vector<std::string> cli;  // almanacco-cli's options for the same site, year 2027
    bool sud;
};
void PrintTo(const CasoMese& c, std::ostream* os) { *os << c.nome; }

class MeseComeLaRigaDiComando : public FinestraLunaMeseDiProva, public ::testing::WithParamInterface<CasoMese> {};

// March 2027: each cell's lit part, moonrise, moonset (the one after the
// moonrise, on the next day's clock after midnight), phase and declination
// are almanacco-cli's for its day; the month's phases are its principal
// phases, its perigee and apogee the engine's own search for them.
TEST_P(MeseComeLaRigaDiComando, CelleFasiEApsidi)
{
    const CasoMese& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 12));
    c.imposta(*this);
    porta.azzera();
    FinestraLunaMese* m = apri();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(porta.box.empty());
    ASSERT_EQ(m->anno(), 2027);
    ASSERT_EQ(m->mese(), 3);
    const LunaDelMese& luna = m->dati().luna;
    ASSERT_EQ(luna.giorni.size(), 31u);
    EXPECT_EQ(luna.titolo, "Marzo 2027");

    std::vector<std::string> argomenti = c.cli;
    for (const char* a : {"--anno", "2027", "--luna"})
        argomenti.emplace_back(a);
    const std::vector<RigaCli> anno = anno_cli(argomenti);
    ASSERT_EQ(anno.size(), 365u);
    const size_t primo = static_cast<size_t>(giorni_fra(Data{2027, 1, 1}, Data{2027, 3, 1}));
    std::vector<std::string> fasi_cli;
    for (size_t i = 0; i < 31; ++i) {
        const RigaCli& oggi = anno[primo + i];
        const RigaCli& domani = anno[primo + i + 1];
        const GiornoDelMese& g = luna.giorni[i];
        const std::string data = oggi.at("data");
        ASSERT_EQ(data_breve(g.data), data);
        // The lit part, rounded from the CLI's tenth.
        EXPECT_LE(std::fabs(g.percento - std::stod(std::string(oggi.at("luna illuminata")).replace(
                                             oggi.at("luna illuminata").find(','), 1, "."))),
                  0.5)
            << data;
        EXPECT_EQ(g.luce, std::to_string(g.percento) + " %");
        std::string fase = oggi.at("fase luna");
        std::replace(fase.begin(), fase.end(), '_', ' ');
        if (fase == "nuova" || fase == "piena")
            fase = "luna " + fase;
        EXPECT_EQ(g.fase, fase) << data;
        EXPECT_EQ(g.ascendente, oggi.at("luna declinazione") == "ascendente") << data;
        const std::string sorge = oggi.at("luna sorge"), tramonta = oggi.at("luna tramonta");
        if (sorge.empty()) {
            EXPECT_FALSE(ha_cifre(g.sorge)) << data << ": " << g.sorge;
            EXPECT_EQ(g.tramonta, tramonta.empty() ? std::string() : "tramonta " + tramonta) << data;
        } else {
            EXPECT_EQ(g.sorge, "sorge " + sorge) << data;
            // Times of the same day compare as text.
            const std::string atteso = !tramonta.empty() && tramonta > sorge
                                           ? "tramonta " + tramonta
                                           : "tramonta " + domani.at("luna tramonta") + " del giorno dopo";
            EXPECT_EQ(g.tramonta, atteso) << data;
        }
        if (!oggi.at("fase principale").empty()) {
            std::string nome = oggi.at("fase principale");
            nome[0] = static_cast<char>(nome[0] - 'a' + 'A');
            std::replace(nome.begin(), nome.end(), '_', ' ');
            fasi_cli.push_back(nome + ": " + data + " alle " + oggi.at("ora fase principale"));
        }
    }
    std::vector<std::string> fasi;
    for (const EventoDelMese& e : luna.fasi)
        fasi.push_back(e.nome + ": " + e.quando);
    EXPECT_EQ(fasi, fasi_cli);
    EXPECT_EQ(fasi.size(), 4u);

    // Perigee and apogee from the engine's own search over the month.
    const Scelta& s = f->almanacco_mostrato();
    const bool con_legale = s.legale == OpzioneLegale::si;
    std::vector<std::string> apsidi_attesi;
    for (const ApsideDelCalendario& a : apsidi(Data{2027, 3, 1}, 31, luogo_preciso(s.sito).fuso)) {
        const OrarioLocale o = orologio_giorno(a.data, con_legale, storia_legale()).orario(a.ore);
        apsidi_attesi.push_back(std::string(a.apside == Apside::perigeo ? "Perigeo" : "Apogeo") + ": "
                                + data_breve(o.giorno) + " alle " + o.testo() + ", " + chilometri(a.distanza_km));
    }
    std::vector<std::string> apsidi_mostrati;
    for (const EventoDelMese& e : luna.apsidi)
        apsidi_mostrati.push_back(e.nome + ": " + e.quando);
    EXPECT_EQ(apsidi_mostrati, apsidi_attesi);
    EXPECT_FALSE(apsidi_mostrati.empty());
    const QString eventi = m->findChild<QLabel*>("eventi_mese")->accessibleDescription();
    for (const std::string& a : apsidi_attesi)
        EXPECT_TRUE(eventi.contains(QString::fromStdString(a))) << a;

    // The weeks from Monday: 1 March 2027 is a Monday, the 31st a Wednesday.
    QTableView* v = griglia(m);
    ASSERT_EQ(v->model()->rowCount(), 5);
    EXPECT_EQ(v->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("luned\u00EC"));
    EXPECT_TRUE(v->model()->index(0, 0).data().toString().startsWith("1 marzo: "));
    EXPECT_TRUE(v->model()->index(4, 2).data().toString().startsWith("31 marzo: "));
    EXPECT_TRUE(v->model()->index(4, 3).data().toString().isEmpty());
    EXPECT_EQ(v->model()->flags(v->model()->index(4, 3)), Qt::NoItemFlags);

    // Drawn as seen from the site: in the north a waxing Moon is lit on the
    // right, in the south on the left. On 14 March about a third is lit:
    // the dark part lies on the side away from the light.
    for (const AspettoLuna& a : m->dati().aspetti)
        EXPECT_EQ(a.emisfero_sud, c.sud);
    ASSERT_TRUE(luna.giorni[13].crescente);
    const QRect cella = v->visualRect(v->model()->index(1, 6));
    const QImage im = v->viewport()->grab(cella).toImage();
    int buio[2] = {0, 0};
    for (int y = 0; y < im.height() / 2; ++y)
        for (int x = 0; x < im.width() * 62 / 100; ++x) {
            const int grigio = qGray(im.pixel(x, y));
            if (grigio >= 56 && grigio <= 70)
                ++buio[x < im.width() * 31 / 100 ? 0 : 1];
        }
    EXPECT_GT(c.sud ? buio[1] - buio[0] : buio[0] - buio[1], 100) << buio[0] << " " << buio[1];
}

INSTANTIATE_TEST_SUITE_P(
    Siti, MeseComeLaRigaDiComando,
    ::testing::Values(CasoMese{"SitoPredefinito", [](FinestraLunaMeseDiProva&) {}, {}, false},
                      CasoMese{"Sydney", [](FinestraLunaMeseDiProva& p) { p.sydney(); },
                               {"--lat", "33:52S", "--lon", "151:13E", "--fuso", "10", "--legale", "no"}, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- keyboard

TEST_F(FinestraLunaMeseDiProva, MeseEGiornoDallaTastiera)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 31));
    FinestraLunaMese* m = apri();
    ASSERT_NE(m, nullptr);
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([m] { return QApplication::activeWindow() == m; }, 60'000));
    QTableView* v = griglia(m);
    v->setFocus();
    ASSERT_TRUE(v->hasFocus());
    auto* titolo = m->findChild<QLabel*>("titolo");
    struct Passo {
        Qt::Key tasto;
        Data giorno;  // the focused day after the key
        const char* mese;
    };
    for (const Passo& p : {Passo{Qt::Key_PageDown, {2027, 4, 30}, "aprile 2027"},
                           Passo{Qt::Key_Right, {2027, 5, 1}, "maggio 2027"},
                           Passo{Qt::Key_Up, {2027, 4, 24}, "aprile 2027"},
                           Passo{Qt::Key_Home, {2027, 4, 1}, "aprile 2027"},
                           Passo{Qt::Key_Left, {2027, 3, 31}, "marzo 2027"},
                           Passo{Qt::Key_PageUp, {2027, 2, 28}, "febbraio 2027"},
                           Passo{Qt::Key_Down, {2027, 3, 7}, "marzo 2027"},
                           Passo{Qt::Key_End, {2027, 3, 31}, "marzo 2027"}}) {
        QTest::keyClick(QApplication::focusWidget(), p.tasto);
        EXPECT_EQ(m->giorno(), p.giorno) << p.mese;
        EXPECT_TRUE(titolo->text().endsWith(QString::fromLatin1(p.mese))) << titolo->text().toStdString();
        // The focused day is the grid's current cell, the one a screen reader is told of.
        const int k = v->currentIndex().row() * 7 + v->currentIndex().column() - colonna_del_primo(m->dati().luna);
        EXPECT_EQ(k + 1, p.giorno.giorno) << p.mese;
        EXPECT_TRUE(v->hasFocus());
    }
    // The main window's day is marked only in its own month.
    EXPECT_EQ(m->dati().scelto, 30);
    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_EQ(m->dati().scelto, std::nullopt);
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), QDate(2027, 3, 31)) << "the main window stays";

    // The buttons by their access keys.
    QTest::keyClick(m, Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->mese() == 5; }, 60'000));
    QTest::keyClick(m, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->mese() == 4; }, 60'000));

    // Tab goes through the window and out of the grid.
    v->setFocus();
    QStringList ordine{QApplication::focusWidget()->objectName()};
    for (int n = 0; n < 8; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordine, (QStringList{"griglia_mese", "eventi_mese", "mese_precedente", "mese_successivo", "copia",
                                   "salva_immagine", "stampa", "chiudi", "griglia_mese"}));

    // Year 1 and year 9999 bound the months.
    m->mostra_luna(Scelta{f->sito(), QString(), Data{1, 1, 15}, OpzioneLegale::no, Metodo::almanacco});
    QTest::keyClick(v, Qt::Key_PageUp);
    EXPECT_EQ(m->giorno(), (Data{1, 1, 15}));
    EXPECT_FALSE(m->findChild<QPushButton*>("mese_precedente")->isEnabled());
    EXPECT_EQ(m->dati().titolo, "La luna del mese a 45\u00B024' N, 9\u00B015' E: gennaio 0001");
    m->mostra_luna(Scelta{f->sito(), QString(), Data{9999, 12, 31}, OpzioneLegale::no, Metodo::almanacco});
    ASSERT_EQ(m->dati().luna.giorni.size(), 31u);
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_EQ(m->giorno(), (Data{9999, 12, 31}));
    EXPECT_FALSE(m->findChild<QPushButton*>("mese_successivo")->isEnabled());
}

// ---------------------------------------------------------------- a screen reader

TEST_F(FinestraLunaMeseDiProva, CelleLetteDalLettoreDiSchermo)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 12));
    FinestraLunaMese* m = apri();
    ASSERT_NE(m, nullptr);
    const Esame e = esamina(m);
    EXPECT_TRUE(e.senza_nome.isEmpty()) << e.senza_nome.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.celle_con_azioni.isEmpty()) << e.celle_con_azioni.join(QLatin1Char('\n')).toStdString();

    QTableView* v = griglia(m);
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(v);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(QAccessible::Name), "Giorni del mese");
    ASSERT_NE(t->tableInterface(), nullptr);
    EXPECT_EQ(t->tableInterface()->rowCount(), 5);
    struct Lettura {
        int riga, colonna;
        const char* testo;
    };
    // Moonset after midnight, the day's own moonset, a day without moonrise,
    // and a day with a principal phase.
    for (const Lettura& l :
         {Lettura{1, 4, "12 marzo: falce crescente, luna crescente al 17 %, sorge 07:59, tramonta 23:28, ascendente"},
          Lettura{1, 5,
                  "13 marzo: falce crescente, luna crescente al 26 %, sorge 08:30, tramonta 00:44 del giorno dopo, "
                  "ascendente"},
          Lettura{3, 5, "27 marzo: gibbosa calante, luna calante al 74 %, non sorge in questo giorno, tramonta 08:17, "
                        "discendente"},
          Lettura{3, 0, "22 marzo: luna piena, luna calante al 100 %, sorge 19:03, tramonta 06:24 del giorno dopo, "
                        "discendente; luna piena alle 11:44"}}) {
        QAccessibleInterface* cella = t->tableInterface()->cellAt(l.riga, l.colonna);
        ASSERT_NE(cella, nullptr);
        EXPECT_EQ(cella->text(QAccessible::Name), QString::fromUtf8(l.testo));
        ASSERT_NE(cella->tableCellInterface(), nullptr);
        const auto intestazioni = cella->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(intestazioni.size(), 1);
        EXPECT_EQ(intestazioni[0]->text(QAccessible::Name), nome_colonna_giorno(l.colonna));
    }
    // The focused cell is the main window's day.
    EXPECT_TRUE(t->tableInterface()->selectedCells().size() == 1
                && t->tableInterface()->selectedCells()[0]->text(QAccessible::Name).startsWith("12 marzo: "));
    // The buttons have their names, the events their text as a description.
    EXPECT_FALSE(m->findChild<QLabel*>("eventi_mese")->accessibleDescription().isEmpty());
    EXPECT_TRUE(m->findChild<QLabel*>("eventi_mese")->accessibleDescription().contains("Luna piena: 22/03/2027 alle 11:44"));
}

// ---------------------------------------------------------------- copy, files, print

TEST_F(FinestraLunaMeseDiProva, CopiaImmaginiEStampa)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 12));
    FinestraLunaMese* m = apri();
    ASSERT_NE(m, nullptr);
    auto dialoghi = std::make_unique<DialoghiFinti>();
    DialoghiFinti& d = *dialoghi;
    m->imposta_dialoghi(std::move(dialoghi));
    auto* esito = m->findChild<QLabel*>("esito");
    auto clic = [m](const char* nome) {
        QTest::mouseClick(m->findChild<QPushButton*>(QString::fromLatin1(nome)), Qt::LeftButton);
    };

    QApplication::clipboard()->clear();
    clic("copia");
    const QString testo = QApplication::clipboard()->text();
    EXPECT_TRUE(testo.startsWith("La luna del mese a Ver Oderud Avivovuv: marzo 2027\n")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("\n13/03/2027  falce crescente, luna crescente al 26 %, sorge 08:30, tramonta 00:44 "
                               "del giorno dopo, ascendente\n"))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains("\n  Luna piena: 22/03/2027 alle 11:44\n"));
    EXPECT_EQ(testo.count(QStringLiteral("/03/2027  ")), 31);
    EXPECT_EQ(esito->text(), "Mese copiato negli appunti");

    QTemporaryDir cartella;
    struct Immagine {
        const char* file;
        const char* filtro;  // chosen in the dialog
        const char* inizio;  // the first bytes of the format
    };
    for (const Immagine& i : {Immagine{"mese.png", "", "\x89PNG"}, Immagine{"mese.svg", "", "<?xml"},
                              Immagine{"mese.pdf", "", "%PDF"}, Immagine{"disegno", "Documento PDF (*.pdf)", "%PDF"}}) {
        d.risposta = cartella.filePath(QString::fromLatin1(i.file));
        d.filtro_scelto = QString::fromLatin1(i.filtro);
        clic("salva_immagine");
        EXPECT_EQ(d.proposto, "luna-del-mese-ver-oderud-avivovuv-2027-03.png");
        const QString scritto = QFileInfo(d.risposta).suffix().isEmpty() ? d.risposta + ".pdf" : d.risposta;
        EXPECT_TRUE(leggi(scritto).startsWith(i.inizio)) << i.file;
        EXPECT_EQ(esito->text(), "Mese salvato in " + scritto);
    }
    const QImage png(cartella.filePath(QStringLiteral("mese.png")));
    EXPECT_EQ(png.size(), QSize(2200, 1520));
    EXPECT_TRUE(leggi(cartella.filePath(QStringLiteral("mese.svg")))
                    .contains("La luna del mese a Ver Oderud Avivovuv: marzo 2027"));

    // Printed into a PDF file: one landscape A4 page.
    d.stampa_in = cartella.filePath(QStringLiteral("stampa.pdf"));
    clic("stampa");
    EXPECT_EQ(d.orientamento, QPageLayout::Landscape);
    const QByteArray pdf = leggi(d.stampa_in);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1) << "one page";
    EXPECT_EQ(esito->text(), "Stampa salvata in " + d.stampa_in);

    // Giving up writes nothing and asks nothing.
    const QStringList prima = QDir(cartella.path()).entryList(QDir::Files);
    d.risposta.clear();
    clic("salva_immagine");
    d.stampa_in.clear();
    clic("stampa");
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), prima);
    EXPECT_TRUE(porta.box.empty());

    // A file that is there is replaced only after a Yes: "mese" with the PNG
    // filter is mese.png; after a No the dialog asks again, and the user gives up.
    const QByteArray vecchio = leggi(cartella.filePath(QStringLiteral("mese.png")));
    porta.risposte = {false};
    struct UnaVolta : DialoghiFinti {
        int volte = 0;
        QString file_da_salvare(QWidget* g, const QString& t, const QString& n, const QStringList& f,
                                QString& filtro) override
        {
            return volte++ == 0 ? DialoghiFinti::file_da_salvare(g, t, n, f, filtro) : QString();
        }
    };
    auto una = std::make_unique<UnaVolta>();
    una->risposta = cartella.filePath(QStringLiteral("mese"));
    UnaVolta& u = *una;
    m->imposta_dialoghi(std::move(una));
    clic("salva_immagine");
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::domanda);
    EXPECT_EQ(porta.box[0].testo,
              QStringLiteral("Il file \"%1\" esiste gia'. Sostituirlo?").arg(cartella.filePath("mese.png")));
    EXPECT_EQ(u.volte, 2);
    EXPECT_EQ(leggi(cartella.filePath(QStringLiteral("mese.png"))), vecchio);
}

// A write that fails says why in Italian, and the file that was there stays whole.
TEST_F(FinestraLunaMeseDiProva, ScritturaFallitaDettaInItaliano)
{
    FinestraLunaMese* m = apri();
    ASSERT_NE(m, nullptr);
    QTemporaryDir cartella;
    auto* esito = m->findChild<QLabel*>("esito");
    struct Caso {
        const char* file;
        std::function<bool(FinestraLunaMese&, const QString&)> scrivi;
        const char* titolo;
        const char* esito;
    };
    const auto stampa_pdf = [](FinestraLunaMese& l, const QString& p) {
        QPrinter stampante(QPrinter::HighResolution);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(p);
        return l.stampa(stampante);
    };
    for (const Caso& c :
         {Caso{"mese.png", [](FinestraLunaMese& l, const QString& p) { return l.salva_immagine(p); }, "Salva immagine",
               "Mese non salvato in "},
          Caso{"mese.svg", [](FinestraLunaMese& l, const QString& p) { return l.salva_immagine(p); }, "Salva immagine",
               "Mese non salvato in "},
          Caso{"mese.pdf", [](FinestraLunaMese& l, const QString& p) { return l.salva_immagine(p); }, "Salva immagine",
               "Mese non salvato in "},
          Caso{"stampa.pdf", stampa_pdf, "Stampa", "Stampa non salvata in "}}) {
        const QString percorso = cartella.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(c.scrivi(*m, percorso)) << c.file;
        const QByteArray vecchio = leggi(percorso);
        porta.azzera();
        simula_errore_scrittura(ENOSPC);
        const bool scritto = c.scrivi(*m, percorso);
        simula_errore_scrittura(0);
        EXPECT_FALSE(scritto) << c.file;
        ASSERT_EQ(porta.box.size(), 1u) << c.file;
        EXPECT_EQ(porta.box[0].icona, Icona::critica);
        EXPECT_EQ(porta.box[0].titolo, c.titolo);
        EXPECT_EQ(porta.box[0].testo,
                  QStringLiteral("Impossibile scrivere il file \"%1\": spazio esaurito sul dispositivo. Un file che "
                                 "c'era con questo nome e' rimasto com'era.")
                      .arg(percorso));
        EXPECT_EQ(leggi(percorso), vecchio) << c.file;
        EXPECT_EQ(esito->text(), QString::fromLatin1(c.esito) + percorso);
    }
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).size(), 4) << "no leftovers";

    porta.azzera();
    const QString altrove = cartella.filePath(QStringLiteral("non/esiste/mese.png"));
    EXPECT_FALSE(m->salva_immagine(altrove));
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_TRUE(porta.box[0].testo.startsWith("Impossibile aprire il file \"" + altrove + "\" per scriverlo: "))
        << porta.box[0].testo.toStdString();
    porta.azzera();
    EXPECT_FALSE(m->salva_immagine(cartella.filePath(QStringLiteral("mese.gif"))));
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_TRUE(porta.box[0].testo.startsWith("Formato del file ")) << porta.box[0].testo.toStdString();
}

// ---------------------------------------------------------------- following the main window

// Open, it follows each report's place and day; a panel's cancel leaves its
// month no longer current until the next report.
TEST_F(FinestraLunaMeseDiProva, SegueLaFinestraPrincipale)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 12));
    FinestraLunaMese* m = apri();
    ASSERT_NE(m, nullptr);
    f->activateWindow();
    clic_giorno(QDate(2027, 7, 4));
    EXPECT_EQ(m->mese(), 7);
    EXPECT_EQ(m->giorno(), (Data{2027, 7, 4}));
    EXPECT_EQ(m->dati().scelto, 3);

    paese(QStringLiteral("PALERMO"));
    EXPECT_EQ(m->windowTitle(), "La luna del mese a PALERMO");
    EXPECT_TRUE(m->attuale());
    EXPECT_TRUE(m->dati().sottotitolo.startsWith(QStringLiteral("Latitudine 38\u00B0")))
        << m->dati().sottotitolo.toStdString();

    // The cancel: the default site in force, no report.
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    ASSERT_FALSE(f->almanacco_attuale());
    EXPECT_FALSE(m->attuale());
    EXPECT_EQ(m->windowTitle(), "La luna del mese a PALERMO (non piu' attuale)");
    auto* avviso = m->findChild<QLabel*>("avviso");
    EXPECT_TRUE(avviso->isVisibleTo(m));
    EXPECT_TRUE(avviso->text().contains("Ver Oderud Avivovuv")) << avviso->text().toStdString();

    // Closed and opened again meanwhile: still the cancelled place, said so.
    m->close();
    apri();
    EXPECT_EQ(m->windowTitle(), "La luna del mese a PALERMO (non piu' attuale)");

    clic_giorno(QDate(2027, 8, 1));
    EXPECT_TRUE(m->attuale());
    EXPECT_EQ(m->windowTitle(), "La luna del mese a Ver Oderud Avivovuv");
    EXPECT_EQ(m->mese(), 8);
    EXPECT_FALSE(avviso->isVisibleTo(m));

    // Closed, it is not computed again; opened, it shows the day in force.
    m->close();
    clic_giorno(QDate(2027, 10, 2));
    EXPECT_EQ(m->mese(), 8);
    apri();
    EXPECT_EQ(m->mese(), 10);
    EXPECT_EQ(m->giorno(), (Data{2027, 10, 2}));
}

}  // namespace almanacco::prova
