// A randomized run of the whole program: the real main window, headless, gets
// thousands of user events drawn from a seed (clicks on every control and on
// the calendar, keys of every kind into every box, pasted texts, town picks,
// the map opened and closed, the year and day windows and the month's Moon
// opened, followed, driven from their charts and grid and closed, their files
// saved and printed, the method
// switched, the site remembered for the start and forgotten), while the
// message port answers Yes or No at random and the file and print dialogs are
// answered from the event (cancelled, or a file in the run's own folder).
//
// The events reach the program as a person's would: a click or a key on a
// control first makes that control's window the active one, as the window
// system does; every key goes to the active window's focus widget (or to the
// window itself when nothing in it has the focus), through premi(). No event
// of this test types into a window that is not the active one.
//
// After every event these must hold:
//   - modo_manuale and modo_paese are never both true, and each is true exactly
//     while its panel shows; at most one panel shows, and the buttons that open
//     them (seleziona, animazione) are disabled exactly while one does;
//   - with no panel open the site is the default one with zone +1, or the
//     place of the world picked last, on its zone; while the town panel is
//     open the zone is +1;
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
//   - the day and year windows, while they show, describe the almanac the main
//     window took last (its place, its name, its summer-time option) and say
//     so exactly when that almanac is no longer current; while the main
//     window's report is current they show its date (the day window: unless
//     its chart's keys moved it since) and its method; the month's Moon its
//     month and day (unless its keys or buttons moved it since). On the day chart the
//     arrows move the day by one or seven days, on the year chart the arrows,
//     Home and End choose a day of the same year, on the month's grid the
//     arrows move its day by one or seven days, Home and End to the month's first
//     and last, Page Up and Page Down by a month, and none moves the main
//     window's calendar;
//   - a file or print dialog opens only for the window the event acted on,
//     while it is the active one; answered with a file, the window writes it
//     whole where it was told (with the chosen filter's extension when the name
//     has none of theirs), asks before replacing one, and says so in its
//     footer; cancelled, it writes nothing and its footer stays;
//   - "Ricorda questo luogo" that says it remembered a place makes a new main
//     window, started as the program starts, open with that place (the same
//     panel, name, boxes, switches and method, and the site its confirmation
//     gives); "Torna al luogo predefinito" makes it open with the default site;
//     the settings file is not written without the status line saying so;
//   - nothing is written outside the run's own folder, and in it nothing but
//     the settings file and the files given to the dialogs (no temporary file
//     left behind);
//   - the map window closes with "esci", its close button, Escape or Enter;
//     the dialog of the places of the world closes with "Annulla", its close
//     button, Escape, or a name typed and Enter (which picks the first place
//     found); no other modal window ever opens (message boxes go to the stand-in,
//     file and print dialogs to the run's own).
//
// A failure names the seed and prints a short event list that still shows it:
// the shortest run of the events just before the failure that shows it on a
// new window, shrunk by delta debugging (each candidate list replayed on a new
// window, within a budget of replayed events), so that a failure far into a
// long run ends as a list a person can read. Nothing here or in the program
// waits on a timer's race: the same seed gives the same outcome on any machine.
//
//   ALMANACCO_SEME=<n>     seed of the run (a fixed one by default)
//   ALMANACCO_EVENTI=<n>   how many events (a bounded number by default)
//   ALMANACCO_TRACCIA=1    print every event before running it (for a crash
//                          that ends the process before it can be shrunk)
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "principale/calendario.h"
#include "anno/esporta_anno.h"
#include "anno/finestra_anno.h"
#include "finestra_di_prova.h"
#include "giorno/finestra_giorno.h"
#include "luna/finestra_luna_mese.h"
#include "principale/finestra_principale.h"
#include "anno/grafico_anno.h"
#include "principale/luogo_ricordato.h"
#include "numeri.h"
#include "porta_finta.h"
#include "rapporto.h"
#include "regole_manuale.h"
#include "scelta_paese.h"
#include "comune/testi.h"
#include "comune/testi_luogo.h"
#include "luoghi.h"
#include "testi_rapporto.h"

