// The day window, driven from the real main window: its button (access key,
// hint, keyboard order), the table against the engine's twilight, every polar
// case in words, the copied text, the picture's files and printing, the
// keyboard and an open window following the main window's reports.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cerrno>
#include <deque>
#include <functional>

#include "accessibilita_di_prova.h"
#include "crepuscoli.h"
#include "disegno_registrato.h"
#include "anno/esporta_anno.h"
#include "giorno/finestra_giorno.h"
#include "legale.h"
#include "orario.h"
#include "pannelli_di_prova.h"
#include "comune/testi.h"
#include "testi_giorno.h"
#include "testi_luna.h"

namespace almanacco::prova {

namespace {

// Replaces the window's file and print dialogs with prepared answers, so a test can press the real
// buttons without anything modal opening. An empty path stands for the user giving up. What the
// window passed in is kept for the test to check.
class DialoghiFinti : public DialoghiFile {
public:
    QString risposta;
    // Answers used up one at a time before risposta is returned. A test that expects the dialog to
    // open twice puts the first answer here and the second in risposta.
    std::deque<QString> prima;
    int aperture = 0;
    // When empty, the filter that the window passed in is left as it was.
    QString filtro_scelto;
    // The PDF that printing goes into. Empty means the print dialog is cancelled.
    QString stampa_in;
    QString proposto;

    QString file_da_salvare(QWidget*, const QString&, const QString& nome, const QStringList&,
                            QString& filtro) override
    {
        // Recorded on each opening, so after a repeated dialog it holds the name proposed the last
        // time.
        proposto = nome;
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
    // Turns the print job into a PDF file, so no real printer is needed and the test can read the
    // result back.
    bool imposta_stampante(QWidget*, QPrinter& stampante) override
    {
        if (stampa_in.isEmpty())
            return false;
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(stampa_in);
        return true;
    }
};

// Gives the file's bytes, or an empty array when it cannot be opened. A missing file and an empty
// one look the same, so a caller that compares contents before and after must first check that
// there are some.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The table's rows as "name|time".
QStringList righe(FinestraGiorno& g)
{
    auto* t = g.findChild<QTableWidget*>(QStringLiteral("tabella_giorno"));
    QStringList r;
    // The items are used without a null check, so both columns need an item in each row, also
    // where a row has no time to show.
    for (int i = 0; i < t->rowCount(); ++i)
        r << t->item(i, 0)->text() + QLatin1Char('|') + t->item(i, 1)->text();
    return r;
}

}  // namespace

class FinestraGiornoDiProva : public PannelloDiProva {
public:
    // Opens the window as a user does, with a click on the main window's button. The check inside
    // does not stop the test, so null can come back and callers assert on the result before using
    // it. After a close, the same object is shown again.
    FinestraGiorno* apri()
    {
        QTest::mouseClick(w<QPushButton>("giorno_sole"), Qt::LeftButton);
        FinestraGiorno* g = f->finestra_giorno();
        EXPECT_TRUE(g && g->isVisible());
        return g;
    }

    void scegli_data(QDate giorno) { w<Calendario>("Calendar1")->setSelectedDate(giorno); }

    // Sets the date first and then types the site by hand. 69 degrees 39 minutes is 69.65 and 18
    // degrees 57 minutes is 18.95, the coordinates of luogo_tromso, from which the expected values
    // are computed. The two must change together. The false after each coordinate keeps it north
    // or east, and the last argument turns summer time on.
    void tromso(QDate giorno)
    {
        w<Calendario>("Calendar1")->setSelectedDate(giorno);
        sito_manuale(QStringLiteral("Tromso"), QStringLiteral("69"), QStringLiteral("39"), false, QStringLiteral("18"),
                     QStringLiteral("57"), false, QStringLiteral("1"), true);
    }
};

// ---------------------------------------------------------------- the button

TEST_F(FinestraGiornoDiProva, PulsanteTastoDAccessoSuggerimentoEOrdineDeiTasti)
{
    EXPECT_EQ(w<QPushButton>("giorno_sole")->text(), testi::testo_pulsante_giorno);
    EXPECT_TRUE(testi::testo_pulsante_giorno.contains(QStringLiteral("giorno")));
    EXPECT_FALSE(w<QPushButton>("giorno_sole")->toolTip().isEmpty());
    EXPECT_EQ(f->finestra_giorno(), nullptr) << "created only when first opened";
    // Its access key is its own in the main window.
    QStringList tasti;
    // The access key is the character after the ampersand in a button's text. A button without
    // one, or with the ampersand last, adds nothing to the list.
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        const qsizetype e = b->text().indexOf(QLatin1Char('&'));
        if (e >= 0 && e + 1 < b->text().size())
            tasti << b->text().mid(e + 1, 1).toLower();
    }
    // A count of one says two things: the day button's key is there, and no other button has taken
    // it. A shared key would only move the focus between the buttons instead of pressing one.
    EXPECT_EQ(tasti.count(QStringLiteral("g")), 1) << tasti.join(',').toStdString();

