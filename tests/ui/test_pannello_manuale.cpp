// The manual entry panel driven as a user drives it: keys typed into the boxes,
// text pasted, switches clicked, the pointer moved over the controls, the
// confirm and cancel buttons and the time-zone map behind the "?" button.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <vector>

#include "principale/commutatore.h"
#include "pannelli_di_prova.h"
#include "comune/testi.h"
#include "testi_manuale.h"

namespace almanacco::prova {

namespace {

const QColor colore_errore(255, 192, 128);  // &H0080C0FF

// The panel's texts as the program defines them; the rules' tests hold them
// to their exact wording.
const QString msg_lat = testo(testi::gradi_lat_oltre.testo);
const QString msg_primi = testo(testi::primi_oltre.testo);
const QString msg_long = testo(testi::gradi_long_oltre.testo);
const QString stato_lat = testo(testi::stato_gradi_lat_oltre);
const QString stato_long = testo(testi::stato_gradi_long_oltre);
const QString msg_fuso = testo(testi::fuso_oltre.testo);

QColor colore_normale()
{
    return QApplication::palette().color(QPalette::Base);
}

}  // namespace

class PannelloManuale : public PannelloDiProva {
protected:
    void SetUp() override
    {
        PannelloDiProva::SetUp();
        if (HasFatalFailure())
            return;
        QTest::mouseClick(w<QPushButton>("seleziona"), Qt::LeftButton);
        ASSERT_TRUE(w<QFrame>("Fraseleziona")->isVisible());
    }

    // A site south and west, where both switches flip and the zone is negative:
    // Santiago, 33 52' S, 70 40' W, zone -5.
    void digita_santiago()
    {
        digita(w<QLineEdit>("Text6"), QStringLiteral("Santiago"));
        digita(w<QLineEdit>("Text1"), QStringLiteral("33"));
        digita(w<QLineEdit>("Text2"), QStringLiteral("52"));
        QTest::mouseClick(w<QLabel>("Label17"), Qt::LeftButton);
        digita(w<QLineEdit>("Text3"), QStringLiteral("70"));
        digita(w<QLineEdit>("Text4"), QStringLiteral("40"));
        QTest::mouseClick(w<QLabel>("Label18"), Qt::LeftButton);
        digita(w<QLineEdit>("Text5"), QStringLiteral("-5"));
    }

