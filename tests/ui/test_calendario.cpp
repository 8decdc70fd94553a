// The calendar of the main window driven as the user drives it: its arrows,
// its month menu and year box, and clicks on the cells of its grid.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "accessibilita_di_prova.h"
#include "finestra_di_prova.h"

namespace almanacco::prova {

namespace {

const QString testo_mese = QStringLiteral(" il mese e' stato variato,ora clicca sul giorno");
const QString testo_anno =
    QStringLiteral(" L'anno e' stato cambiato, ora clicca sul giorno per  calcolaare l'almanacco solari ");

QTableView* griglia(Calendario* c)
{
    return c->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

QToolButton* pulsante(Calendario* c, const char* nome)
{
    return c->findChild<QToolButton*>(QString::fromLatin1(nome));
}

// The cells of the grid in reading order, header row left out.
std::vector<QModelIndex> celle(QTableView* v)
{
    std::vector<QModelIndex> tutte;
    const QAbstractItemModel* m = v->model();
    for (int r = 1; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            tutte.push_back(m->index(r, c));
    return tutte;
}

// The cell of a day of the month shown (scarto 0), of the greyed days of the
// next month (scarto 1, giorno from 1) or of the previous month's last day
// (scarto -1). The shown month's 1st is the first "1" of the grid: the previous
// month's days before it are all above 20.
QModelIndex cella(Calendario* c, int giorno, int scarto = 0)
{
    const auto tutte = celle(griglia(c));
    std::vector<size_t> primi;
    for (size_t i = 0; i < tutte.size(); ++i)
        if (tutte[i].data().toString() == "1")
            primi.push_back(i);
    if (primi.empty())
        return {};
    if (scarto < 0)
        return primi[0] > 0 ? tutte[primi[0] - 1] : QModelIndex();
    const size_t base = scarto == 0 ? primi[0] : (primi.size() > 1 ? primi[1] : tutte.size());
    const size_t i = base + static_cast<size_t>(giorno) - 1;
    return i < tutte.size() ? tutte[i] : QModelIndex();
}

void clicca_cella(Calendario* c, const QModelIndex& i)
{
    QTableView* v = griglia(c);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
}

}  // namespace

class CalendarioDellaFinestra : public FinestraDiProva {
protected:
    void SetUp() override
    {
        FinestraDiProva::SetUp();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        ASSERT_NE(griglia(w<Calendario>("Calendar1")), nullptr);
    }

    // The calendar on a date, with the report and the caption computed for it.
    void parti_da(QDate giorno)
    {
        w<Calendario>("Calendar1")->imposta_data(giorno);
        emit w<Calendario>("Calendar1")->giorno_cliccato(giorno);
        w<QLabel>("Label8")->setText(QStringLiteral("sentinella"));
        porta.azzera();
    }

    std::array<QString, 8> righe() const
    {
        return {f->windowTitle(),  w<QLabel>("Label1")->text(), w<QLabel>("Label2")->text(), w<QLabel>("Label3")->text(),
                w<QLabel>("Label4")->text(), w<QLabel>("Label5")->text(), w<QLabel>("Label6")->text(), w<QLabel>("Label7")->text()};
    }
};

// ---------------------------------------------------------------- month and year

struct CasoPagina {
    const char* nome;
    QDate partenza;
    std::function<void(Calendario*)> azione;
    int anno, mese;  // the page shown after the action
    bool anno_cambiato;
};

void PrintTo(const CasoPagina& c, std::ostream* os) { *os << c.nome; }

class CambioPagina : public CalendarioDellaFinestra, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(CambioPagina, ScriveSoloLaRigaDiStato)
{
    const CasoPagina& c = GetParam();
    parti_da(c.partenza);
    const auto prima = righe();
    QSignalSpy clic(w<Calendario>("Calendar1"), &Calendario::giorno_cliccato);

    c.azione(w<Calendario>("Calendar1"));
    QApplication::processEvents();

    EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), c.anno);
    EXPECT_EQ(w<Calendario>("Calendar1")->monthShown(), c.mese);
    EXPECT_EQ(w<QLabel>("Label8")->text(), c.anno_cambiato ? testo_anno : testo_mese);
    // Nothing is computed: report lines and caption keep the last computation.
    EXPECT_EQ(righe(), prima);
    EXPECT_EQ(clic.count(), 0);
    EXPECT_TRUE(porta.box.empty());