    // Alt+G opens it on the calendar's date at the current site.
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    // The key goes to whichever widget has the focus, as a real key press would, so the shortcut
    // has to work from there and not just on the button itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    // The minute is an upper limit for a slow machine. The wait ends as soon as the window exists.
    ASSERT_TRUE(QTest::qWaitFor([this] { return f->finestra_giorno() != nullptr; }, 60'000));
    FinestraGiorno* g = f->finestra_giorno();
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a Ver Oderud Avivovuv");
    EXPECT_EQ(g->giorno(), (Data{2027, 6, 21}));
    EXPECT_FALSE(g->isModal());
    g->close();
    // The day window took the activation when it opened. Without giving it back, the application's
    // focus widget would not be in the main window and the Tab presses below would go elsewhere.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // A known text is put in the status label first, so that the hint found afterwards can only
    // come from the pointer passing over the button.
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    passa_sopra(w<QPushButton>("giorno_sole"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::stato_pulsante_giorno);

    // The calendar gives the focus to widgets inside it, so a focus anywhere below it is reported
    // under the calendar's own name.
    const auto fuoco = [this] {
        QWidget* attivo = QApplication::focusWidget();
        return w<Calendario>("Calendar1")->isAncestorOf(attivo) ? QStringLiteral("Calendar1") : nome_fuoco();
    };
    w<Calendario>("Calendar1")->setFocus();
    QStringList ordine{fuoco()};
    // The calendar's own controls (its grid, then its title) count once.
    for (int n = 0; n < 30 && ordine.size() < 11; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Only a change of name is recorded, so several presses inside the calendar leave a single
        // entry.
        if (fuoco() != ordine.back())
            ordine << fuoco();
    }
    EXPECT_EQ(ordine, (QStringList{"Calendar1", "seleziona", "animazione", "calcolo_preciso", "anno_sole",
                                   "giorno_sole", "luna_mese", "ricorda_luogo", "luogo_predefinito", "luoghi_mondo",
                                   "Calendar1"}));
    EXPECT_TRUE(porta.box.empty());
}

// ---------------------------------------------------------------- the table

struct CasoGiorno {
    // One day at one site. The case gives the site twice, as steps in the main window and as
    // coordinates for the engine, so the table is compared with a result that did not pass through
    // the interface.
    const char* nome;
    std::function<void(FinestraGiornoDiProva&)> imposta;  // site and date through the main window
    LuogoPreciso luogo;
    Data data;
    // Whether the site uses summer time at all, not whether it is in force on the date: the
    // December cases at the default site and at Tromso have it true.
    bool legale;
    std::vector<const char*> parole;  // words that the table or the notes must hold
};
// Lets a failing test print the case's name instead of the raw bytes of the structure. GoogleTest
// finds it through the type's namespace, so it must stay beside the type.
void PrintTo(const CasoGiorno& c, std::ostream* os) { *os << c.nome; }

// The base class is already a test fixture, so just the parameter interface is added. Deriving
// from TestWithParam as well would bring in a second copy of the test class.
class TabellaDelGiorno : public FinestraGiornoDiProva, public ::testing::WithParamInterface<CasoGiorno> {};

// Every event of the engine's day is in the table at its time on the report's
// clock (with its day when not the date), nothing else has a time, and the
// polar cases are said in words.
TEST_P(TabellaDelGiorno, OrariDelMotoreECasiPolariAParole)
{
    const CasoGiorno& c = GetParam();
    c.imposta(*this);
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    // Stops here if the window is on another date, since each row would then differ and hide the
    // real cause.
    ASSERT_EQ(g->giorno(), c.data);
    const GiornoSole atteso = giorno_sole(c.data, c.luogo);
    const QStringList r = righe(*g);
    for (const Evento& e : eventi_ordinati(atteso)) {
        const OrarioLocale o = orologio_giorno(c.data, c.legale, storia_legale()).orario(e.ore);
        QString t = QString::fromStdString(o.testo());
        // An event can fall on the day before or after on the report's clock, for example a sunset
        // past midnight in the white nights. Its row then carries the date as well, and the
        // expected text needs the same ending.
        if (!(o.giorno == c.data))
            t += QStringLiteral(" del ") + QString::fromStdString(data_breve(o.giorno));
        // The name is passed with its length, so the conversion does not depend on a terminating
        // zero.
        const QString riga = QString::fromUtf8(nome_evento(e.tipo).data(), qsizetype(nome_evento(e.tipo).size()))
            + QLatin1Char('|') + t;
        EXPECT_TRUE(r.contains(riga)) << riga.toStdString() << "\n" << r.join('\n').toStdString();
    }
    // A row with a time for each event, no more (the Moon's rows apart).
    static const QRegularExpression orario(QStringLiteral("^\\d\\d:\\d\\d"));
    // Counts the rows whose value begins with a time, leaving out those that are no single event
    // of the Sun: the blue and golden hours, whose names begin with "Ora ", the durations, and the
    // Moon's three rows. With the loop above, which finds each expected row, an equal count shows
    // that no extra time is in the table.
    const auto con_ora = std::count_if(r.begin(), r.end(), [](const QString& riga) {
        return orario.match(riga.section(QLatin1Char('|'), 1)).hasMatch() && !riga.startsWith("Ora ")
            && !riga.startsWith("Durata") && !riga.section(QLatin1Char('|'), 0, 0).endsWith(" la Luna");
    });
    EXPECT_EQ(con_ora, static_cast<long>(eventi_ordinati(atteso).size())) << r.join('\n').toStdString();
    // Notes and rows are searched together. A phrase with a bar, such as "Alba|nessuna", is meant
    // for the rows, where the bar joins name and value, while one without it may be found in
    // either.
    const QString testo = g->testo() + QLatin1Char('\n') + r.join(QLatin1Char('\n'));
    for (const char* parola : c.parole)
        EXPECT_TRUE(testo.contains(QString::fromUtf8(parola))) << parola << "\n" << testo.toStdString();
    EXPECT_TRUE(testo.contains("vengono sempre dal calcolo preciso"));
    // The expected height has one decimal in Italian form, and a negative one is followed by
    // words. At Tromso on 21 December it is about 90 - 69.65 - 23.4, or -3 degrees, so that case
    // takes the longer text.
    EXPECT_TRUE(r.contains(QStringLiteral("Altezza del Sole a mezzogiorno vero|")
                           + QLocale(QLocale::Italian, QLocale::Italy).toString(atteso.altezza_mezzodi, 'f', 1)
                           + QChar(0x00B0)
                           + (atteso.altezza_mezzodi < 0 ? QStringLiteral(" (sotto l'orizzonte)") : QString())))
        << r.join('\n').toStdString();
}

// Decimal degrees, north and east positive, then the zone in hours. These are 45 degrees 24
// minutes north and 9 degrees 15 minutes east, the main window's starting site, so cases that only
// choose a date are compared with it.
const LuogoPreciso luogo_predefinito{45.4, 9.25, 1};
const LuogoPreciso luogo_tromso{69.65, 18.95, 1};
// The minutes are divided by 60.0 because 55 / 60 in whole numbers would be 0. The minus stands
// outside the brackets so that degrees and minutes both count southward: -33.917, where -33 + 55 /
// 60.0 would give -32.083.
const LuogoPreciso luogo_capo{-(33 + 55 / 60.0), 18 + 25 / 60.0, 2};

// The phrases are chosen to tell the cases apart. The shadow beginning with "2," follows from the
// default site in December: the Sun stands about 90 - 45.4 - 23.4 = 21.2 degrees high at true
// noon, and a pole of 1 m casts 1 / tan(21.2), about 2.6 m.
INSTANTIATE_TEST_SUITE_P(
    Luoghi, TabellaDelGiorno,
    ::testing::Values(
        CasoGiorno{"PredefinitoGiugno",
                   [](FinestraGiornoDiProva& p) { p.scegli_data(QDate(2027, 6, 21)); },
                   luogo_predefinito, Data{2027, 6, 21}, true,
                   {"Inizio crepuscolo astronomico", "Ora blu (mattino)", "Ora d'oro (sera)", "(NE)", "(NO)",
                    "Orari del fuso con l'ora legale"}},
        CasoGiorno{"PredefinitoDicembre",
                   [](FinestraGiornoDiProva& p) { p.scegli_data(QDate(2027, 12, 21)); },
                   luogo_predefinito, Data{2027, 12, 21}, true,
                   {"(ESE)", "(OSO)", "Orari del fuso in ora solare", "Ombra di un palo di 1 m a mezzogiorno vero|2,"}},
        CasoGiorno{"TromsoEstate", [](FinestraGiornoDiProva& p) { p.tromso(QDate(2027, 6, 21)); }, luogo_tromso,
                   Data{2027, 6, 21}, true,
                   {"Alba|nessuna: il Sole e' gia' sopra l'orizzonte",
                    "Tramonto|nessuno: il Sole resta sopra l'orizzonte", "Mezzogiorno vero|"}},
        CasoGiorno{"TromsoInverno", [](FinestraGiornoDiProva& p) { p.tromso(QDate(2027, 12, 21)); }, luogo_tromso,
                   Data{2027, 12, 21}, true,
                   {"Alba|nessuna: il Sole non sorge (notte polare)", "nessuna: il Sole e' sotto l'orizzonte",
                    "Inizio crepuscolo civile|"}},
        CasoGiorno{"TromsoMaggioNottiBianche", [](FinestraGiornoDiProva& p) { p.tromso(QDate(2027, 5, 10)); },
                   luogo_tromso, Data{2027, 5, 10}, true, {"Alba|0", "Tramonto|"}},
        CasoGiorno{"CittaDelCapo",
                   [](FinestraGiornoDiProva& p) {
                       p.scegli_data(QDate(2027, 12, 21));
                       // The true after the first coordinate makes it southern, so 33 degrees 55
                       // minutes becomes the negative latitude of luogo_capo. The longitude stays
                       // east, and summer time is off, matching the false in the case.
                       p.sito_manuale(QStringLiteral("Citta del Capo"), QStringLiteral("33"), QStringLiteral("55"),
                                      true, QStringLiteral("18"), QStringLiteral("25"), false, QStringLiteral("2"),
                                      false);
                   },
                   luogo_capo, Data{2027, 12, 21}, false, {"(ESE)", "(OSO)", "Orari del fuso in ora solare"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The white nights and the polar day say which twilight lasts all night.
TEST_F(FinestraGiornoDiProva, NotteBiancaAParole)
{
    tromso(QDate(2027, 6, 21));
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    // The phrase is built from the darkest and the brightest state of the engine's day, so the
    // test follows the engine and does not fix the words here.
    const GiornoSole atteso = giorno_sole(Data{2027, 6, 21}, luogo_tromso);
    const QString luce = QString::fromStdString(testo_luce(atteso.piu_buio, atteso.piu_chiaro));
    // Needed because a search for an empty string succeeds in any text, and the two checks below
    // would then prove nothing.
    ASSERT_FALSE(luce.isEmpty());
    EXPECT_TRUE(g->findChild<QLabel*>("note")->text().contains(luce));
    EXPECT_TRUE(g->testo().contains(luce));
    // With the Sun up all day no twilight begins or ends. Such rows must be missing altogether,
    // not present with a blank or a word in place of the time.
    for (const QString& r : righe(*g))
        EXPECT_FALSE(r.startsWith("Fine crepuscolo") || r.startsWith("Inizio crepuscolo")) << r.toStdString();
}

// ---------------------------------------------------------------- the Moon

struct CasoLuna {
    const char* nome;
    QDate data;
    // Written out as literals and not computed, so an error shared by the engine and the window
    // still shows.
    std::vector<const char*> righe;  // the Moon's rows, "name|value", as almanacco-cli --luna writes them
};
void PrintTo(const CasoLuna& c, std::ostream* os) { *os << c.nome; }

// Adds the Moon's cases to the same main window fixture, so the rows are read from a window opened
// by its button.
class LunaDelGiorno : public FinestraGiornoDiProva, public ::testing::WithParamInterface<CasoLuna> {};

// Moonrise, transit and moonset at the default site: in the table after the
// Sun's rows, in the copied text and in the chart's description, with the
// times and words almanacco-cli --luna writes for the same day (its lines
// made from the same engine call), a missing moonrise in words; a screen
// reader reads each of the rows' cells.
TEST_P(LunaDelGiorno, RigheDelTerminaleInTabellaNelTestoEDescritte)
{
    const CasoLuna& c = GetParam();
    scegli_data(c.data);
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    const Data data{c.data.year(), c.data.month(), c.data.day()};
    ASSERT_EQ(g->giorno(), data);
    const QStringList r = righe(*g);
    // The same engine call and the same clock as the terminal's lines, with summer time allowed.
    // The test thus compares three sources: the literals of the case, this list and the table.
    const std::vector<RigaGiorno> terminale = righe_luna(giorno_luna(data, luogo_predefinito, true, storia_legale()),
                                                         orologio_giorno(data, true, storia_legale()));
    // These sizes guard the indexing below, which reads three entries from each list.
    ASSERT_GE(terminale.size(), 3u);
    ASSERT_EQ(c.righe.size(), 3u);
    ASSERT_GE(r.size(), 3);
    const QString testo = g->testo();
    const QStringList linee = testo.split(QLatin1Char('\n'));
    auto* tabella = g->findChild<QTableWidget*>(QStringLiteral("tabella_giorno"));
    // Qt keeps the accessible interface in its own cache, so the test must not delete it.
    QAccessibleInterface* accesso = QAccessible::queryAccessibleInterface(tabella);
    ASSERT_TRUE(accesso && accesso->tableInterface());
    const QString descrizione =
        QAccessible::queryAccessibleInterface(g->findChild<GraficoGiorno*>("grafico_giorno"))->text(QAccessible::Description);
    for (size_t k = 0; k < 3; ++k) {
        const QString attesa = QString::fromUtf8(c.righe[k]);
        // The Moon's rows are the last three of the table. With 20 rows, k = 0, 1 and 2 give rows
        // 17, 18 and 19. The index is made signed because the table and its accessible interface
        // take an int.
        const int riga = static_cast<int>(r.size() - 3 + static_cast<qsizetype>(k));
        EXPECT_EQ(r[riga], attesa) << r.join('\n').toStdString();
        EXPECT_EQ(attesa, QString::fromStdString(terminale[k].nome + "|" + terminale[k].valore));
        // The name is what precedes the first bar and the value is everything after it.
        const QString nome = attesa.section('|', 0, 0), valore = attesa.section('|', 1);
        // In the copied text a row is the name, at least two blanks, then the value. The last
        // condition allows nothing but blanks between them, so a line with other words in the
        // middle does not pass.
        EXPECT_TRUE(std::any_of(linee.begin(), linee.end(), [&](const QString& l) {
            return l.startsWith(nome + "  ") && l.endsWith("  " + valore) && l.mid(nome.size()).trimmed() == valore;
        })) << attesa.toStdString() << "\n" << testo.toStdString();
        EXPECT_TRUE(descrizione.contains(nome.toLower() + ": " + valore)) << descrizione.toStdString();
        for (int colonna = 0; colonna < 2; ++colonna) {
            // Reads the cell through the accessibility interface, by the same row and column as
            // the table, to prove that a screen reader gets the text that is shown.
            QAccessibleInterface* cella = accesso->tableInterface()->cellAt(riga, colonna);
            ASSERT_NE(cella, nullptr);
            EXPECT_EQ(cella->text(QAccessible::Name), colonna == 0 ? nome : valore);
        }
    }
    // The rows can be right while the chart has no Moon to draw, so the points of its curve are
    // checked too.
    EXPECT_FALSE(g->dati().luna->curva.empty());
}

// Two neighbouring days on purpose. The Moon's events come later from day to day, here the transit
// at 05:12 and then at 05:58, so a moonrise near midnight can skip a date: the 28th has none and
// the next falls at 01:04 on the 29th.
INSTANTIATE_TEST_SUITE_P(
    Giorni, LunaDelGiorno,
    ::testing::Values(CasoLuna{"SorgeDopoMezzanotte", QDate(2027, 1, 29),
                               {"Sorge la Luna|01:04, azimut 115,4° (ESE)",
                                "Culmina la Luna|05:58, a 25,4° di altezza",
                                "Tramonta la Luna|10:44, azimut 241,8° (OSO)"}},
                      CasoLuna{"SenzaSorgere", QDate(2027, 1, 28),
                               {"Sorge la Luna|non sorge in questo giorno",
                                "Culmina la Luna|05:12, a 30,5° di altezza",
                                "Tramonta la Luna|10:20, azimut 249,1° (OSO)"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- following the main window

TEST_F(FinestraGiornoDiProva, SegueIRapportiDellaFinestraPrincipale)
{
    // Starts on a date before summer time begins, so the move to August below must change the
    // clock's offset as well as the day.
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 10));
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);

    clic_giorno(QDate(2027, 8, 20));
    EXPECT_EQ(g->giorno(), (Data{2027, 8, 20}));
    // The window's date and the data behind its chart and table are separate values. Both have to
    // move.
    EXPECT_EQ(g->dati().data, (Data{2027, 8, 20}));
    EXPECT_EQ(g->dati().scarto, 1.0) << "summer time on 20/08";

    paese(QStringLiteral("BARDONECCHIA"));
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a BARDONECCHIA");
    const double lat_prima = g->dati().luogo.latitudine;
    // The town's exact position is not the point: a latitude other than the default shows that the
    // site's data changed along with the title.
    EXPECT_NE(lat_prima, luogo_predefinito.latitudine);

    // The method: named in the notes.
    EXPECT_TRUE(g->testo().contains("calcolo dell'almanacco"));
    // Pressed once to see the note name the other method, then again after the check, so that the
    // later steps go on with the method they started from.
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    EXPECT_TRUE(g->testo().contains("(ora: calcolo preciso)")) << g->testo().toStdString();
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);

    // Summer time off.
    sito_manuale(QStringLiteral("Roma"), QStringLiteral("41"), QStringLiteral("54"), false, QStringLiteral("12"),
                 QStringLiteral("29"), false, QStringLiteral("1"), false);
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a Roma");
    // The date is still 20 August, where the offset was 1 a few steps above. It is now 0 because
    // the site was entered without summer time.
    EXPECT_EQ(g->dati().scarto, 0.0);
    EXPECT_FALSE(g->dati().con_legale);

    // No at the zone question: the site is not taken.
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    // Boxes left from earlier steps are cleared, so the count of one below belongs to this
    // question alone.
    porta.azzera();
    porta.risposte = {false};
    // A longitude of 9 degrees 8 minutes west with zone +1, whose meridian lies at 15 degrees
    // east. The prepared answer to the question this raises is No.
    sito_manuale(QStringLiteral("Lisbona"), QStringLiteral("38"), QStringLiteral("43"), false, QStringLiteral("9"),
                 QStringLiteral("8"), true, QStringLiteral("1"), false);
    ASSERT_EQ(porta.box.size(), 1u);
    // Still Roma's day, no longer current since the cancel.
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a Roma (non piu' attuale)");
    // Rome lies east of Greenwich and Lisbon west of it, so the sign is enough to tell whose data
    // the window holds.
    EXPECT_GT(g->dati().luogo.longitudine, 0);

    // Cancel: no longer current until the next report.
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([g] { return !g->attuale(); }, 60'000));
    EXPECT_TRUE(g->windowTitle().endsWith(" (non piu' attuale)"));
    clic_giorno(QDate(2027, 8, 21));
    EXPECT_TRUE(g->attuale());
    // The cancel also gave up the typed site, so the next report is for the starting one.
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a Ver Oderud Avivovuv");

    // Closed, it follows nothing; opened again, it shows the main window's day.
    g->close();
    clic_giorno(QDate(2028, 1, 5));
    EXPECT_EQ(g->giorno(), (Data{2027, 8, 21}));
    ASSERT_EQ(apri(), g);
    EXPECT_EQ(g->giorno(), (Data{2028, 1, 5}));
}

// ---------------------------------------------------------------- copy

TEST_F(FinestraGiornoDiProva, CopiaIlGiornoComeTesto)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    // Emptied first, so that the text found afterwards was put there by the button.
    QApplication::clipboard()->clear();
    QTest::mouseClick(g->findChild<QPushButton*>("copia"), Qt::LeftButton);
    const QString t = QApplication::clipboard()->text();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t, g->testo());
    const QStringList righe_testo = t.split('\n');
    EXPECT_EQ(righe_testo[0], "Il giorno del sole a Ver Oderud Avivovuv, lunedì 21/06/2027");
    // The coordinates are written in degrees and minutes: 45.4 gives 0.4 x 60 = 24 minutes and
    // 9.25 gives 15. The escape takes exactly four hexadecimal digits, so the 24 and the 15 after
    // it remain ordinary text.
    EXPECT_TRUE(righe_testo[1].startsWith("Latitudine 45\u00B024' N, longitudine 9\u00B015' E, fuso orario +1"));
    // Each row of the table must be in the copied text, with exactly two blanks between name and
    // value or with the wider gap that lines up a column of values.
    for (const QString& r : righe(*g)) {
        const QString nome = r.section('|', 0, 0), valore = r.section('|', 1);
        EXPECT_TRUE(righe_testo.contains(nome.leftJustified(nome.size() + 2, ' ') + valore)
                    || std::any_of(righe_testo.begin(), righe_testo.end(), [&](const QString& l) {
                           return l.startsWith(nome + "  ") && l.endsWith("  " + valore);
                       }))
            << r.toStdString();
    }
    // Dates are written with slashes and times with a colon, so a point between two digits would
    // be a number in the wrong notation.
    static const QRegularExpression decimale_col_punto(QStringLiteral("\\d\\.\\d"));
    EXPECT_FALSE(t.contains(decimale_col_punto)) << "Italian decimals";
    EXPECT_EQ(g->findChild<QLabel*>("esito")->text(), "Giorno copiato negli appunti");
    // Closed and opened again: the footer of the earlier opening is gone,
    // to the eye and to a screen reader.
    g->close();
    ASSERT_EQ(apri(), g);
    EXPECT_EQ(g->findChild<QLabel*>("esito")->text(), "");
    EXPECT_EQ(g->findChild<QLabel*>("esito")->toolTip(), "");
}

// ---------------------------------------------------------------- files

TEST_F(FinestraGiornoDiProva, SalvaImmagineEStampa)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    auto dialoghi = std::make_unique<DialoghiFinti>();
    // The reference is taken before ownership passes to the window. It stays usable as long as the
    // window keeps these dialogs, and through it the test changes the answers between clicks.
    DialoghiFinti& d = *dialoghi;
    g->imposta_dialoghi(std::move(dialoghi));
    // The folder and its contents are removed when the test ends, also after a failed assertion.
    QTemporaryDir cartella;
    auto clic = [g](const char* nome) {
        QTest::mouseClick(g->findChild<QPushButton*>(QString::fromLatin1(nome)), Qt::LeftButton);
    };
    // The name typed, the filter chosen, the name expected on disk and the first bytes that
    // identify the format. Checking the bytes shows that the contents match the extension, not
    // just the name.
    struct Immagine {
        const char* file;
        const char* filtro;
        const char* scritto;
        const char* inizio;
    };
    // An extension the program knows decides the format. The ".06" of "alba 21.06" is not one, so
    // ".png" is added after it, and a name with no extension takes the one of the chosen filter.
    // In "\x89PNG" the escape stops at the P, which is no hexadecimal digit.
    for (const Immagine& i :
         {Immagine{"giorno.png", "", "giorno.png", "\x89PNG"}, Immagine{"giorno.svg", "", "giorno.svg", "<?xml"},
          Immagine{"giorno.pdf", "", "giorno.pdf", "%PDF"}, Immagine{"alba 21.06", "", "alba 21.06.png", "\x89PNG"},
          Immagine{"disegno", "Disegno SVG (*.svg)", "disegno.svg", "<?xml"}}) {
        d.risposta = cartella.filePath(QString::fromLatin1(i.file));
        d.filtro_scelto = QString::fromLatin1(i.filtro);
        clic("salva_immagine");
        // The proposal is made from the site's name in lower case with hyphens and the date with
        // the year first. It must not depend on the answers given in earlier rounds.
        EXPECT_EQ(d.proposto, "giorno-del-sole-ver-oderud-avivovuv-2027-06-21.png");
        const QString scritto = cartella.filePath(QString::fromLatin1(i.scritto));
        EXPECT_TRUE(leggi(scritto).startsWith(i.inizio)) << i.file;
        EXPECT_EQ(g->findChild<QLabel*>("esito")->text(), "Grafico salvato in " + QDir::toNativeSeparators(scritto));
    }
    EXPECT_TRUE(porta.box.empty());

    // The name typed without its extension: the question names the file that
    // will be written; No opens the dialog again and nothing is written.
    const QString esistente = cartella.filePath(QStringLiteral("giorno.png"));
    // Read before the attempt, to compare with the file after the refusal.
    const QByteArray vecchio = leggi(esistente);
    // The last round chose the SVG filter. Left in place, it would turn "giorno" into "giorno.svg"
    // and the question would name another file.
    d.filtro_scelto.clear();
    d.prima = {cartella.filePath(QStringLiteral("giorno"))};
    d.risposta.clear();  // then the user gives up
    porta.risposte = {false};
    // Counted from here, so that 2 means the first opening and the one after the No.
    d.aperture = 0;
    clic("salva_immagine");
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::domanda);
    EXPECT_EQ(porta.box[0].testo,
              QStringLiteral("Il file \"%1\" esiste gia'. Sostituirlo?").arg(QDir::toNativeSeparators(esistente)));
    EXPECT_EQ(d.aperture, 2);
    // The second opening proposes the full name with the extension added, so the user sees which
    // file the question was about.
    EXPECT_EQ(d.proposto, esistente);
    EXPECT_EQ(leggi(esistente), vecchio);
    porta.azzera();

    // Printing into a PDF file.
    d.stampa_in = cartella.filePath(QStringLiteral("stampa.pdf"));
    clic("stampa");
    EXPECT_TRUE(leggi(d.stampa_in).startsWith("%PDF"));
    EXPECT_EQ(g->findChild<QLabel*>("esito")->text(), "Stampa salvata in " + QDir::toNativeSeparators(d.stampa_in));
    EXPECT_TRUE(porta.box.empty());
}

// One way of writing a file, as a function that returns whether it succeeded, with the box's title
// and the start of the footer expected when it fails. Pictures and printing can then go through
// the same test.
struct CasoPieno {
    const char* nome;
    const char* file;
    std::function<bool(FinestraGiorno&, const QString&)> scrivi;
    const char* titolo;
    const char* esito;
};
void PrintTo(const CasoPieno& c, std::ostream* os) { *os << c.nome; }

class GiornoDispositivoPieno : public FinestraGiornoDiProva, public ::testing::WithParamInterface<CasoPieno> {
protected:
    void TearDown() override
    {
        // The simulated error outlives the test that sets it. Turning it off here covers a test
        // that an assertion ends early, which would otherwise make writes fail in the tests that
        // follow. It comes before the base class's own clearing up.
        simula_errore_scrittura(0);
        FinestraGiornoDiProva::TearDown();
    }
};

// Prints with a printer prepared here, without the print dialog. Its parameters and result match
// those of the pictures' saving functions, so it can stand in the same table of cases.
bool stampa_pdf(FinestraGiorno& g, const QString& percorso)
{
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(percorso);
    return g.stampa(stampante);
}

// A full device: the cause in words, the old file whole, the footer says so.
TEST_P(GiornoDispositivoPieno, LaCausaDettaEIlFileDiPrimaIntero)
{
    const CasoPieno& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 12, 21));
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QString::fromLatin1(c.file));
    // A first write with the device working makes the old file that the failed write must not
    // damage.
    ASSERT_TRUE(c.scrivi(*g, percorso));
    const QByteArray vecchio = leggi(percorso);
    // Two empty reads would compare equal below, so there must be real contents to preserve.
    ASSERT_FALSE(vecchio.isEmpty());
    porta.azzera();
    simula_errore_scrittura(ENOSPC);
    EXPECT_FALSE(c.scrivi(*g, percorso));
    // Turned off straight after the failed write, so the checks and the removal of the folder run
    // on a working device.
    simula_errore_scrittura(0);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].icona, Icona::critica);
    EXPECT_EQ(porta.box[0].titolo, c.titolo);
    EXPECT_EQ(porta.box[0].testo,
              QStringLiteral("Impossibile scrivere il file \"%1\": spazio esaurito sul dispositivo. Un file che c'era "
                             "con questo nome e' rimasto com'era.")
                  .arg(percorso));
    EXPECT_EQ(leggi(percorso), vecchio);
    // Hidden files are listed too, since a temporary file left behind may begin with a dot. The
    // one name allowed is that of the old file.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.file}) << "no leftovers";
    EXPECT_TRUE(g->findChild<QLabel*>("esito")->text().startsWith(QString::fromLatin1(c.esito)));
}

// The three picture formats share their title and footer, while printing has its own words for
// both.
INSTANTIATE_TEST_SUITE_P(
    Formati, GiornoDispositivoPieno,
    ::testing::Values(
        CasoPieno{"Png", "giorno.png",
                  [](FinestraGiorno& g, const QString& p) { return g.salva_immagine(p, FormatoImmagine::png); },
                  "Salva immagine", "Grafico non salvato in "},
        CasoPieno{"Svg", "giorno.svg",
                  [](FinestraGiorno& g, const QString& p) { return g.salva_immagine(p, FormatoImmagine::svg); },
                  "Salva immagine", "Grafico non salvato in "},
        CasoPieno{"Pdf", "giorno.pdf",
                  [](FinestraGiorno& g, const QString& p) { return g.salva_immagine(p, FormatoImmagine::pdf); },
                  "Salva immagine", "Grafico non salvato in "},
        CasoPieno{"StampaInPdf", "stampa.pdf", stampa_pdf, "Stampa", "Stampa non salvata in "}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- the picture's texts

struct CasoDisegno {
    const char* nome;
    LuogoPreciso luogo;
    Data data;
};
void PrintTo(const CasoDisegno& c, std::ostream* os) { *os << c.nome; }

// Needs no window: the picture is drawn straight onto a recording device, so each case can be
// tried at each size without opening the program.
class TestiDelGiorno : public ::testing::TestWithParam<std::tuple<CasoDisegno, QSize>> {};

// Every text of the picture can be read whole, at the widget's smallest size,
// at the window's and at the size of the saved file: inside the picture, none
// on another, no line of the picture (the Sun's and the Moon's curves among
// them) across it, no mark painted over it. The
// Sun now stands at true noon, on the compass's south or north.
TEST_P(TestiDelGiorno, OgniTestoLibero)
{
    const auto& [c, dimensione] = GetParam();
    // The Moon's day is passed with its own clock, because the drawing writes the Moon's times
    // from that clock and the Sun's from the day's.
    DatiGiorno d = dati_giorno(c.data, c.luogo, true, storia_legale(),
                               LunaScelta{giorno_luna(c.data, c.luogo, true, storia_legale()),
                                          orologio_giorno(c.data, true, storia_legale())});
    // The title and the subtitle are filled in here because they take up room in the picture, and
    // the other texts have to keep clear of them.
    d.titolo = QStringLiteral("Il giorno del sole a Prova, ") + QString::fromStdString(data_breve(c.data));
    d.sottotitolo = QStringLiteral("Latitudine e longitudine di prova, fuso orario %1").arg(c.luogo.fuso);
    // True noon is in the zone's standard hours, so the summer offset is added to reach the clock
    // of the chart. A noon at 12.5 with an offset of 1 puts the mark at 13.5.
    d.adesso = d.giorno.sole.mezzodi + d.scarto;
    DisegnoRegistrato disegno(dimensione);
    {
        // The painter lives in its own block, so that it has finished with the device before the
        // record is read.
        QPainter p(&disegno);
        disegna_giorno(p, QSizeF(dimensione), d);
    }
    const MotoreRegistro& r = disegno.registro();
    // A drawing with no texts would have none covered and would pass the last check, so a fair
    // number is required first.
    ASSERT_GT(r.testi.size(), 10u);
    // Each event's time is written.
    for (const Evento& e : eventi_ordinati(d.giorno)) {
        // Compared by its beginning, since a label may go on after the time.
        const QString ora = QString::fromStdString(orologio_giorno(d.data, true, storia_legale()).orario(e.ore).testo());
        EXPECT_TRUE(std::any_of(r.testi.begin(), r.testi.end(), [&](const TestoDisegnato& t) {
            return t.testo.startsWith(ora);
        })) << ora.toStdString();
    }
    // And each of the Moon's, and its name; at the smallest size a Moon
    // label may give way to the Sun's, placed before it.
    ASSERT_TRUE(d.luna);
    for (const EventoLuna& e : d.luna->eventi) {
        // The width is the same for all events, so at 520 the loop ends before the first one. At
        // 776 and 1100 each of the Moon's times is required.
        if (dimensione.width() < 700)
            break;
        const QString ora = QString::fromStdString(d.orologio_luna.orario(e.ore).testo());
        EXPECT_TRUE(std::any_of(r.testi.begin(), r.testi.end(), [&](const TestoDisegnato& t) {
            return t.testo.startsWith(ora);
        })) << ora.toStdString();
    }
    EXPECT_TRUE(std::any_of(r.testi.begin(), r.testi.end(),
                            [&](const TestoDisegnato& t) { return t.testo == QLatin1String("Luna"); }));
    // The compass says where the Moon rises and sets, or that it does not
    // (a line too long for it on two).
    QString scritto;
    // The texts are joined in drawing order with blanks between them, so a phrase that the compass
    // splits over two lines is still found whole.
    for (const TestoDisegnato& t : r.testi)
        scritto += t.testo + QLatin1Char(' ');
    const CieloLuna cielo = d.luna->giorno.tipo();
    for (const char* verbo : {"sorge", "tramonta"}) {
        // A Moon that stays up or down all day neither rises nor sets, so both turns of the loop
        // look for the same words.
        const bool sempre = cielo == CieloLuna::sempre_sopra || cielo == CieloLuna::sempre_sotto;
        // Three outcomes: the Moon never crosses the horizon, it has an azimuth for this verb, or
        // it has none. At the default site on 28 January 2027 there is no moonrise, so the first
        // turn looks for "Luna: non sorge" and the second for "Luna tramonta:".
        const QString inizio = sempre ? QStringLiteral("Luna: sempre ")
                               : (QLatin1String(verbo) == QLatin1String("sorge") ? d.luna->giorno.azimut_sorge
                                                                                  : d.luna->giorno.azimut_tramonta)
                                   ? QStringLiteral("Luna %1:").arg(QLatin1String(verbo))
                                   : QStringLiteral("Luna: non %1").arg(QLatin1String(verbo));
        EXPECT_TRUE(scritto.contains(inizio)) << inizio.toStdString() << "\n" << scritto.toStdString();
    }
    // Compared whole, because single letters such as these occur inside many of the other texts.
    for (const char* punto : {"N", "E", "S", "O"})
        EXPECT_TRUE(std::any_of(r.testi.begin(), r.testi.end(),
                                [&](const TestoDisegnato& t) { return t.testo == QLatin1String(punto); }))
            << punto;
    const QStringList coperti = testi_coperti(r, QSizeF(dimensione));
    EXPECT_TRUE(coperti.isEmpty()) << coperti.join(QLatin1Char('\n')).toStdString();
}

// Both coordinates are negative, with the minutes inside the brackets: 33 degrees 52 minutes south
// is -33.867 and 70 degrees 40 minutes west is -70.667.
const LuogoPreciso luogo_santiago{-(33 + 52 / 60.0), -(70 + 40 / 60.0), -4};
const LuogoPreciso luogo_svalbard{78 + 13 / 60.0, 15 + 38 / 60.0, 1};
const LuogoPreciso luogo_palermo{38 + 8 / 60.0, 13 + 20 / 60.0, 1};

// Fourteen days at three sizes make 42 tests. The days are picked for crowded or unusual pictures:
// polar day and night, a spring day without full night, the Sunday on which the clocks change, and
// Moons that do not rise or stay up all day.
INSTANTIATE_TEST_SUITE_P(
    Luoghi, TestiDelGiorno,
    ::testing::Combine(
        ::testing::Values(CasoDisegno{"SantiagoGennaio", luogo_santiago, {2027, 1, 15}},
                          CasoDisegno{"SantiagoAprile", luogo_santiago, {2027, 4, 20}},
                          CasoDisegno{"SantiagoLuglio", luogo_santiago, {2027, 7, 15}},
                          CasoDisegno{"SvalbardFebbraio", luogo_svalbard, {2027, 2, 20}},
                          CasoDisegno{"SvalbardAprileSenzaNotte", luogo_svalbard, {2027, 4, 10}},
                          CasoDisegno{"SvalbardGiornoPolare", luogo_svalbard, {2027, 6, 21}},
                          CasoDisegno{"SvalbardNottePolare", luogo_svalbard, {2027, 12, 21}},
                          CasoDisegno{"PalermoCambioDOra", luogo_palermo, {2027, 3, 28}},
                          CasoDisegno{"PalermoGiugno", luogo_palermo, {2027, 6, 21}},
                          CasoDisegno{"PalermoDicembre", luogo_palermo, {2027, 12, 18}},
                          CasoDisegno{"MilanoLunaSorgeDopoMezzanotte", luogo_predefinito, {2027, 1, 29}},
                          CasoDisegno{"MilanoLunaPiena", luogo_predefinito, {2027, 1, 22}},
                          CasoDisegno{"MilanoSenzaSorgereLaLuna", luogo_predefinito, {2027, 1, 28}},
                          CasoDisegno{"TromsoLunaSempreSopra", luogo_tromso, {2027, 1, 17}}),
        ::testing::Values(QSize(520, 260), QSize(776, 395), QSize(1100, 620))),
    [](const auto& caso) {
        // Test names may hold only letters, digits and underscores and must differ, so the size is
        // added to the case, as in "PalermoGiugno_520x260".
        const QSize dim = std::get<1>(caso.param);
        return std::string(std::get<0>(caso.param).nome) + "_" + std::to_string(dim.width()) + "x"
            + std::to_string(dim.height());
    });

// ---------------------------------------------------------------- keyboard and screen reader

TEST_F(FinestraGiornoDiProva, TastieraELettoreDiSchermo)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    // Focus and key presses work only in an active window, and becoming active can take a moment
    // after the window is shown.
    ASSERT_TRUE(QTest::qWaitForWindowActive(g));
    auto* grafico = g->findChild<GraficoGiorno*>("grafico_giorno");
    ASSERT_NE(grafico, nullptr);
    QAccessibleInterface* accesso = QAccessible::queryAccessibleInterface(grafico);
    ASSERT_NE(accesso, nullptr);
    EXPECT_EQ(accesso->text(QAccessible::Name), "Grafico del giorno");
    EXPECT_EQ(accesso->role(), QAccessible::Chart);
    const QString descrizione = accesso->text(QAccessible::Description);
    for (const char* parola : {"21/06/2027", "alba", "tramonto", "crepuscoli", "Frecce"})
        EXPECT_TRUE(descrizione.contains(QString::fromLatin1(parola))) << parola << descrizione.toStdString();
    EXPECT_TRUE(accesso->state().focusable);
    for (QWidget* c : g->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && c->isVisible()) {
            // A control that the keyboard can reach but that has no name would be announced as
            // nothing, so the check covers whatever takes the focus and not a fixed list.
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name).isEmpty())
                << c->objectName().toStdString();
        }
    // Every table, field and button has a name; the table's cells offer no action.
    const Esame esame = esamina(g);
    EXPECT_TRUE(esame.senza_nome.isEmpty()) << esame.senza_nome.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(esame.celle_con_azioni.isEmpty()) << esame.celle_con_azioni.join(QLatin1Char('\n')).toStdString();
    // If no cells had been visited, the two lists above would be empty as well. This shows that
    // the table was really walked through.
    EXPECT_GT(esame.celle, 20);

