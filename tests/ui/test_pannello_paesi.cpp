// The town panel driven through the real window: opening it, picking a town
// from the list, confirming (the report runs twice), nothing picked, closing,
// the right-button tooltips and the status-line hints.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "pannelli_di_prova.h"
#include "scelta_paese.h"
#include "comune/testi.h"
#include "testi_paesi.h"

namespace almanacco::prova {

namespace {

// Both expected texts are looked up in the program's own text tables, so a rewording there needs
// no change here; the tests check when a text appears, not how it is spelled.
const QString invito_paesi = testo(testi::invito_paesi);
const QString annullo = testo(testi::annullo_paesi);
// Written out in full, leading blank included, because the same string is expected in two places:
// on Label8 after a confirmation and, with a newline added, among the warnings of the command
// line.
const QString discordanza =
    QStringLiteral(" Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati");

}  // namespace

// Each test starts from the state SetUp leaves: panel open, no town picked. From there a pick goes
// through scegli or the list itself, Command6 confirms and Command5 closes. Outcomes are read from
// the window title, Label8, the report lines and the boxes recorded in porta.box, which keeps
// growing until porta.azzera is called.
class PannelloPaesi : public PannelloDiProva {
protected:
    void SetUp() override
    {
        PannelloDiProva::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // click below would go on with a window that may not be ready.
        if (HasFatalFailure())
            return;
        QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // closed panel.
        ASSERT_TRUE(w<QFrame>("fra_paesi")->isVisible());
    }

    int indice_di(const QString& nome) const
    {
        // The whole name must match, with its case, so a town whose name merely contains this one
        // is not taken for it. The result is -1 when there is none.
        const int i = w<QComboBox>("cmb_paesi")->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns int. A missing name is therefore reported, and the caller goes on
        // with -1.
        EXPECT_GE(i, 0) << nome.toStdString() << " non e' nell'elenco";
        return i;
    }

    // Selects the item as the list does when the user chooses it.
    void scegli(const QString& nome)
    {
        const int i = indice_di(nome);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand. The index is set first, so that whatever listens to the signal already
        // finds the new town current.
        w<QComboBox>("cmb_paesi")->setCurrentIndex(i);
        emit w<QComboBox>("cmb_paesi")->activated(i);
    }