    bool flag(int n) const
    {
        const StatoManuale& s = f->stato_manuale();
        const bool flags[] = {s.ok_gradi_lat, s.ok_primi_lat, s.ok_gradi_long, s.ok_primi_long};
        return flags[n];
    }
};

TEST_F(PannelloManuale, ApreConIlFuocoSulNomeESenzaCalcolare)
{
    const QString didascalia = f->windowTitle();
    const QStringList righe = righe_rapporto();
    EXPECT_FALSE(w<QFrame>("fra_paesi")->isVisible());
    EXPECT_TRUE(f->modo_manuale());
    EXPECT_FALSE(f->modo_paese());
    EXPECT_FALSE(w<QPushButton>("seleziona")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("animazione")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text6")) << nome_fuoco().toStdString();
    EXPECT_EQ(f->windowTitle(), didascalia);
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    EXPECT_TRUE(porta.box.empty());

    // The keyboard order inside the panel: each switch after the boxes that
    // it signs, the summer-time switch after the zone.
    QStringList ordine{nome_fuoco()};
    for (int n = 0; n < 11; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordine << nome_fuoco();
    }
    EXPECT_EQ(ordine, (QStringList{"Text6", "Text1", "Text2", "Label17", "Text3", "Text4", "Label18", "Text5",
                                   "Label20", "Command1", "Command4", "Command2"}));
    // And back.
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(nome_fuoco(), "Label20");
}

TEST_F(PannelloManuale, FiltroDeiTastiNelleCaselle)
{
    struct Caso {
        const char* casella;
        QString digitato;
        QString risultato;
    };
    const Caso casi[] = {
        {"Text1", "4a5.- +6", "456"},
        {"Text2", "1,2e3", "123"},
        {"Text3", "-7/0:", "70"},
        {"Text4", "x9 ", "9"},
        {"Text5", "+1.5/:-a ", "+15/:-"},
        {"Text6", "San Jose' 2.", "San Jose' 2."},
    };
    for (const Caso& c : casi) {
        QLineEdit* t = w<QLineEdit>(c.casella);
        digita(t, c.digitato);
        EXPECT_EQ(t->text(), c.risultato) << t->objectName().toStdString();
        svuota(t);
        EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    }
}

// The editing shortcuts work in the number boxes: the filter discards only the
// keys that type a character that the box refuses. What a shortcut puts into
// a box meets the box's change check, as typed text does. Each key as X11
// hands it over (Ctrl+A types the control character 1) and, where it differs,
// with the letter that other platforms and QTest give it.
struct TastoPremuto {
    Qt::Key tasto;
    QString testo;
    Qt::KeyboardModifiers modificatori;
};

struct CasoScorciatoia {
    const char* nome;
    std::vector<TastoPremuto> tasti;  // into Text1, which holds "12" with the cursor at its end
    QString testo;                    // Text1 afterwards
    QString selezionato;
    QString appunti;                  // the clipboard, "95" before
    bool fuori_limite;                // the latitude's message, error colour and flag
};

void PrintTo(const CasoScorciatoia& c, std::ostream* os) { *os << c.nome; }

class Scorciatoie : public PannelloManuale, public ::testing::WithParamInterface<CasoScorciatoia> {};

TEST_P(Scorciatoie, FunzionanoNelleCaselleDiNumeri)
{
    const CasoScorciatoia& c = GetParam();
    QApplication::clipboard()->setText(QStringLiteral("95"));
    QLineEdit* t = w<QLineEdit>("Text1");
    digita(t, QStringLiteral("12"));
    for (const TastoPremuto& k : c.tasti)
        QTest::sendKeyEvent(QTest::Click, t, k.tasto, k.testo, k.modificatori);
    EXPECT_EQ(t->text(), c.testo);
    EXPECT_EQ(t->selectedText(), c.selezionato);
    EXPECT_EQ(QApplication::clipboard()->text(), c.appunti);
    ASSERT_EQ(porta.box.size(), c.fuori_limite ? 1u : 0u);
    if (c.fuori_limite) {
        EXPECT_EQ(porta.box[0].testo, msg_lat);
    }
    EXPECT_EQ(f->stato_manuale().ok_gradi_lat, !c.fuori_limite);
    EXPECT_EQ(fondo(t), c.fuori_limite ? colore_errore : colore_normale());
}

const auto ctrl = Qt::ControlModifier;
const auto ctrl_maiusc = Qt::ControlModifier | Qt::ShiftModifier;
const TastoPremuto tutto{Qt::Key_A, QStringLiteral("\x01"), ctrl};

INSTANTIATE_TEST_SUITE_P(
    Tasti, Scorciatoie,
    ::testing::Values(
        CasoScorciatoia{"SelezionaTutto", {tutto}, "12", "12", "95", false},
        CasoScorciatoia{"SelezionaTuttoConLaLettera", {{Qt::Key_A, "a", ctrl}}, "12", "12", "95", false},
        CasoScorciatoia{"Copia", {tutto, {Qt::Key_C, QStringLiteral("\x03"), ctrl}}, "12", "12", "12", false},
        CasoScorciatoia{"CopiaConLaLettera", {tutto, {Qt::Key_C, "c", ctrl}}, "12", "12", "12", false},
        CasoScorciatoia{"Taglia", {tutto, {Qt::Key_X, QStringLiteral("\x18"), ctrl}}, "", "", "12", false},
        CasoScorciatoia{"Incolla", {{Qt::Key_V, QStringLiteral("\x16"), ctrl}}, "1295", "", "95", true},
        CasoScorciatoia{"IncollaConMaiuscIns", {{Qt::Key_Insert, "", Qt::ShiftModifier}}, "1295", "", "95", true},
        CasoScorciatoia{"IncollaSulTutto", {tutto, {Qt::Key_V, "v", ctrl}}, "95", "", "95", true},
        CasoScorciatoia{"Annulla",
                        {{Qt::Key_Backspace, "\b", Qt::NoModifier}, {Qt::Key_Z, QStringLiteral("\x1a"), ctrl}},
                        "12", "", "95", false},
        CasoScorciatoia{"Ripeti",
                        {{Qt::Key_Backspace, "\b", Qt::NoModifier},
                         {Qt::Key_Z, QStringLiteral("\x1a"), ctrl},
                         {Qt::Key_Z, QStringLiteral("\x1a"), ctrl_maiusc}},
                        "1", "", "95", false},
        CasoScorciatoia{"ParolaIndietroECancella",
                        {{Qt::Key_Left, "", ctrl}, {Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier}},
                        "2", "", "95", false},
        // Keys that type a character the box refuses are still discarded,
        // also Ctrl with Alt, which is AltGr on some keyboards.
        CasoScorciatoia{"CaratteriRifiutati",
                        {{Qt::Key_Period, ".", Qt::NoModifier},
                         {Qt::Key_A, "a", Qt::NoModifier},
                         {Qt::Key_Minus, "-", Qt::ControlModifier | Qt::AltModifier},
                         {Qt::Key_Space, " ", Qt::ShiftModifier}},
                        "12", "", "95", false},
        CasoScorciatoia{"CifraDelTastierino", {{Qt::Key_5, "5", Qt::KeypadModifier}}, "125", "", "95", true}),
    [](const ::testing::TestParamInfo<CasoScorciatoia>& caso) { return std::string(caso.param.nome); });

// The context menu's paste passes no filter; the change check judges the
// whole text.
TEST_F(PannelloManuale, IncollaDalMenuPassaIlControllo)
{
    QApplication::clipboard()->setText(QStringLiteral("95"));
    w<QLineEdit>("Text1")->paste();
    EXPECT_EQ(w<QLineEdit>("Text1")->text(), "95");
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, msg_lat);
    EXPECT_FALSE(f->stato_manuale().ok_gradi_lat);
    EXPECT_EQ(fondo(w<QLineEdit>("Text1")), colore_errore);
}

// ---------------------------------------------------------------- pasted text

// A text pasted from the context menu that no keys of the box could type is no
// number of the box: refused as an out-of-range value is, and nothing is
// computed with it.
struct CasoIncollato {
    const char* nome;
    const char* casella;
    QString testo;
    QString messaggio;
    QString titolo;
    Icona icona;
    QString rifiuto;  // the confirmation's message
};

void PrintTo(const CasoIncollato& c, std::ostream* os) { *os << c.nome; }

const QString cifre_lat = testo(testi::gradi_lat_non_numero.testo);
const QString cifre_primi = testo(testi::primi_non_numero.testo);
const QString cifre_long = testo(testi::gradi_long_non_numero.testo);
const QString cifre_fuso = testo(testi::fuso_non_numero.testo);

class TestoIncollato : public PannelloManuale, public ::testing::WithParamInterface<CasoIncollato> {};

TEST_P(TestoIncollato, RifiutatoComeUnValoreFuoriLimite)
{
    const CasoIncollato& c = GetParam();
    digita(w<QLineEdit>("Text6"), QStringLiteral("Incollato"));
    for (auto [t, v] : {std::pair{w<QLineEdit>("Text1"), "45"}, {w<QLineEdit>("Text2"), "24"}, {w<QLineEdit>("Text3"), "9"}, {w<QLineEdit>("Text4"), "15"}, {w<QLineEdit>("Text5"), "1"}})
        digita(t, QString::fromLatin1(v));
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    const QStringList righe = righe_rapporto();
    const QString didascalia = f->windowTitle();
    porta.azzera();

    QLineEdit* t = w<QLineEdit>(c.casella);
    QApplication::clipboard()->setText(c.testo);
    svuota(t);
    t->paste();

    EXPECT_EQ(t->text(), c.testo);  // neither cleared nor corrected
    EXPECT_EQ(fondo(t), colore_errore);
    const StatoManuale& s = f->stato_manuale();
    const bool flag_veri[] = {s.ok_gradi_lat, s.ok_primi_lat, s.ok_gradi_long, s.ok_primi_long};
    QLineEdit* const caselle[] = {w<QLineEdit>("Text1"), w<QLineEdit>("Text2"), w<QLineEdit>("Text3"), w<QLineEdit>("Text4")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(flag_veri[i], caselle[i] != t) << caselle[i]->objectName().toStdString();
    EXPECT_EQ(f->sito().meridiano_fuso == fuso_non_valido, t == w<QLineEdit>("Text5"));
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::messaggio);
    EXPECT_EQ(porta.box[0].testo, c.messaggio);
    EXPECT_EQ(porta.box[0].titolo, c.titolo);
    EXPECT_EQ(porta.box[0].icona, c.icona);

    // The focus leaving the zone box does not take the refusal back.
    QTest::mouseClick(w<QLineEdit>("Text6"), Qt::LeftButton);
    EXPECT_EQ(f->sito().meridiano_fuso == fuso_non_valido, t == w<QLineEdit>("Text5"));

    porta.azzera();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, c.rifiuto);
    EXPECT_EQ(QApplication::focusWidget(), t);
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(f->windowTitle(), didascalia);
}

