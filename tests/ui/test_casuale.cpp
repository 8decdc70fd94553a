// A randomized run of the whole program: the real main window, headless, gets
// thousands of user events drawn from a seed (clicks on every control and on
// the calendar, keys of every kind into every box, pasted texts, town picks,
// the map opened and closed, the year window opened and followed, the
// method switched), while the message port answers Yes or No at
// random. After every event these must hold:
//   - modo_manuale and modo_paese are never both true, and each is true exactly
//     while its panel shows; at most one panel shows, and the buttons that open
//     them (seleziona, animazione) are disabled exactly while one does;
//   - with no panel open the site is the default one with zone +1; while the
//     town panel is open the zone is +1;
//   - Text1 to Text4 have their flag true exactly when the box holds digits
//     alone and its reading is within its limit, and the error colour exactly
//     when the flag is false; Text5 has the error colour exactly when it holds
//     a character its keys could not type or its reading is beyond 12 hours;
//   - every report line that an event wrote is the engine's line for the
//     state's site, the calendar's date, the summer-time switch and the
//     method switch, and is shown as current;
//   - the report on screen is the selected day's: the date line, while it is
//     current, names the calendar's date, and no line is current without it;
//     the calendar stays within the years 0001 to 9999, and the date line is
//     always dd/mm/yyyy;
//   - the switches show one of their two words; a town pick sets its site;
//   - the map window closes with "esci", its close button, Escape or Enter,
//     and no other modal window ever opens (message boxes go to the stand-in).
//
// A failure names the seed and prints the shortest event list that still shows
// it, found by delta debugging (each candidate list replayed on a new window,
// within a budget of replayed events). Nothing here or in the program waits
// on a timer's race: the same seed gives the same outcome on any machine.
//
//   ALMANACCO_SEME=<n>     seed of the run (a fixed one by default)
//   ALMANACCO_EVENTI=<n>   how many events (a bounded number by default)
//   ALMANACCO_TRACCIA=1    print every event before running it (for a crash
//                          that ends the process before it can be shrunk)
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calendario.h"
#include "finestra_anno.h"
#include "finestra_di_prova.h"
#include "finestra_principale.h"
#include "numeri.h"
#include "porta_finta.h"
#include "rapporto.h"
#include "scelta_paese.h"

namespace almanacco::prova {
namespace {

// ------------------------------------------------------------------ events

// The controls an event can aim at, resolved on the window of each replay.
enum class Bersaglio {
    seleziona, animazione, Command1, Command2, Command4, Command5, Command6,
    Label17, Label18, Label20, anno_sole, calcolo_preciso,
    Text1, Text2, Text3, Text4, Text5, Text6,
    cmb_paesi, Calendar1, vista_calendario, mese_precedente, mese_successivo, pulsante_anno, casella_anno,
    Label1, Label8, Image2, Fraseleziona, fra_paesi, finestra, fuoco,
    quanti
};

const char* const nomi_bersagli[] = {
    "seleziona", "animazione", "Command1", "Command2", "Command4", "Command5", "Command6",
    "Label17", "Label18", "Label20", "anno_sole", "calcolo_preciso",
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
    "cmb_paesi", "Calendar1", "giorni del calendario", "mese precedente", "mese successivo", "pulsante dell'anno",
    "casella dell'anno", "Label1", "Label8", "Image2", "Fraseleziona", "fra_paesi", "finestra",
    "il controllo col fuoco",
};
static_assert(std::size(nomi_bersagli) == static_cast<size_t>(Bersaglio::quanti));

enum class Tipo {
    clic,        // a = mouse button (1 left, 2 right, 4 middle), b = 1 for a double click
    giorno,      // a click on the calendar grid: a = row (0 is the day names), b = column
    tasto,       // a = Qt::Key, b = modifiers, testo = the key's text
    incolla,     // testo put in at the cursor; a = 1 selects the whole text first
    paese,       // a = list position picked in cmb_paesi
    mese,        // a = month picked in the calendar's month menu (0 to 11)
    anno,        // the year selector: testo = keys typed into it, a = how the typing ends
    movimento,   // a = mouse buttons held while the pointer moves over the control
};

// How the map window is closed when an event opens it.
enum class Chiusura { esci, close, escape, invio };

struct Evento {
    Tipo tipo;
    Bersaglio bersaglio;
    int a = 0;
    int b = 0;
    QString testo;
    unsigned risposte = 0;  // the Yes (1) / No (0) answers to the event's questions, lowest bit first
    Chiusura chiusura = Chiusura::esci;
};

QString visibile(const QString& t)
{
    QString s;
    for (const QChar c : t) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            s += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            s += c;
    }
    if (s.size() > 60)
        s = s.left(40) + QStringLiteral("...(%1 caratteri)").arg(t.size());
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString descrivi(const Evento& e)
{
    const QString chi = QString::fromLatin1(nomi_bersagli[static_cast<int>(e.bersaglio)]);
    QString d;
    switch (e.tipo) {
    case Tipo::clic:
        d = QStringLiteral("%1 %2 su %3")
                .arg(e.b ? QStringLiteral("doppio clic") : QStringLiteral("clic"))
                .arg(e.a == 1 ? QStringLiteral("sinistro") : e.a == 2 ? QStringLiteral("destro") : QStringLiteral("centrale"))
                .arg(chi);
        if (e.bersaglio == Bersaglio::Command4)
            d += e.chiusura == Chiusura::esci     ? QStringLiteral(" (mappa chiusa con esci)")
                 : e.chiusura == Chiusura::close  ? QStringLiteral(" (mappa chiusa con close)")
                 : e.chiusura == Chiusura::escape ? QStringLiteral(" (mappa chiusa con Esc)")
                                                  : QStringLiteral(" (mappa chiusa con Invio)");
        break;
    case Tipo::giorno:
        d = QStringLiteral("clic sul calendario, riga %1 colonna %2").arg(e.a).arg(e.b);
        break;
    case Tipo::tasto:
        d = QStringLiteral("tasto 0x%1 modificatori 0x%2 testo %3 su %4")
                .arg(e.a, 0, 16).arg(e.b, 0, 16).arg(visibile(e.testo)).arg(chi);
        break;
    case Tipo::incolla:
        d = QStringLiteral("incolla %1 in %2%3").arg(visibile(e.testo), chi,
                                                      e.a ? QStringLiteral(" (tutto selezionato)") : QString());
        break;
    case Tipo::paese:
        d = QStringLiteral("scelta del paese in posizione %1").arg(e.a);
        break;
    case Tipo::mese:
        d = QStringLiteral("mese %1 dal menu del calendario").arg(e.a + 1);
        break;
    case Tipo::anno:
        d = QStringLiteral("anno scritto nel selettore: tasti %1, poi %2")
                .arg(visibile(e.testo))
                .arg(e.a == 0 ? QStringLiteral("Invio") : e.a == 1 ? QStringLiteral("Esc")
                                                                    : QStringLiteral("clic sui giorni"));
        break;
    case Tipo::movimento:
        d = QStringLiteral("mouse su %1 con pulsanti %2").arg(chi).arg(e.a);
        break;
    }
    return d + QStringLiteral(" [risposte 0x%1]").arg(e.risposte & 0xFF, 2, 16, QLatin1Char('0'));
}

// ------------------------------------------------------------------ drawing events from a seed

class Generatore {
public:
    explicit Generatore(uint64_t seme) : rng_(seme) {}