    // The right-button move over a control, with the set of buttons held.
    static void muovi_con(QWidget* w, Qt::MouseButtons tasti, QPoint dove = QPoint(-1, -1))
    {
        // The point (-1, -1) lies outside the widget and so can stand for "not given": the centre
        // is used instead.
        if (dove == QPoint(-1, -1))
            dove = w->rect().center();
        // In a move no button causes the event, hence NoButton, while the held ones go in the next
        // argument. The event is delivered directly and at once, so it arrives even with no button
        // held on a widget without mouse tracking. It can live on the stack because sendEvent does
        // not take ownership.
        QMouseEvent e(QEvent::MouseMove, dove, w->mapToGlobal(dove), Qt::NoButton, tasti, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // A point on the town panel's own background.
    QPoint fondo_paesi() const
    {
        const QPoint p(4, 4);
        // If a control is ever laid over this corner the point is no longer background, and the
        // failure shows up here.
        EXPECT_EQ(w<QFrame>("fra_paesi")->childAt(p), nullptr);
        return p;
    }
};

// ---------------------------------------------------------------- from the keyboard

// Each panel's access key opens it with the focus in its first box, so that
// the letters typed next go there and not to the calendar.
struct CasoApertura {
    const char* nome;
    Qt::Key tasto;  // with Alt
    const char* pannello;
    const char* casella;
};

void PrintTo(const CasoApertura& c, std::ostream* os) { *os << c.nome; }

class AperturaDallaTastiera : public PannelloDiProva, public ::testing::WithParamInterface<CasoApertura> {};

TEST_P(AperturaDallaTastiera, IlFuocoVaNellaPrimaCasella)
{
    const CasoApertura& c = GetParam();
    ASSERT_TRUE(w<Calendario>("Calendar1")->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), c.tasto, Qt::AltModifier);
    // The access key clicks its button a moment later, as Qt animates it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w<QFrame>(c.pannello)->isVisible(); }, 60'000));
    QWidget* casella = w(c.casella);
    EXPECT_TRUE(casella == QApplication::focusWidget() || casella->isAncestorOf(QApplication::focusWidget()))
        << nome_fuoco().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pal"));
    auto* scritto = qobject_cast<QLineEdit*>(casella);
    if (!scritto)
        scritto = static_cast<QComboBox*>(casella)->lineEdit();
    EXPECT_TRUE(scritto->text().startsWith(QStringLiteral("Pal"), Qt::CaseInsensitive)) << scritto->text().toStdString();
    EXPECT_TRUE(porta.box.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pannelli, AperturaDallaTastiera,
    ::testing::Values(CasoApertura{"Paesi", Qt::Key_L, "fra_paesi", "cmb_paesi"},
                      CasoApertura{"Manuale", Qt::Key_S, "Fraseleziona", "Text6"}),
    [](const ::testing::TestParamInfo<CasoApertura>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- the panel

TEST_F(PannelloPaesi, SiApreSenzaCalcolare)
{
    EXPECT_TRUE(w<QComboBox>("cmb_paesi")->isVisible());
    EXPECT_FALSE(w<QFrame>("Fraseleziona")->isVisible());
    EXPECT_TRUE(f->modo_paese());
    EXPECT_FALSE(f->modo_manuale());
    EXPECT_FALSE(w<QPushButton>("seleziona")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("animazione")->isEnabled());
    // No item is current, yet the field shows a prompt: the box is editable, so currentText gives
    // the text of the field, which need not be an item of the list.
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentText(), "Selezione un paese");
    EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), invito_paesi);
    EXPECT_EQ(f->windowTitle(), "Almanacco del sole  a  VER  ODERUD  AVIVOVUV");
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    EXPECT_EQ(f->sito().sito_lat, lat_predefinita);
    EXPECT_TRUE(porta.box.empty());
}

TEST_F(PannelloPaesi, SceltaDallElencoImpostaIlSitoSenzaCalcolare)
{
    // Summer time switched off in the manual panel.
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    // The order matters: seleziona is disabled while the town panel is open, so Command5 has to
    // close that panel before the manual one can be reached.
    QTest::mouseClick(w<QPushButton>("seleziona"), Qt::LeftButton);
    QTest::mouseClick(w<QLabel>("Label20"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    // Needed for the check further down: only from "No" does a later "Si" prove that the pick
    // switched summer time on again.
    ASSERT_EQ(w<QLabel>("Label20")->text(), "No");
    const QStringList righe = righe_rapporto();
    const QString didascalia = f->windowTitle();
    // A marker that the program never writes itself. If it is still there afterwards, nothing has
    // touched the status line; the other tests use it in the same way.
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));

    // Opened list, click on the item.
    const QString nome = QStringLiteral("ABBADIA SAN SALVATORE");
    const int i = indice_di(nome);
    // Unlike scegli, this goes through the real list. It must be open and scrolled to the item
    // before visualRect is asked, because that rectangle is in viewport coordinates and an item
    // out of view would give a point outside it. The click goes to the viewport, which is where
    // item views receive the mouse.
    w<QComboBox>("cmb_paesi")->showPopup();
    QAbstractItemView* elenco = w<QComboBox>("cmb_paesi")->view();
    const QModelIndex voce = elenco->model()->index(i, 0);
    elenco->scrollTo(voce);
    QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {}, elenco->visualRect(voce).center());

    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentIndex(), i);
    EXPECT_EQ(w<QLineEdit>("Text6")->text(), nome);
    EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), "");
    EXPECT_EQ(w<QLabel>("Label20")->text(), "Si");
    EXPECT_EQ(f->sito().meridiano_fuso, 15.0);
    // The site is the record's degrees.minutes pair read as degrees and minutes.
    const CoordPaese e = f->paesi().coord_paesi(i + 1).value();
    // The record number is one more than the list index, which starts at 0. The decimals are
    // minutes, not a fraction: 42.53 is 42 degrees 53 minutes, while a decimal reading would give
    // 42 degrees 31 minutes 48 seconds. The comparison allows for float rounding, since 42.53 has
    // no exact binary form.
    EXPECT_FLOAT_EQ(e.lat, 42.53f);
    EXPECT_FLOAT_EQ(e.lon, 11.40f);
    EXPECT_EQ(f->sito().sito_lat, (Sessagesimale{42, 53, 0}));
    EXPECT_EQ(f->sito().sito_long, (Sessagesimale{11, 40, 0}));
    // Nothing computed: report, caption and status line as they were.
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(f->windowTitle(), didascalia);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
    EXPECT_TRUE(porta.box.empty());
}