INSTANTIATE_TEST_SUITE_P(
    Caselle, TestoIncollato,
    ::testing::Values(
        CasoIncollato{"NegativoNeiGradiDiLatitudine", "Text1", "-95", cifre_lat,
                      "CONTROLLO SULLA LATITUDINE", Icona::domanda, " errore gradi della latitudine"},
        CasoIncollato{"LettereNeiGradiDiLatitudine", "Text1", "abc", cifre_lat,
                      "CONTROLLO SULLA LATITUDINE", Icona::domanda, " errore gradi della latitudine"},
        CasoIncollato{"CifrePoiLettereNeiPrimiDiLatitudine", "Text2", "12abc", cifre_primi,
                      " Errore", Icona::domanda, " errore primi latitudine"},
        CasoIncollato{"NegativoNeiGradiDiLongitudine", "Text3", "-9", cifre_long,
                      "CONTROLLO SULLA LONGITUDINE", Icona::critica, " errore gradi longitudine"},
        CasoIncollato{"FrazioneNeiPrimiDiLongitudine", "Text4", "4.5", cifre_primi, " Errore",
                      Icona::domanda, " errore primi longitudine"},
        CasoIncollato{"OreAParoleNelFuso", "Text5", " 2.5 ore", cifre_fuso, "", Icona::nessuna,
                      " errore fuso (per L'italia digitare 1 ) o clicca sul bottone \"?\" "},
        CasoIncollato{"LettereNelFuso", "Text5", "abc", cifre_fuso, "", Icona::nessuna,
                      " errore fuso (per L'italia digitare 1 ) o clicca sul bottone \"?\" "}),
    [](const ::testing::TestParamInfo<CasoIncollato>& caso) { return std::string(caso.param.nome); });

TEST_F(PannelloManuale, LeCaselleDelleCifreNonChiedonoIlMetodoDiInput)
{
    // The platform engages an input method (dead keys, compose, ibus), which
    // hands over finished text without key presses, only when the focused
    // widget answers this query with true.
    auto accetta_metodo_di_input = [] {
        QInputMethodQueryEvent domanda(Qt::ImEnabled);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &domanda);
        return domanda.value(Qt::ImEnabled).toBool();
    };
    for (QLineEdit* t : {w<QLineEdit>("Text1"), w<QLineEdit>("Text2"), w<QLineEdit>("Text3"), w<QLineEdit>("Text4"), w<QLineEdit>("Text5")}) {
        t->setFocus();
        ASSERT_EQ(QGuiApplication::focusObject(), t);
        EXPECT_FALSE(accetta_metodo_di_input()) << t->objectName().toStdString();
    }
    w<QLineEdit>("Text6")->setFocus();
    EXPECT_TRUE(accetta_metodo_di_input());
}