    // Where the calendar starts: any day from 1990 to 2040.
    QDate data_iniziale() { return QDate(tra(1990, 2040), 1, 1).addDays(tra(0, 364)); }

    Evento prossimo()
    {
        Evento e{};
        e.risposte = static_cast<unsigned>(rng_());
        const int r = tra(0, 99);
        if (r < 26)
            clic(e);
        else if (r < 36)
            giorno(e);
        else if (r < 70)
            tasto(e);
        else if (r < 82)
            incolla(e);
        else if (r < 89)
            paese(e);
        else if (r < 91)
            mese(e);
        else if (r < 93)
            anno(e);
        else
            movimento(e);
        return e;
    }

private:
    int tra(int da, int a) { return std::uniform_int_distribution<int>(da, a)(rng_); }
    template <typename T, size_t N>
    const T& uno_di(const T (&v)[N]) { return v[tra(0, static_cast<int>(N) - 1)]; }

    Bersaglio qualsiasi() { return static_cast<Bersaglio>(tra(0, static_cast<int>(Bersaglio::quanti) - 1)); }
    Bersaglio casella() { return static_cast<Bersaglio>(tra(static_cast<int>(Bersaglio::Text1), static_cast<int>(Bersaglio::Text6))); }

    void clic(Evento& e)
    {
        e.tipo = Tipo::clic;
        // The buttons that open and close the panels come up more often, so
        // that both panels spend a good share of the run open.
        static const Bersaglio frequenti[] = {Bersaglio::seleziona, Bersaglio::animazione, Bersaglio::Command1,
                                              Bersaglio::Command2, Bersaglio::Command5, Bersaglio::Command6,
                                              Bersaglio::Label17, Bersaglio::Label18, Bersaglio::Label20,
                                              Bersaglio::Command4, Bersaglio::anno_sole,
                                              Bersaglio::calcolo_preciso};
        e.bersaglio = tra(0, 1) ? uno_di(frequenti) : qualsiasi();
        const int p = tra(0, 9);
        e.a = p < 8 ? 1 : p == 8 ? 2 : 4;
        e.b = tra(0, 19) == 0;
        e.chiusura = static_cast<Chiusura>(tra(0, 3));
    }

    void giorno(Evento& e)
    {
        e.tipo = Tipo::giorno;
        e.bersaglio = Bersaglio::vista_calendario;
        e.a = tra(0, 6);
        e.b = tra(0, 6);
    }