TEST_F(PannelloPaesi, ConfermaCalcolaPerIlPaeseENominaIlPaese)
{
    // A fixed date keeps the report independent of the day the tests run, and one in June gives
    // the summer-time label expected at the end.
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    scegli(QStringLiteral("ABBADIA SAN SALVATORE"));
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);

    const QString attesa = QStringLiteral("almanacco del sole  a ABBADIA SAN SALVATORE nel giorno 21/06/2003");
    EXPECT_EQ(f->windowTitle(), attesa);
    EXPECT_EQ(w<QLabel>("Label8")->text(), attesa);
    EXPECT_TRUE(f->modo_paese());
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), invito_paesi);
    // The same report as almanacco-cli gives for the town, and for its coordinates.
    int esito = -1;
    // The name is in lower case here and in capitals in the list, so the command line must find it
    // regardless of case. Since esito starts at -1, the 0 checked next has to come from the run.
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", "abbadia san salvatore", "--data", "21/06/2003"}, &esito));
    EXPECT_EQ(esito, 0);
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "21/06/2003", "--lat", "42:53N", "--lon", "11:40E"}));
    EXPECT_EQ(w<QLabel>("Label5")->text(), "Orario legale (estivo) in vigore");
}

TEST_F(PannelloPaesi, PaeseAccentatoComeDallaRigaDiComando)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 3, 30));
    scegli(QStringLiteral("CANTÙ"));
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a CANTÙ nel giorno 30/03/2003");
    // The blanks around the name and the lower-case accented letter must not keep the command line
    // from finding the town.
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", " cantù ", "--data", "30/03/2003"}));
}

TEST_F(PannelloPaesi, DueCalcoliPerConfermaLaDomandaSulFusoVieneDueVolte)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    // 6 degrees 42 minutes are 6.7 degrees, and 6.7 / 15 is about 0.447 h, so the distance from
    // zone +1 is about 0.553 h, just over the limit. ABBADIA SAN SALVATORE, at 11 degrees 40
    // minutes, is only about 0.222 h away, which is why its tests expect no box.
    scegli(QStringLiteral("BARDONECCHIA"));  // 6 42' E, more than 0.55 h from zone +1
    const QString attesa = QStringLiteral("almanacco del sole  a BARDONECCHIA nel giorno 21/06/2003");

    // Yes twice: the second run comes after the caption and writes its warning.
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    ASSERT_EQ(porta.box.size(), 2u);
    for (const Box& b : porta.box) {
        EXPECT_EQ(b.tipo, Box::Tipo::domanda);
        EXPECT_EQ(b.testo, "Sei sicuro del valore del fuso orario o della longitudine ? ");
        EXPECT_EQ(b.titolo, "Fuso orario  & Longitudine ");
        EXPECT_EQ(b.icona, Icona::critica);
    }
    EXPECT_EQ(porta.beep_suonati, 2);
    EXPECT_EQ(f->windowTitle(), attesa);
    EXPECT_EQ(w<QLabel>("Label8")->text(), discordanza);
    std::string avvisi;
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", "bardonecchia", "--data", "21/06/2003"}, nullptr, &avvisi));
    // The command line gives the warning once, although the window asked its question twice.
    EXPECT_EQ(avvisi, discordanza.toStdString() + "\n");

    // No twice: both runs stop, the focus stays on the confirm button.
    porta.azzera();
    // One answer for each of the two runs. Without the azzera above, the boxes and beeps of the
    // first confirmation would still be counted and the totals below would be 4.
    porta.risposte = {false, false};
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 12, 21));
    const QStringList righe = righe_rapporto();
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    EXPECT_EQ(porta.box.size(), 2u);
    EXPECT_EQ(porta.beep_suonati, 2);
    EXPECT_EQ(w<QLabel>("Label8")->text(), " controllare il valore del fuso oratio o della longitudine");
    // The caption takes the new date even though neither run got past the question.
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a BARDONECCHIA nel giorno 21/12/2003");
    // The first line is left out because the date is written before the question stops the run.
    // From the second line on, the report is still the one for June.
    EXPECT_EQ(righe_rapporto().mid(1), righe.mid(1));
    EXPECT_EQ(w<QLabel>("Label7")->text(), "21/12/2003");
    EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>("Command6"));
    EXPECT_FALSE(w<QFrame>("Fraseleziona")->isVisible());
}