TEST_F(PannelloManuale, CancellaEFrecceNonSonoFiltrati)
{
    for (QLineEdit* t : {w<QLineEdit>("Text1"), w<QLineEdit>("Text5")}) {
        SCOPED_TRACE(t->objectName().toStdString());
        digita(t, QStringLiteral("945"));
        QTest::keyClick(t, Qt::Key_Home);
        QTest::keyClick(t, Qt::Key_Right);
        // Delete as X11 and Wayland deliver it, with the character DEL (127).
        QTest::sendKeyEvent(QTest::Click, t, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
        EXPECT_EQ(t->text(), "95");
        QTest::keyClick(t, Qt::Key_Backspace);
        EXPECT_EQ(t->text(), "5");
        QTest::sendKeyEvent(QTest::Click, t, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
        EXPECT_EQ(t->text(), "");
    }
}

TEST_F(PannelloManuale, ControlliDelCambioCasellaPerCasella)
{
    struct Caso {
        const char* casella;
        int flag;
        QString al_limite;  // valid
        QString oltre;      // one more digit: out of range
        QString messaggio;
        QString titolo;
        Icona icona;
        QString stato;  // empty: the status line is not written
    };
    const Caso casi[] = {
        {"Text1", 0, "90", "0", msg_lat, "CONTROLLO SULLA LATITUDINE", Icona::domanda, stato_lat},
        {"Text2", 1, "59", "5", msg_primi, " Errore", Icona::domanda, {}},
        {"Text3", 2, "180", "5", msg_long, "LOBGITUDINE", Icona::critica, stato_long},
        {"Text4", 3, "59", "9", msg_primi, " Errore", Icona::domanda, {}},
    };
    for (const Caso& c : casi) {
        QLineEdit* t = w<QLineEdit>(c.casella);
        SCOPED_TRACE(t->objectName().toStdString());
        porta.azzera();
        w<QLabel>("Label8")->setText(QStringLiteral("prima"));

        digita(t, c.al_limite);
        EXPECT_TRUE(porta.box.empty());
        EXPECT_TRUE(flag(c.flag));
        EXPECT_EQ(fondo(t), colore_normale());

        // Every further change that stays out of range shows the box again.
        digita(t, c.oltre);
        digita(t, QStringLiteral("1"));
        ASSERT_EQ(porta.box.size(), 2u);
        for (const Box& b : porta.box) {
            EXPECT_EQ(b.tipo, Box::Tipo::messaggio);
            EXPECT_EQ(b.testo, c.messaggio);
            EXPECT_EQ(b.titolo, c.titolo);
            EXPECT_EQ(b.icona, c.icona);
        }
        EXPECT_EQ(w<QLabel>("Label8")->text(), c.stato.isEmpty() ? QStringLiteral("prima") : c.stato);
        EXPECT_FALSE(flag(c.flag));
        EXPECT_EQ(fondo(t), colore_errore);
        EXPECT_EQ(t->text(), c.al_limite + c.oltre + "1");  // neither cleared nor corrected
        EXPECT_EQ(QApplication::focusWidget(), t);

        // Deleting back into range: normal colour, flag true, no box.
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClick(t, Qt::Key_Backspace);
        EXPECT_EQ(porta.box.size(), 3u);  // the first Backspace still leaves it out of range
        EXPECT_TRUE(flag(c.flag));
        EXPECT_EQ(fondo(t), colore_normale());

        svuota(t);  // an empty box reads 0 and is valid
        EXPECT_TRUE(flag(c.flag));
        EXPECT_EQ(porta.box.size(), 3u);
    }
}

TEST_F(PannelloManuale, NomeVuotoScriveLaRigaDiStato)
{
    digita(w<QLineEdit>("Text6"), QStringLiteral("Ro"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    QTest::keyClick(w<QLineEdit>("Text6"), Qt::Key_Backspace);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    QTest::keyClick(w<QLineEdit>("Text6"), Qt::Key_Backspace);
    EXPECT_EQ(w<QLabel>("Label8")->text(), " nessu nome di localita' e stato digitato");
    EXPECT_TRUE(porta.box.empty());
}

TEST_F(PannelloManuale, RegolaDelFuso)
{
    const double& meridiano = f->sito().meridiano_fuso;

    // 13 is refused with the marker, not 195; the focus stays on the box.
    digita(w<QLineEdit>("Text5"), QStringLiteral("1"));
    EXPECT_EQ(meridiano, 15.0);
    QTest::keyClicks(w<QLineEdit>("Text5"), QStringLiteral("3"));
    EXPECT_EQ(meridiano, 13.0);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, msg_fuso);
    EXPECT_EQ(porta.box[0].titolo, "");  // the application's title
    EXPECT_EQ(porta.box[0].icona, Icona::nessuna);
    EXPECT_EQ(fondo(w<QLineEdit>("Text5")), colore_errore);
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text5"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");

    struct Passo {
        QString tasti;
        double meridiano;
    };
    const std::pair<const char*, std::vector<Passo>> sequenze[] = {
        {"+1", {{"+", 0.0}, {"1", 15.0}}},
        {"-5", {{"-", 0.0}, {"5", -75.0}}},
        {"12", {{"1", 15.0}, {"2", 180.0}}},
        {"-12", {{"-", 0.0}, {"1", -15.0}, {"2", -180.0}}},
        {"5:30", {{"5", 75.0}, {":", 75.0}, {"3", 75.0}, {"0", 75.0}}},
        {"3/4", {{"3", 45.0}, {"/", 45.0}, {"4", 45.0}}},
    };
    for (const auto& [nome, passi] : sequenze) {
        SCOPED_TRACE(nome);
        porta.azzera();
        svuota(w<QLineEdit>("Text5"));
        EXPECT_EQ(meridiano, 0.0);  // an empty zone box is zone 0
        EXPECT_EQ(fondo(w<QLineEdit>("Text5")), colore_normale());
        for (const Passo& p : passi) {
            QTest::keyClicks(w<QLineEdit>("Text5"), p.tasti);
            EXPECT_EQ(meridiano, p.meridiano) << "dopo " << p.tasti.toStdString();
        }
        EXPECT_TRUE(porta.box.empty());
    }
}

TEST_F(PannelloManuale, IlFusoPerdeIlFuocoERiapplicaLaRegolaInSilenzio)
{
    digita(w<QLineEdit>("Text5"), QStringLiteral("2"));
    EXPECT_EQ(f->sito().meridiano_fuso, 30.0);
    // Cancelling puts back zone +1 while the box keeps "2".
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_EQ(f->sito().meridiano_fuso, 15.0);
    QTest::mouseClick(w<QPushButton>("seleziona"), Qt::LeftButton);
    EXPECT_EQ(w<QLineEdit>("Text5")->text(), "2");
    EXPECT_EQ(f->sito().meridiano_fuso, 15.0);

    QTest::mouseClick(w<QLineEdit>("Text5"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text5"));
    EXPECT_EQ(f->sito().meridiano_fuso, 15.0);
    QTest::mouseClick(w<QLineEdit>("Text6"), Qt::LeftButton);  // the focus leaves the zone box
    EXPECT_EQ(f->sito().meridiano_fuso, 30.0);
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(fondo(w<QLineEdit>("Text5")), colore_normale());
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text6"));

    // A refused zone stays refused when the focus leaves, without a new box.
    digita(w<QLineEdit>("Text5"), QStringLiteral("0"));  // "20"
    ASSERT_EQ(porta.box.size(), 1u);
    QTest::keyClick(w<QLineEdit>("Text5"), Qt::Key_Tab);
    EXPECT_EQ(f->sito().meridiano_fuso, 13.0);
    EXPECT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(fondo(w<QLineEdit>("Text5")), colore_errore);
}

TEST_F(PannelloManuale, InterruttoriAlClicDelMouse)
{
    const QStringList righe = righe_rapporto();
    const auto sito = std::pair{f->sito().sito_lat, f->sito().sito_long};
    struct Caso {
        const char* interruttore;
        QString iniziale, dopo_un_clic;
    };
    const Caso casi[] = {
        {"Label17", "Nord", "Sud"},
        {"Label18", "Est", "Ovest"},
        {"Label20", "Si", "No"},
    };
    for (const Caso& c : casi) {
        QLabel* l = w<QLabel>(c.interruttore);
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->text(), c.iniziale);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(l->text(), c.dopo_un_clic);
        QTest::mouseClick(l, Qt::RightButton);  // only the left button clicks
        EXPECT_EQ(l->text(), c.dopo_un_clic);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(l->text(), c.iniziale);
        // A caption that is neither word becomes the compared word.
        w<Commutatore>(c.interruttore)->imposta_parola(c.iniziale.toLower());
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(l->text(), c.iniziale == "Si" ? QStringLiteral("Si") : c.dopo_un_clic);
        w<Commutatore>(c.interruttore)->imposta_parola(c.iniziale);
    }
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(std::pair(f->sito().sito_lat, f->sito().sito_long), sito);
    EXPECT_TRUE(porta.box.empty());
}

// The switches from the keyboard: Space flips them as a click does, nothing
// else; the focus shows; a screen reader sees a named toggle button with its
// state and can press it.
struct CasoTastiera {
    const char* interruttore;
    const char* nome_accessibile;
    QString iniziale, dopo;
    bool acceso_dopo;  // the state a screen reader reads after one flip
};

void PrintTo(const CasoTastiera& c, std::ostream* os) { *os << c.interruttore; }

class InterruttoreDallaTastiera : public PannelloManuale, public ::testing::WithParamInterface<CasoTastiera> {};

TEST_P(InterruttoreDallaTastiera, SpazioComeIlClicConFuocoVisibileEStatoAccessibile)
{
    const CasoTastiera& c = GetParam();
    QLabel* l = w<QLabel>(c.interruttore);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // Not focused, then focused by Tab: the focus is drawn.
    const QImage senza_fuoco = l->grab().toImage();
    while (QApplication::focusWidget() != l && nome_fuoco() != "Command2")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), l);
    EXPECT_NE(l->grab().toImage(), senza_fuoco) << "no visible focus";
    const QStringList righe = righe_rapporto();
    const auto sito = std::pair{f->sito().sito_lat, f->sito().sito_long};
    const double fuso = f->sito().meridiano_fuso;
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));

    // A screen reader's view.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);  // as the method switch
    EXPECT_EQ(a->text(QAccessible::Name), c.nome_accessibile);
    EXPECT_TRUE(a->state().focusable);
    EXPECT_TRUE(a->state().checkable);
    EXPECT_EQ(bool(a->state().checked), !c.acceso_dopo);
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Keys that are not Space leave it alone.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(l, k);
    EXPECT_EQ(l->text(), c.iniziale);
    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(l->text(), c.dopo);
    EXPECT_EQ(bool(a->state().checked), c.acceso_dopo);
    EXPECT_EQ(QApplication::focusWidget(), l);
    // A held key repeats: one flip per press, not per repeat.
    QTest::sendKeyEvent(QTest::Press, l, Qt::Key_Space, ' ', Qt::NoModifier);
    QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(l, &ripetuto);
    QTest::sendKeyEvent(QTest::Release, l, Qt::Key_Space, ' ', Qt::NoModifier);
    EXPECT_EQ(l->text(), c.iniziale);

    // The screen reader's press flips it too.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(l->text(), c.dopo);
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(l->text(), c.iniziale);

    // As the click: nothing computed, no site, status line or message.
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(std::pair(f->sito().sito_lat, f->sito().sito_long), sito);
    EXPECT_EQ(f->sito().meridiano_fuso, fuso);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
    EXPECT_TRUE(porta.box.empty());
}