    // The next click on a day computes for it, and writes no page text.
    w<QLabel>("Label8")->setText(QStringLiteral("sentinella"));
    const QModelIndex dieci = cella(w<Calendario>("Calendar1"), 10);
    ASSERT_TRUE(dieci.isValid());
    clicca_cella(w<Calendario>("Calendar1"), dieci);
    const QDate atteso(c.anno, c.mese, 10);
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), atteso);
    EXPECT_EQ(w<QLabel>("Label7")->text(), atteso.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f->windowTitle(), " Almanacco del sole a Ver Oderud Avivovuv  nel giorno  "
                                    + atteso.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w<QLabel>("Label8")->text(), "sentinella");
}

void clicca(Calendario* c, const char* nome)
{
    QToolButton* b = pulsante(c, nome);
    ASSERT_NE(b, nullptr) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The month menu of the title: picks the action of month `mese`.
void scegli_mese(Calendario* c, int mese)
{
    QToolButton* b = pulsante(c, "qt_calendar_monthbutton");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->menu(), nullptr);
    for (QAction* a : b->menu()->actions())
        if (a->data().toInt() == mese) {
            a->trigger();
            return;
        }
    FAIL() << "no action for month " << mese;
}

// The year box of the title: opened by its button, typed into, closed by Enter.
void scrivi_anno(Calendario* c, int anno)
{
    clicca(c, "qt_calendar_yearbutton");
    auto* casella = c->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_NE(casella, nullptr);
    ASSERT_TRUE(casella->isVisible());
    casella->selectAll();
    QTest::keyClicks(casella, QString::number(anno));
    QTest::keyClick(casella, Qt::Key_Return);
}

INSTANTIATE_TEST_SUITE_P(
    Selettori, CambioPagina,
    ::testing::Values(
        CasoPagina{"MeseSeguente", QDate(2003, 5, 15), [](Calendario* c) { clicca(c, "qt_calendar_nextmonth"); },
                   2003, 6, false},
        CasoPagina{"MesePrecedente", QDate(2003, 5, 15), [](Calendario* c) { clicca(c, "qt_calendar_prevmonth"); },
                   2003, 4, false},
        CasoPagina{"DaDicembreAGennaio", QDate(2003, 12, 15),
                   [](Calendario* c) { clicca(c, "qt_calendar_nextmonth"); }, 2004, 1, true},
        CasoPagina{"DaGennaioADicembre", QDate(2003, 1, 15),
                   [](Calendario* c) { clicca(c, "qt_calendar_prevmonth"); }, 2002, 12, true},
        CasoPagina{"MenuDeiMesi", QDate(2003, 5, 15), [](Calendario* c) { scegli_mese(c, 9); }, 2003, 9, false},
        CasoPagina{"CasellaDellAnno", QDate(2003, 5, 15), [](Calendario* c) { scrivi_anno(c, 2010); }, 2010, 5,
                   true}),
    [](const ::testing::TestParamInfo<CasoPagina>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- greyed days

struct CasoGrigio {
    const char* nome;
    int scarto;  // 1: a day of the next month, -1: the last day of the previous one
    QDate atteso;
};

void PrintTo(const CasoGrigio& c, std::ostream* os) { *os << c.nome; }

class GiornoGrigio : public CalendarioDellaFinestra, public ::testing::WithParamInterface<CasoGrigio> {};

// A greyed day moves the page with the click: that is a day click, not a
// change of month, and the report is computed for it.
TEST_P(GiornoGrigio, ContaComeClicDelGiorno)
{
    const CasoGrigio& c = GetParam();
    parti_da(QDate(2003, 5, 15));
    QSignalSpy clic(w<Calendario>("Calendar1"), &Calendario::giorno_cliccato);
    QSignalSpy mese(w<Calendario>("Calendar1"), &Calendario::mese_cambiato);
    QSignalSpy anno(w<Calendario>("Calendar1"), &Calendario::anno_cambiato);
    const QModelIndex i = cella(w<Calendario>("Calendar1"), 1, c.scarto);
    ASSERT_TRUE(i.isValid());

    clicca_cella(w<Calendario>("Calendar1"), i);
    QApplication::processEvents();

    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), c.atteso);
    EXPECT_EQ(w<Calendario>("Calendar1")->monthShown(), c.atteso.month());
    ASSERT_EQ(clic.count(), 1);
    EXPECT_EQ(clic.at(0).at(0).toDate(), c.atteso);  // the day clicked, not the page's
    EXPECT_EQ(mese.count(), 0);
    EXPECT_EQ(anno.count(), 0);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "sentinella");
    const QString testo = c.atteso.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(w<QLabel>("Label7")->text(), testo);
    EXPECT_EQ(f->windowTitle(), " Almanacco del sole a Ver Oderud Avivovuv  nel giorno  " + testo);

    // The arrows still report a change of month afterwards.
    clicca(w<Calendario>("Calendar1"), "qt_calendar_nextmonth");
    EXPECT_EQ(mese.count(), 1);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testo_mese);
}