TEST_F(PannelloPaesi, NessunPaeseScelto)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    const QStringList righe = righe_rapporto();
    const QString didascalia = f->windowTitle();
    // Used for two states of the field, always against the report and caption saved above. A
    // failed ASSERT leaves only the lambda, not the test, and the trace tells which of the two
    // calls failed.
    auto conferma_senza_paese = [&](const char* come) {
        SCOPED_TRACE(come);
        porta.azzera();
        QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
        ASSERT_EQ(porta.box.size(), 1u);
        EXPECT_EQ(porta.box[0].tipo, Box::Tipo::messaggio);
        EXPECT_EQ(porta.box[0].testo, "Non e' stato selezionato nessun paese ");
        EXPECT_EQ(porta.box[0].titolo, "DataBase Paesi italaini");
        EXPECT_EQ(porta.box[0].icona, Icona::domanda);
        EXPECT_EQ(w<QLabel>("Label8")->text(), "Non e' stato selezionato nessun paese ");
        EXPECT_EQ(righe_rapporto(), righe);  // the date line too: no run
        EXPECT_EQ(f->windowTitle(), didascalia);
        EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), invito_paesi);
    };
    conferma_senza_paese("appena aperto");

    // Text typed over a pick, matching no town, leaves nothing picked.
    scegli(QStringLiteral("ABBADIA SAN SALVATORE"));
    // The pick has emptied the tooltip, so finding the invitation there after the confirmation
    // shows that it was put back.
    ASSERT_EQ(w<QFrame>("fra_paesi")->toolTip(), "");
    QLineEdit* campo = w<QComboBox>("cmb_paesi")->lineEdit();
    QTest::mouseClick(campo, Qt::LeftButton);
    // Selecting everything first makes the typed letters replace the town's name; otherwise they
    // would be inserted into it.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, QStringLiteral("XYZ"));
    ASSERT_EQ(w<QComboBox>("cmb_paesi")->currentText(), "XYZ");
    conferma_senza_paese("scritto sopra la scelta");
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentText(), "XYZ");
}

TEST_F(PannelloPaesi, NomeIncollatoSenzaPaeseSceltoHaISuggerimenti)
{
    // A name pasted as people write it is no pick: the message box says so in
    // its words, and the status line adds the names close to it.
    const struct {
        QString incollato;
        QString stato;
    } casi[] = {
        {QStringLiteral("L\u2019Aquilla"), QStringLiteral("Non e' stato selezionato nessun paese (forse \"L'AQUILA\"?)")},
        {QStringLiteral("Milno"),
         QStringLiteral("Non e' stato selezionato nessun paese (forse \"MILANO\", \"FIANO\" o \"MALEO\"?)")},
    };
    const QStringList righe = righe_rapporto();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.incollato.toStdString());
        porta.azzera();
        QComboBox* elenco = w<QComboBox>("cmb_paesi");
        elenco->setCurrentIndex(-1);
        elenco->setEditText(c.incollato);
        QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
        ASSERT_EQ(porta.box.size(), 1u);
        EXPECT_EQ(porta.box[0].testo, "Non e' stato selezionato nessun paese ");
        EXPECT_EQ(w<QLabel>("Label8")->text(), c.stato);
        EXPECT_EQ(righe_rapporto(), righe);
    }
}

// A town's name typed in full and confirmed by the access key, the field
// keeping the focus: no item was chosen, so the box says so in its words; the
// status line names the town and tells how to choose it. Enter in the field
// then chooses it, as almanacco-cli's --paese finds it, and Alt+C computes.
struct CasoDigitato {
    const char* nome;
    QString digitato;
    QString listato;
};

void PrintTo(const CasoDigitato& c, std::ostream* os) { *os << c.nome; }

class PaeseDigitatoPerIntero : public PannelloPaesi, public ::testing::WithParamInterface<CasoDigitato> {};