TEST_P(InterruttoreDallaTastiera, IlClicNonPrendeIlFuoco)
{
    const CasoTastiera& c = GetParam();
    QLabel* l = w<QLabel>(c.interruttore);
    digita(w<QLineEdit>("Text5"), QStringLiteral("3"));
    ASSERT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text5"));
    QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_EQ(l->text(), c.dopo);
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text5"));
}

INSTANTIATE_TEST_SUITE_P(
    Interruttori, InterruttoreDallaTastiera,
    ::testing::Values(CasoTastiera{"Label17", "Latitudine Sud", "Nord", "Sud", true},
                      CasoTastiera{"Label18", "Longitudine Ovest", "Est", "Ovest", true},
                      CasoTastiera{"Label20", "Ora Legale attiva", "Si", "No", false}),
    [](const ::testing::TestParamInfo<CasoTastiera>& caso) { return std::string(caso.param.interruttore); });

// A site south and west, without summer time, entered with the keyboard alone:
// keys go wherever the focus is, from the name box that the panel opens on.
TEST_F(PannelloManuale, SitoSudOvestSenzaOraLegaleSoloDallaTastiera)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    w<QLineEdit>("Text6")->setFocus();
    auto tasti = [](const QString& testo) { QTest::keyClicks(QApplication::focusWidget(), testo); };
    auto tasto = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    ASSERT_EQ(nome_fuoco(), "Text6");
    tasti(QStringLiteral("Santiago"));
    tasto(Qt::Key_Tab);
    tasti(QStringLiteral("33"));
    tasto(Qt::Key_Tab);
    tasti(QStringLiteral("52"));
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_Space);  // Sud
    tasto(Qt::Key_Tab);
    tasti(QStringLiteral("70"));
    tasto(Qt::Key_Tab);
    tasti(QStringLiteral("40"));
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_Space);  // Ovest
    tasto(Qt::Key_Tab);
    tasti(QStringLiteral("-5"));
    tasto(Qt::Key_Tab);
    tasto(Qt::Key_Space);  // no summer time
    tasto(Qt::Key_Tab);
    ASSERT_EQ(nome_fuoco(), "Command1");
    tasto(Qt::Key_Space);  // Conferma

    EXPECT_EQ(w<QLabel>("Label17")->text(), "Sud");
    EXPECT_EQ(w<QLabel>("Label18")->text(), "Ovest");
    EXPECT_EQ(w<QLabel>("Label20")->text(), "No");
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Santiago nel giorno 21/06/2003");
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "21/06/2003", "--lat", "33:52S", "--lon", "70:40O", "--fuso",
                                           "-5", "--legale", "no"}));
}

// What a screen reader calls each box: the words of its label.
TEST_F(PannelloManuale, CaselleColNomeDellaLoroEtichetta)
{
    const std::pair<const char*, const char*> caselle[] = {
        {"Text6", "Localita"},          {"Text1", "Latitudine gradi"},  {"Text2", "Latitudine primi"},
        {"Text3", "Longitudine gradi"}, {"Text4", "Longitudine primi"}, {"Text5", "Fuso Orario"},
    };
    for (const auto& [nome, atteso] : caselle) {
        SCOPED_TRACE(nome);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w<QLineEdit>(nome));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::EditableText);
        EXPECT_EQ(a->text(QAccessible::Name), atteso);
    }
    // The labels name their boxes for a screen reader too.
    EXPECT_EQ(w<QLabel>("Label16")->buddy(), w<QLineEdit>("Text6"));
    EXPECT_EQ(w<QLabel>("Label19")->buddy(), w<QLabel>("Label20"));
}

TEST_F(PannelloManuale, ConfermaRifiutataNellOrdineConIlFuocoSullaCasella)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    digita(w<QLineEdit>("Text6"), QStringLiteral("Altrove"));
    digita(w<QLineEdit>("Text1"), QStringLiteral("95"));
    digita(w<QLineEdit>("Text2"), QStringLiteral("60"));
    digita(w<QLineEdit>("Text3"), QStringLiteral("200"));
    digita(w<QLineEdit>("Text4"), QStringLiteral("70"));
    digita(w<QLineEdit>("Text5"), QStringLiteral("20"));
    const QString didascalia = f->windowTitle();
    const QStringList righe = righe_rapporto();

    struct Passo {
        QString messaggio;
        const char* fuoco;
        QString correzione;  // text that makes the box valid for the next step
    };
    const Passo passi[] = {
        {" errore gradi della latitudine", "Text1", "45"},
        {" errore primi latitudine", "Text2", "30"},
        {" errore gradi longitudine", "Text3", "10"},
        {" errore primi longitudine", "Text4", "0"},
        {" errore fuso (per L'italia digitare 1 ) o clicca sul bottone \"?\" ", "Text5", "1"},
    };
    for (const Passo& p : passi) {
        QLineEdit* casella = w<QLineEdit>(p.fuoco);
        SCOPED_TRACE(casella->objectName().toStdString());
        porta.azzera();
        w<QLabel>("Label8")->setText(QStringLiteral("prima"));
        QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
        ASSERT_EQ(porta.box.size(), 1u);
        EXPECT_EQ(porta.box[0].tipo, Box::Tipo::messaggio);
        EXPECT_EQ(porta.box[0].testo, p.messaggio);
        EXPECT_EQ(porta.box[0].titolo, "");
        EXPECT_EQ(porta.box[0].icona, Icona::nessuna);
        EXPECT_EQ(QApplication::focusWidget(), casella) << nome_fuoco().toStdString();
        EXPECT_EQ(f->windowTitle(), didascalia);
        EXPECT_EQ(righe_rapporto(), righe);
        EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
        EXPECT_TRUE(f->modo_manuale());
        EXPECT_FALSE(f->stato_manuale().coord_vuote);
        svuota(casella);
        digita(casella, p.correzione);
    }

    // Everything valid now: the report runs and the caption names the place.
    porta.azzera();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Altrove nel giorno 21/06/2003");
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "21/06/2003", "--lat", "45:30N", "--lon", "10:00E"}));
    EXPECT_TRUE(w<QFrame>("Fraseleziona")->isVisible());  // confirming leaves the panel open
    EXPECT_FALSE(w<QPushButton>("seleziona")->isEnabled());
}