    // The pointer's time and altitude.
    auto* lettura = g->findChild<QLabel*>("lettura");
    // The chart's layout is computed again from the same data and size, which turns a time into a
    // position. 12.5 is half past twelve, in the middle of the hour, so rounding to a pixel cannot
    // leave hour 12, and the check can ignore the minutes.
    const auto piano = piano_giorno(grafico->dati(), grafico->size());
    const QPointF sopra(piano.x_di(12.5), piano.area.center().y());
    QMouseEvent mossa(QEvent::MouseMove, sopra, grafico->mapToGlobal(sopra), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // Handed straight to the chart and handled before the call returns, so the label can be read
    // at once and the real pointer does not matter.
    QApplication::sendEvent(grafico, &mossa);
    EXPECT_TRUE(lettura->text().startsWith("Alle 12:")) << lettura->text().toStdString();
    EXPECT_TRUE(lettura->text().contains("di altezza, azimut")) << lettura->text().toStdString();

    // The arrows move the window's day; the main calendar stays.
    g->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([g] { return QApplication::activeWindow() == g; }, 60'000));
    grafico->setFocus();
    ASSERT_TRUE(grafico->hasFocus());
    struct Tasto {
        Qt::Key tasto;
        Data giorno;
    };
    // Each key starts from the day the previous one left: 21 + 1 = 22, then a week down to 29,
    // back one to 28, and a week up to 21. Changing the order changes the dates expected.
    for (const Tasto& t : {Tasto{Qt::Key_Right, {2027, 6, 22}}, Tasto{Qt::Key_Down, {2027, 6, 29}},
                           Tasto{Qt::Key_Left, {2027, 6, 28}}, Tasto{Qt::Key_Up, {2027, 6, 21}}}) {
        QTest::keyClick(grafico, t.tasto);
        EXPECT_EQ(g->giorno(), t.giorno);
        EXPECT_EQ(g->dati().data, t.giorno);
    }
    QTest::keyClick(grafico, Qt::Key_Right);
    EXPECT_TRUE(g->dati().titolo.endsWith("22/06/2027"));
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), QDate(2027, 6, 21));