TEST_P(PaeseDigitatoPerIntero, AltCDiceComeSceglierloEInvioLoSceglie)
{
    const CasoDigitato& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    const QStringList righe = righe_rapporto();
    QLineEdit* campo = w<QComboBox>("cmb_paesi")->lineEdit();
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    // Key by key, the letters outside ASCII (’, ù, a combining accent) as a
    // keyboard layout or an input method sends them: text without a key code.
    for (const QChar lettera : c.digitato) {
        const bool ascii = lettera.unicode() < 0x80;
        QTest::sendKeyEvent(QTest::Click, campo, ascii ? QTest::asciiToKey(lettera.toLatin1()) : Qt::Key_unknown,
                            QString(lettera), Qt::NoModifier);
    }
    ASSERT_EQ(w<QComboBox>("cmb_paesi")->currentText(), c.digitato);

    porta.azzera();
    QTest::keyClick(campo, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !porta.box.empty(); }, 60'000));
    EXPECT_EQ(porta.box[0].testo, "Non e' stato selezionato nessun paese ");
    EXPECT_EQ(w<QLabel>("Label8")->text(), "Non e' stato selezionato nessun paese (\"" + c.listato
                                               + "\": sceglierlo con Invio o dall'elenco, poi Conferma)");
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>("cmb_paesi")) << nome_fuoco().toStdString();

    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentText(), c.listato);
    EXPECT_EQ(w<QLineEdit>("Text6")->text(), c.listato);
    porta.azzera();
    QTest::keyClick(campo, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->windowTitle().contains(c.listato); }, 60'000));
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a " + c.listato + " nel giorno 21/06/2003");
    EXPECT_TRUE(porta.box.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, PaeseDigitatoPerIntero,
    ::testing::Values(CasoDigitato{"Maiuscole", QStringLiteral("PALERMO"), QStringLiteral("PALERMO")},
                      CasoDigitato{"Minuscole", QStringLiteral("palermo"), QStringLiteral("PALERMO")},
                      CasoDigitato{"ApostrofoDritto", QStringLiteral("l'aquila"), QStringLiteral("L'AQUILA")},
                      CasoDigitato{"ApostrofoTipografico", QStringLiteral("L\u2019Aquila"), QStringLiteral("L'AQUILA")},
                      CasoDigitato{"AccentoComposto", QStringLiteral("cant\u00F9"), QStringLiteral("CANT\u00D9")},
                      CasoDigitato{"AccentoScomposto", QStringLiteral("Cantu\u0300"), QStringLiteral("CANT\u00D9")}),
    [](const ::testing::TestParamInfo<CasoDigitato>& caso) { return std::string(caso.param.nome); });

TEST_F(PannelloPaesi, InizialiDigitateEConfermaScelgonoIlPaeseCompletato)
{
    // The field completes the initials with the first town that has them; when
    // the field is left the completed town counts as picked.
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    QLineEdit* campo = w<QComboBox>("cmb_paesi")->lineEdit();
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, QStringLiteral("bardon"));
    // Pressing the button takes the focus from the field before the click is complete, so the
    // completed town is already picked when the confirmation runs.
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentIndex(), indice_di(QStringLiteral("BARDONECCHIA")));
    EXPECT_EQ(w<QLineEdit>("Text6")->text(), "BARDONECCHIA");
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a BARDONECCHIA nel giorno 21/06/2003");
    EXPECT_EQ(porta.box.size(), 2u);  // the zone question, twice
}

TEST_F(PannelloPaesi, AnnullaTornaAlSitoPredefinitoSenzaCalcolare)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    scegli(QStringLiteral("ABBADIA SAN SALVATORE"));
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    scegli(QStringLiteral("BARDONECCHIA"));  // picked, never confirmed
    const QStringList righe = righe_rapporto();
    const QString didascalia = f->windowTitle();

    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    EXPECT_FALSE(w<QFrame>("fra_paesi")->isVisible());
    EXPECT_TRUE(w<QPushButton>("seleziona")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("animazione")->isEnabled());
    EXPECT_FALSE(f->modo_paese());
    EXPECT_EQ(f->sito().sito_lat, lat_predefinita);
    EXPECT_EQ(f->sito().sito_long, long_predefinita);
    EXPECT_EQ(f->sito().meridiano_fuso, 15.0);
    EXPECT_EQ(w<QLabel>("Label8")->text(), annullo);
    EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), invito_paesi);
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(f->windowTitle(), didascalia);
    // BARDONECCHIA is still selected and would raise the zone question, so an empty list also
    // shows that closing ran no computation for it.
    EXPECT_TRUE(porta.box.empty());

    // Reopened, the list keeps its selection and the name box its name; the
    // site stays the default one until a computation takes the town again.
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentText(), "BARDONECCHIA");
    EXPECT_EQ(w<QLineEdit>("Text6")->text(), "BARDONECCHIA");
    EXPECT_EQ(f->sito().sito_lat, lat_predefinita);
}