INSTANTIATE_TEST_SUITE_P(Mesi, GiornoGrigio,
                         ::testing::Values(CasoGrigio{"MeseSeguente", 1, QDate(2003, 6, 1)},
                                           CasoGrigio{"MesePrecedente", -1, QDate(2003, 4, 30)}),
                         [](const ::testing::TestParamInfo<CasoGrigio>& caso) { return std::string(caso.param.nome); });

// A greyed day of January's grid that lies in the previous year: still a day click.
TEST_F(CalendarioDellaFinestra, GiornoGrigioDellAnnoPrima)
{
    parti_da(QDate(2003, 1, 15));
    QSignalSpy anno(w<Calendario>("Calendar1"), &Calendario::anno_cambiato);
    const QModelIndex i = cella(w<Calendario>("Calendar1"), 1, -1);
    ASSERT_TRUE(i.isValid());
    clicca_cella(w<Calendario>("Calendar1"), i);
    QApplication::processEvents();
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), QDate(2002, 12, 31));
    EXPECT_EQ(anno.count(), 0);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "sentinella");
    EXPECT_EQ(w<QLabel>("Label7")->text(), "31/12/2002");
}

// ---------------------------------------------------------------- keyboard

// Keys on the calendar: those that move the selection count as a click on the
// new day, the report follows it; any other key leaves the date alone. Nothing
// waits for a timer: the outcome is there when the key has been handled.
struct CasoTasti {
    const char* nome;
    QDate partenza;
    std::vector<std::pair<Qt::Key, QString>> tasti;  // key and the text it types
    QDate atteso;
    int calcoli;  // how many keys computed a report
    // The page that the title turned to before the keys, if any.
    int anno_pagina = 0;
    int mese_pagina = 0;
};

void PrintTo(const CasoTasti& c, std::ostream* os) { *os << c.nome; }

class TastiDelCalendario : public CalendarioDellaFinestra, public ::testing::WithParamInterface<CasoTasti> {};