    // Tab goes through the window and out of the table.
    QStringList ordine{QApplication::focusWidget()->objectName()};
    for (int n = 0; n < 6; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordine, (QStringList{"grafico_giorno", "tabella_giorno", "note", "copia", "salva_immagine", "stampa",
                                   "chiudi"}));
    // Escape closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(g->isVisible());
}

// The notes (a polar day or night, where the times come from) are read by a
// screen reader: Tab reaches them after the table, and their text is the
// description of their name, changing with them. The footer's text and its
// description go together, also when a new site clears them.
TEST_F(FinestraGiornoDiProva, NoteLetteEdEsitoAzzeratoConLaSuaDescrizione)
{
    scegli_data(QDate(2027, 6, 21));
    sito_manuale(QStringLiteral("Longyearbyen"), QStringLiteral("78"), QStringLiteral("13"), false,
                 QStringLiteral("15"), QStringLiteral("38"), false, QStringLiteral("1"), true);
    FinestraGiorno* g = apri();
    ASSERT_NE(g, nullptr);
    auto* note = g->findChild<QLabel*>("note");
    auto* esito = g->findChild<QLabel*>("esito");
    // Asked for once and used again after the text changes, so a description fixed at creation
    // would be caught.
    QAccessibleInterface* lette = QAccessible::queryAccessibleInterface(note);
    EXPECT_EQ(lette->text(QAccessible::Name), "Note sul giorno");
    EXPECT_EQ(lette->text(QAccessible::Description), note->text());
    EXPECT_TRUE(note->text().contains("Giorno polare: il Sole non tramonta.")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("calcolo preciso"));

    g->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([g] { return QApplication::activeWindow() == g; }, 60'000));
    g->findChild<QWidget*>("tabella_giorno")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), note);
    EXPECT_TRUE(lette->state().focusable);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(nome_fuoco(), "copia");

    // Six months on, a polar night: the description follows the text.
    g->sposta_giorno(183);
    EXPECT_TRUE(note->text().contains("Notte polare")) << note->text().toStdString();
    EXPECT_EQ(lette->text(QAccessible::Description), note->text());

    QAccessibleInterface* letto = QAccessible::queryAccessibleInterface(esito);
    // The copy puts a message in the footer, so that there is something for the new site to clear.
    QTest::mouseClick(g->findChild<QPushButton*>("copia"), Qt::LeftButton);
    EXPECT_EQ(esito->text(), "Giorno copiato negli appunti");
    EXPECT_EQ(letto->text(QAccessible::Description), "Giorno copiato negli appunti");
    // Another site in the main window: the window follows it and the footer
    // says nothing, to the eye or to a screen reader.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    sito_manuale(QStringLiteral("Santiago"), QStringLiteral("33"), QStringLiteral("52"), true, QStringLiteral("70"),
                 QStringLiteral("40"), true, QStringLiteral("-5"), false);
    // Makes sure the window has taken the new site before the footer is examined. An empty footer
    // means something only after that.
    ASSERT_TRUE(g->windowTitle().contains("Santiago")) << g->windowTitle().toStdString();
    EXPECT_EQ(esito->text(), "");
    EXPECT_EQ(letto->text(QAccessible::Description), "");
}