// After the panel was closed and opened again, the town that the list shows
// as selected is the one computed and named, by the confirmation as by a day
// click: the closing had put back the default site.
struct CasoRiapertura {
    const char* nome;
    // The action that starts the computation. It receives the window as an argument because the
    // cases are built when the tests are registered, before any fixture exists.
    std::function<void(FinestraPrincipale&)> calcola;
    QString didascalia;
};

// GoogleTest finds this function through the namespace of the type, so it has to stay beside it.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const CasoRiapertura& c, std::ostream* os) { *os << c.nome; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one PannelloPaesi already has.
class Riapertura : public PannelloPaesi, public ::testing::WithParamInterface<CasoRiapertura> {};

TEST_P(Riapertura, CalcolaIlPaeseCheLElencoMostra)
{
    const CasoRiapertura& c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    scegli(QStringLiteral("ABBADIA SAN SALVATORE"));
    QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    // This leaves a report for another place and another day on the window, so the match checked
    // at the end can only come from c.calcola.
    clic_giorno(QDate(2003, 1, 1));  // the default site's report in between
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    ASSERT_EQ(w<QComboBox>("cmb_paesi")->currentText(), "ABBADIA SAN SALVATORE");
    porta.azzera();

    c.calcola(*f);

    EXPECT_EQ(f->windowTitle(), c.didascalia);
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", "ABBADIA SAN SALVATORE", "--data", "21/06/2003"}));
    EXPECT_EQ(f->sito().sito_lat, (Sessagesimale{42, 53, 0}));
    EXPECT_EQ(f->sito().sito_long, (Sessagesimale{11, 40, 0}));
    EXPECT_EQ(w<QLabel>("Label20")->text(), "Si");
    EXPECT_TRUE(porta.box.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paesi, Riapertura,
    ::testing::Values(
        CasoRiapertura{"Conferma",
                       [](FinestraPrincipale& f) {
                           w<Calendario>(f, "Calendar1")->setSelectedDate(QDate(2003, 6, 21));
                           QTest::mouseClick(w<QPushButton>(f, "Command6"), Qt::LeftButton);
                       },
                       QStringLiteral("almanacco del sole  a ABBADIA SAN SALVATORE nel giorno 21/06/2003")},
        CasoRiapertura{"ClicSulGiorno",
                       [](FinestraPrincipale& f) {
                           w<Calendario>(f, "Calendar1")->imposta_data(QDate(2003, 6, 21));
                           emit w<Calendario>(f, "Calendar1")->giorno_cliccato(QDate(2003, 6, 21));
                       },
                       QStringLiteral(" Almanacco del sole a ABBADIA SAN SALVATORE  nel giorno  21/06/2003")}),
    [](const ::testing::TestParamInfo<CasoRiapertura>& caso) { return std::string(caso.param.nome); });

TEST_F(PannelloPaesi, ClicSulGiornoInModoPaese)
{
    // Before any pick the caption names what Text6 holds: nothing yet.
    clic_giorno(QDate(2003, 6, 20));
    EXPECT_EQ(f->windowTitle(),
              " Almanacco del sole a  (non e' stato digitato la localita')  nel giorno  20/06/2003");
    // Given no place, the command line reports for its default one, and the window does the same
    // until a town is picked.
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "20/06/2003"}));

    // Picked and not confirmed: the day click computes for the town.
    scegli(QStringLiteral("ABBADIA SAN SALVATORE"));
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    clic_giorno(QDate(2003, 6, 21));
    EXPECT_EQ(f->windowTitle(), " Almanacco del sole a ABBADIA SAN SALVATORE  nel giorno  21/06/2003");
    EXPECT_EQ(righe_rapporto(), righe_cli({"--paese", "ABBADIA SAN SALVATORE", "--data", "21/06/2003"}));
    // A day click leaves the status line alone, while a confirmation writes its caption there.
    EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
    EXPECT_TRUE(porta.box.empty());
}