TEST_P(TastiDelCalendario, IlRapportoEQuelloDelGiornoScelto)
{
    const CasoTasti& c = GetParam();
    parti_da(c.partenza);
    if (c.anno_pagina) {
        w<Calendario>("Calendar1")->setCurrentPage(c.anno_pagina, c.mese_pagina);
        w<QLabel>("Label8")->setText(QStringLiteral("sentinella"));
    }
    const auto prima = righe();
    QSignalSpy clic(w<Calendario>("Calendar1"), &Calendario::giorno_cliccato);
    QTableView* v = griglia(w<Calendario>("Calendar1"));
    v->setFocus();

    for (const auto& [tasto, testo] : c.tasti) {
        QTest::keyClick(v, tasto, Qt::NoModifier);
        for (QLabel* l : w<Calendario>("Calendar1")->findChildren<QLabel*>())
            EXPECT_FALSE(l->isVisible()) << "una casella della data si e' aperta";
    }
    QApplication::processEvents();

    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), c.atteso);
    EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), c.atteso.year());
    EXPECT_EQ(w<Calendario>("Calendar1")->monthShown(), c.atteso.month());
    EXPECT_EQ(clic.count(), c.calcoli);
    if (!clic.isEmpty()) {
        EXPECT_EQ(clic.back().at(0).toDate(), c.atteso);
    }
    const QString testo = c.atteso.toString(QStringLiteral("dd/MM/yyyy"));
    if (c.calcoli == 0) {
        EXPECT_EQ(righe(), prima);
    } else {
        EXPECT_EQ(w<QLabel>("Label7")->text(), testo);
        EXPECT_EQ(f->windowTitle(), " Almanacco del sole a Ver Oderud Avivovuv  nel giorno  " + testo);
    }
    // A move into another month is no change of month by the user.
    EXPECT_EQ(w<QLabel>("Label8")->text(), "sentinella");
    EXPECT_TRUE(porta.box.empty());
}

using Tasti = std::vector<std::pair<Qt::Key, QString>>;
const Tasti cifre_e_invio = {{Qt::Key_3, "3"}, {Qt::Key_1, "1"}, {Qt::Key_1, "1"}, {Qt::Key_2, "2"},
                             {Qt::Key_2, "2"}, {Qt::Key_6, "6"}, {Qt::Key_Return, "\r"}};