TEST_F(PannelloManuale, GradiVuotiNonCalcolano)
{
    const QStringList righe = righe_rapporto();
    const QString didascalia = f->windowTitle();
    digita(w<QLineEdit>("Text2"), QStringLiteral("30"));
    digita(w<QLineEdit>("Text4"), QStringLiteral("15"));
    ASSERT_EQ(f->sito().meridiano_fuso, 15.0);  // the zone box untouched
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);

    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, "Sei sicuro del valore delle coordinate ????");
    EXPECT_EQ(porta.box[0].titolo, "CONTROLLO COORDINATE");
    EXPECT_EQ(porta.box[0].icona, Icona::critica);
    EXPECT_EQ(w<QLabel>("Label8")->text(), " Probabile ERRORE  controlla le coordinate  ");
    EXPECT_TRUE(f->stato_manuale().coord_vuote);
    EXPECT_EQ(f->sito().meridiano_fuso, 0.0);  // the empty zone box is read first
    EXPECT_EQ(f->sito().sito_lat, lat_predefinita);
    EXPECT_EQ(f->sito().sito_long, long_predefinita);
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(f->windowTitle(), didascalia);

    // The hint keeps warning until the next confirmation, even with the boxes filled.
    digita(w<QLineEdit>("Text3"), QStringLiteral("9"));
    passa_sopra(w<QPushButton>("Command1"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), "Sei sicuro delle coordinate ...controlla ");

    // One degree box filled is enough: the empty latitude is the equator.
    digita(w<QLineEdit>("Text5"), QStringLiteral("1"));
    porta.azzera();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(porta.box.empty());
    EXPECT_FALSE(f->stato_manuale().coord_vuote);
    EXPECT_EQ(f->sito().sito_lat, (Sessagesimale{0, 30, 0}));
    EXPECT_EQ(f->sito().sito_long, (Sessagesimale{9, 15, 0}));
    EXPECT_EQ(f->windowTitle().left(22), "almanacco del sole  a ");
}

// Each switch compares its caption with one word of its pair, case included:
// that word becomes the other one, any other caption becomes that word.
TEST_F(PannelloManuale, InterruttoriParolaConfrontataEAltra)
{
    const struct {
        const char* interruttore;
        const char* prima;
        const char* dopo;
    } casi[] = {
        {"Label17", "Nord", "Sud"}, {"Label17", "Sud", "Nord"},    {"Label17", "sud", "Sud"},
        {"Label17", "", "Sud"},     {"Label17", "Sud ", "Sud"},    {"Label18", "Est", "Ovest"},
        {"Label18", "Ovest", "Est"}, {"Label18", "Nord", "Ovest"}, {"Label18", "OVEST", "Ovest"},
        {"Label20", "Si", "No"},    {"Label20", "No", "Si"},       {"Label20", "si", "Si"},
    };
    for (const auto& c : casi) {
        QLabel* l = w<QLabel>(c.interruttore);
        w<Commutatore>(c.interruttore)->imposta_parola(QString::fromLatin1(c.prima));
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(l->text(), c.dopo) << c.interruttore << " \"" << c.prima << "\"";
    }
}

// A switch whose caption is not exactly "Sud" or "Ovest" leaves the site north and east.
TEST_F(PannelloManuale, SwitchConAltraDidascaliaResaNordEst)
{
    digita_santiago();
    w<Commutatore>("Label17")->imposta_parola(QStringLiteral("sud"));
    w<Commutatore>("Label18")->imposta_parola(QStringLiteral("ovest"));
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(f->sito().sito_lat, (Sessagesimale{33, 52, 0}));
    EXPECT_EQ(f->sito().sito_long, (Sessagesimale{70, 40, 0}));
    EXPECT_EQ(f->sito().meridiano_fuso, -75.0);
}

TEST_F(PannelloManuale, SitoSudOvestCalcolatoComeDallaRigaDiComando)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    digita_santiago();
    EXPECT_EQ(w<QLabel>("Label17")->text(), "Sud");
    EXPECT_EQ(w<QLabel>("Label18")->text(), "Ovest");
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);

    EXPECT_TRUE(porta.box.empty());  // zone -5 agrees with 70 40' W
    EXPECT_EQ(f->sito().sito_lat, (Sessagesimale{-33, -52, 0}));
    EXPECT_EQ(f->sito().sito_long, (Sessagesimale{-70, -40, 0}));
    EXPECT_EQ(f->sito().meridiano_fuso, -75.0);
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Santiago nel giorno 21/06/2003");
    EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");
    const QStringList cli = righe_cli({"--data", "21/06/2003", "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5"});
    EXPECT_EQ(righe_rapporto(), cli);
    EXPECT_EQ(w<QLabel>("Label7")->text(), "21/06/2003");

    // In manual mode a day click confirms again for the new day.
    clic_giorno(QDate(2003, 12, 21));
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Santiago nel giorno 21/12/2003");
    EXPECT_EQ(righe_rapporto(),
              righe_cli({"--data", "21/12/2003", "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5"}));

    // With a box out of range the day click shows the refusal and computes nothing.
    digita(w<QLineEdit>("Text4"), QStringLiteral("0"));  // "400"
    porta.azzera();
    const QStringList righe = righe_rapporto();
    clic_giorno(QDate(2003, 12, 22));
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, " errore primi longitudine");
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Santiago nel giorno 21/12/2003");
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), QDate(2003, 12, 22));
}

TEST_F(PannelloManuale, FusoDiscordanteRispostaNoRiportaAlFuso)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    digita_santiago();
    svuota(w<QLineEdit>("Text5"));  // zone 0 for a site at 70 W
    const QStringList righe = righe_rapporto();
    porta.risposte = {false};
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::domanda);
    EXPECT_EQ(porta.beep_suonati, 1);
    EXPECT_EQ(w<QLabel>("Label8")->text(), " controllare il valore del fuso oratio o della longitudine");
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text5"));
    EXPECT_EQ(righe_rapporto().mid(1), righe.mid(1));  // only the date line is new
    // The caption is set however the report ended.
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Santiago nel giorno 21/06/2003");
}