namespace almanacco::prova {
namespace {

// ------------------------------------------------------------------ events

// The controls an event can aim at, resolved on the windows of each replay.
enum class Bersaglio {
    // The main window.
    seleziona, animazione, Command1, Command2, Command4, Command5, Command6,
    Label17, Label18, Label20, anno_sole, giorno_sole, luna_mese, ricorda_luogo, luogo_predefinito, calcolo_preciso,
    luoghi_mondo, usa_zona,
    Text1, Text2, Text3, Text4, Text5, Text6,
    cmb_paesi, Calendar1, vista_calendario, mese_precedente, mese_successivo, pulsante_anno, casella_anno,
    Label1, Label8, Image2, Fraseleziona, fra_paesi, finestra,
    // The year window, once opened.
    grafico_anno, crepuscoli, mese_tabella, tabella_anno, esporta_csv, calendario_anno, immagine_anno, stampa_anno, chiudi_anno,
    finestra_anno,
    // The day window, once opened.
    grafico_giorno, tabella_giorno, note_giorno, copia_giorno, immagine_giorno, stampa_giorno, chiudi_giorno,
    finestra_giorno,
    // The month's Moon, once opened.
    griglia_luna, eventi_luna, precedente_luna, successivo_luna, copia_luna, immagine_luna, stampa_luna, chiudi_luna,
    finestra_luna,
    // The active window's focus widget, whichever window that is.
    fuoco,
    quanti
};

const char* const nomi_bersagli[] = {
    "seleziona", "animazione", "Command1", "Command2", "Command4", "Command5", "Command6",
    "Label17", "Label18", "Label20", "anno_sole", "giorno_sole", "luna_mese", "ricorda_luogo", "luogo_predefinito",
    "calcolo_preciso", "luoghi_mondo", "usa_zona", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
    "cmb_paesi", "Calendar1", "giorni del calendario", "mese precedente", "mese successivo", "pulsante dell'anno",
    "casella dell'anno", "Label1", "Label8", "Image2", "Fraseleziona", "fra_paesi", "finestra",
    "grafico dell'anno", "Crepuscoli", "mese della tabella dell'anno", "tabella dell'anno", "Esporta CSV", "Esporta calendario",
    "Salva immagine dell'anno", "Stampa dell'anno", "Chiudi dell'anno", "finestra dell'anno",
    "grafico del giorno", "tabella del giorno", "note del giorno", "Copia", "Salva immagine del giorno",
    "Stampa del giorno", "Chiudi del giorno", "finestra del giorno",
    "griglia della luna del mese", "fasi della luna del mese", "Mese precedente della luna", "Mese successivo della luna",
    "Copia della luna del mese", "Salva immagine della luna del mese", "Stampa della luna del mese",
    "Chiudi della luna del mese", "finestra della luna del mese",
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

// How the map window, or the dialog of the places of the world, is closed
// when an event opens it.
enum class Chiusura { esci, close, escape, invio };

// What is typed into the dialog of the places of the world before Enter, by
// the event's b: places on zones of every kind, and a name found nowhere.
const char* const nomi_nel_mondo[] = {"san", "kolkata", "sydney", "new york", "reykjavik", "zzqx", "roma", "auckland"};

struct Evento {
    Tipo tipo;
    Bersaglio bersaglio;
    int a = 0;
    int b = 0;
    QString testo;
    unsigned risposte = 0;  // the Yes (1) / No (0) answers to the event's questions, lowest bit first
    Chiusura chiusura = Chiusura::esci;
    int nome_nel_mondo = 0;  // nomi_nel_mondo: what is typed into the dialog of the places of the world
    // How the file and print dialogs that the event opens are answered, four
    // bits a dialog, lowest first (see Dialoghi).
    unsigned dialoghi = 0;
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
        if (e.bersaglio == Bersaglio::luoghi_mondo)
            d += e.chiusura == Chiusura::esci     ? QStringLiteral(" (luoghi del mondo chiusi con Annulla)")
                 : e.chiusura == Chiusura::close  ? QStringLiteral(" (luoghi del mondo chiusi con close)")
                 : e.chiusura == Chiusura::escape ? QStringLiteral(" (luoghi del mondo chiusi con Esc)")
                                                  : QStringLiteral(" (luoghi del mondo: %1 e Invio)")
                                                        .arg(QString::fromLatin1(nomi_nel_mondo[static_cast<size_t>(e.nome_nel_mondo)]));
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
    return d + QStringLiteral(" [risposte 0x%1, dialoghi 0x%2]")
                   .arg(e.risposte & 0xFF, 2, 16, QLatin1Char('0'))
                   .arg(e.dialoghi & 0xFFFF, 4, 16, QLatin1Char('0'));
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
        e.dialoghi = static_cast<unsigned>(rng_());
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
        // The buttons that open and close the panels and the windows come up
        // more often, so that both panels spend a good share of the run open
        // and the windows come and go; the year and day windows' own controls
        // a little less; the buttons that write files, which cost most, least
        // (and the year's twilight, which costs a year of precise computation
        // for each year shown while it is on, only as any control).
        static const Bersaglio frequenti[] = {Bersaglio::seleziona, Bersaglio::animazione, Bersaglio::Command1,
                                              Bersaglio::Command2, Bersaglio::Command5, Bersaglio::Command6,
                                              Bersaglio::Label17, Bersaglio::Label18, Bersaglio::Label20,
                                              Bersaglio::Command4, Bersaglio::anno_sole, Bersaglio::giorno_sole,
                                              Bersaglio::luna_mese,
                                              Bersaglio::calcolo_preciso, Bersaglio::ricorda_luogo,
                                              Bersaglio::luogo_predefinito, Bersaglio::luoghi_mondo,
                                              Bersaglio::usa_zona};
        static const Bersaglio delle_finestre[] = {
            Bersaglio::grafico_anno, Bersaglio::mese_tabella, Bersaglio::tabella_anno,
            Bersaglio::chiudi_anno, Bersaglio::finestra_anno, Bersaglio::grafico_giorno,
            Bersaglio::tabella_giorno, Bersaglio::note_giorno, Bersaglio::copia_giorno,
            Bersaglio::chiudi_giorno, Bersaglio::finestra_giorno, Bersaglio::griglia_luna, Bersaglio::eventi_luna,
            Bersaglio::precedente_luna, Bersaglio::successivo_luna, Bersaglio::copia_luna, Bersaglio::chiudi_luna,
            Bersaglio::finestra_luna};
        static const Bersaglio dei_file[] = {Bersaglio::esporta_csv, Bersaglio::calendario_anno, Bersaglio::immagine_anno,
                                             Bersaglio::stampa_anno, Bersaglio::immagine_giorno,
                                             Bersaglio::stampa_giorno, Bersaglio::immagine_luna,
                                             Bersaglio::stampa_luna};
        const int dove = tra(0, 99);
        if (dove < 46)
            e.bersaglio = uno_di(frequenti);
        else if (dove < 54)
            e.bersaglio = uno_di(delle_finestre);
        else if (dove < 55)
            e.bersaglio = uno_di(dei_file);
        else
            do
                e.bersaglio = qualsiasi();
            while (std::find(std::begin(dei_file), std::end(dei_file), e.bersaglio) != std::end(dei_file));
        const int p = tra(0, 9);
        e.a = p < 8 ? 1 : p == 8 ? 2 : 4;
        e.b = tra(0, 19) == 0;
        e.chiusura = static_cast<Chiusura>(tra(0, 3));
        if (e.bersaglio == Bersaglio::luoghi_mondo)
            e.nome_nel_mondo = tra(0, static_cast<int>(std::size(nomi_nel_mondo)) - 1);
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
        const int dove = tra(0, 23);
        static const Bersaglio delle_finestre[] = {Bersaglio::crepuscoli, Bersaglio::mese_tabella,
                                                   Bersaglio::tabella_anno, Bersaglio::tabella_giorno,
                                                   Bersaglio::note_giorno};
        e.bersaglio = dove < 15 ? casella() : dove == 15 ? Bersaglio::cmb_paesi
                    : dove == 16 ? (tra(0, 1) ? Bersaglio::vista_calendario : Bersaglio::casella_anno)
                    : dove == 17 ? (tra(0, 1) ? Bersaglio::grafico_anno : Bersaglio::griglia_luna)
                    : dove == 18 ? Bersaglio::grafico_giorno
                    : dove == 19 ? uno_di(delle_finestre) : Bersaglio::fuoco;
        // On a chart, half the keys are those that move its day.
        if ((e.bersaglio == Bersaglio::grafico_anno || e.bersaglio == Bersaglio::grafico_giorno
             || e.bersaglio == Bersaglio::griglia_luna)
            && tra(0, 1)) {
            static const int frecce[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,       Qt::Key_Down,
                                         Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
            e.a = uno_di(frecce);
            static const int modificatori[] = {0, 0, 0, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
            e.b = uno_di(modificatori);
            return;
        }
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
            // Those of the panels more often; those of the main window's other
            // buttons and of the year and day windows (which each cost the
            // access key's animated click, a tenth of a second) less.
            static const char dei_pannelli[] = {'S', 'L', 'C', 'A', '?', 'X'};
            static const char degli_altri[] = {'N', 'G', 'D', 'T', 'P', 'E', 'I', 'O', 'R'};
            const char c = tra(0, 2) ? uno_di(dei_pannelli) : uno_di(degli_altri);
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

Data come_data(QDate d) { return Data{d.year(), d.month(), d.day()}; }
QString testo_data(const Data& d) { return QString::fromStdString(data_breve(d)); }

// The bytes of a file, none when there is none to read.
std::optional<std::string> contenuto(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll().toStdString();
}

// Everything under a folder, with the size and time of change of each entry:
// two lists differ when anything in it was written. Empty for no folder.
QStringList elenco(const QString& cartella)
{
    QStringList voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat s{};
        if (::lstat(QFile::encodeName(p).constData(), &s) == 0)
            voci << QStringLiteral("%1 %2 %3.%4").arg(p).arg(s.st_size).arg(s.st_mtim.tv_sec).arg(s.st_mtim.tv_nsec);
        else
            voci << p;
    }
    voci.sort();
    return voci;
}

// ------------------------------------------------------------------ the file and print dialogs

// A file or print dialog that a window opened, and how the run answered it.
struct Dialogo {
    enum class Tipo { file, stampa, eventi } tipo = Tipo::file;
    QPointer<QWidget> finestra;  // the window that opened it
    QWidget* attiva = nullptr;   // the application's active window at that moment
    bool tabella = false;        // the year's table (CSV), not a picture
    bool calendario = false;     // a calendar file (iCalendar), not a picture
    QString risposta;            // the file given; empty: cancelled
    QString scritto;             // the file the window is to write for it
    bool esisteva = false;       // `scritto` was there: the window asks before replacing it
};

// The extension that a dialog's filter names: "png" of "Immagine PNG (*.png)".
QString estensione_di(const QString& filtro)
{
    static const QRegularExpression stella(QStringLiteral("\\(\\*\\.([^)]+)\\)"));
    const auto m = stella.match(filtro);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The run's answers to the dialogs, drawn from the event's bits, four for
// each dialog, lowest first: the first two say how it is answered, the other
// two pick a filter (f, counted round the dialog's filters). A file dialog:
// 0 cancels; 1 gives the proposed name in the run's folder; 2 a name with
// none of the filters' extensions, "alba 21.06", with filter f chosen; 3 the
// proposed name with filter f's extension, the first filter chosen. A print
// dialog prints into a PDF file of the folder for 3, and is cancelled
// otherwise. From the fifth dialog of an event on, each is cancelled (a
// window that asks again after every No comes to an end).
class Dialoghi {
public:
    explicit Dialoghi(QString cartella) : cartella_(std::move(cartella)) {}

    void nuovo_evento(unsigned bit)
    {
        bit_ = bit;
        aperti.clear();
    }

    QString file(QWidget* genitore, const QString& proposto, const QStringList& filtri, QString& filtro)
    {
        Dialogo d = apri(Dialogo::Tipo::file, genitore);
        d.tabella = filtri.size() == 1 && estensione_di(filtri.front()) == QLatin1String("csv");
        d.calendario = filtri.size() == 1 && estensione_di(filtri.front()) == QLatin1String("ics");
        const unsigned r = risposta();
        const QString& f = filtri[static_cast<qsizetype>(r >> 2) % filtri.size()];
        const QFileInfo nome(proposto);
        switch (r & 3u) {
        case 1:
            d.risposta = cartella_ + QLatin1Char('/') + nome.fileName();
            break;
        case 2:
            d.risposta = cartella_ + QStringLiteral("/alba 21.06");
            filtro = f;
            break;
        case 3:
            d.risposta = cartella_ + QLatin1Char('/') + nome.completeBaseName() + QLatin1Char('.') + estensione_di(f);
            filtro = filtri.front();
            break;
        default:
            break;
        }
        if (!d.risposta.isEmpty()) {
            bool sua = false;  // the name ends with the extension of one of the filters
            for (const QString& uno : filtri)
                sua = sua || d.risposta.endsWith(QLatin1Char('.') + estensione_di(uno));
            d.scritto = sua ? d.risposta : d.risposta + QLatin1Char('.') + estensione_di(filtro);
            d.esisteva = QFileInfo::exists(d.scritto);
            dati.insert(d.scritto);
        }
        aperti.push_back(d);
        return d.risposta;
    }

    bool stampante(QWidget* genitore, QPrinter& stampante)
    {
        Dialogo d = apri(Dialogo::Tipo::stampa, genitore);
        if ((risposta() & 3u) == 3u) {
            d.risposta = d.scritto = cartella_ + QStringLiteral("/stampa.pdf");
            d.esisteva = QFileInfo::exists(d.scritto);
            dati.insert(d.scritto);
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(d.risposta);
        }
        aperti.push_back(d);
        return !d.risposta.isEmpty();
    }

    // The events of a calendar file: cancelled for 0, else sunrise and sunset,
    // with the Moon's phases for 2 and a reminder for 3.
    std::optional<EventiCalendario> eventi(QWidget* genitore)
    {
        Dialogo d = apri(Dialogo::Tipo::eventi, genitore);
        const unsigned r = risposta() & 3u;
        aperti.push_back(d);
        if (r == 0)
            return std::nullopt;
        EventiCalendario e;
        if (r == 2)
            e.eventi.push_back(TipoEventoCalendario::fasi_lunari);
        if (r == 3)
            e.avviso = 10;
        aperti.back().risposta = QStringLiteral("eventi");
        return e;
    }

    std::vector<Dialogo> aperti;  // the dialogs of this event, in order
    std::set<QString> dati;       // every file given to a window in the run

private:
    Dialogo apri(Dialogo::Tipo tipo, QWidget* genitore) const
    {
        Dialogo d;
        d.tipo = tipo;
        d.finestra = genitore;
        d.attiva = QApplication::activeWindow();
        return d;
    }
    unsigned risposta() const { return aperti.size() >= 4 ? 0u : (bit_ >> (4 * aperti.size())) & 15u; }

    QString cartella_;
    unsigned bit_ = 0;
};

// What the year and day windows open instead of the toolkit's dialogs.
class DialoghiDiProva : public DialoghiFile {
public:
    explicit DialoghiDiProva(Dialoghi& d) : d_(d) {}
    QString file_da_salvare(QWidget* genitore, const QString&, const QString& proposto, const QStringList& filtri,
                            QString& filtro) override
    {
        return d_.file(genitore, proposto, filtri, filtro);
    }
    bool imposta_stampante(QWidget* genitore, QPrinter& stampante) override
    {
        return d_.stampante(genitore, stampante);
    }
    std::optional<EventiCalendario> eventi_calendario(QWidget* genitore, int, const QString&,
                                                      const EventiCalendario&) override
    {
        return d_.eventi(genitore);
    }

private:
    Dialoghi& d_;
};

// Whether a file written for a dialog is whole: what is wrong with it, if anything.
QString non_intero(const QString& percorso, size_t giorni_dell_anno)
{
    const std::optional<std::string> c = contenuto(percorso);
    if (!c)
        return QStringLiteral("non c'e'");
    const QByteArray b = QByteArray::fromStdString(*c);
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("csv")) {
        if (!b.startsWith("data;alba;mezzodi;tramonto;") || !b.endsWith('\n')
            || static_cast<size_t>(b.count('\n')) != giorni_dell_anno + 1)
            return QStringLiteral("CSV di %1 righe").arg(b.count('\n'));
    } else if (estensione == QLatin1String("png")) {
        static const QByteArray firma("\x89PNG\r\n\x1a\n", 8);
        static const QByteArray fine("IEND\xae\x42\x60\x82", 8);
        if (!b.startsWith(firma) || !b.endsWith(fine))
            return QStringLiteral("PNG troncato (%1 byte)").arg(b.size());
        QImageReader lettore(percorso);
        if (!lettore.size().isValid() || lettore.size().width() < 1000)
            return QStringLiteral("PNG di %1 x %2").arg(lettore.size().width()).arg(lettore.size().height());
    } else if (estensione == QLatin1String("svg")) {
        if (!b.startsWith("<?xml") || !b.trimmed().endsWith("</svg>"))
            return QStringLiteral("SVG troncato (%1 byte)").arg(b.size());
    } else if (estensione == QLatin1String("ics")) {
        if (!b.startsWith("BEGIN:VCALENDAR\r\n") || !b.endsWith("END:VCALENDAR\r\n"))
            return QStringLiteral("calendario troncato (%1 byte)").arg(b.size());
    } else if (estensione == QLatin1String("pdf")) {
        if (!b.startsWith("%PDF-") || !b.trimmed().endsWith("%%EOF"))
            return QStringLiteral("PDF troncato (%1 byte)").arg(b.size());
    } else {
        return QStringLiteral("estensione inattesa");
    }
    return {};
}

// A name that the file system cannot take (a place's name of hundreds of
// characters makes one): the window may say that it could not write it.
bool nome_troppo_lungo(const QString& percorso)
{
    return QFile::encodeName(QFileInfo(percorso).fileName()).size() > 248;
}

// ------------------------------------------------------------------ the site at the start

// What a main window shows of its site: as "Ricorda questo luogo" finds it, and
// as a new start opens with it.
struct Avvio {
    enum class Modo { predefinito, paese, manuale, mondo } modo = Modo::predefinito;
    QString nome;             // the place-name box (a town or a manual site)
    QStringList caselle;      // Text1 to Text5 (a manual site)
    QStringList commutatori;  // Label17, Label18, Label20 (a manual site)
    QString metodo;           // the switch "Calcolo preciso"
    Sito sito;
    bool preso = true;        // the first report took the site (the almanac shown is of it)
    bool operator==(const Avvio&) const = default;
};

QString descrivi(const Avvio& a)
{
    const QString modo = a.modo == Avvio::Modo::paese     ? QStringLiteral("paese")
                         : a.modo == Avvio::Modo::manuale ? QStringLiteral("manuale")
                         : a.modo == Avvio::Modo::mondo   ? QStringLiteral("mondo")
                                                          : QStringLiteral("predefinito");
    return QStringLiteral("%1 %2 [%3] [%4] calcolo preciso %5, sito %6 %7 / %8 %9 meridiano %10%11")
        .arg(modo, visibile(a.nome), a.caselle.join(QLatin1Char('|')), a.commutatori.join(QLatin1Char('|')), a.metodo)
        .arg(a.sito.sito_lat[0]).arg(a.sito.sito_lat[1]).arg(a.sito.sito_long[0]).arg(a.sito.sito_long[1])
        .arg(a.sito.meridiano_fuso)
        .arg(a.preso ? QString() : QStringLiteral(", non preso dal rapporto"));
}

Avvio osserva(const FinestraPrincipale& f)
{
    Avvio a;
    // Hidden or not, for a window that has not been shown yet.
    a.modo = !prova::w<QFrame>(f, "fra_paesi")->isHidden()      ? Avvio::Modo::paese
             : !prova::w<QFrame>(f, "Fraseleziona")->isHidden() ? Avvio::Modo::manuale
                                                                : Avvio::Modo::predefinito;
    if (a.modo == Avvio::Modo::predefinito && f.luogo_del_mondo())
        a.modo = Avvio::Modo::mondo;
    if (a.modo == Avvio::Modo::mondo)
        a.nome = f.scelta().luogo;
    else if (a.modo != Avvio::Modo::predefinito)
        a.nome = prova::w<QLineEdit>(f, "Text6")->text();
    if (a.modo == Avvio::Modo::manuale) {
        for (const char* c : {"Text1", "Text2", "Text3", "Text4", "Text5"})
            a.caselle << prova::w<QLineEdit>(f, c)->text();
        for (const char* c : {"Label17", "Label18", "Label20"})
            a.commutatori << prova::w<QLabel>(f, c)->text();
    }
    a.metodo = prova::w<QPushButton>(f, "calcolo_preciso")->text();
    a.sito = f.sito();
    a.preso = f.almanacco_mostrato().sito == f.sito();
    return a;
}

// The site that confirming a manual panel's boxes and switches sets, by the panel's rules.
Sito sito_manuale(const QStringList& caselle, const QStringList& commutatori)
{
    StatoManuale s;
    apri_manuale(s);
    const TestiPannello t{caselle[0].toStdString(), caselle[1].toStdString(), caselle[2].toStdString(),
                          caselle[3].toStdString(), caselle[4].toStdString(),
                          commutatori[0] == QStringLiteral("Sud") ? NordSud::sud : NordSud::nord,
                          commutatori[1] == QStringLiteral("Ovest") ? EstOvest::ovest : EstOvest::est};
    conferma_manuale(s, t);
    return s.sito;
}

// What a run counted: what it did and what it checked.
struct Conteggi {
    size_t eseguiti = 0;          // events within the user's reach
    size_t rapporti = 0;          // events after which report lines were compared with the engine
    size_t con_manuale = 0;       // events run with the manual panel open
    size_t con_paesi = 0;         // ... with the town panel open
    int mappe = 0;                // times the map window was opened and closed
    int mondi = 0;                // places of the world picked in their dialog
    int anni = 0;                 // times the year window came up
    int giorni = 0;               // times the day window came up
    int lune = 0;                 // times the month's Moon came up
    size_t metodi = 0;            // events that changed the method switch
    size_t tasti_grafici = 0;     // keys that moved a chart's day, checked
    size_t file_scritti = 0;      // files the dialogs were answered with, written and found whole
    size_t stampe = 0;            // prints into a PDF file, found whole
    size_t annullati = 0;         // dialogs cancelled
    size_t ricordati = 0;         // places remembered, found again at a new start
    size_t predefiniti = 0;       // default starts asked for, found at a new start
    size_t avvii = 0;             // new main windows started for those
};

// The run's own folder, everything the program writes goes there: the
// settings (XDG_CONFIG_HOME points into it while the session lasts) and the
// files given to the dialogs. What was the settings folder before (the test
// program's own, see main_qt.cpp) must stay as it was.
class Cartella {
public:
    Cartella()
    {
        c_era_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        prima_ = qgetenv("XDG_CONFIG_HOME");
        QDir(cartella_.path()).mkdir(QStringLiteral("file"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(cartella_.path() + QStringLiteral("/impostazioni")));
        if (c_era_)
            fuori_ << QFile::decodeName(prima_);
        for (const QString& f : fuori_)
            elenchi_fuori_ << elenco(f);
    }
    ~Cartella()
    {
        if (c_era_)
            qputenv("XDG_CONFIG_HOME", prima_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;

    bool valida() const { return cartella_.isValid(); }
    QString percorso() const { return cartella_.path(); }
    QString file() const { return cartella_.path() + QStringLiteral("/file"); }

    // A folder outside the run's whose contents changed, if any.
    std::optional<QString> cambiata_fuori() const
    {
        for (qsizetype i = 0; i < fuori_.size(); ++i)
            if (elenco(fuori_[i]) != elenchi_fuori_[i])
                return fuori_[i];
        return std::nullopt;
    }

private:
    QTemporaryDir cartella_;
    bool c_era_ = false;
    QByteArray prima_;
    QStringList fuori_;
    QList<QStringList> elenchi_fuori_;
};

// Calls `sorveglia` inside the event loop of every popup or modal window that
// opens, as soon as that loop runs: a call posted when the window shows, so
// that it comes in the order of the events, never on a timer.
class Sorveglianza : public QObject {
public:
    explicit Sorveglianza(std::function<void()> sorveglia) : sorveglia_(std::move(sorveglia)) {}
    // Once more, at the loop's next turn (a window still waiting for the window system).
    void ancora()
    {
        QMetaObject::invokeMethod(this, [this] { sorveglia_(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // A tooltip comes once the pointer has rested a while, and its
        // window's coming and going moves the pointer in and out of the
        // controls under it: a clock of its own, which the run goes without.
        if (evento->type() == QEvent::ToolTip)
            return true;
        if (evento->type() == QEvent::Show && oggetto->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(oggetto);
            if (w->isWindow() && (w->windowType() == Qt::Popup || w->isModal()))
                ancora();
        }
        return false;
    }

private:
    std::function<void()> sorveglia_;
};

// One window and everything needed to drive it.
class Sessione {
public:
    explicit Sessione(QDate inizio) : dialoghi_(cartella_.file())
    {
        if (!cartella_.valida())
            problema_avvio_ = QStringLiteral("la cartella della prova non si crea");
        file_impostazioni_ = file_impostazioni();
        if (!file_impostazioni_.startsWith(cartella_.percorso() + QLatin1Char('/')))
            problema_avvio_ = QStringLiteral("il file delle impostazioni e' fuori dalla cartella della prova: ")
                              + file_impostazioni_;
        QGuiApplication::clipboard()->clear();
        f_ = std::make_unique<FinestraPrincipale>(porta_);
        f_->avvia(OpzioniAvvio{60'000});
        // The intro goes at a click, as the user sends it away, and its timer
        // with it: closed from here, it would stay on the clock and bring the
        // main window to the front a minute later, in whatever event runs then.
        if (f_->intro())
            QTest::mouseClick(f_->intro(), Qt::LeftButton);
        QApplication::processEvents();
        if (!f_->isVisible())
            problema_avvio_ = QStringLiteral("la finestra non si mostra dopo l'introduzione");
        attiva(f_.get());
        // The site as "Ricorda questo luogo" finds it, when it is clicked: the
        // click itself may change it (the town box, losing the focus, picks the
        // town typed into it). The button's own slot, connected first, runs
        // first, and only writes the file and the status line.
        QObject::connect(prova::w<QPushButton>(*f_, "ricorda_luogo"), &QPushButton::clicked,
                         [this] { avvio_al_clic_ = osserva(*f_); });
        // The calendar starts on a date of the run's own, not today's, with the
        // report of that day: a seed replays the same way on any day.
        prova::w<Calendario>(*f_, "Calendar1")->imposta_data(inizio);
        emit prova::w<Calendario>(*f_, "Calendar1")->giorno_cliccato(inizio);
        QApplication::processEvents();

        // A modal window that an event opens must close within that event: the
        // map, as the event says; anything else is a fault of its own.
        qApp->installEventFilter(&sorveglianza_);
    }

    ~Sessione()
    {
        qApp->removeEventFilter(&sorveglianza_);
        f_.reset();
        QApplication::processEvents();
    }

    // Runs the event; true when it was within the user's reach.
    bool esegui(const Evento& e)
    {
        porta_.azzera();
        risposte_evento_ = e.risposte;
        for (int i = 0; i < 16; ++i)
            porta_.risposte.push_back((e.risposte >> i) & 1u);
        chiusura_ = e.chiusura;
        nome_nel_mondo_ = static_cast<size_t>(e.nome_nel_mondo);
        dialoghi_.nuovo_evento(e.dialoghi);
        avvio_al_clic_.reset();
        fotografa();
        destinatario_ = nullptr;
        tasto_ = 0;
        modificatori_ = {};
        finestra_evento_ = nullptr;
        QWidget* w = widget(e.bersaglio);
        if (!w || !w->isVisible() || !w->isEnabled())
            return false;
        finestra_evento_ = w->window();
        // The window system makes the control's window the active one before
        // the click or the key reaches it; the pointer moving over it does not.
        if (e.tipo != Tipo::movimento && !attiva(w->window()))
            return true;
        switch (e.tipo) {
        case Tipo::clic:
            clic(w, e);
            break;
        case Tipo::giorno: {
            auto* vista = prova::w<Calendario>(*f_, "Calendar1")->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            const QModelIndex cella = vista->model()->index(e.a, e.b);
            const QPoint dove = vista->visualRect(cella).center();
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, dove);
            break;
        }
        case Tipo::tasto:
            // A key for a control: the user clicks into it first, unless it has
            // the focus; what does not take the focus leaves it where it was.
            if (e.bersaglio != Bersaglio::fuoco && QApplication::focusWidget() != w)
                w->setFocus(Qt::MouseFocusReason);
            premi(static_cast<Qt::Key>(e.a), e.testo, Qt::KeyboardModifiers(e.b));
            break;
        case Tipo::incolla: {
            QLineEdit* t = qobject_cast<QLineEdit*>(w);
            if (!t)
                t = qobject_cast<QComboBox*>(w)->lineEdit();
            if (QApplication::focusWidget() != w)
                w->setFocus(Qt::MouseFocusReason);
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
            // The button opens the selector, unless it is open already; the
            // keys go where the focus is then, the selector's box.
            if (QWidget* pulsante = widget(Bersaglio::pulsante_anno); pulsante && pulsante->isVisible())
                QTest::mouseClick(pulsante, Qt::LeftButton);
            auto* casella = prova::w<Calendario>(*f_, "Calendar1")->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
            if (!casella || !casella->isVisible())
                break;
            for (const QChar c : e.testo) {
                const Qt::Key k = c == QLatin1Char('<') ? Qt::Key_Backspace : c == QLatin1Char('^') ? Qt::Key_Up
                                : c == QLatin1Char('v') ? Qt::Key_Down : static_cast<Qt::Key>(c.unicode());
                const QString t = c == QLatin1Char('<') ? QString(QChar(8)) : c == QLatin1Char('^') || c == QLatin1Char('v') ? QString() : QString(c);
                premi(k, t, Qt::NoModifier);
            }
            if (!casella->isVisible())
                break;
            if (e.a == 0)
                premi(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            else if (e.a == 1)
                premi(Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier);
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

    // What the event itself must have done: its dialogs answered, its keys on
    // a chart, the site remembered, the files written; the windows' days.
    // Before controlla(), which puts back the report lines it did not write.
    std::optional<Guasto> controlla_evento(size_t indice)
    {
        auto guasto = [indice](const char* regola, const QString& dettaglio) {
            return Guasto{indice, regola, dettaglio.toStdString()};
        };
        if (!problema_modale_.isEmpty())
            return guasto("finestra modale", problema_modale_);
        FinestraPrincipale& f = *f_;
        FinestraAnno* anno = f.finestra_anno();
        FinestraGiorno* giorno = f.finestra_giorno();
        const bool anno_visibile = anno && anno->isVisible();
        const bool giorno_visibile = giorno && giorno->isVisible();
        anni_aperti_ += anno_visibile && !prima_evento_.anno_visibile;
        giorni_aperti_ += giorno_visibile && !prima_evento_.giorno_visibile;
        installa_dialoghi();

        if (auto g = controlla_dialoghi(indice))
            return g;

        // A report that ran has the day window follow it, wherever its keys had moved it.
        bool righe_scritte = false;
        for (int n = 1; n <= 7; ++n)
            righe_scritte = righe_scritte || riga(n)->text() != sentinella;
        if (!giorno_visibile || !prima_evento_.giorno_visibile || righe_scritte)
            giorno_spostato_ = false;

        // The keys of the charts.
        const QDate calendario = prova::w<Calendario>(f, "Calendar1")->selectedDate();
        if (giorno_visibile && prima_evento_.giorno_visibile && destinatario_
            && destinatario_ == giorno->findChild<QWidget*>(QStringLiteral("grafico_giorno"))) {
            const int passo = tasto_ == Qt::Key_Left ? -1 : tasto_ == Qt::Key_Right ? 1
                              : tasto_ == Qt::Key_Up ? -7 : tasto_ == Qt::Key_Down ? 7 : 0;
            if (passo != 0) {
                const Data da = prima_evento_.giorno;
                const QDate dopo = QDate(da.anno, da.mese, da.giorno).addDays(passo);
                const Data atteso = dopo.isValid() && dopo.year() >= 1 && dopo.year() <= 9999 ? come_data(dopo) : da;
                if (!(giorno->giorno() == atteso) || calendario != prima_evento_.calendario)
                    return guasto("grafico del giorno",
                                  QStringLiteral("tasto 0x%1 dal %2: la finestra e' sul %3 (atteso il %4), il "
                                                 "calendario sul %5 (era sul %6)")
                                      .arg(tasto_, 0, 16)
                                      .arg(testo_data(da), testo_data(giorno->giorno()), testo_data(atteso),
                                           calendario.toString(Qt::ISODate),
                                           prima_evento_.calendario.toString(Qt::ISODate)));
                giorno_spostato_ = true;
                ++tasti_grafici_;
            }
        }
        if (anno_visibile && prima_evento_.anno_visibile && destinatario_
            && destinatario_ == anno->findChild<QWidget*>(QStringLiteral("grafico"))) {
            const int n = static_cast<int>(anno->anno().giorni.size());
            const int passo = tasto_ == Qt::Key_Left ? -1 : tasto_ == Qt::Key_Right ? 1
                              : tasto_ == Qt::Key_Up ? -7 : tasto_ == Qt::Key_Down ? 7
                              : tasto_ == Qt::Key_Home ? -n : tasto_ == Qt::Key_End ? n : 0;
            if (passo != 0) {
                const int atteso = std::clamp(prima_evento_.evidenziato.value_or(prima_evento_.indice_scelto) + passo,
                                              0, n - 1);
                const auto* grafico = anno->findChild<GraficoAnno*>(QStringLiteral("grafico"));
                const int mese = anno->anno().giorni[static_cast<size_t>(atteso)].data.mese;
                const QString info = anno->findChild<QLabel*>(QStringLiteral("info"))->text();
                if (grafico->evidenziato() != atteso || anno->anno().anno != prima_evento_.anno
                    || calendario != prima_evento_.calendario || info != anno->descrizione_giorno(atteso)
                    || (anno->mese() != 0 && anno->mese() != mese))
                    return guasto("grafico dell'anno",
                                  QStringLiteral("tasto 0x%1 dal giorno %2: segnato %3 (atteso %4), anno %5 (era "
                                                 "%6), calendario sul %7 (era sul %8), tabella del mese %9, riga %10")
                                      .arg(tasto_, 0, 16)
                                      .arg(prima_evento_.evidenziato.value_or(prima_evento_.indice_scelto))
                                      .arg(grafico->evidenziato().value_or(-1))
                                      .arg(atteso)
                                      .arg(anno->anno().anno)
                                      .arg(prima_evento_.anno)
                                      .arg(calendario.toString(Qt::ISODate),
                                           prima_evento_.calendario.toString(Qt::ISODate))
                                      .arg(anno->mese())
                                      .arg(visibile(info)));
                ++tasti_grafici_;
            }
        }

        // The month's Moon: a report that ran brings it to the report's day;
        // its keys move its day, never the main window's calendar.
        FinestraLunaMese* luna = f.finestra_luna_mese();
        const bool luna_visibile = luna && luna->isVisible();
        lune_aperte_ += luna_visibile && !prima_evento_.luna_visibile;
        if (!luna_visibile || !prima_evento_.luna_visibile || righe_scritte)
            luna_spostata_ = false;
        else if (!(luna->giorno() == prima_evento_.giorno_luna))
            luna_spostata_ = true;
        if (luna_visibile && prima_evento_.luna_visibile && !righe_scritte && destinatario_
            && (destinatario_ == luna->findChild<QWidget*>(QStringLiteral("griglia_mese"))
                || destinatario_->parentWidget() == luna->findChild<QWidget*>(QStringLiteral("griglia_mese")))
            && !(modificatori_ & (Qt::AltModifier | Qt::MetaModifier))) {
            const Data da = prima_evento_.giorno_luna;
            const QDate q(da.anno, da.mese, da.giorno);
            std::optional<QDate> dopo;
            const bool semplice = !(modificatori_ & (Qt::ShiftModifier | Qt::ControlModifier));
            switch (tasto_) {
            case Qt::Key_Left: dopo = q.addDays(-1); break;
            case Qt::Key_Right: dopo = q.addDays(1); break;
            case Qt::Key_Up: dopo = q.addDays(-7); break;
            case Qt::Key_Down: dopo = q.addDays(7); break;
            case Qt::Key_Home: dopo = QDate(q.year(), q.month(), 1); break;
            case Qt::Key_End: dopo = QDate(q.year(), q.month(), q.daysInMonth()); break;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (semplice) {
                    const QDate m = QDate(q.year(), q.month(), 1).addMonths(tasto_ == Qt::Key_PageUp ? -1 : 1);
                    dopo = QDate(m.year(), m.month(), std::min(q.day(), m.daysInMonth()));
                }
                break;
            default: break;
            }
            if (dopo) {
                const Data atteso = dopo->isValid() && dopo->year() >= 1 && dopo->year() <= 9999 ? come_data(*dopo) : da;
                if (!(luna->giorno() == atteso) || luna->anno() != atteso.anno || luna->mese() != atteso.mese
                    || calendario != prima_evento_.calendario)
                    return guasto("griglia della luna del mese",
                                  QStringLiteral("tasto 0x%1 modificatori 0x%2 dal %3: la finestra e' sul %4 (atteso "
                                                 "il %5), il calendario sul %6 (era sul %7)")
                                      .arg(tasto_, 0, 16)
                                      .arg(static_cast<int>(modificatori_), 0, 16)
                                      .arg(testo_data(da), testo_data(luna->giorno()), testo_data(atteso),
                                           calendario.toString(Qt::ISODate),
                                           prima_evento_.calendario.toString(Qt::ISODate)));
                ++tasti_grafici_;
            }
        }

        if (auto g = controlla_impostazioni(indice))
            return g;
        return controlla_cartelle(indice);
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
            // A place of the world keeps its zone's summer time, whatever the switch.
            const OpzioneLegale legale = prova::w<QLabel>(f, "Label20")->text() == QStringLiteral("Si")
                                                 || (f.luogo_del_mondo() && !f.modo_manuale() && !f.modo_paese())
                                             ? OpzioneLegale::si
                                             : OpzioneLegale::no;
            const Rapporto r = rapporto_almanacco(sito, Data{d.year(), d.month(), d.day()}, legale, metodo,
                                                  effemeridi(), storia_legale());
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
            // A town's confirmation runs the report twice, and each may ask the
            // zone question: after a Yes and then a No, the lines of the first
            // are no longer current, as after any No.
            const bool rifiutato = ultima_domanda_del_fuso() == std::optional<bool>(false);
            for (int n = 1; n <= 7; ++n)
                if (scritte[n] && !riga(n)->isEnabled() && !(rifiutato && n != 7))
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
        // The default site while no panel is open, or the place of the world
        // picked, on its zone; zone +1 while the town panel is.
        const std::optional<LuogoRicordato>& mondo = f.luogo_del_mondo();
        if (mondo && aperto)
            return guasto("luogo del mondo", QStringLiteral("un pannello aperto con il luogo del mondo %1")
                                                 .arg(visibile(QString::fromStdString(mondo->nome))));
        if (mondo) {
            Luogo l;
            l.lat = mondo->lat;
            l.lon = mondo->lon;
            l.zona = mondo->zona;
            if (!(sito == sito_del_luogo(l)) || f.scelta().luogo != QString::fromStdString(mondo->nome))
                return guasto("luogo del mondo",
                              QStringLiteral("%1 (%2, %3, %4) e sito %5 %6 %7 / %8 %9 %10 meridiano %11")
                                  .arg(visibile(QString::fromStdString(mondo->nome))).arg(mondo->lat).arg(mondo->lon)
                                  .arg(QString::fromStdString(mondo->zona)).arg(sito.sito_lat[0]).arg(sito.sito_lat[1])
                                  .arg(sito.sito_lat[2]).arg(sito.sito_long[0]).arg(sito.sito_long[1])
                                  .arg(sito.sito_long[2]).arg(sito.meridiano_fuso));
        }
        if (!aperto && !mondo && (sito.sito_lat != lat_predefinita || sito.sito_long != long_predefinita))
            return guasto("sito predefinito",
                          QStringLiteral("nessun pannello aperto e sito %1 %2 / %3 %4")
                              .arg(sito.sito_lat[0]).arg(sito.sito_lat[1]).arg(sito.sito_long[0]).arg(sito.sito_long[1]));
        if (!manuale && !mondo && sito.meridiano_fuso != meridiano_predefinito)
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
        return controlla_finestre(indice);
    }

    // The day and year windows, while they show, describe the almanac the main
    // window took last, and say so when it is no longer current; while the
    // main window's report is current, they show its date and its method.
    std::optional<Guasto> controlla_finestre(size_t indice)
    {
        auto guasto = [indice](const char* regola, const QString& dettaglio) {
            return Guasto{indice, regola, dettaglio.toStdString()};
        };
        FinestraPrincipale& f = *f_;
        const Scelta& m = f.almanacco_mostrato();
        const QString nome = nome_del_luogo(m.sito, m.luogo);
        const bool attuale = f.almanacco_attuale();
        const QString suffisso = attuale ? QString() : suffisso_non_attuale;
        QLabel* data = prova::w<QLabel>(f, "Label7");
        bool corrente = attuale && data->isEnabled();
        bool qualche_riga = false;
        for (int n = 1; n <= 6; ++n)
            qualche_riga = qualche_riga || riga(n)->isEnabled();
        corrente = corrente && qualche_riga;
        const QDate del_rapporto = QDate::fromString(data->text(), QStringLiteral("dd/MM/yyyy"));
        const Metodo metodo = prova::w<QPushButton>(f, "calcolo_preciso")->text() == QStringLiteral("Si")
                                  ? Metodo::preciso
                                  : Metodo::almanacco;
        // The site as the year window's subtitle gives it: a zone of the
        // database by its standard offset on the year's first day.
        const auto luogo_anno = [&m](int anno) {
            return QStringLiteral("Latitudine %1, longitudine %2, fuso orario %3")
                .arg(testo_angolo(m.sito.sito_lat, "N", "S"), testo_angolo(m.sito.sito_long, "E", "O"),
                     testo_fuso_del_sito(m.sito, Data{anno, 1, 1}));
        };
        const QString luogo = luogo_anno(del_rapporto.isValid() ? del_rapporto.year() : m.giorno.anno);
        const QString della_principale = QStringLiteral("la finestra principale mostra %1 (%2), %3, %4 dal %5")
                                             .arg(visibile(nome), luogo,
                                                  attuale ? QStringLiteral("attuale") : QStringLiteral("non piu' attuale"),
                                                  corrente ? QStringLiteral("rapporto corrente") : QStringLiteral("rapporto grigio"),
                                                  data->text());

        if (FinestraGiorno* g = f.finestra_giorno(); g && g->isVisible()) {
            const DatiGiorno& d = g->dati();
            // On a zone of the database, the zone's standard time of the chart's day.
            const LuogoPreciso atteso = con_zona(m.sito) ? luogo_preciso(m.sito, d.data) : luogo_preciso(m.sito);
            if (g->windowTitle() != QStringLiteral("Il giorno del sole a ") + nome + suffisso || g->attuale() != attuale
                || d.luogo.latitudine != atteso.latitudine || d.luogo.longitudine != atteso.longitudine
                || d.luogo.fuso != atteso.fuso || d.con_legale != (m.legale == OpzioneLegale::si))
                return guasto("finestra del giorno",
                              QStringLiteral("titolo %1, attuale %2, %3; %4")
                                  .arg(visibile(g->windowTitle()))
                                  .arg(g->attuale())
                                  .arg(d.sottotitolo, della_principale));
            if (corrente && !giorno_spostato_) {
                const QString note = g->findChild<QLabel*>(QStringLiteral("note"))->text();
                if (!(g->giorno() == come_data(del_rapporto))
                    || !note.contains(QStringLiteral("(ora: ") + descrizione_metodo(metodo) + QLatin1Char(')')))
                    return guasto("finestra del giorno",
                                  QStringLiteral("giorno %1, metodo nelle note %2; %3, %4")
                                      .arg(testo_data(g->giorno()))
                                      .arg(note.section(QStringLiteral("(ora: "), 1, 1).section(QLatin1Char(')'), 0, 0),
                                           della_principale, descrizione_metodo(metodo)));
            }
        }
        if (FinestraLunaMese* l = f.finestra_luna_mese(); l && l->isVisible()) {
            const QString sotto = l->dati().sottotitolo;
            const bool legale = !sotto.contains(QStringLiteral("senza ora legale"));
            // The zone's standard time of the month shown.
            const QString luogo_mese = QStringLiteral("Latitudine %1, longitudine %2, fuso orario %3")
                                           .arg(testo_angolo(m.sito.sito_lat, "N", "S"),
                                                testo_angolo(m.sito.sito_long, "E", "O"),
                                                testo_fuso_del_sito(m.sito, Data{l->anno(), l->mese(), 1}));
            if (l->windowTitle() != QStringLiteral("La luna del mese a ") + nome + suffisso || l->attuale() != attuale
                || !sotto.startsWith(luogo_mese + QStringLiteral("; ")) || legale != (m.legale == OpzioneLegale::si)
                || l->dati().luna.giorni.size() != static_cast<size_t>(giorni_nel_mese(l->anno(), l->mese())))
                return guasto("finestra della luna del mese",
                              QStringLiteral("titolo %1, attuale %2, %3, %4 giorni; %5")
                                  .arg(visibile(l->windowTitle()))
                                  .arg(l->attuale())
                                  .arg(sotto)
                                  .arg(l->dati().luna.giorni.size())
                                  .arg(della_principale));
            if (corrente && !luna_spostata_
                && (!(l->giorno() == come_data(del_rapporto)) || l->anno() != del_rapporto.year()
                    || l->mese() != del_rapporto.month() || l->dati().scelto != del_rapporto.day() - 1))
                return guasto("finestra della luna del mese",
                              QStringLiteral("giorno %1, mese %2/%3, giorno segnato %4; %5")
                                  .arg(testo_data(l->giorno()))
                                  .arg(l->mese())
                                  .arg(l->anno())
                                  .arg(l->dati().scelto.value_or(-1))
                                  .arg(della_principale));
        }
        if (FinestraAnno* a = f.finestra_anno(); a && a->isVisible()) {
            const DatiGrafico& d = a->dati_grafico();
            if (a->windowTitle() != QStringLiteral("L'anno del sole a ") + nome + suffisso || a->attuale() != attuale
                || !d.sottotitolo.startsWith(luogo_anno(a->anno().anno) + QStringLiteral("; ")) || a->anno().legale != m.legale)
                return guasto("finestra dell'anno",
                              QStringLiteral("titolo %1, attuale %2, %3; %4")
                                  .arg(visibile(a->windowTitle()))
                                  .arg(a->attuale())
                                  .arg(d.sottotitolo, della_principale));
            if (corrente
                && (a->anno().anno != del_rapporto.year() || !d.giorno_scelto
                    || !(*d.giorno_scelto == come_data(del_rapporto)) || a->anno().metodo != metodo))
                return guasto("finestra dell'anno",
                              QStringLiteral("anno %1, giorno segnato %2, %3; %4, %5")
                                  .arg(a->anno().anno)
                                  .arg(d.giorno_scelto ? testo_data(*d.giorno_scelto) : QStringLiteral("nessuno"),
                                       descrizione_metodo(a->anno().metodo), della_principale,
                                       descrizione_metodo(metodo)));
        }
        return std::nullopt;
    }

    // The dialogs the event opened: for the window it acted on, while that
    // window was the active one; then what the window did with the answer.
    std::optional<Guasto> controlla_dialoghi(size_t indice)
    {
        auto guasto = [indice](const QString& dettaglio) { return Guasto{indice, "dialoghi", dettaglio.toStdString()}; };
        const std::vector<Dialogo>& aperti = dialoghi_.aperti;
        auto nome = [](const QWidget* w) { return w ? w->objectName() : QStringLiteral("(nessuna)"); };
        // A window's failure to write is said in a message box of its own.
        QString fallimento;
        for (const Box& b : porta_.box)
            if (b.tipo == Box::Tipo::messaggio && b.icona == Icona::critica
                && (b.titolo == QStringLiteral("Esporta CSV") || b.titolo == QStringLiteral("Salva immagine")
                    || b.titolo == QStringLiteral("Esporta calendario") || b.titolo == QStringLiteral("Stampa")))
                fallimento = b.testo;
        for (size_t k = 0; k < aperti.size(); ++k) {
            const Dialogo& d = aperti[k];
            const QString cosa = d.tipo == Dialogo::Tipo::stampa   ? QStringLiteral("di stampa")
                                 : d.tipo == Dialogo::Tipo::eventi ? QStringLiteral("degli eventi del calendario")
                                 : d.tabella                       ? QStringLiteral("del file CSV")
                                 : d.calendario                    ? QStringLiteral("del calendario")
                                                                   : QStringLiteral("dell'immagine");
            if (!d.finestra || d.finestra != finestra_evento_ || d.attiva != d.finestra)
                return guasto(QStringLiteral("dialogo %1 aperto da %2 per un evento su %3, con attiva %4")
                                  .arg(cosa, nome(d.finestra), nome(finestra_evento_), nome(d.attiva)));
            if (k + 1 < aperti.size()) {
                // Another dialog followed in the same event: after a No to
                // replacing the file, or a second click (a double click). A
                // file written meanwhile must be whole.
                if (d.tipo != Dialogo::Tipo::eventi && !d.risposta.isEmpty() && !d.esisteva && fallimento.isEmpty())
                    if (const QString guaio = non_intero(d.scritto, giorni_dell_anno()); !guaio.isEmpty())
                        return guasto(QStringLiteral("%1 non intero: %2").arg(visibile(d.scritto), guaio));
                continue;
            }
            if (!d.finestra->isVisible() || !d.finestra->isEnabled())
                return guasto(QStringLiteral("la finestra %1 non c'e' piu' dopo il dialogo %2").arg(nome(d.finestra), cosa));
            const QString esito = d.finestra->findChild<QLabel*>(QStringLiteral("esito"))->text();
            const bool del_mese = d.finestra == f_->finestra_luna_mese();
            const QString esito_prima = d.finestra == f_->finestra_anno() ? prima_evento_.esito_anno
                                        : del_mese                        ? prima_evento_.esito_luna
                                                                          : prima_evento_.esito_giorno;
            if (d.risposta.isEmpty()) {
                // Nothing written, nothing said (the footer may tell of an
                // earlier dialog of the same event).
                if ((aperti.size() == 1 && esito != esito_prima) || !fallimento.isEmpty())
                    return guasto(QStringLiteral("dialogo %1 annullato, e la finestra dice %2 (prima %3)%4")
                                      .arg(cosa, visibile(esito), visibile(esito_prima),
                                           fallimento.isEmpty() ? QString() : QStringLiteral(", messaggio ") + visibile(fallimento)));
                ++annullati_;
                continue;
            }
            const QString percorso = QDir::toNativeSeparators(d.scritto);
            if (d.tipo == Dialogo::Tipo::eventi)
                return guasto(QStringLiteral("eventi del calendario scelti, e nessun dialogo del file dopo"));
            const QString salvato = d.tipo == Dialogo::Tipo::stampa ? QStringLiteral("Stampa salvata in ")
                                    : d.tabella                     ? QStringLiteral("Tabella salvata in ")
                                    : d.calendario                  ? QStringLiteral("Calendario salvato in ")
                                    : del_mese                      ? QStringLiteral("Mese salvato in ")
                                                                    : QStringLiteral("Grafico salvato in ");
            const QString non_salvato = d.tipo == Dialogo::Tipo::stampa ? QStringLiteral("Stampa non salvata in ")
                                        : d.tabella                     ? QStringLiteral("Tabella non salvata in ")
                                        : d.calendario                  ? QStringLiteral("Calendario non salvato in ")
                                        : del_mese                      ? QStringLiteral("Mese non salvato in ")
                                                                        : QStringLiteral("Grafico non salvato in ");
            if (!fallimento.isEmpty()) {
                // A name too long for the file system, and only that, may fail:
                // said, and nothing left at its place.
                if (!nome_troppo_lungo(d.scritto) || esito != non_salvato + percorso
                    || (!d.esisteva && QFileInfo::exists(d.scritto)))
                    return guasto(QStringLiteral("%1 non scritto: %2; la finestra dice %3")
                                      .arg(visibile(d.scritto), visibile(fallimento), visibile(esito)));
                ++annullati_;
                continue;
            }
            if (esito != salvato + percorso)
                return guasto(QStringLiteral("scritto %1 e la finestra dice %2").arg(visibile(d.scritto), visibile(esito)));
            if (const QString guaio = non_intero(d.scritto, giorni_dell_anno()); !guaio.isEmpty())
                return guasto(QStringLiteral("%1 non intero: %2").arg(visibile(d.scritto), guaio));
            if (d.tipo == Dialogo::Tipo::stampa)
                ++stampe_;
            else
                ++file_scritti_;
        }
        if (aperti.empty() && !fallimento.isEmpty())
            return guasto(QStringLiteral("messaggio di un salvataggio senza dialogo: ") + visibile(fallimento));
        return std::nullopt;
    }

    // The settings file is written only as the status line says; a place
    // remembered comes back at a new start, a default start is one.
    std::optional<Guasto> controlla_impostazioni(size_t indice)
    {
        auto guasto = [indice](const char* regola, const QString& dettaglio) {
            return Guasto{indice, regola, dettaglio.toStdString()};
        };
        const std::optional<std::string> ora = contenuto(file_impostazioni_);
        const bool scritto = ora != impostazioni_;
        impostazioni_ = ora;
        const QString stato = prova::w<QLabel>(*f_, "Label8")->text();
        if (stato != prima_evento_.stato && stato.startsWith(testi::impostazioni_non_scritte.section(QLatin1Char('%'), 0, 0)))
            return guasto("impostazioni", QStringLiteral("non scritte nella cartella della prova: ") + visibile(stato));
        const bool ricordato = stato.startsWith(testi::luogo_ricordato);
        const bool dimenticato = stato == testi::luogo_dimenticato;
        if (!ricordato && !dimenticato) {
            if (scritto)
                return guasto("impostazioni", QStringLiteral("file scritto con la riga di stato ") + visibile(stato));
            return std::nullopt;
        }
        if (!scritto && stato == prima_evento_.stato)
            return std::nullopt;
        // What the next start must open with: the site as it was when the
        // button was pressed, and the site its confirmation gives.
        Avvio atteso;
        atteso.metodo = QStringLiteral("No");
        atteso.sito = sito_predefinito;
        if (ricordato) {
            if (!avvio_al_clic_)
                return guasto("impostazioni", QStringLiteral("luogo ricordato senza un clic su Ricorda questo luogo"));
            atteso = *avvio_al_clic_;
            atteso.preso = true;
            if (atteso.modo == Avvio::Modo::paese) {
                auto* elenco_paesi = prova::w<QComboBox>(*f_, "cmb_paesi");
                StatoPaesi s;
                scegli_paese(s, f_->paesi(), elenco_paesi->findText(atteso.nome, Qt::MatchExactly | Qt::MatchCaseSensitive));
                atteso.sito = s.sito;
            } else if (atteso.modo == Avvio::Modo::manuale) {
                // with the zone of the database the site in force was given
                const StoriaLegale* zona = atteso.sito.zona;
                atteso.sito = sito_manuale(atteso.caselle, atteso.commutatori);
                atteso.sito.zona = zona;
            }
        }
        const std::string chiave = ora ? "1" + *ora : "0";
        auto visto = avvii_visti_.find(chiave);
        if (visto == avvii_visti_.end())
            visto = avvii_visti_.emplace(chiave, avvio_nuovo()).first;
        if (!(visto->second == atteso))
            return guasto("avvio ricordato", QStringLiteral("il nuovo avvio apre con %1, ricordato %2 (riga di stato %3)")
                                                 .arg(descrivi(visto->second), descrivi(atteso), visibile(stato)));
        ++(ricordato ? ricordati_ : predefiniti_);
        return std::nullopt;
    }

    // Nothing written outside the run's folder, and in it only the settings
    // file and the files given to the dialogs.
    std::optional<Guasto> controlla_cartelle(size_t indice)
    {
        auto guasto = [indice](const QString& dettaglio) { return Guasto{indice, "file", dettaglio.toStdString()}; };
        QDirIterator it(cartella_.percorso(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (p != file_impostazioni_ && !dialoghi_.dati.count(p))
                return guasto(QStringLiteral("nella cartella della prova, %1").arg(visibile(p)));
        }
        if (const auto fuori = cartella_.cambiata_fuori())
            return guasto(QStringLiteral("scritto fuori dalla cartella della prova, in %1").arg(visibile(*fuori)));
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

    // The answer to the event's last zone question, if one was asked: the
    // port answers the questions in turn from the event's bits, Yes after the
    // sixteenth.
    std::optional<bool> ultima_domanda_del_fuso() const
    {
        std::optional<bool> risposta;
        int domande = 0;
        for (const Box& b : porta_.box) {
            if (b.tipo != Box::Tipo::domanda)
                continue;
            const bool si = domande >= 16 || ((risposte_evento_ >> domande) & 1u);
            ++domande;
            if (b.titolo == testi::titolo_domanda_fuso)
                risposta = si;
        }
        return risposta;
    }

    // The days of the year the year window shows, as many rows as its CSV file has after its header.
    size_t giorni_dell_anno() const
    {
        const FinestraAnno* a = f_->finestra_anno();
        return a && a->dati_grafico().anno ? a->anno().giorni.size() : 0;
    }

    // What the session did and checked, added to `c`.
    void conta(Conteggi& c) const
    {
        c.mappe += mappe_aperte_;
        c.mondi += mondi_scelti_;
        c.anni += anni_aperti_;
        c.giorni += giorni_aperti_;
        c.lune += lune_aperte_;
        c.rapporti += rapporti_controllati_;
        c.tasti_grafici += tasti_grafici_;
        c.file_scritti += file_scritti_;
        c.stampe += stampe_;
        c.annullati += annullati_;
        c.ricordati += ricordati_;
        c.predefiniti += predefiniti_;
        c.avvii += avvii_visti_.size();
    }

    FinestraPrincipale& finestra() const { return *f_; }

private:
    QLabel* riga(int n) const
    {
        QLabel* const righe[] = {nullptr, prova::w<QLabel>(*f_, "Label1"), prova::w<QLabel>(*f_, "Label2"), prova::w<QLabel>(*f_, "Label3"), prova::w<QLabel>(*f_, "Label4"),
                                 prova::w<QLabel>(*f_, "Label5"), prova::w<QLabel>(*f_, "Label6"), prova::w<QLabel>(*f_, "Label7")};
        return righe[n];
    }

    // What the checks after the event compare with.
    struct PrimaDellEvento {
        QDate calendario;
        QString stato;                   // the status line
        bool anno_visibile = false;
        bool giorno_visibile = false;
        Data giorno{};                   // the day window's day
        std::optional<int> evidenziato;  // the year chart's marked day
        int indice_scelto = 0;           // the main window's date within the year shown
        int anno = 0;                    // the year shown
        QString esito_anno, esito_giorno, esito_luna;  // the windows' footers
        bool luna_visibile = false;
        Data giorno_luna{};  // the month window's focused day
    };

    void fotografa()
    {
        FinestraPrincipale& f = *f_;
        PrimaDellEvento& p = prima_evento_;
        p.calendario = prova::w<Calendario>(f, "Calendar1")->selectedDate();
        p.stato = prova::w<QLabel>(f, "Label8")->text();
        FinestraAnno* a = f.finestra_anno();
        p.anno_visibile = a && a->isVisible();
        if (a && a->dati_grafico().anno) {
            p.anno = a->anno().anno;
            p.evidenziato = a->findChild<GraficoAnno*>(QStringLiteral("grafico"))->evidenziato();
            const std::optional<Data> scelto = a->dati_grafico().giorno_scelto;
            p.indice_scelto = scelto && scelto->anno == p.anno ? static_cast<int>(giorni_fra(Data{p.anno, 1, 1}, *scelto)) : 0;
            p.esito_anno = a->findChild<QLabel*>(QStringLiteral("esito"))->text();
        }
        FinestraGiorno* g = f.finestra_giorno();
        p.giorno_visibile = g && g->isVisible();
        if (g) {
            p.giorno = g->giorno();
            p.esito_giorno = g->findChild<QLabel*>(QStringLiteral("esito"))->text();
        }
        FinestraLunaMese* l = f.finestra_luna_mese();
        p.luna_visibile = l && l->isVisible();
        if (l) {
            p.giorno_luna = l->giorno();
            p.esito_luna = l->findChild<QLabel*>(QStringLiteral("esito"))->text();
        }
    }

    // The run's dialogs in the year and day windows, from their first showing.
    void installa_dialoghi()
    {
        if (FinestraAnno* a = f_->finestra_anno(); a && a != con_dialoghi_anno_) {
            a->imposta_dialoghi(std::make_unique<DialoghiDiProva>(dialoghi_));
            con_dialoghi_anno_ = a;
        }
        if (FinestraGiorno* g = f_->finestra_giorno(); g && g != con_dialoghi_giorno_) {
            g->imposta_dialoghi(std::make_unique<DialoghiDiProva>(dialoghi_));
            con_dialoghi_giorno_ = g;
        }
        if (FinestraLunaMese* l = f_->finestra_luna_mese(); l && l != con_dialoghi_luna_) {
            l->imposta_dialoghi(std::make_unique<DialoghiDiProva>(dialoghi_));
            con_dialoghi_luna_ = l;
        }
    }

    // A new main window, started as the program starts, on the same settings:
    // what it opens with. The windows of the session keep what was active.
    Avvio avvio_nuovo()
    {
        const QPointer<QWidget> attiva_prima = QApplication::activeWindow();
        Avvio a;
        {
            PortaFinta porta;  // Yes to the zone question of a remembered site
            FinestraPrincipale nuova(porta);
            nuova.avvia(OpzioniAvvio{60'000});
            a = osserva(nuova);
        }
        QApplication::processEvents();
        if (attiva_prima)
            attiva(attiva_prima);
        return a;
    }

    // A key as the keyboard gives it: to the active window's focus widget, or
    // to the active window when nothing in it has the focus. Every key of the
    // run goes through here.
    void premi(Qt::Key tasto, const QString& testo, Qt::KeyboardModifiers modificatori)
    {
        QWidget* attiva = QApplication::activeWindow();
        if (!attiva)
            return;  // no window takes the keys: they go nowhere
        QWidget* a = QApplication::focusWidget();
        if (!a || a->window() != attiva)
            a = attiva;
        destinatario_ = a;
        tasto_ = tasto;
        modificatori_ = modificatori;
        QTest::sendKeyEvent(QTest::Click, a, tasto, testo, modificatori);
    }

    // Makes `finestra` the active window, as a click on it does; the window
    // system answers when the events are processed. False, with the fault
    // noted, when it never does (the bound is for a platform that would not).
    bool attiva(QWidget* finestra)
    {
        if (QApplication::activeWindow() == finestra)
            return true;
        finestra->activateWindow();
        QApplication::processEvents();
        if (QApplication::activeWindow() == finestra
            || QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; }, 60'000))
            return true;
        auto nome = [](const QObject* o) { return o ? o->objectName() + QLatin1Char(' ') + QLatin1String(o->metaObject()->className()) : QStringLiteral("nessuna"); };
        problema_modale_ = QStringLiteral("la finestra %1 non diventa attiva (attiva %2, finestra col fuoco del sistema %3, "
                                          "popup %4, modale %5, la sua attiva per il sistema %6)")
                               .arg(finestra->objectName(), nome(QApplication::activeWindow()),
                                    nome(QGuiApplication::focusWindow()), nome(QApplication::activePopupWidget()),
                                    nome(QApplication::activeModalWidget()))
                               .arg(finestra->windowHandle() && finestra->windowHandle()->isActive());
        return false;
    }

    QWidget* widget(Bersaglio b) const
    {
        FinestraPrincipale& f = *f_;
        auto calendario = [&f](const char* nome) { return prova::w<Calendario>(f, "Calendar1")->findChild<QWidget*>(QString::fromLatin1(nome)); };
        // A control of the year or day window, once that window exists.
        auto in = [](QWidget* finestra, const char* nome) -> QWidget* {
            return finestra ? finestra->findChild<QWidget*>(QString::fromLatin1(nome)) : nullptr;
        };
        QWidget* anno = f.finestra_anno();
        QWidget* giorno = f.finestra_giorno();
        QWidget* luna = f.finestra_luna_mese();
        auto vista = [](QWidget* tabella) -> QWidget* {
            auto* t = qobject_cast<QAbstractItemView*>(tabella);
            return t ? t->viewport() : nullptr;
        };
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
        case Bersaglio::giorno_sole: return prova::w<QPushButton>(f, "giorno_sole");
        case Bersaglio::luna_mese: return prova::w<QPushButton>(f, "luna_mese");
        case Bersaglio::ricorda_luogo: return prova::w<QPushButton>(f, "ricorda_luogo");
        case Bersaglio::luogo_predefinito: return prova::w<QPushButton>(f, "luogo_predefinito");
        case Bersaglio::calcolo_preciso: return prova::w<QPushButton>(f, "calcolo_preciso");
        case Bersaglio::luoghi_mondo: return prova::w<QPushButton>(f, "luoghi_mondo");
        case Bersaglio::usa_zona: return prova::w<QPushButton>(f, "usa_zona");
        case Bersaglio::Text1: return prova::w<QLineEdit>(f, "Text1");
        case Bersaglio::Text2: return prova::w<QLineEdit>(f, "Text2");
        case Bersaglio::Text3: return prova::w<QLineEdit>(f, "Text3");
        case Bersaglio::Text4: return prova::w<QLineEdit>(f, "Text4");
        case Bersaglio::Text5: return prova::w<QLineEdit>(f, "Text5");
        case Bersaglio::Text6: return prova::w<QLineEdit>(f, "Text6");
        case Bersaglio::cmb_paesi: return prova::w<QComboBox>(f, "cmb_paesi");
        case Bersaglio::Calendar1: return prova::w<Calendario>(f, "Calendar1");
        case Bersaglio::vista_calendario:
            return vista(prova::w<Calendario>(f, "Calendar1")->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")));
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
        case Bersaglio::grafico_anno: return in(anno, "grafico");
        case Bersaglio::crepuscoli: return in(anno, "crepuscoli");
        case Bersaglio::mese_tabella: return in(anno, "mese");
        case Bersaglio::tabella_anno: return vista(in(anno, "tabella"));
        case Bersaglio::esporta_csv: return in(anno, "esporta_csv");
        case Bersaglio::calendario_anno: return in(anno, "esporta_calendario");
        case Bersaglio::immagine_anno: return in(anno, "salva_immagine");
        case Bersaglio::stampa_anno: return in(anno, "stampa");
        case Bersaglio::chiudi_anno: return in(anno, "chiudi");
        case Bersaglio::finestra_anno: return anno;
        case Bersaglio::grafico_giorno: return in(giorno, "grafico_giorno");
        case Bersaglio::tabella_giorno: return vista(in(giorno, "tabella_giorno"));
        case Bersaglio::note_giorno: return in(giorno, "note");
        case Bersaglio::copia_giorno: return in(giorno, "copia");
        case Bersaglio::immagine_giorno: return in(giorno, "salva_immagine");
        case Bersaglio::stampa_giorno: return in(giorno, "stampa");
        case Bersaglio::chiudi_giorno: return in(giorno, "chiudi");
        case Bersaglio::finestra_giorno: return giorno;
        case Bersaglio::griglia_luna: return vista(in(luna, "griglia_mese"));
        case Bersaglio::eventi_luna: return in(luna, "eventi_mese");
        case Bersaglio::precedente_luna: return in(luna, "mese_precedente");
        case Bersaglio::successivo_luna: return in(luna, "mese_successivo");
        case Bersaglio::copia_luna: return in(luna, "copia");
        case Bersaglio::immagine_luna: return in(luna, "salva_immagine");
        case Bersaglio::stampa_luna: return in(luna, "stampa");
        case Bersaglio::chiudi_luna: return in(luna, "chiudi");
        case Bersaglio::finestra_luna: return luna;
        case Bersaglio::fuoco: {
            // The active window's, whichever window that is.
            QWidget* w = QApplication::focusWidget();
            return w && w->window() == QApplication::activeWindow() ? w : nullptr;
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

    // A button of any of the windows shown pressed (an access key's click to come).
    bool premuto() const
    {
        for (const QAbstractButton* b : f_->findChildren<QAbstractButton*>())
            if (b->isDown())
                return true;
        return false;
    }

    // Runs inside the event loop of a modal window or a menu, once it shows.
    void sorveglia()
    {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        if (m->objectName() == QStringLiteral("dialogo_mondo")) {
            rispondi_mondo(m);
            return;
        }
        if (m->objectName() != QStringLiteral("fmr_fuso_orario")) {
            problema_modale_ = QStringLiteral("finestra modale inattesa: ") + m->metaObject()->className()
                + QLatin1Char(' ') + m->objectName();
            m->close();
            return;
        }
        // The user answers the map once the window system has made it the
        // active window, as it does with a window that opens.
        if (QApplication::activeWindow() != m) {
            if (m != mappa_in_attesa_) {
                mappa_in_attesa_ = m;
                attesa_mappa_ = QDeadlineTimer(60'000);
            }
            if (!attesa_mappa_.hasExpired()) {
                sorveglianza_.ancora();
                return;
            }
            problema_modale_ = QStringLiteral("la mappa non diventa attiva");
            m->close();
            return;
        }
        mappa_in_attesa_ = nullptr;
        ++mappe_aperte_;
        auto* esci = m->findChild<QPushButton*>(QStringLiteral("chiudi"));
        switch (chiusura_) {
        case Chiusura::escape:
        case Chiusura::invio: {
            const QPointer<QWidget> mappa = m;
            if (chiusura_ == Chiusura::escape)
                premi(Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier);
            else
                premi(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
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

    // The dialog of the places of the world, answered as the event says once
    // it is the active window: cancelled one of three ways, or a name typed
    // and Enter.
    void rispondi_mondo(QWidget* m)
    {
        if (QApplication::activeWindow() != m) {
            if (m != mappa_in_attesa_) {
                mappa_in_attesa_ = m;
                attesa_mappa_ = QDeadlineTimer(60'000);
            }
            if (!attesa_mappa_.hasExpired()) {
                sorveglianza_.ancora();
                return;
            }
            problema_modale_ = QStringLiteral("i luoghi del mondo non diventano attivi");
            m->close();
            return;
        }
        mappa_in_attesa_ = nullptr;
        const QPointer<QWidget> dialogo = m;
        switch (chiusura_) {
        case Chiusura::esci:
            if (auto* annulla = m->findChild<QPushButton*>(QStringLiteral("annulla_luogo")))
                QTest::mouseClick(annulla, Qt::LeftButton);
            else
                problema_modale_ = QStringLiteral("i luoghi del mondo non hanno il pulsante Annulla");
            break;
        case Chiusura::close:
            m->close();
            break;
        case Chiusura::escape:
            premi(Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier);
            break;
        case Chiusura::invio: {
            const QString nome = QString::fromLatin1(nomi_nel_mondo[nome_nel_mondo_ % std::size(nomi_nel_mondo)]);
            for (const QChar c : nome)
                premi(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            premi(Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            // A name found nowhere picks nothing: Esc then closes it.
            if (dialogo && dialogo->isVisible())
                premi(Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier);
            else
                ++mondi_scelti_;
            break;
        }
        }
        if (dialogo && dialogo->isVisible()) {
            problema_modale_ = QStringLiteral("i luoghi del mondo non si chiudono");
            dialogo->close();
        }
    }

    // Declared first, gone last: the folder outlives the windows that write there.
    Cartella cartella_;
    Dialoghi dialoghi_;
    PortaFinta porta_;
    std::unique_ptr<FinestraPrincipale> f_;
    QString file_impostazioni_;
    std::optional<std::string> impostazioni_;        // the settings file's bytes after the last event
    std::map<std::string, Avvio> avvii_visti_;       // what a new start opens with, by the settings file's bytes
    std::optional<Avvio> avvio_al_clic_;             // the site when "Ricorda questo luogo" was clicked in this event
    QPointer<QWidget> con_dialoghi_anno_, con_dialoghi_giorno_, con_dialoghi_luna_;
    QString problema_avvio_;
    Sorveglianza sorveglianza_{[this] { sorveglia(); }};
    Chiusura chiusura_ = Chiusura::esci;
    size_t nome_nel_mondo_ = 0;
    QString problema_modale_;
    QPointer<QWidget> mappa_in_attesa_;
    QDeadlineTimer attesa_mappa_;
    PrimaDellEvento prima_evento_;
    QPointer<QWidget> finestra_evento_;  // the window the event acted on
    QPointer<QWidget> destinatario_;     // where the event's last key went
    int tasto_ = 0;                      // and which key it was
    Qt::KeyboardModifiers modificatori_;  // with these modifiers
    bool giorno_spostato_ = false;       // the day chart's keys moved its day since the last report
    bool luna_spostata_ = false;         // the month window's keys or buttons moved its day since the last report
    unsigned risposte_evento_ = 0;       // the event's answers to the questions
    int mappe_aperte_ = 0;
    int mondi_scelti_ = 0;
    int anni_aperti_ = 0;
    int giorni_aperti_ = 0;
    int lune_aperte_ = 0;
    size_t rapporti_controllati_ = 0;
    size_t tasti_grafici_ = 0;
    size_t file_scritti_ = 0;
    size_t stampe_ = 0;
    size_t annullati_ = 0;
    size_t ricordati_ = 0;
    size_t predefiniti_ = 0;
    QString prima_[8];
};

// Runs the events on a new window, checking after each; the first failure, if
// any. The counts, when asked for, go as far as the run went.
std::optional<Guasto> esegui_tutti(QDate inizio, const std::vector<Evento>& eventi, Conteggi* conteggi = nullptr,
                                   bool traccia = false)
{
    Sessione sessione(inizio);
    const auto guasto = [&]() -> std::optional<Guasto> {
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
            if (conteggi && eseguito)
                ++conteggi->eseguiti;
            if (auto g = sessione.controlla_evento(i))
                return g;
            if (auto g = sessione.controlla(i))
                return g;
            if (eseguito && eventi[i].tipo == Tipo::paese)
                if (auto g = sessione.controlla_scelta(i, eventi[i].a))
                    return g;
        }
        return std::nullopt;
    }();
    if (conteggi)
        sessione.conta(*conteggi);
    return guasto;
}

// How many events the shrinking may replay in all: a few minutes under the
// sanitizers, whatever the length of the run that failed. A count, not a
// time, so that the same failure shrinks to the same list on any machine.
// A new window costs about as much as this many events.
constexpr size_t eventi_per_ridurre = 300'000;
constexpr size_t costo_di_una_finestra = 200;
// The most events before a failure that are tried on a new window: runs of
// the last 1, 2, 4, ... events up to this many, about twice as many replayed
// events in all, well within the budget.
constexpr size_t coda_massima = size_t{1} << 16;

struct Riduzione {
    std::vector<Evento> eventi;  // empty: no run of the last events showed the failure on a new window
    size_t coda = 0;             // how many of the last events it started from, or tried last
    int prove = 0;
    bool interrotta = false;     // stopped by the budget of replayed events
};

// The failure at `indice` of `tutti`, shown by a short list: the fewest last
// events before it (1, 2, 4, ...) that show the same failure on a new window,
// then delta debugging on them, to a sublist that still fails the same way
// and from which no single event can be taken away (within the budget). The
// work is bounded by the failure's own neighbourhood, not by how far into the
// run it came.
Riduzione riduci(QDate inizio, const std::vector<Evento>& tutti, size_t indice, const std::string& regola)
{
    Riduzione r;
    size_t rieseguiti = 0;
    // The candidate up to its failure of the same rule, when it shows one.
    auto fallisce = [&](const std::vector<Evento>& v) -> std::optional<std::vector<Evento>> {
        const size_t costo = v.size() + costo_di_una_finestra;
        if (rieseguiti + costo > eventi_per_ridurre) {
            r.interrotta = true;
            return std::nullopt;
        }
        ++r.prove;
        rieseguiti += costo;
        const auto g = esegui_tutti(inizio, v);
        if (!g || g->regola != regola)
            return std::nullopt;
        return std::vector<Evento>(v.begin(), v.begin() + static_cast<long>(g->indice) + 1);
    };
    std::vector<Evento> eventi;
    for (size_t n = 1; !r.interrotta; n = std::min(2 * n, indice + 1)) {
        r.coda = n;
        const std::vector<Evento> ultimi(tutti.begin() + static_cast<long>(indice + 1 - n),
                                         tutti.begin() + static_cast<long>(indice) + 1);
        if (auto v = fallisce(ultimi)) {
            eventi = std::move(*v);
            break;
        }
        if (n == indice + 1 || n >= coda_massima)
            break;
    }
    if (eventi.empty())
        return r;
    size_t n = 2;
    while (eventi.size() >= 2 && !r.interrotta) {
        const size_t parte = (eventi.size() + n - 1) / n;
        bool ridotto = false;
        for (size_t da = 0; da < eventi.size() && !ridotto && !r.interrotta; da += parte) {
            const size_t a = std::min(eventi.size(), da + parte);
            const std::vector<Evento> pezzo(eventi.begin() + static_cast<long>(da), eventi.begin() + static_cast<long>(a));
            std::vector<Evento> resto(eventi.begin(), eventi.begin() + static_cast<long>(da));
            resto.insert(resto.end(), eventi.begin() + static_cast<long>(a), eventi.end());
            std::optional<std::vector<Evento>> v;
            if (pezzo.size() < eventi.size() && (v = fallisce(pezzo))) {
                n = 2;
            } else if (n > 2 && !resto.empty() && (v = fallisce(resto))) {
                n = std::max<size_t>(n - 1, 2);
            }
            if (v) {
                eventi = std::move(*v);
                ridotto = true;
            }
        }
        if (!ridotto) {
            if (n >= eventi.size())
                break;
            n = std::min(eventi.size(), n * 2);
        }
    }
    r.eventi = std::move(eventi);
    return r;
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

// The toolkit's own clocks, fixed for the run: a click that follows a double
// click is never a triple click (a line edit selects all on one that comes
// within the double-click interval), the keys typed into a list or a table
// always add to the text it searches for (it starts afresh after an interval
// without keys), the cursor does not blink and nothing unrolls or fades in.
// Otherwise how far the run has gone in a given time would decide what some
// events do.
class Casuale : public ::testing::Test {
protected:
    void SetUp() override
    {
        gestore_precedente = qInstallMessageHandler(filtra_avvisi);
        doppio_clic_ = QApplication::doubleClickInterval();
        ricerca_ = QApplication::keyboardInputInterval();
        cursore_ = QApplication::cursorFlashTime();
        QApplication::setDoubleClickInterval(0);
        QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
        QApplication::setCursorFlashTime(0);
        for (const Qt::UIEffect e : effetti) {
            effetti_prima_.push_back(QApplication::isEffectEnabled(e));
            QApplication::setEffectEnabled(e, false);
        }
    }
    void TearDown() override
    {
        QApplication::setDoubleClickInterval(doppio_clic_);
        QApplication::setKeyboardInputInterval(ricerca_);
        QApplication::setCursorFlashTime(cursore_);
        for (size_t i = 0; i < std::size(effetti); ++i)
            QApplication::setEffectEnabled(effetti[i], effetti_prima_[i]);
        qInstallMessageHandler(gestore_precedente);
    }

private:
    // The menus, lists and tooltips that unroll or fade on a timer.
    static constexpr Qt::UIEffect effetti[] = {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                                               Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip};
    int doppio_clic_ = 0, ricerca_ = 0, cursore_ = 0;
    std::vector<bool> effetti_prima_;
};

TEST_F(Casuale, EventiCasualiRispettanoLeInvarianti)
{
    const uint64_t seme = da_ambiente("ALMANACCO_SEME", 20030621);
    const auto quanti = static_cast<size_t>(da_ambiente("ALMANACCO_EVENTI", 25000));
    const bool traccia = !qgetenv("ALMANACCO_TRACCIA").isEmpty();

    Generatore g(seme);
    const QDate inizio = g.data_iniziale();
    std::vector<Evento> eventi;
    eventi.reserve(quanti);
    for (size_t i = 0; i < quanti; ++i)
        eventi.push_back(g.prossimo());

    Conteggi c;
    const auto guasto = esegui_tutti(inizio, eventi, &c, traccia);
    std::printf("seme %llu, calendario dal %s: %zu eventi%s, %zu alla portata dell'utente (%zu col pannello manuale "
                "aperto, %zu con quello dei paesi), righe del rapporto confrontate col motore %zu volte, mappa aperta "
                "%d volte, luoghi del mondo scelti %d volte, anno del sole mostrato %d volte, giorno del sole mostrato %d "
                "volte, luna del mese mostrata %d volte, metodo cambiato %zu "
                "volte, tasti sui grafici %zu, file scritti dai dialoghi %zu, stampe in PDF %zu, dialoghi annullati "
                "%zu, luogo ricordato %zu volte e predefinito %zu volte ritrovati in %zu avvii nuovi\n",
                static_cast<unsigned long long>(seme), qPrintable(inizio.toString(Qt::ISODate)), quanti,
                guasto ? qPrintable(QStringLiteral(" (fermati al guasto dopo il %1)").arg(guasto->indice + 1)) : "",
                c.eseguiti, c.con_manuale, c.con_paesi, c.rapporti, c.mappe, c.mondi, c.anni, c.giorni, c.lune, c.metodi,
                c.tasti_grafici, c.file_scritti, c.stampe, c.annullati, c.ricordati, c.predefiniti, c.avvii);
    std::fflush(stdout);
    if (!guasto)
        return;
    const Riduzione r = riduci(inizio, eventi, guasto->indice, guasto->regola);
    const std::string limite = r.interrotta ? ", fermata al limite degli eventi rieseguiti" : "";
    std::string spiegazione;
    if (!r.eventi.empty()) {
        const auto ultimo = esegui_tutti(inizio, r.eventi);
        std::string elenco;
        for (size_t i = 0; i < r.eventi.size(); ++i)
            elenco += "  " + std::to_string(i + 1) + ". " + descrivi(r.eventi[i]).toStdString() + "\n";
        spiegazione = "riprodotto, col calendario dal " + inizio.toString(Qt::ISODate).toStdString() + ", da "
                      + std::to_string(r.eventi.size()) + " eventi (ridotti dagli ultimi " + std::to_string(r.coda)
                      + " fino al guasto; " + std::to_string(r.prove) + " prove di riduzione" + limite + "):\n" + elenco
                      + "che danno: " + (ultimo ? ultimo->dettaglio : std::string("(nessun guasto?)"));
    } else {
        // Not shown on a new window by the events just before it: the last
        // ones, to read, and the way to replay the whole run.
        const size_t da = guasto->indice + 1 > 20 ? guasto->indice + 1 - 20 : 0;
        std::string elenco;
        for (size_t i = da; i <= guasto->indice; ++i)
            elenco += "  " + std::to_string(i) + ". " + descrivi(eventi[i]).toStdString() + "\n";
        spiegazione = "non riprodotto su una finestra nuova dagli ultimi " + std::to_string(r.coda) + " eventi ("
                      + std::to_string(r.prove) + " prove" + limite + "); gli ultimi eventi fino al guasto:\n" + elenco;
    }
    ADD_FAILURE() << "seme " << seme << ", evento " << guasto->indice << " di " << quanti << ": " << guasto->regola
                  << ": " << guasto->dettaglio << "\n"
                  << spiegazione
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

Evento con_dialoghi(Evento e, unsigned dialoghi, unsigned risposte = 0)
{
    e.dialoghi = dialoghi;
    e.risposte = risposte;
    return e;
}

Evento paese_in(int posizione)
{
    Evento e{};
    e.tipo = Tipo::paese;
    e.bersaglio = Bersaglio::cmb_paesi;
    e.a = posizione;
    return e;
}

TEST_F(Casuale, SequenzeCheHannoMostratoUnGuasto)
{
    const Evento alt_a = tasto_su(Bersaglio::Text5, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    auto alt = [](char c) {
        return tasto_su(Bersaglio::fuoco, c, Qt::AltModifier, QString(QChar(char(c + 32))));
    };
    const Evento alt_s_su_text2 = tasto_su(Bersaglio::Text2, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
    // What the run must have done: files written, prints, cancelled dialogs,
    // chart keys, places found again at a new start.
    struct Attesi {
        size_t file = 0, stampe = 0, annullati = 0, tasti = 0, ricordati = 0, predefiniti = 0;
        std::string testo() const
        {
            return "file " + std::to_string(file) + ", stampe " + std::to_string(stampe) + ", annullati "
                   + std::to_string(annullati) + ", tasti sui grafici " + std::to_string(tasti) + ", ricordati "
                   + std::to_string(ricordati) + ", predefiniti " + std::to_string(predefiniti);
        }
    };
    const struct {
        const char* nome;
        std::vector<Evento> eventi;
        Attesi attesi;
    } casi[] = {
        // Cancelling with its access key while the zone box has the focus: the
        // box's lost-focus check ran after the default zone was restored.
        {"annullo con Alt+A dal fuso vuoto", {clic_su(Bersaglio::seleziona), alt_a}, {}},
        {"annullo con Alt+A dal fuso 20",
         {clic_su(Bersaglio::seleziona), incolla_in(Bersaglio::Text5, QStringLiteral("20")), alt_a}, {}},
        {"annullo con Alt+A dal fuso -5, poi un giorno",
         {clic_su(Bersaglio::seleziona), incolla_in(Bersaglio::Text5, QStringLiteral("-5")), alt_a,
          giorno_su(3, 3)},
         {}},
        // Keys for the main window while the year window was the active one:
        // the year window's "Stampa..." took Alt+S and opened the print dialog.
        // A person's click on the main window makes it the active one first.
        {"Alt+S su Text2 dopo la finestra dell'anno",
         {clic_su(Bersaglio::anno_sole), clic_su(Bersaglio::fuoco), clic_su(Bersaglio::seleziona),
          con_dialoghi(alt_s_su_text2, 3)},
         {}},
        // The same keys in the year window, its own: printed into a PDF file,
        // the table exported, then the export asked again, the file there
        // kept (No) and the dialog cancelled.
        {"Alt+S, Alt+E e Alt+E nella finestra dell'anno",
         {clic_su(Bersaglio::anno_sole), con_dialoghi(alt('S'), 3), con_dialoghi(alt('E'), 1),
          con_dialoghi(alt('E'), 1, 0)},
         {1, 1, 1}},
        // The day window moved by its chart's keys, then following a day
        // clicked in the main window; its picture saved under a name without
        // an extension ("alba 21.06" becomes "alba 21.06.png").
        {"giorno del sole: frecce sul grafico, un giorno, Salva immagine",
         {clic_su(Bersaglio::giorno_sole), tasto_su(Bersaglio::grafico_giorno, Qt::Key_Right, 0, QString()),
          tasto_su(Bersaglio::grafico_giorno, Qt::Key_Down, 0, QString()), giorno_su(2, 2),
          con_dialoghi(clic_su(Bersaglio::immagine_giorno), 2)},
         {1, 0, 0, 2}},
        // The month's Moon moved by its grid's keys, a day and a month, then
        // following a day clicked in the main window; saved under a name
        // without an extension ("alba 21.06" becomes "alba 21.06.png").
        {"luna del mese: frecce e Pagina giu' sulla griglia, un giorno, Salva immagine",
         {clic_su(Bersaglio::luna_mese), tasto_su(Bersaglio::griglia_luna, Qt::Key_Right, 0, QString()),
          tasto_su(Bersaglio::griglia_luna, Qt::Key_PageDown, 0, QString()), giorno_su(2, 2),
          con_dialoghi(clic_su(Bersaglio::immagine_luna), 2)},
         {1, 0, 0, 2}},
        // The window closed with a town's name typed in full into the town box,
        // which has the focus: losing it, the box picked the town and the panel
        // told its site to a window already half destroyed.
        {"chiusura con un paese scritto nella casella",
         {clic_su(Bersaglio::animazione), incolla_in(Bersaglio::cmb_paesi, QStringLiteral("ABBADIA SAN SALVATORE"))},
         {}},
        // Bardonecchia, whose zone +1 disagrees with its longitude, confirmed:
        // the report runs twice and asks twice, Yes then No; the lines of the
        // first are grey after the second, as after any No.
        {"Bardonecchia confermata, Si e poi No al fuso",
         {clic_su(Bersaglio::animazione), paese_in(317), con_dialoghi(clic_su(Bersaglio::Command6), 0, 0x1)},
         {}},
        // A town's name typed in full, then "Ricorda questo luogo": the click
        // takes the focus from the town box, which picks the town, and that is
        // the town remembered (the run had taken the site as it was before
        // the click).
        {"Ricorda dopo un paese scritto per intero",
         {clic_su(Bersaglio::animazione), incolla_in(Bersaglio::cmb_paesi, QStringLiteral("ABBADIA SAN SALVATORE")),
          clic_su(Bersaglio::ricorda_luogo)},
         {0, 0, 0, 0, 1}},
        // A town remembered, then the default start asked for: each found at a new start.
        {"un paese ricordato, poi il luogo predefinito",
         {clic_su(Bersaglio::animazione), paese_in(100), clic_su(Bersaglio::Command6),
          clic_su(Bersaglio::ricorda_luogo), clic_su(Bersaglio::luogo_predefinito)},
         {0, 0, 0, 0, 1, 1}},
    };
    for (const auto& caso : casi) {
        Conteggi c;
        const auto g = esegui_tutti(QDate(2003, 6, 21), caso.eventi, &c);
        EXPECT_FALSE(g) << caso.nome << ": evento " << (g ? g->indice : 0) << ": " << (g ? g->regola : "") << ": "
                        << (g ? g->dettaglio : "");
        const Attesi visti{c.file_scritti, c.stampe, c.annullati, c.tasti_grafici, c.ricordati, c.predefiniti};
        EXPECT_EQ(visti.testo(), caso.attesi.testo()) << caso.nome;
    }
}

}  // namespace
}  // namespace almanacco::prova