INSTANTIATE_TEST_SUITE_P(
    Tasti, TastiDelCalendario,
    ::testing::Values(
        CasoTasti{"Sinistra", QDate(2003, 5, 15), {{Qt::Key_Left, ""}}, QDate(2003, 5, 14), 1},
        CasoTasti{"Destra", QDate(2003, 5, 15), {{Qt::Key_Right, ""}}, QDate(2003, 5, 16), 1},
        CasoTasti{"Su", QDate(2003, 5, 15), {{Qt::Key_Up, ""}}, QDate(2003, 5, 8), 1},
        CasoTasti{"Giu", QDate(2003, 5, 15), {{Qt::Key_Down, ""}}, QDate(2003, 5, 22), 1},
        CasoTasti{"PaginaSu", QDate(2003, 5, 31), {{Qt::Key_PageUp, ""}}, QDate(2003, 4, 30), 1},
        CasoTasti{"PaginaGiu", QDate(2003, 5, 15), {{Qt::Key_PageDown, ""}}, QDate(2003, 6, 15), 1},
        CasoTasti{"Inizio", QDate(2003, 5, 15), {{Qt::Key_Home, ""}}, QDate(2003, 5, 1), 1},
        CasoTasti{"Fine", QDate(2003, 5, 15), {{Qt::Key_End, ""}}, QDate(2003, 5, 31), 1},
        CasoTasti{"DestraNelMeseDopo", QDate(2003, 5, 31), {{Qt::Key_Right, ""}}, QDate(2003, 6, 1), 1},
        CasoTasti{"SuNellAnnoPrima", QDate(2003, 1, 3), {{Qt::Key_Up, ""}}, QDate(2002, 12, 27), 1},
        CasoTasti{"TreVolteDestra", QDate(2003, 5, 15), {{Qt::Key_Right, ""}, {Qt::Key_Right, ""}, {Qt::Key_Right, ""}},
                  QDate(2003, 5, 18), 3},
        // At the ends of the calendar's years a key that would leave them does nothing.
        CasoTasti{"PrimoGiornoSinistra", QDate(1, 1, 1), {{Qt::Key_Left, ""}, {Qt::Key_PageUp, ""}}, QDate(1, 1, 1), 0},
        CasoTasti{"UltimoGiornoGiu", QDate(9999, 12, 31), {{Qt::Key_Down, ""}, {Qt::Key_Right, ""}},
                  QDate(9999, 12, 31), 0},
        CasoTasti{"InizioSulPrimo", QDate(2003, 5, 1), {{Qt::Key_Home, ""}}, QDate(2003, 5, 1), 0},
        // Digits typed on the calendar open no date editor of their own, now or later.
        CasoTasti{"CifreEInvio", QDate(2003, 5, 15), cifre_e_invio, QDate(2003, 5, 15), 0},
        CasoTasti{"SpazioEInvio", QDate(2003, 5, 15), {{Qt::Key_Space, " "}, {Qt::Key_Enter, "\r"}},
                  QDate(2003, 5, 15), 0},
        // After the title has turned the page, the keys move from the same day
        // of the month shown (its last in a shorter month), not from the old page.
        CasoTasti{"DestraDopoUnAltroAnno", QDate(2026, 12, 18), {{Qt::Key_Right, ""}}, QDate(1941, 6, 19), 1, 1941, 6},
        CasoTasti{"InizioDopoUnAltroMese", QDate(2003, 5, 15), {{Qt::Key_Home, ""}}, QDate(2003, 2, 1), 1, 2003, 2},
        CasoTasti{"SinistraNelMeseCorto", QDate(2003, 5, 31), {{Qt::Key_Left, ""}}, QDate(2003, 2, 27), 1, 2003, 2},
        CasoTasti{"PaginaGiuFinoAlGiornoScelto", QDate(2003, 5, 15), {{Qt::Key_PageDown, ""}}, QDate(2003, 5, 15), 0,
                  2003, 4}),
    [](const ::testing::TestParamInfo<CasoTasti>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- years

// The year box offers the years 0001 to 9999, those almanacco-cli accepts too.
TEST_F(CalendarioDellaFinestra, LaCasellaDellAnnoVaDa1A9999)
{
    clicca(w<Calendario>("Calendar1"), "qt_calendar_yearbutton");
    auto* casella = w<Calendario>("Calendar1")->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_NE(casella, nullptr);
    EXPECT_EQ(casella->minimum(), 1);
    EXPECT_EQ(casella->maximum(), 9999);
    QTest::keyClick(casella, Qt::Key_Escape);

    struct Caso {
        const char* tasti;
        int anno;
    };
    // No sign: "-9" is 9; no year 0, nor five digits.
    const Caso casi[] = {{"-9", 9}, {"0", 2003}, {"10000", 1000}, {"1", 1}, {"9999", 9999}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasti);
        w<Calendario>("Calendar1")->imposta_data(QDate(2003, 5, 15));
        clicca(w<Calendario>("Calendar1"), "qt_calendar_yearbutton");
        casella->selectAll();
        QTest::keyClicks(casella, QString::fromLatin1(c.tasti));
        QTest::keyClick(casella, Qt::Key_Return);
        EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), c.anno);
    }

    // A day of year 1 or of year 9999 has its date line in full.
    const QModelIndex dieci = cella(w<Calendario>("Calendar1"), 10);
    ASSERT_TRUE(dieci.isValid());
    clicca_cella(w<Calendario>("Calendar1"), dieci);
    EXPECT_EQ(w<QLabel>("Label7")->text(), "10/05/9999");
    w<Calendario>("Calendar1")->imposta_data(QDate(1, 3, 2));
    clicca_cella(w<Calendario>("Calendar1"), cella(w<Calendario>("Calendar1"), 7));
    EXPECT_EQ(w<QLabel>("Label7")->text(), "07/03/0001");
    EXPECT_EQ(f->windowTitle(), " Almanacco del sole a Ver Oderud Avivovuv  nel giorno  07/03/0001");
}

// ---------------------------------------------------------------- the title from the keyboard

class TitoloDallaTastiera : public CalendarioDellaFinestra {
protected:
    void SetUp() override
    {
        CalendarioDellaFinestra::SetUp();
        if (HasFatalFailure())
            return;
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }

    static QString fuoco()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(nessuno)");
    }

    // Tab from the grid, `volte` times.
    void avanti_dalla_griglia(int volte)
    {
        griglia(w<Calendario>("Calendar1"))->setFocus();
        for (int n = 0; n < volte; ++n)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

// The title's arrows, month and year follow the grid in the window's keyboard
// order, both ways round: the grid has the focus when the window opens, and
// Tab goes from a day to the month and the year.
TEST_F(TitoloDallaTastiera, TabRaggiungeFrecceMeseEAnno)
{
    griglia(w<Calendario>("Calendar1"))->setFocus();
    QStringList avanti;
    for (int n = 0; n < 5; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        avanti << fuoco();
    }
    EXPECT_EQ(avanti, (QStringList{"qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton",
                                   "qt_calendar_nextmonth", "seleziona"}));
    QStringList indietro;
    for (int n = 0; n < 6; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        indietro << fuoco();
    }
    EXPECT_EQ(indietro, (QStringList{"qt_calendar_nextmonth", "qt_calendar_yearbutton", "qt_calendar_monthbutton",
                                     "qt_calendar_prevmonth", "qt_calendar_calendarview", "luoghi_mondo"}));
    // From the window's last button Tab comes round to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(fuoco(), "qt_calendar_calendarview");
}

// A year typed into the title's year box: Space on the year opens the box,
// the year typed replaces the one shown, and the key that closes the box
// decides. Enter takes the year and gives the focus back to the year's
// button; Esc keeps the year shown; Tab takes the year and goes on.
struct CasoAnno {
    const char* nome;
    Qt::Key chiusura;
    int anno;        // the year shown afterwards
    bool cambiato;   // the status line says that the year has changed
    const char* fuoco;
};

void PrintTo(const CasoAnno& c, std::ostream* os) { *os << c.nome; }

class AnnoScritto : public TitoloDallaTastiera, public ::testing::WithParamInterface<CasoAnno> {};

TEST_P(AnnoScritto, DallaTastieraSenzaCalcolare)
{
    const CasoAnno& c = GetParam();
    parti_da(QDate(2003, 5, 15));
    const auto prima = righe();
    QSignalSpy clic(w<Calendario>("Calendar1"), &Calendario::giorno_cliccato);

    avanti_dalla_griglia(3);
    ASSERT_EQ(fuoco(), "qt_calendar_yearbutton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    auto* casella = w<Calendario>("Calendar1")->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_TRUE(casella->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), casella);
    QTest::keyClicks(casella, QStringLiteral("1941"));
    QTest::keyClick(casella, c.chiusura, c.chiusura == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    EXPECT_FALSE(casella->isVisible());
    EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), c.anno);
    EXPECT_EQ(w<Calendario>("Calendar1")->monthShown(), 5);
    EXPECT_EQ(w<QLabel>("Label8")->text(), c.cambiato ? testo_anno : QStringLiteral("sentinella"));
    EXPECT_EQ(fuoco(), c.fuoco);
    // Nothing is computed: the selected day, report and caption stay.
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), QDate(2003, 5, 15));
    EXPECT_EQ(righe(), prima);
    EXPECT_EQ(clic.count(), 0);
    EXPECT_TRUE(porta.box.empty());
}

INSTANTIATE_TEST_SUITE_P(Chiusure, AnnoScritto,
                         ::testing::Values(CasoAnno{"Invio", Qt::Key_Return, 1941, true, "qt_calendar_yearbutton"},
                                           CasoAnno{"InvioDelTastierino", Qt::Key_Enter, 1941, true,
                                                    "qt_calendar_yearbutton"},
                                           CasoAnno{"Esc", Qt::Key_Escape, 2003, false, "qt_calendar_yearbutton"},
                                           CasoAnno{"Tab", Qt::Key_Tab, 1941, true, "qt_calendar_nextmonth"}),
                         [](const ::testing::TestParamInfo<CasoAnno>& caso) { return std::string(caso.param.nome); });