TEST_F(PannelloManuale, AnnullaERiaprireTengonoIlPannelloComEra)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2003, 6, 21));
    digita_santiago();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    QTest::mouseClick(w<QLabel>("Label20"), Qt::LeftButton);  // summer time off
    digita(w<QLineEdit>("Text2"), QStringLiteral("7"));           // "527": out of range
    const QStringList righe = righe_rapporto();
    const QString didascalia = f->windowTitle();
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));

    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_FALSE(w<QFrame>("Fraseleziona")->isVisible());
    EXPECT_TRUE(w<QPushButton>("seleziona")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("animazione")->isEnabled());
    EXPECT_EQ(f->sito().sito_lat, lat_predefinita);
    EXPECT_EQ(f->sito().sito_long, long_predefinita);
    EXPECT_EQ(f->sito().meridiano_fuso, 15.0);
    EXPECT_FALSE(f->modo_manuale());
    EXPECT_FALSE(f->stato_manuale().ok_primi_lat);
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(f->windowTitle(), didascalia);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "prima");

    QTest::mouseClick(w<QPushButton>("seleziona"), Qt::LeftButton);
    const QStringList testi{w<QLineEdit>("Text6")->text(), w<QLineEdit>("Text1")->text(), w<QLineEdit>("Text2")->text(),
                            w<QLineEdit>("Text3")->text(), w<QLineEdit>("Text4")->text(), w<QLineEdit>("Text5")->text()};
    EXPECT_EQ(testi, (QStringList{"Santiago", "33", "527", "70", "40", "-5"}));
    EXPECT_EQ(w<QLabel>("Label17")->text(), "Sud");
    EXPECT_EQ(w<QLabel>("Label18")->text(), "Ovest");
    EXPECT_EQ(w<QLabel>("Label20")->text(), "No");
    EXPECT_EQ(fondo(w<QLineEdit>("Text2")), colore_errore);
    EXPECT_EQ(fondo(w<QLineEdit>("Text1")), colore_normale());
    EXPECT_FALSE(f->stato_manuale().ok_primi_lat);
    EXPECT_TRUE(f->stato_manuale().ok_gradi_lat && f->stato_manuale().ok_gradi_long && f->stato_manuale().ok_primi_long);

    // Cancelled again, the default site computes with summer time still off.
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    clic_giorno(QDate(2003, 6, 21));
    EXPECT_EQ(w<QLabel>("Label5")->text(), "");
    EXPECT_EQ(righe_rapporto(), righe_cli({"--data", "21/06/2003", "--legale", "no"}));
}

TEST_F(PannelloManuale, NumeroEnormeIncollatoNonRompeNulla)
{
    const QString enorme = QStringLiteral("1") + QString(400, QLatin1Char('9'));
    digita(w<QLineEdit>("Text6"), QStringLiteral("Lontano"));
    QApplication::clipboard()->setText(enorme);
    w<QLineEdit>("Text1")->setFocus();
    w<QLineEdit>("Text1")->paste();
    digita(w<QLineEdit>("Text2"), QStringLiteral("10"));
    QTest::mouseClick(w<QLabel>("Label18"), Qt::LeftButton);  // Ovest: the reading is negated
    w<QLineEdit>("Text3")->setFocus();
    w<QLineEdit>("Text3")->paste();
    digita(w<QLineEdit>("Text4"), QStringLiteral("10"));
    digita(w<QLineEdit>("Text5"), QStringLiteral("1"));
    ASSERT_EQ(porta.box.size(), 2u);
    EXPECT_EQ(porta.box[0].testo, msg_lat);
    EXPECT_EQ(porta.box[1].testo, msg_long);
    EXPECT_EQ(fondo(w<QLineEdit>("Text1")), colore_errore);
    EXPECT_EQ(fondo(w<QLineEdit>("Text3")), colore_errore);

    const QStringList righe = righe_rapporto();
    porta.azzera();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, " errore gradi della latitudine");
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text1"));
    EXPECT_EQ(righe_rapporto(), righe);
    EXPECT_EQ(w<QLineEdit>("Text1")->text(), enorme);

    // Put right, the same panel computes.
    svuota(w<QLineEdit>("Text1"));
    digita(w<QLineEdit>("Text1"), QStringLiteral("10"));
    porta.azzera();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].testo, " errore gradi longitudine");
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("Text3"));
    svuota(w<QLineEdit>("Text3"));
    digita(w<QLineEdit>("Text3"), QStringLiteral("10"));
    porta.azzera();
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(f->sito().sito_long, (Sessagesimale{-10, -10, 0}));
    EXPECT_EQ(f->windowTitle().left(29), "almanacco del sole  a Lontano");
}

TEST_F(PannelloManuale, SuggerimentiAlPassaggioDelMouse)
{
    // Each control of the program's hint table writes its hint; the panel's
    // background, the table's empty row, is below.
    for (const auto& [controllo, suggerimento] : testi::suggerimenti_manuale) {
        if (controllo == "Fraseleziona")
            continue;
        const std::string nome(controllo);
        w<QLabel>("Label8")->setText(QStringLiteral("prima"));
        passa_sopra(w(nome.c_str()));
        EXPECT_EQ(w<QLabel>("Label8")->text(), almanacco::testo(suggerimento)) << nome;
    }

    // The panel's own background clears the line; so does the window's.
    w<QLabel>("Label8")->setText(QStringLiteral("prima"));
    passa_sopra(w<QFrame>("Fraseleziona"), QPoint(4, 4));
    ASSERT_EQ(w<QFrame>("Fraseleziona")->childAt(4, 4), nullptr);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    // Moving on onto a control without a hint (the calendar) leaves the last hint.
    passa_sopra(w<QLineEdit>("Text4"));
    passa_sopra(w<Calendario>("Calendar1"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), " primi  da 0 a 59 ");
    passa_sopra(w<QLabel>("Label5"));
    EXPECT_EQ(w<QLabel>("Label8")->text(), " primi  da 0 a 59 ");
    passa_sopra(f.get(), w<QFrame>("Fraseleziona")->geometry().topRight() + QPoint(4, 0));
    ASSERT_EQ(f->childAt(w<QFrame>("Fraseleziona")->geometry().topRight() + QPoint(4, 0)), nullptr);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    EXPECT_TRUE(porta.box.empty());
}

TEST_F(PannelloManuale, CinqueSuggerimentiDelPulsanteConferma)
{
    const QString errore_effemeridi = QStringLiteral(" ERRORE nei dati digitati. Le effemridi non sono state calcolate ");
    const QString errore_almanacco = QStringLiteral(" ERRORE nei dati digitati. L'almanacco non sono state calcolate ");
    auto suggerimento = [this] {
        passa_sopra(w<QPushButton>("Command1"));
        const QString testo = w<QLabel>("Label8")->text();
        passa_sopra(w<QFrame>("Fraseleziona"), QPoint(4, 4));  // away, so that the next move is a new one
        return testo;
    };

    // All valid, no name yet.
    EXPECT_EQ(suggerimento(),
              " Clicca per calcolare l'almanacco nella localita'  (non e' stato digitato la localita')");
    digita(w<QLineEdit>("Text6"), QStringLiteral("Roma"));
    EXPECT_EQ(suggerimento(), " Clicca per calcolare l'almanacco nella localita' Roma");

    digita(w<QLineEdit>("Text5"), QStringLiteral("99"));
    EXPECT_EQ(suggerimento(), errore_almanacco);  // the zone marker
    digita(w<QLineEdit>("Text4"), QStringLiteral("60"));
    EXPECT_EQ(suggerimento(), errore_almanacco);  // longitude minutes
    digita(w<QLineEdit>("Text2"), QStringLiteral("60"));
    EXPECT_EQ(suggerimento(), errore_effemeridi);  // latitude minutes come first
    svuota(w<QLineEdit>("Text2"));
    svuota(w<QLineEdit>("Text4"));
    svuota(w<QLineEdit>("Text5"));
    QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);  // both degree boxes empty
    EXPECT_EQ(suggerimento(), "Sei sicuro delle coordinate ...controlla ");
    digita(w<QLineEdit>("Text1"), QStringLiteral("91"));
    EXPECT_EQ(suggerimento(), errore_effemeridi);  // flags before the empty coordinates
}