TEST_F(PannelloPaesi, SuggerimentoColTastoDestro)
{
    const QString fine = QStringLiteral("  (gradi,primi)");
    struct Caso {
        const char* scelta;  // nullptr: nothing picked
        QString suggerimento;
    };
    // The tooltip shows the record's number with a decimal comma and without trailing zeros, so
    // 11,4 means 11 degrees 40 minutes, 45,04 means 45 degrees 4 minutes and 38 means no minutes
    // at all.
    const Caso casi[] = {
        {nullptr, "Selezione un paese   Latitudine  0  Longitudine  0" + fine},
        {"ABBADIA SAN SALVATORE", "ABBADIA SAN SALVATORE   Latitudine  42,53  Longitudine  11,4" + fine},
        {"ALÌ TERME", "ALÌ TERME   Latitudine  38  Longitudine  15,25" + fine},
        {"BARDONECCHIA", "BARDONECCHIA   Latitudine  45,04  Longitudine  6,42" + fine},
    };
    // The case with nothing picked has to stay first, since the loop never clears a pick made by
    // an earlier case.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scelta ? c.scelta : "nessuno");
        if (c.scelta)
            scegli(QString::fromUtf8(c.scelta));
        const QString prima_f = w<QFrame>("fra_paesi")->toolTip();
        const QString prima_c = w<QPushButton>("Command6")->toolTip();

        // Other button sets change no tooltip; the panel's background still
        // writes its blank, the confirm button writes nothing.
        for (Qt::MouseButtons tasti : {Qt::MouseButtons(Qt::NoButton), Qt::MouseButtons(Qt::LeftButton),
                                       Qt::LeftButton | Qt::RightButton, Qt::MouseButtons(Qt::MiddleButton)}) {
            // Written anew for each set of buttons, because the move over the background in the
            // round before left a blank.
            w<QLabel>("Label8")->setText(QStringLiteral("prima"));
            muovi_con(w<QPushButton>("Command6"), tasti);
            EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
            muovi_con(w<QFrame>("fra_paesi"), tasti, fondo_paesi());
            EXPECT_EQ(w<QLabel>("Label8")->text(), " ");
            EXPECT_EQ(w<QPushButton>("Command6")->toolTip(), prima_c);
            EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), prima_f);
        }

        w<QLabel>("Label8")->setText(QStringLiteral("prima"));
        // With the right button alone, only the control under the pointer gets the new tooltip:
        // the panel keeps its old one until the move over its own background.
        muovi_con(w<QPushButton>("Command6"), Qt::RightButton);
        EXPECT_EQ(w<QPushButton>("Command6")->toolTip(), c.suggerimento);
        EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
        EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), prima_f);
        muovi_con(w<QFrame>("fra_paesi"), Qt::RightButton, fondo_paesi());
        EXPECT_EQ(w<QFrame>("fra_paesi")->toolTip(), c.suggerimento);
        EXPECT_EQ(w<QLabel>("Label8")->text(), " ");
    }
}

TEST_F(PannelloPaesi, SuggerimentiSullaRigaDiStato)
{
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    passa_sopra(w<QFrame>("fra_paesi"), fondo_paesi());
    EXPECT_EQ(w<QLabel>("Label8")->text(), " ");
    passa_sopra(w<QPushButton>("Command5"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), annullo);
    // Neither this button nor the list writes anything, so the hint of Command5 must survive both
    // moves.
    passa_sopra(w<QPushButton>("Command6"));  // writes nothing
    EXPECT_EQ(w<QLabel>("Label8")->text(), annullo);
    passa_sopra(w<QComboBox>("cmb_paesi"));  // no hint of its own
    EXPECT_EQ(w<QLabel>("Label8")->text(), annullo);

    // Command5 losing the focus writes a blank, whichever way the focus goes.
    w<QComboBox>("cmb_paesi")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The blank checked below proves something only if Command5 really had the focus to lose. On
    // failure the message names the widget that has it instead.
    ASSERT_EQ(QApplication::focusWidget(), w<QPushButton>("Command5")) << nome_fuoco().toStdString();
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    QTest::keyClick(w<QPushButton>("Command5"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>("Command6"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), " ");
    // The second way of losing the focus, by a click in the field instead of Tab. The marker is
    // written after the focus is back, so the blank can only come from this loss.
    w<QPushButton>("Command5")->setFocus();
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    QTest::mouseClick(w<QComboBox>("cmb_paesi")->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(w<QLabel>("Label8")->text(), " ");
    EXPECT_TRUE(porta.box.empty());
}

}  // namespace almanacco::prova