// Space on the month opens the list of months; the arrows and Enter pick one.
TEST_F(TitoloDallaTastiera, MeseDallElencoConLaTastiera)
{
    parti_da(QDate(2003, 5, 15));
    const auto prima = righe();
    avanti_dalla_griglia(2);
    ASSERT_EQ(fuoco(), "qt_calendar_monthbutton");
    bool elenco = false;
    // The list runs its own event loop: the keys go to it once it is open.
    QTimer::singleShot(0, [&elenco] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        elenco = true;
        for (int n = 0; n < 3; ++n)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_TRUE(elenco);
    EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), 2003);
    EXPECT_NE(w<Calendario>("Calendar1")->monthShown(), 5);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testo_mese);
    EXPECT_EQ(righe(), prima);
    // The window's focus is back on the month (the offscreen platform leaves
    // the closed list as the active window).
    ASSERT_NE(f->focusWidget(), nullptr);
    EXPECT_EQ(f->focusWidget()->objectName(), "qt_calendar_monthbutton");
}

// ---------------------------------------------------------------- screen reader

QAccessibleInterface* accesso(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// Every control of the calendar has a name; the title's names follow the
// page shown.
TEST_F(CalendarioDellaFinestra, NomiPerIlLettoreDiSchermo)
{
    Calendario* c = w<Calendario>("Calendar1");
    const auto nome = [c](const char* oggetto) {
        QObject* o = QString::fromLatin1(oggetto) == "Calendar1" ? c : c->findChild<QObject*>(QString::fromLatin1(oggetto));
        return o ? accesso(o)->text(QAccessible::Name) : QStringLiteral("(manca)");
    };
    struct Caso {
        const char* oggetto;
        const char* maggio;
        const char* gennaio_1941;
    };
    const Caso casi[] = {
        {"Calendar1", "Calendario", "Calendario"},
        {"qt_calendar_prevmonth", "Mese precedente", "Mese precedente"},
        {"qt_calendar_nextmonth", "Mese successivo", "Mese successivo"},
        {"qt_calendar_monthbutton", "Mese: maggio", "Mese: gennaio"},
        {"qt_calendar_yearbutton", "Anno: 2003", "Anno: 1941"},
        {"qt_calendar_yearedit", "Anno", "Anno"},
        {"qt_calendar_calendarview", "Giorni di maggio 2003", "Giorni di gennaio 1941"},
    };
    parti_da(QDate(2003, 5, 15));
    for (const Caso& caso : casi)
        EXPECT_EQ(nome(caso.oggetto), QString::fromUtf8(caso.maggio)) << caso.oggetto;
    c->setCurrentPage(1941, 1);
    for (const Caso& caso : casi)
        EXPECT_EQ(nome(caso.oggetto), QString::fromUtf8(caso.gennaio_1941)) << caso.oggetto;

    const Esame e = esamina(c);
    EXPECT_TRUE(e.senza_nome.isEmpty()) << e.senza_nome.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(e.controlli, 7);
}

// The grid's cells are read as dates, the row of day names as weekdays, and
// no cell offers an action: the arrows and a click choose the day.
TEST_F(CalendarioDellaFinestra, CelleLetteComeDateSenzaAzioni)
{
    parti_da(QDate(2003, 5, 15));
    Calendario* c = w<Calendario>("Calendar1");
    QAccessibleInterface* tabella = accesso(griglia(c));
    ASSERT_NE(tabella, nullptr);
    ASSERT_NE(tabella->tableInterface(), nullptr);
    EXPECT_EQ(tabella->role(), QAccessible::Table);
    EXPECT_EQ(tabella->tableInterface()->rowCount(), 7);
    EXPECT_EQ(tabella->tableInterface()->columnCount(), 7);
    struct Caso {
        QModelIndex cella;
        const char* nome;
    };
    const Caso casi[] = {
        {griglia(c)->model()->index(0, 0), "lunedì"},
        {griglia(c)->model()->index(0, 6), "domenica"},
        {cella(c, 15), "giovedì 15 maggio 2003"},
        {cella(c, 1, -1), "mercoledì 30 aprile 2003"},
        {cella(c, 1, 1), "domenica 1 giugno 2003"},
    };
    for (const Caso& caso : casi) {
        ASSERT_TRUE(caso.cella.isValid()) << caso.nome;
        QAccessibleInterface* i = tabella->tableInterface()->cellAt(caso.cella.row(), caso.cella.column());
        ASSERT_NE(i, nullptr) << caso.nome;
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(caso.nome));
        EXPECT_EQ(i->role(), QAccessible::Cell);
        EXPECT_EQ(i->parent(), tabella);
        EXPECT_EQ(tabella->child(tabella->indexOfChild(i)), i);
        ASSERT_NE(i->tableCellInterface(), nullptr);
        EXPECT_EQ(i->tableCellInterface()->rowIndex(), caso.cella.row());
        EXPECT_EQ(i->tableCellInterface()->columnIndex(), caso.cella.column());
        EXPECT_TRUE(i->state().readOnly);
    }
    QAccessibleInterface* scelto = tabella->tableInterface()->cellAt(cella(c, 15).row(), cella(c, 15).column());
    EXPECT_TRUE(scelto->state().selected);
    EXPECT_EQ(tabella->focusChild(), scelto);
    // The keys move the selection, and the cell that has the focus with it.
    griglia(c)->setFocus();
    QTest::keyClick(griglia(c), Qt::Key_PageDown);
    ASSERT_NE(tabella->focusChild(), nullptr);
    EXPECT_EQ(tabella->focusChild()->text(QAccessible::Name), QString::fromUtf8("domenica 15 giugno 2003"));
    EXPECT_TRUE(tabella->focusChild()->state().selected);
    EXPECT_FALSE(tabella->tableInterface()->selectRow(1)) << "nothing is chosen from outside the calendar";

    const Esame e = esamina(c);
    EXPECT_GE(e.celle, 49);
    EXPECT_TRUE(e.celle_con_azioni.isEmpty()) << e.celle_con_azioni.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- set by the program

TEST_F(CalendarioDellaFinestra, ImpostaDataNonAvvisa)
{
    QSignalSpy clic(w<Calendario>("Calendar1"), &Calendario::giorno_cliccato);
    QSignalSpy mese(w<Calendario>("Calendar1"), &Calendario::mese_cambiato);
    QSignalSpy anno(w<Calendario>("Calendar1"), &Calendario::anno_cambiato);
    QSignalSpy data(w<Calendario>("Calendar1"), &Calendario::data_cambiata);
    w<QLabel>("Label8")->setText(QStringLiteral("sentinella"));
    const QDate date[] = {QDate(2003, 5, 15), QDate(2003, 5, 20), QDate(2003, 8, 1), QDate(1999, 2, 28),
                          QDate(2030, 12, 31)};
    for (QDate d : date) {
        w<Calendario>("Calendar1")->imposta_data(d);
        QApplication::processEvents();
        EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), d);
        // The date itself is told, for the almanac's next computation.
        ASSERT_FALSE(data.isEmpty());
        EXPECT_EQ(data.back().at(0).toDate(), d);
        EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), d.year());
        EXPECT_EQ(w<Calendario>("Calendar1")->monthShown(), d.month());
    }
    EXPECT_EQ(clic.count() + mese.count() + anno.count(), 0);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "sentinella");

    // The page set by the program is the one the arrows start from: from
    // December 2030 the next month is a change of year.
    clicca(w<Calendario>("Calendar1"), "qt_calendar_nextmonth");
    EXPECT_EQ(anno.count(), 1);
    EXPECT_EQ(mese.count(), 0);
    w<Calendario>("Calendar1")->imposta_data(QDate(2030, 6, 10));
    clicca(w<Calendario>("Calendar1"), "qt_calendar_prevmonth");
    EXPECT_EQ(anno.count(), 1);
    EXPECT_EQ(mese.count(), 1);
}

}  // namespace almanacco::prova