// ---------------------------------------------------------------- the map window

class MappaDeiFusi : public PannelloManuale {
protected:
    // Runs `azione` on the map window once it is the active modal window, from
    // inside its modal loop. Should it never appear, any map window found is
    // closed so that the test fails instead of waiting for ever.
    void quando_aperta(std::function<void(QDialog*)> azione, int tentativi = 200)
    {
        QTimer::singleShot(5, f.get(), [this, azione, tentativi] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d->objectName() == "fmr_fuso_orario" && d->isVisible()) {
                azione(d);
                return;
            }
            if (tentativi > 0) {
                quando_aperta(azione, tentativi - 1);
                return;
            }
            ADD_FAILURE() << "la mappa dei fusi non si e' aperta";
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "fmr_fuso_orario" && w->isVisible())
                    w->close();
        });
    }
};

TEST_F(MappaDeiFusi, SiApreModaleESiChiudeConEsci)
{
    digita(w<QLineEdit>("Text6"), QStringLiteral("Lima"));
    digita(w<QLineEdit>("Text1"), QStringLiteral("12"));
    // A click through the platform on the switch flips it while no map is open.
    const QPoint sul_nord = w<QLabel>("Label17")->mapTo(f.get(), w<QLabel>("Label17")->rect().center());
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, sul_nord);
    ASSERT_EQ(w<QLabel>("Label17")->text(), "Sud");
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, sul_nord);
    ASSERT_EQ(w<QLabel>("Label17")->text(), "Nord");

    // Made when first asked for, not at start-up.
    EXPECT_FALSE(f->mappa_fusi());

    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        QPointer<QDialog> aperta;
        bool vista = false;
        bool clic_rifiutato = false, centrata = false;
        quando_aperta([&](QDialog* d) {
            aperta = d;
            vista = true;
            EXPECT_EQ(d->windowTitle(), "    Fuso  Orario");
            EXPECT_TRUE(d->isModal());
            EXPECT_EQ(d->findChild<QPushButton*>("chiudi")->text(), "esci");
            const QPoint centro_schermo = d->screen()->availableGeometry().center();
            // Centred up to the frame, whose size is known only once shown.
            centrata = (d->frameGeometry().center() - centro_schermo).manhattanLength() <= 8;
            d->move(0, 0);  // moved by the user: the next window is centred again

            // The main window takes no input meanwhile.
            QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, sul_nord);
            clic_rifiutato = w<QLabel>("Label17")->text() == "Nord";

            QTest::mouseClick(d->findChild<QPushButton*>("chiudi"), Qt::LeftButton);
        });
        QTest::mouseClick(w<QPushButton>("Command4"), Qt::LeftButton);  // returns when the map has closed

        ASSERT_TRUE(vista);
        EXPECT_TRUE(clic_rifiutato);
        EXPECT_TRUE(centrata);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(aperta) << "closed, the map window is destroyed";
        EXPECT_FALSE(f->mappa_fusi());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The panel kept its entries and the main window has the focus again (the
    // offscreen platform has no window manager to hand the activation back).
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(w<QLineEdit>("Text6")->text(), "Lima");
    EXPECT_EQ(w<QLineEdit>("Text1")->text(), "12");
    EXPECT_TRUE(w<QFrame>("Fraseleziona")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>("Command4"));
    EXPECT_TRUE(porta.box.empty());
}

TEST_F(MappaDeiFusi, ChiusaDalPulsanteDellaCorniceComeConEsci)
{
    for (int volta = 0; volta < 2; ++volta) {
        QPointer<QDialog> aperta;
        bool vista = false;
        quando_aperta([&](QDialog* d) {
            aperta = d;
            vista = true;
            d->close();  // the frame's close button, or the system menu
        });
        QTest::mouseClick(w<QPushButton>("Command4"), Qt::LeftButton);
        ASSERT_TRUE(vista);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(aperta);
        EXPECT_FALSE(f->mappa_fusi());
    }
}

// Escape and Enter close the map as "esci" does; other keys do not.
struct CasoChiusura {
    const char* nome;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    bool chiude;
};

void PrintTo(const CasoChiusura& c, std::ostream* os) { *os << c.nome; }

class MappaDallaTastiera : public MappaDeiFusi, public ::testing::WithParamInterface<CasoChiusura> {};

TEST_P(MappaDallaTastiera, ChiusaConEscEInvio)
{
    const CasoChiusura& c = GetParam();
    QPointer<QDialog> aperta;
    bool vista = false, ancora_aperta = false;
    quando_aperta([&](QDialog* d) {
        aperta = d;
        vista = true;
        for (QWidget* fuoco : {static_cast<QWidget*>(d->findChild<QFrame*>("Picture1")),
                               static_cast<QWidget*>(d->findChild<QPushButton*>("chiudi"))}) {
            if (!d->isVisible())
                break;
            fuoco->setFocus();
            QTest::keyClick(fuoco, c.tasto, c.modificatori);
        }
        ancora_aperta = d->isVisible();
        if (ancora_aperta)
            QTest::mouseClick(d->findChild<QPushButton*>("chiudi"), Qt::LeftButton);
    });
    QTest::mouseClick(w<QPushButton>("Command4"), Qt::LeftButton);  // returns when the map has closed
    ASSERT_TRUE(vista);
    EXPECT_EQ(ancora_aperta, !c.chiude);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta) << "closed, the map window is destroyed";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(w<QFrame>("Fraseleziona")->isVisible());
    EXPECT_TRUE(porta.box.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, MappaDallaTastiera,
    ::testing::Values(CasoChiusura{"Esc", Qt::Key_Escape, Qt::NoModifier, true},
                      CasoChiusura{"Invio", Qt::Key_Return, Qt::NoModifier, true},
                      CasoChiusura{"InvioTastierino", Qt::Key_Enter, Qt::KeypadModifier, true},
                      CasoChiusura{"A", Qt::Key_A, Qt::NoModifier, false},
                      CasoChiusura{"ShiftEsc", Qt::Key_Escape, Qt::ShiftModifier, false}),
    [](const ::testing::TestParamInfo<CasoChiusura>& caso) { return std::string(caso.param.nome); });

}  // namespace almanacco::prova