// The window's numbers are those Qt's Italian locale wrote, which the window
// used before its words came from testi_giorno.h: the same digits, the
// thousands, the sign of a small negative value and every value exactly
// halfway, for heights, azimuths and shadows.
TEST(NumeriDellaFinestra, ComeLaLocaleItaliana)
{
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    // Qt's versions part on a number of four digits: 6.4 groups it ("2.500,0"),
    // 6.8 follows the Italian data's two-digit minimum ("2500,0"). Both are
    // Italian; the four-digit group is compared without its point.
    static const QRegularExpression quattro(QStringLiteral("^(-?\\d)\\.(\\d{3})(,|$)"));
    const auto senza_gruppo_di_quattro = [](QString t) { return t.replace(quattro, QStringLiteral("\\1\\2\\3")); };
    int diversi = 0;
    // Writes one value at both precisions and compares the two forms. Each difference is counted
    // but only the first five are reported, since a wrong rounding rule could otherwise print
    // thousands of lines.
    const auto prova = [&](double v) {
        for (int cifre : {1, 2}) {
            const QString atteso = senza_gruppo_di_quattro(italiano.toString(v, 'f', cifre));
            const QString scritto =
                senza_gruppo_di_quattro(QString::fromStdString(decimale(v, cifre, Lettore::finestra)));
            if (scritto != atteso && ++diversi <= 5)
                ADD_FAILURE() << v << " con " << cifre << " decimali: " << scritto.toStdString() << " invece di "
                              << atteso.toStdString();
        }
    };
    // From -2500 to 2500 in steps of 0.0125, enough to reach the thousands. Some of these are true
    // ties in binary: k = 10 gives 0.125 for two decimals and k = 20 gives 0.25 for one, where the
    // rounding rule alone decides the last digit.
    for (int k = -200000; k <= 200000; ++k)
        prova(k / 80.0);  // every eighth halfway at two decimals, every fourth at one
    // Steps of a thousandth around zero. At k = 0 the value is -0.0005, which rounds to zero at
    // both precisions, so what is compared is whether the minus sign stays.
    for (int k = -3000; k <= 3000; ++k)
        prova(k / 1000.0 - 0.0005);
    // About 2200 magnitudes up to 1e300, with both signs, far past the range in which a number
    // could be written by way of a whole one.
    for (double v = 1e-3; v < 1e300; v *= 1.37)
        for (double segno : {1.0, -1.0})
            prova(segno * v);
    // Negative zero, a number with several groups of thousands that is also an exact tie at two
    // decimals, and values larger than any 64-bit integer.
    for (double v : {-0.0, 0.0, 123456789.125, 1e20, 1e300})
        prova(v);
    EXPECT_EQ(diversi, 0);
}

}  // namespace almanacco::prova