    // A key as a keyboard would send it: its code, the modifiers, and the text it types.
    void tasto(Evento& e)
    {
        e.tipo = Tipo::tasto;
        const int dove = tra(0, 19);
        e.bersaglio = dove < 15 ? casella() : dove == 15 ? Bersaglio::cmb_paesi
                    : dove == 16 ? (tra(0, 1) ? Bersaglio::vista_calendario : Bersaglio::casella_anno)
                                 : Bersaglio::fuoco;
        const int k = tra(0, 99);
        if (k < 30) {  // digits
            const char c = static_cast<char>('0' + tra(0, 9));
            carattere(e, QChar(c));
        } else if (k < 40) {  // signs and blanks
            static const char segni[] = {'+', '-', '.', ',', '/', ':', ' ', '*', '=', '\'', '"', '?', '|', 'e', 'E'};
            carattere(e, QChar(uno_di(segni)));
        } else if (k < 46) {  // letters
            const char c = static_cast<char>(tra(0, 1) ? 'a' + tra(0, 25) : 'A' + tra(0, 25));
            carattere(e, QChar(c));
        } else if (k < 54) {  // control codes: Ctrl+letter and the few keys that type one
            const int codice = tra(0, 33);
            if (codice == 0 || codice > 31) {
                e.a = Qt::Key_Delete;
                e.testo = codice == 0 ? QString() : QString(QChar(0x7F));
            } else if (codice == 8) {
                e.a = Qt::Key_Backspace;
                e.testo = QString(QChar(8));
            } else if (codice == 9) {
                e.a = Qt::Key_Tab;
                e.testo = QString(QChar(9));
            } else if (codice == 13) {
                e.a = Qt::Key_Return;
                e.testo = QString(QChar(13));
            } else if (codice == 27) {
                e.a = Qt::Key_Escape;
                e.testo = QString(QChar(27));
            } else if (codice <= 26) {
                e.a = Qt::Key_A + codice - 1;
                e.b = Qt::ControlModifier;
                e.testo = QString(QChar(codice));
            } else {
                e.a = Qt::Key_unknown;
                e.testo = QString(QChar(codice));
            }
        } else if (k < 62) {  // accented and non-Latin characters, one key each
            static const char16_t* const altri[] = {
                u"à", u"è", u"é", u"ì", u"ò", u"ù", u"À", u"ç", u"ñ", u"ß", u"€", u"£", u"°", u"§", u"µ", u"²",
                u"α", u"Ω", u"ж", u"Я", u"中", u"文", u"ع", u"א", u"\u00A0", u"\u200F", u"\uFEFF", u"\uFF15",
                u"\u0663", u"\u0301", u"\U0001F600", u"\uFFFD", u"\u2212", u"\u2044", u"\u0969",
            };
            const QString t = QString::fromUtf16(uno_di(altri));
            e.a = t.size() == 1 && t.at(0).isLetter() ? int(t.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
            e.testo = t;
        } else if (k < 66) {  // any code of the Basic Multilingual Plane
            int codice = tra(1, 0xFFFD);
            if (codice >= 0xD800 && codice <= 0xDFFF)
                codice -= 0x800;
            e.a = Qt::Key_unknown;
            e.testo = QString(QChar(codice));
        } else if (k < 84) {  // keys that type nothing, or move about
            static const int tasti[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Up,
                                        Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F4,
                                        Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                        Qt::Key_Escape, Qt::Key_Space, Qt::Key_Insert, Qt::Key_Delete,
                                        Qt::Key_Backspace, Qt::Key_Select};
            e.a = uno_di(tasti);
            if (e.a == Qt::Key_Space)
                e.testo = QStringLiteral(" ");
            else if (e.a == Qt::Key_Backspace)
                e.testo = QString(QChar(8));
            else if (e.a == Qt::Key_Return || e.a == Qt::Key_Enter)
                e.testo = QString(QChar(13));
            const int m = tra(0, 9);
            static const int modificatori[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
            e.b = m < 3 ? modificatori[m] : 0;
            if (e.a == Qt::Key_Backtab)
                e.b |= static_cast<int>(Qt::ShiftModifier);
        } else {  // access keys of the buttons, and Shift with a letter
            static const char chiavi[] = {'S', 'L', 'C', 'A', '?', 'X'};
            const char c = uno_di(chiavi);
            e.a = c == '?' ? int(Qt::Key_Question) : int(c);
            e.b = int(Qt::AltModifier) | (c == '?' ? int(Qt::ShiftModifier) : 0);
            e.testo = QString(QChar(c == '?' ? '?' : char(c + 32)));
            if (tra(0, 3) == 0) {
                e.b = Qt::ShiftModifier;
                e.testo = QString(QChar(c));
            }
        }
    }

    void carattere(Evento& e, QChar c)
    {
        e.testo = QString(c);
        e.a = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        if (c == QLatin1Char(' '))
            e.a = Qt::Key_Space;
    }

    void incolla(Evento& e)
    {
        e.tipo = Tipo::incolla;
        const int dove = tra(0, 7);
        e.bersaglio = dove < 7 ? casella() : Bersaglio::cmb_paesi;
        e.a = tra(0, 1);
        static const char16_t* const fissi[] = {
            u"", u" ", u"   ", u"\t", u"0", u"-0", u"+0", u"90", u"91", u"90.0000001", u"59", u"60", u"59.5",
            u"180", u"180.5", u"181", u"12", u"-12", u"13", u"-13", u"12.5", u"-12.0001", u"0.8667", u"2.5",
            u"3.5", u"-2.5", u".5", u"5.", u".", u"-", u"+", u"+-1", u"--1", u"1e5", u"1E400", u"0x1F",
            u"inf", u"nan", u"-nan", u"32767", u"32768", u"-32769", u"65535", u"4294967296",
            u"99999999999999999999999999", u"0.000000000000000000000000001", u"1/2", u"3:30", u"4,5",
            u"  45.24", u"45 24", u"٣", u"５", u"１２", u"−5", u"\u00A012", u"12\u0000", u"abc", u"N45",
            u"\n", u"\r\n7", u"ABBADIA SAN SALVATORE", u"Ver Oderud Avivovuv", u"àèìòù€", u"\U0001F600",
        };
        const int genere = tra(0, 9);
        if (genere < 5) {
            e.testo = QString::fromUtf16(uno_di(fissi));
        } else if (genere < 7) {  // a long run of digits, maybe with a point and a sign
            QString t;
            if (tra(0, 2) == 0)
                t += tra(0, 1) ? QLatin1Char('-') : QLatin1Char('+');
            const int n = tra(1, 400);
            for (int i = 0; i < n; ++i)
                t += QChar('0' + tra(0, 9));
            if (tra(0, 1))
                t.insert(tra(0, static_cast<int>(t.size())), QLatin1Char('.'));
            e.testo = t;
        } else if (genere < 9) {  // a small fraction, maybe padded
            e.testo = QStringLiteral("%1%2%3.%4")
                          .arg(QString(tra(0, 3), QLatin1Char(' ')))
                          .arg(tra(0, 3) == 0 ? QStringLiteral("-") : QString())
                          .arg(tra(0, 200))
                          .arg(tra(0, 99999));
        } else {  // junk: printable and unprintable characters of every kind
            QString t;
            const int n = tra(0, 30);
            for (int i = 0; i < n; ++i) {
                int c = tra(1, 0xFFFD);
                if (c >= 0xD800 && c <= 0xDFFF)
                    c = tra(0x20, 0x7E);
                t += QChar(c);
            }
            e.testo = t;
        }
    }

    void paese(Evento& e)
    {
        e.tipo = Tipo::paese;
        e.bersaglio = Bersaglio::cmb_paesi;
        const int k = tra(0, 9);
        e.a = k == 0 ? 0 : k == 1 ? 1 << 30 : tra(0, 4600);  // 1 << 30: the last item of the list
    }

    void mese(Evento& e)
    {
        e.tipo = Tipo::mese;
        e.bersaglio = Bersaglio::Calendar1;
        e.a = tra(0, 11);
    }

    // Keys for the year selector: "<" is Backspace, "^" and "v" the arrows.
    void anno(Evento& e)
    {
        e.tipo = Tipo::anno;
        e.bersaglio = Bersaglio::Calendar1;
        static const char tasti[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '<', '<', '^', 'v'};
        const int n = tra(0, 6);
        for (int i = 0; i < n; ++i)
            e.testo += QLatin1Char(uno_di(tasti));
        e.a = tra(0, 2);
    }

    void movimento(Evento& e)
    {
        e.tipo = Tipo::movimento;
        e.bersaglio = qualsiasi();
        static const int pulsanti[] = {0, 0, 1, 2, 2, 4, 3};
        e.a = uno_di(pulsanti);
    }

    std::mt19937_64 rng_;
};

// ------------------------------------------------------------------ running events on a window

struct Guasto {
    size_t indice;       // the event after which the invariant failed
    std::string regola;  // which invariant: shrinking keeps to the same one
    std::string dettaglio;
};

const QColor colore_errore(255, 192, 128);
const QString sentinella = QStringLiteral("\u2063non scritta\u2063");

// One window and everything needed to drive it.
class Sessione {
public:
    explicit Sessione(QDate inizio)
    {
        QGuiApplication::clipboard()->clear();
        f_ = std::make_unique<FinestraPrincipale>(porta_);
        f_->avvia(OpzioniAvvio{60'000});
        if (f_->intro())
            f_->intro()->close();
        QApplication::processEvents();
        f_->show();
        f_->activateWindow();
        // Waits for the window itself, not for a time: a slow machine only
        // takes longer. The bound is for a platform that never activates it.
        if (!QTest::qWaitForWindowActive(f_.get(), 60'000))
            problema_avvio_ = QStringLiteral("la finestra non diventa attiva");
        // The calendar starts on a date of the run's own, not today's, with the
        // report of that day: a seed replays the same way on any day.
        prova::w<Calendario>(*f_, "Calendar1")->imposta_data(inizio);
        emit prova::w<Calendario>(*f_, "Calendar1")->giorno_cliccato(inizio);
        QApplication::processEvents();

        // A modal window that an event opens must close within that event: the
        // map, as the event says; anything else is a fault of its own.
        sorveglianza_.setInterval(2);
        QObject::connect(&sorveglianza_, &QTimer::timeout, [this] { sorveglia(); });
        sorveglianza_.start();
    }

    ~Sessione()
    {
        sorveglianza_.stop();
        f_.reset();
        QApplication::processEvents();
    }

    // Runs the event; true when it was within the user's reach.
    bool esegui(const Evento& e)
    {
        porta_.azzera();
        for (int i = 0; i < 16; ++i)
            porta_.risposte.push_back((e.risposte >> i) & 1u);
        chiusura_ = e.chiusura;
        QWidget* w = widget(e.bersaglio);
        if (!w || !w->isVisible() || !w->isEnabled())
            return false;
        switch (e.tipo) {
        case Tipo::clic:
            clic(w, e);
            if (e.bersaglio == Bersaglio::anno_sole) {
                // The year window comes up in front; the user goes back to
                // the main window, where the next events are aimed.
                if (FinestraAnno* anno = f_->finestra_anno(); anno && anno->isVisible())
                    ++anni_aperti_;
                f_->activateWindow();
                if (!QTest::qWaitForWindowActive(f_.get(), 60'000))
                    problema_modale_ = QStringLiteral("la finestra principale non torna attiva");
            }
            break;
        case Tipo::giorno: {
            auto* vista = prova::w<Calendario>(*f_, "Calendar1")->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            const QModelIndex cella = vista->model()->index(e.a, e.b);
            const QPoint dove = vista->visualRect(cella).center();
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, dove);
            break;
        }
        case Tipo::tasto:
            // Keys go to the main window's controls: should the year window's
            // activation have come after the main window's, the user clicks
            // back first, or its access keys would take the keys.
            if (QApplication::activeWindow() != f_.get()) {
                f_->activateWindow();
                if (!QTest::qWaitForWindowActive(f_.get(), 60'000))
                    problema_modale_ = QStringLiteral("la finestra principale non torna attiva");
            }
            if (e.bersaglio != Bersaglio::fuoco && QApplication::focusWidget() != w)
                w->setFocus(Qt::MouseFocusReason);
            QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(e.a), e.testo,
                                Qt::KeyboardModifiers(e.b));
            break;
        case Tipo::incolla: {
            QLineEdit* t = qobject_cast<QLineEdit*>(w);
            if (!t)
                t = qobject_cast<QComboBox*>(w)->lineEdit();
            if (e.a)
                t->selectAll();
            t->insert(e.testo);
            break;
        }
        case Tipo::paese: {
            const int n = prova::w<QComboBox>(*f_, "cmb_paesi")->count();
            const int i = e.a >= n ? n - 1 : e.a;
            prova::w<QComboBox>(*f_, "cmb_paesi")->setCurrentIndex(i);
            emit prova::w<QComboBox>(*f_, "cmb_paesi")->activated(i);
            break;
        }
        case Tipo::mese: {
            auto* pulsante = prova::w<Calendario>(*f_, "Calendar1")->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            if (!pulsante || !pulsante->menu())
                return false;
            const QList<QAction*> mesi = pulsante->menu()->actions();
            if (e.a < mesi.size())
                mesi[e.a]->trigger();
            break;
        }
        case Tipo::anno: {
            // The button opens the selector, unless it is open already.
            if (QWidget* pulsante = widget(Bersaglio::pulsante_anno); pulsante && pulsante->isVisible())
                QTest::mouseClick(pulsante, Qt::LeftButton);
            auto* casella = prova::w<Calendario>(*f_, "Calendar1")->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
            if (!casella || !casella->isVisible())
                break;
            for (const QChar c : e.testo) {
                const Qt::Key k = c == QLatin1Char('<') ? Qt::Key_Backspace : c == QLatin1Char('^') ? Qt::Key_Up
                                : c == QLatin1Char('v') ? Qt::Key_Down : static_cast<Qt::Key>(c.unicode());
                const QString t = c == QLatin1Char('<') ? QString(QChar(8)) : c == QLatin1Char('^') || c == QLatin1Char('v') ? QString() : QString(c);
                QTest::sendKeyEvent(QTest::Click, casella, k, t, Qt::NoModifier);
            }
            if (!casella->isVisible())
                break;
            if (e.a == 0)
                QTest::sendKeyEvent(QTest::Click, casella, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            else if (e.a == 1)
                QTest::sendKeyEvent(QTest::Click, casella, Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier);
            else
                widget(Bersaglio::vista_calendario)->setFocus(Qt::MouseFocusReason);
            break;
        }
        case Tipo::movimento: {
            const QPoint dove = w->rect().center();
            QMouseEvent ev(QEvent::MouseMove, dove, w->mapToGlobal(dove), Qt::NoButton,
                           Qt::MouseButtons(e.a), Qt::NoModifier);
            QApplication::sendEvent(w, &ev);
            break;
        }
        }
        // An access key clicks its button a moment later: wait for that click,
        // however long the machine takes (the bound is for a button that would
        // never come up again, a fault of its own).
        QDeadlineTimer limite(60'000);
        while (premuto() && !limite.hasExpired())
            QTest::qWait(5);
        if (premuto())
            problema_modale_ = QStringLiteral("un pulsante resta premuto");
        // A click elsewhere would close an open list or menu.
        while (QWidget* p = QApplication::activePopupWidget())
            p->close();
        QApplication::processEvents();
        return true;
    }

    // Sets the report lines to a text that no run writes, remembering them.
    void segna_righe()
    {
        for (int n = 1; n <= 7; ++n) {
            prima_[n] = riga(n)->text();
            riga(n)->setText(sentinella);
        }
    }

    std::optional<Guasto> controlla(size_t indice)
    {
        auto guasto = [indice](const char* regola, const QString& dettaglio) {
            return Guasto{indice, regola, dettaglio.toStdString()};
        };
        if (!problema_avvio_.isEmpty())
            return guasto("avvio", problema_avvio_);
        if (!problema_modale_.isEmpty())
            return guasto("finestra modale", problema_modale_);

        FinestraPrincipale& f = *f_;
        const Sito& sito = f.sito();
        const StatoManuale& m = f.stato_manuale();

        // The report lines that the event wrote are those of the engine, for the
        // state's site and the calendar's date.
        bool scritte[8] = {};
        bool qualcuna = false;
        for (int n = 1; n <= 7; ++n) {
            scritte[n] = riga(n)->text() != sentinella;
            qualcuna = qualcuna || scritte[n];
            if (!scritte[n])
                riga(n)->setText(prima_[n]);
        }
        if (qualcuna) {
            ++rapporti_controllati_;
            const QDate d = prova::w<Calendario>(f, "Calendar1")->selectedDate();
            const Metodo metodo =
                prova::w<QPushButton>(f, "calcolo_preciso")->text() == QStringLiteral("Si") ? Metodo::preciso : Metodo::almanacco;
            // Answering Yes to the zone question; summer time as the switch reads.
            const OpzioneLegale legale = prova::w<QLabel>(f, "Label20")->text() == QStringLiteral("Si")
                                             ? OpzioneLegale::si
                                             : OpzioneLegale::no;
            const Rapporto r = rapporto_almanacco(sito, Data{d.year(), d.month(), d.day()}, legale, metodo,
                                                  effemeridi());
            const auto attese = righe_per_etichetta(r);
            if (scritte[1] && prova::w<QLabel>(f, "riga_cielo")->text().toStdString() != riga_cielo(r).value_or(""))
                return guasto("righe del rapporto", QStringLiteral("riga_cielo = ") + visibile(prova::w<QLabel>(f, "riga_cielo")->text()));
            for (int n = 1; n <= 7; ++n) {
                if (!scritte[n])
                    continue;
                const auto& dal_motore = attese[static_cast<size_t>(n)];
                const QString attesa = dal_motore ? QString::fromStdString(*dal_motore) : QStringLiteral("(nessuna)");
                if (riga(n)->text() != attesa)
                    return guasto("righe del rapporto",
                                  QStringLiteral("Label%1 = %2, il motore da' %3 (data %4, sito %5 %6 %7 / %8 %9, "
                                                 "meridiano %10, Label20 %11)")
                                      .arg(n).arg(visibile(riga(n)->text()), visibile(attesa),
                                               d.toString(Qt::ISODate))
                                      .arg(sito.sito_lat[0]).arg(sito.sito_lat[1]).arg(sito.sito_lat[2])
                                      .arg(sito.sito_long[0]).arg(sito.sito_long[1])
                                      .arg(sito.meridiano_fuso).arg(prova::w<QLabel>(f, "Label20")->text()));
            }
            if (scritte[1] && !(scritte[2] && scritte[3] && scritte[4] && scritte[5] && scritte[7]))
                return guasto("righe del rapporto", QStringLiteral("Label1 scritta senza le righe 2-5 e 7"));
            for (int n = 1; n <= 7; ++n)
                if (scritte[n] && !riga(n)->isEnabled())
                    return guasto("righe correnti", QStringLiteral("Label%1 scritta ma grigia").arg(n));
        }

        // The report on screen is the selected day's: the date line, while it
        // is current, names the calendar's date, and no line is current
        // without it. The calendar offers the years 0001 to 9999 alone.
        const QDate scelta = prova::w<Calendario>(f, "Calendar1")->selectedDate();
        const QString data_scelta = scelta.toString(QStringLiteral("dd/MM/yyyy"));
        if (scelta < QDate(1, 1, 1) || scelta > QDate(9999, 12, 31) || prova::w<Calendario>(f, "Calendar1")->yearShown() < 1
            || prova::w<Calendario>(f, "Calendar1")->yearShown() > 9999)
            return guasto("anni del calendario", QStringLiteral("data %1, anno mostrato %2")
                                                     .arg(scelta.toString(Qt::ISODate))
                                                     .arg(prova::w<Calendario>(f, "Calendar1")->yearShown()));
        static const QRegularExpression gg_mm_aaaa(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
        if (!gg_mm_aaaa.match(prova::w<QLabel>(f, "Label7")->text()).hasMatch())
            return guasto("riga della data", QStringLiteral("Label7 = %1").arg(visibile(prova::w<QLabel>(f, "Label7")->text())));
        if (prova::w<QLabel>(f, "Label7")->isEnabled() && prova::w<QLabel>(f, "Label7")->text() != data_scelta)
            return guasto("rapporto del giorno scelto",
                          QStringLiteral("Label7 = %1 mentre il calendario e' sul %2")
                              .arg(prova::w<QLabel>(f, "Label7")->text(), data_scelta));
        for (int n = 1; n <= 6; ++n)
            if (riga(n)->isEnabled() && !prova::w<QLabel>(f, "Label7")->isEnabled())
                return guasto("rapporto del giorno scelto",
                              QStringLiteral("Label%1 corrente con la data grigia").arg(n));

        // The two site panels.
        if (f.modo_manuale() && f.modo_paese())
            return guasto("modi", QStringLiteral("modo_manuale e modo_paese entrambi veri"));
        const bool manuale = prova::w<QFrame>(f, "Fraseleziona")->isVisible();
        const bool paesi = prova::w<QFrame>(f, "fra_paesi")->isVisible();
        if (manuale && paesi)
            return guasto("pannelli", QStringLiteral("i due pannelli aperti insieme"));
        const bool aperto = manuale || paesi;
        if (prova::w<QPushButton>(f, "seleziona")->isEnabled() == aperto || prova::w<QPushButton>(f, "animazione")->isEnabled() == aperto)
            return guasto("pulsanti dei pannelli",
                          QStringLiteral("pannello aperto %1, seleziona %2, animazione %3")
                              .arg(aperto).arg(prova::w<QPushButton>(f, "seleziona")->isEnabled()).arg(prova::w<QPushButton>(f, "animazione")->isEnabled()));
        if (f.modo_manuale() != manuale || f.modo_paese() != paesi)
            return guasto("modi e pannelli",
                          QStringLiteral("modo_manuale %1 con Fraseleziona visibile %2, modo_paese %3 con fra_paesi "
                                         "visibile %4")
                              .arg(f.modo_manuale()).arg(manuale).arg(f.modo_paese()).arg(paesi));
        // The default site while no panel is open; zone +1 while the town panel is.
        if (!aperto && (sito.sito_lat != lat_predefinita || sito.sito_long != long_predefinita))
            return guasto("sito predefinito",
                          QStringLiteral("nessun pannello aperto e sito %1 %2 / %3 %4")
                              .arg(sito.sito_lat[0]).arg(sito.sito_lat[1]).arg(sito.sito_long[0]).arg(sito.sito_long[1]));
        if (!manuale && sito.meridiano_fuso != meridiano_predefinito)
            return guasto("fuso predefinito",
                          QStringLiteral("pannello manuale chiuso e meridiano_fuso %1 (Text5 %2)")
                              .arg(sito.meridiano_fuso).arg(visibile(prova::w<QLineEdit>(f, "Text5")->text())));

        // Flags, readings and colours of the entry boxes.
        const struct {
            QLineEdit* casella;
            bool flag;
            double limite;
        } caselle[] = {{prova::w<QLineEdit>(f, "Text1"), m.ok_gradi_lat, 90}, {prova::w<QLineEdit>(f, "Text2"), m.ok_primi_lat, 59},
                       {prova::w<QLineEdit>(f, "Text3"), m.ok_gradi_long, 180}, {prova::w<QLineEdit>(f, "Text4"), m.ok_primi_long, 59}};
        const QColor normale = QApplication::palette().color(QPalette::Base);
        // A box holds a number of its own when its keys could have typed it.
        const auto solo = [](const QString& t, QLatin1StringView ammessi) {
            for (const QChar c : t)
                if (c.unicode() > 0x7F || !ammessi.contains(QLatin1Char(char(c.unicode()))))
                    return false;
            return true;
        };
        const QLatin1StringView cifre("0123456789"), cifre_e_segni("0123456789+-/:");
        for (const auto& c : caselle) {
            const QColor colore = c.casella->palette().color(QPalette::Base);
            const bool dentro = solo(c.casella->text(), cifre)
                && lettura_numerica(c.casella->text().toStdString()) <= c.limite;
            if (c.flag != dentro || colore != (c.flag ? normale : colore_errore))
                return guasto("caselle",
                              QStringLiteral("%1 = %2: flag %3, colore %4")
                                  .arg(c.casella->objectName(), visibile(c.casella->text()))
                                  .arg(c.flag).arg(colore.name()));
        }
        const bool fuso_errato = !solo(prova::w<QLineEdit>(f, "Text5")->text(), cifre_e_segni)
            || std::fabs(lettura_numerica(prova::w<QLineEdit>(f, "Text5")->text().toStdString())) > 12.0;
        const QColor colore5 = prova::w<QLineEdit>(f, "Text5")->palette().color(QPalette::Base);
        if (colore5 != (fuso_errato ? colore_errore : normale))
            return guasto("caselle",
                          QStringLiteral("Text5 = %1: colore %2").arg(visibile(prova::w<QLineEdit>(f, "Text5")->text()), colore5.name()));

        // The switches hold one of their two words.
        if (prova::w<QLabel>(f, "Label17")->text() != QStringLiteral("Nord") && prova::w<QLabel>(f, "Label17")->text() != QStringLiteral("Sud"))
            return guasto("interruttori", QStringLiteral("Label17 = ") + prova::w<QLabel>(f, "Label17")->text());
        if (prova::w<QLabel>(f, "Label18")->text() != QStringLiteral("Est") && prova::w<QLabel>(f, "Label18")->text() != QStringLiteral("Ovest"))
            return guasto("interruttori", QStringLiteral("Label18 = ") + prova::w<QLabel>(f, "Label18")->text());
        if (prova::w<QPushButton>(f, "calcolo_preciso")->text() != QStringLiteral("Si") && prova::w<QPushButton>(f, "calcolo_preciso")->text() != QStringLiteral("No"))
            return guasto("interruttori", QStringLiteral("calcolo_preciso = ") + prova::w<QPushButton>(f, "calcolo_preciso")->text());
        if (prova::w<QLabel>(f, "Label20")->text() != QStringLiteral("Si") && prova::w<QLabel>(f, "Label20")->text() != QStringLiteral("No"))
            return guasto("interruttori", QStringLiteral("Label20 = ") + prova::w<QLabel>(f, "Label20")->text());
        return std::nullopt;
    }

    // What a town pick must leave: the town's site, zone +1, its name and summer time on.
    std::optional<Guasto> controlla_scelta(size_t indice, int posizione)
    {
        FinestraPrincipale& f = *f_;
        const int n = prova::w<QComboBox>(f, "cmb_paesi")->count();
        const int i = posizione >= n ? n - 1 : posizione;
        StatoPaesi atteso;
        scegli_paese(atteso, f.paesi(), i);
        if (f.sito().sito_lat != atteso.sito.sito_lat || f.sito().sito_long != atteso.sito.sito_long
            || f.sito().meridiano_fuso != 15.0 || prova::w<QLineEdit>(f, "Text6")->text() != prova::w<QComboBox>(f, "cmb_paesi")->itemText(i)
            || prova::w<QLabel>(f, "Label20")->text() != QStringLiteral("Si"))
            return Guasto{indice, "scelta del paese",
                          QStringLiteral("posizione %1 (%2): Text6 %3, Label20 %4")
                              .arg(i).arg(prova::w<QComboBox>(f, "cmb_paesi")->itemText(i), visibile(prova::w<QLineEdit>(f, "Text6")->text()), prova::w<QLabel>(f, "Label20")->text())
                              .toStdString()};
        return std::nullopt;
    }

    int mappe_aperte() const { return mappe_aperte_; }
    int anni_aperti() const { return anni_aperti_; }
    size_t rapporti_controllati() const { return rapporti_controllati_; }
    FinestraPrincipale& finestra() const { return *f_; }

private:
    QLabel* riga(int n) const
    {
        QLabel* const righe[] = {nullptr, prova::w<QLabel>(*f_, "Label1"), prova::w<QLabel>(*f_, "Label2"), prova::w<QLabel>(*f_, "Label3"), prova::w<QLabel>(*f_, "Label4"),
                                 prova::w<QLabel>(*f_, "Label5"), prova::w<QLabel>(*f_, "Label6"), prova::w<QLabel>(*f_, "Label7")};
        return righe[n];
    }

    QWidget* widget(Bersaglio b) const
    {
        FinestraPrincipale& f = *f_;
        auto calendario = [&f](const char* nome) { return prova::w<Calendario>(f, "Calendar1")->findChild<QWidget*>(QString::fromLatin1(nome)); };
        switch (b) {
        case Bersaglio::seleziona: return prova::w<QPushButton>(f, "seleziona");
        case Bersaglio::animazione: return prova::w<QPushButton>(f, "animazione");
        case Bersaglio::Command1: return prova::w<QPushButton>(f, "Command1");
        case Bersaglio::Command2: return prova::w<QPushButton>(f, "Command2");
        case Bersaglio::Command4: return prova::w<QPushButton>(f, "Command4");
        case Bersaglio::Command5: return prova::w<QPushButton>(f, "Command5");
        case Bersaglio::Command6: return prova::w<QPushButton>(f, "Command6");
        case Bersaglio::Label17: return prova::w<QLabel>(f, "Label17");
        case Bersaglio::Label18: return prova::w<QLabel>(f, "Label18");
        case Bersaglio::Label20: return prova::w<QLabel>(f, "Label20");
        case Bersaglio::anno_sole: return prova::w<QPushButton>(f, "anno_sole");
        case Bersaglio::calcolo_preciso: return prova::w<QPushButton>(f, "calcolo_preciso");
        case Bersaglio::Text1: return prova::w<QLineEdit>(f, "Text1");
        case Bersaglio::Text2: return prova::w<QLineEdit>(f, "Text2");
        case Bersaglio::Text3: return prova::w<QLineEdit>(f, "Text3");
        case Bersaglio::Text4: return prova::w<QLineEdit>(f, "Text4");
        case Bersaglio::Text5: return prova::w<QLineEdit>(f, "Text5");
        case Bersaglio::Text6: return prova::w<QLineEdit>(f, "Text6");
        case Bersaglio::cmb_paesi: return prova::w<QComboBox>(f, "cmb_paesi");
        case Bersaglio::Calendar1: return prova::w<Calendario>(f, "Calendar1");
        case Bersaglio::vista_calendario: {
            auto* vista = prova::w<Calendario>(f, "Calendar1")->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            return vista ? vista->viewport() : nullptr;
        }
        case Bersaglio::mese_precedente: return calendario("qt_calendar_prevmonth");
        case Bersaglio::mese_successivo: return calendario("qt_calendar_nextmonth");
        case Bersaglio::pulsante_anno: return calendario("qt_calendar_yearbutton");
        case Bersaglio::casella_anno: return calendario("qt_calendar_yearedit");
        case Bersaglio::Label1: return prova::w<QLabel>(f, "Label1");
        case Bersaglio::Label8: return prova::w<QLabel>(f, "Label8");
        case Bersaglio::Image2: return prova::w<QLabel>(f, "Image2");
        case Bersaglio::Fraseleziona: return prova::w<QFrame>(f, "Fraseleziona");
        case Bersaglio::fra_paesi: return prova::w<QFrame>(f, "fra_paesi");
        case Bersaglio::finestra: return &f;
        case Bersaglio::fuoco: {
            // The main window's own: keys for the year window are not drawn.
            QWidget* w = QApplication::focusWidget();
            return w && w->window() == &f ? w : nullptr;
        }
        case Bersaglio::quanti: break;
        }
        return nullptr;
    }

    void clic(QWidget* w, const Evento& e)
    {
        const auto pulsante = static_cast<Qt::MouseButton>(e.a);
        if (e.b) {
            // A double click comes as press, release, double-click, release.
            QTest::mouseClick(w, pulsante);
            QTest::mouseDClick(w, pulsante);
            QTest::mouseRelease(w, pulsante);
        } else {
            QTest::mouseClick(w, pulsante);
        }
    }

    bool premuto() const
    {
        for (const QAbstractButton* b : f_->findChildren<QAbstractButton*>())
            if (b->isDown())
                return true;
        return false;
    }

    // Runs inside the event loop of a modal window or a menu.
    void sorveglia()
    {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        if (m->objectName() != QStringLiteral("fmr_fuso_orario")) {
            problema_modale_ = QStringLiteral("finestra modale inattesa: ") + m->metaObject()->className()
                + QLatin1Char(' ') + m->objectName();
            m->close();
            return;
        }
        ++mappe_aperte_;
        auto* esci = m->findChild<QPushButton*>(QStringLiteral("chiudi"));
        switch (chiusura_) {
        case Chiusura::escape:
        case Chiusura::invio: {
            const QPointer<QWidget> mappa = m;
            QTest::keyClick(m, chiusura_ == Chiusura::escape ? Qt::Key_Escape : Qt::Key_Return);
            if (mappa && mappa->isVisible()) {
                problema_modale_ = chiusura_ == Chiusura::escape ? QStringLiteral("la mappa non si chiude con Esc")
                                                                 : QStringLiteral("la mappa non si chiude con Invio");
                mappa->close();
            }
            return;
        }
        case Chiusura::esci:
            if (esci)
                QTest::mouseClick(esci, Qt::LeftButton);
            else
                problema_modale_ = QStringLiteral("la mappa non ha il pulsante esci");
            break;
        case Chiusura::close:
            m->close();
            break;
        }
        if (m->isVisible()) {
            problema_modale_ = QStringLiteral("la mappa non si chiude");
            m->close();
        }
    }

    PortaFinta porta_;
    std::unique_ptr<FinestraPrincipale> f_;
    QString problema_avvio_;
    QTimer sorveglianza_;
    Chiusura chiusura_ = Chiusura::esci;
    QString problema_modale_;
    int mappe_aperte_ = 0;
    int anni_aperti_ = 0;  // clicks on "L'anno del sole" that showed the year window
    size_t rapporti_controllati_ = 0;
    QString prima_[8];
};

struct Conteggi {
    size_t eseguiti = 0;          // events within the user's reach
    size_t rapporti = 0;          // events after which report lines were compared with the engine
    size_t con_manuale = 0;       // events run with the manual panel open
    size_t con_paesi = 0;         // ... with the town panel open
    int mappe = 0;                // times the map window was opened and closed
    int anni = 0;                 // clicks that showed the year window
    size_t metodi = 0;            // events that changed the method switch
};

// Runs the events on a new window, checking after each; the first failure, if any.
std::optional<Guasto> esegui_tutti(QDate inizio, const std::vector<Evento>& eventi, Conteggi* conteggi = nullptr,
                                   bool traccia = false)
{
    Sessione sessione(inizio);
    sessione.segna_righe();  // the start-up report is not the events' doing
    if (auto g = sessione.controlla(0); g) {
        g->dettaglio = "gia' all'avvio: " + g->dettaglio;
        return g;
    }
    for (size_t i = 0; i < eventi.size(); ++i) {
        if (traccia)
            std::fprintf(stderr, "[%zu] %s\n", i, qPrintable(descrivi(eventi[i])));
        if (conteggi) {
            conteggi->con_manuale += prova::w<QFrame>(sessione.finestra(), "Fraseleziona")->isVisible();
            conteggi->con_paesi += prova::w<QFrame>(sessione.finestra(), "fra_paesi")->isVisible();
        }
        sessione.segna_righe();
        const QString metodo_prima = prova::w<QPushButton>(sessione.finestra(), "calcolo_preciso")->text();
        const bool eseguito = sessione.esegui(eventi[i]);
        if (conteggi && prova::w<QPushButton>(sessione.finestra(), "calcolo_preciso")->text() != metodo_prima)
            ++conteggi->metodi;
        if (traccia && !eseguito)
            std::fprintf(stderr, "    (fuori portata)\n");
        if (auto g = sessione.controlla(i))
            return g;
        if (eseguito && eventi[i].tipo == Tipo::paese)
            if (auto g = sessione.controlla_scelta(i, eventi[i].a))
                return g;
        if (conteggi && eseguito)
            ++conteggi->eseguiti;
    }
    if (conteggi) {
        conteggi->mappe = sessione.mappe_aperte();
        conteggi->anni = sessione.anni_aperti();
        conteggi->rapporti = sessione.rapporti_controllati();
    }
    return std::nullopt;
}

// How many events the shrinking may replay in all: a few minutes under the
// sanitizers, whatever the length of the run that failed. A count, not a
// time, so that the same failure shrinks to the same list on any machine.
// A new window costs about as much as this many events.
constexpr size_t eventi_per_ridurre = 300'000;
constexpr size_t costo_di_una_finestra = 200;

// Delta debugging: a sublist that still fails the same way and from which no
// single event can be taken away (within the budget of replayed events).
std::vector<Evento> riduci(QDate inizio, std::vector<Evento> eventi, const std::string& regola, int& prove,
                           bool& interrotta)
{
    size_t rieseguiti = 0;
    interrotta = false;
    auto fallisce = [&](const std::vector<Evento>& v) {
        const size_t costo = v.size() + costo_di_una_finestra;
        if (rieseguiti + costo > eventi_per_ridurre) {
            interrotta = true;
            return false;
        }
        ++prove;
        rieseguiti += costo;
        const auto g = esegui_tutti(inizio, v);
        return g && g->regola == regola;
    };
    size_t n = 2;
    while (eventi.size() >= 2 && !interrotta) {
        const size_t parte = (eventi.size() + n - 1) / n;
        bool ridotto = false;
        for (size_t da = 0; da < eventi.size() && !ridotto; da += parte) {
            const size_t a = std::min(eventi.size(), da + parte);
            std::vector<Evento> pezzo(eventi.begin() + static_cast<long>(da), eventi.begin() + static_cast<long>(a));
            std::vector<Evento> resto(eventi.begin(), eventi.begin() + static_cast<long>(da));
            resto.insert(resto.end(), eventi.begin() + static_cast<long>(a), eventi.end());
            if (pezzo.size() < eventi.size() && fallisce(pezzo)) {
                eventi = std::move(pezzo);
                n = 2;
                ridotto = true;
            } else if (n > 2 && !resto.empty() && fallisce(resto)) {
                eventi = std::move(resto);
                n = std::max<size_t>(n - 1, 2);
                ridotto = true;
            }
        }
        if (!ridotto) {
            if (n >= eventi.size())
                break;
            n = std::min(eventi.size(), n * 2);
        }
    }
    return eventi;
}

uint64_t da_ambiente(const char* nome, uint64_t predefinito)
{
    const QByteArray v = qgetenv(nome);
    if (v.isEmpty())
        return predefinito;
    bool ok = false;
    const qulonglong n = v.trimmed().toULongLong(&ok, 0);
    return ok ? n : predefinito;
}

// Qt's test library warns about every key that no widget took (a key that the
// boxes' filter discards, for one), and the font database about every script
// that a fallback font lacks: in a run of thousands of keys that is noise.
QtMessageHandler gestore_precedente = nullptr;
void filtra_avvisi(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    if (tipo == QtWarningMsg && (testo.contains(QStringLiteral("not accepted by receiving widget"))
                                 || testo.contains(QStringLiteral("OpenType support missing"))))
        return;
    gestore_precedente(tipo, contesto, testo);
}

class Casuale : public ::testing::Test {
protected:
    void SetUp() override { gestore_precedente = qInstallMessageHandler(filtra_avvisi); }
    void TearDown() override { qInstallMessageHandler(gestore_precedente); }
};

TEST_F(Casuale, EventiCasualiRispettanoLeInvarianti)
{
    const uint64_t seme = da_ambiente("ALMANACCO_SEME", 20030621);
    const auto quanti = static_cast<size_t>(da_ambiente("ALMANACCO_EVENTI", 40000));
    const bool traccia = !qgetenv("ALMANACCO_TRACCIA").isEmpty();

    Generatore g(seme);
    const QDate inizio = g.data_iniziale();
    std::vector<Evento> eventi;
    eventi.reserve(quanti);
    for (size_t i = 0; i < quanti; ++i)
        eventi.push_back(g.prossimo());

    Conteggi c;
    const auto guasto = esegui_tutti(inizio, eventi, &c, traccia);
    std::printf("seme %llu, calendario dal %s: %zu eventi, %zu alla portata dell'utente (%zu col pannello manuale "
                "aperto, %zu con quello dei paesi), righe del rapporto confrontate col motore %zu volte, mappa aperta "
                "%d volte, anno del sole mostrato %d volte, metodo cambiato %zu volte\n",
                static_cast<unsigned long long>(seme), qPrintable(inizio.toString(Qt::ISODate)), quanti, c.eseguiti,
                c.con_manuale, c.con_paesi, c.rapporti, c.mappe, c.anni, c.metodi);
    if (!guasto)
        return;
    std::vector<Evento> prefisso(eventi.begin(), eventi.begin() + static_cast<long>(guasto->indice) + 1);
    int prove = 0;
    bool interrotta = false;
    const std::vector<Evento> minimi = riduci(inizio, prefisso, guasto->regola, prove, interrotta);
    const auto ultimo = esegui_tutti(inizio, minimi);
    std::string elenco;
    for (size_t i = 0; i < minimi.size(); ++i)
        elenco += "  " + std::to_string(i + 1) + ". " + descrivi(minimi[i]).toStdString() + "\n";
    ADD_FAILURE() << "seme " << seme << ", evento " << guasto->indice << " di " << quanti << ": " << guasto->regola
                  << ": " << guasto->dettaglio << "\n"
                  << "riprodotto, col calendario dal " << inizio.toString(Qt::ISODate).toStdString() << ", da "
                  << minimi.size() << " eventi (" << prove << " prove di riduzione"
                  << (interrotta ? ", fermata al limite degli eventi rieseguiti" : "") << "):\n"
                  << elenco << "che danno: " << (ultimo ? ultimo->dettaglio : std::string("(nessun guasto?)"))
                  << "\nper rifare il giro: ALMANACCO_SEME=" << seme << " ALMANACCO_EVENTI=" << guasto->indice + 1
                  << " ALMANACCO_TRACCIA=1 tests/test_casuale --gtest_filter=Casuale.EventiCasuali*";
}

// Event lists that once broke an invariant, replayed as they are.
Evento clic_su(Bersaglio b)
{
    Evento e{};
    e.tipo = Tipo::clic;
    e.bersaglio = b;
    e.a = 1;
    return e;
}

Evento incolla_in(Bersaglio b, const QString& testo)
{
    Evento e{};
    e.tipo = Tipo::incolla;
    e.bersaglio = b;
    e.testo = testo;
    return e;
}

Evento tasto_su(Bersaglio b, int tasto, int modificatori, const QString& testo)
{
    Evento e{};
    e.tipo = Tipo::tasto;
    e.bersaglio = b;
    e.a = tasto;
    e.b = modificatori;
    e.testo = testo;
    return e;
}

Evento giorno_su(int riga, int colonna)
{
    Evento e{};
    e.tipo = Tipo::giorno;
    e.bersaglio = Bersaglio::vista_calendario;
    e.a = riga;
    e.b = colonna;
    return e;
}

TEST_F(Casuale, SequenzeCheHannoMostratoUnGuasto)
{
    const Evento alt_a = tasto_su(Bersaglio::Text5, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    const struct {
        const char* nome;
        std::vector<Evento> eventi;
    } casi[] = {
        // Cancelling with its access key while the zone box has the focus: the
        // box's lost-focus check ran after the default zone was restored.
        {"annullo con Alt+A dal fuso vuoto", {clic_su(Bersaglio::seleziona), alt_a}},
        {"annullo con Alt+A dal fuso 20",
         {clic_su(Bersaglio::seleziona), incolla_in(Bersaglio::Text5, QStringLiteral("20")), alt_a}},
        {"annullo con Alt+A dal fuso -5, poi un giorno",
         {clic_su(Bersaglio::seleziona), incolla_in(Bersaglio::Text5, QStringLiteral("-5")), alt_a,
          giorno_su(3, 3)}},
    };
    for (const auto& caso : casi) {
        const auto g = esegui_tutti(QDate(2003, 6, 21), caso.eventi);
        EXPECT_FALSE(g) << caso.nome << ": evento " << (g ? g->indice : 0) << ": " << (g ? g->regola : "") << ": "
                        << (g ? g->dettaglio : "");
    }
}

}  // namespace
}  // namespace almanacco::prova
