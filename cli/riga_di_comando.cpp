/*
 * Runs the command line from arguments to exit status. leggi_opzioni fills one Opzioni or returns
 * the first error; esegui then builds the site, gives its warnings and passes control to the
 * calendar, the year table or the single day. Results go to `out` and messages to `err`, so
 * redirected output holds data alone. Days and years in JSON share testa_json for the heading and
 * giorno_json for a day. esegui_cli wraps the run and flushes at the end, because only then is it
 * known whether the output was really written.
 */
#include "riga_di_comando.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>
#include <vector>

#include "anno.h"
#include "effemeridi.h"
#include "eventi_calendario.h"
#include "giorno_luna_cli.h"
#include "giorno_sole_cli.h"
#include "json.h"
#include "legale.h"
#include "luna.h"
#include "luogo_cli.h"
#include "nomi_paesi.h"
#include "orario.h"
#include "paesi.h"
#include "rapporto.h"
#include "scelta_paese.h"
#include "scrittura.h"
#include "sole.h"
#include "sito.h"
#include "testi_anno.h"
#include "testi_giorno.h"
#include "testi_luna.h"
#include "testi_rapporto.h"

namespace almanacco {

namespace {

// Printed as it stands by --help. Its ranges, such as -12 to 12 for the zone and 0 to 1440 for the
// reminder, are written by hand and must change together with the checks in leggi_opzioni.
constexpr const char* uso =
    "Uso: almanacco-cli [--data GG/MM/AAAA] [--lat G:P[N|S]] [--lon G:P[E|O]] [--fuso Z]\n"
    "                   [--zona AREA/LUOGO] [--paese NOME] [--luogo NOME[, CC]]\n"
    "                   [--legale si|no] [--anno AAAA] [--preciso]\n"
    "                   [--crepuscoli] [--luna] [--json] [--help]\n"
    "       almanacco-cli --ics [--data GG/MM/AAAA | --anno AAAA | --dal GG/MM/AAAA --al GG/MM/AAAA]\n"
    "                   [--eventi NOMI] [--avviso MINUTI] [il luogo e le opzioni come sopra]\n"
    "\n"
    "Calcola alba, mezzodi vero e tramonto del sole per un giorno e un luogo.\n"
    "\n"
    "  --data GG/MM/AAAA   il giorno (predefinito: oggi)\n"
    "  --lat G:P[N|S]      latitudine in gradi e primi, N (nord, predefinito) o S (sud);\n"
    "                      gradi da 0 a 90, primi da 0 a 59, al piu' 90:00\n"
    "  --lon G:P[E|O]      longitudine da Greenwich in gradi e primi, E (est, predefinito)\n"
    "                      o O (ovest); gradi da 0 a 180, primi da 0 a 59, al piu' 180:00\n"
    "  --fuso Z            fuso orario in ore intere, da -12 a 12 (predefinito: 1)\n"
    "  --zona AREA/LUOGO   invece di --fuso, con --lat e --lon: l'ora di una zona della\n"
    "                      banca dati dei fusi orari (America/New_York, Asia/Kolkata),\n"
    "                      il suo fuso e la sua ora legale di quel giorno\n"
    "  --paese NOME        un paese dell'elenco dei paesi italiani del programma, col\n"
    "                      nome dell'elenco (maiuscole o minuscole, accenti compresi:\n"
    "                      \"cantù\"); fuso 1; non va con --lat, --lon e --fuso\n"
    "  --luogo NOME[, CC]  un luogo del mondo (elenco GeoNames), il piu' popoloso con quel\n"
    "                      nome, o quello del paese CC (codice ISO: \"Paris, US\"), con la\n"
    "                      sua zona; gli altri con quel nome sono elencati sullo stderr;\n"
    "                      non va con --lat, --lon, --fuso, --zona e --paese\n"
    "  --legale si|no      applica l'ora legale quando e' in vigore (predefinito: si)\n"
    "  --anno AAAA         tutti i giorni dell'anno, come tabella separata da \";\"\n"
    "  --preciso           calcolo preciso: la posizione vera del sole a ogni evento,\n"
    "                      al minuto; senza, il metodo dell'almanacco (tabelle del 2003)\n"
    "  --crepuscoli        aggiunge crepuscoli civile, nautico e astronomico, ore blu e\n"
    "                      d'oro, direzioni di alba e tramonto, altezza del sole e ombra\n"
    "                      di un palo di 1 m a mezzogiorno vero (con --anno: colonne in\n"
    "                      piu'); vengono sempre dal calcolo preciso, qualunque sia il\n"
    "                      metodo; crepuscoli: centro del sole a -6, -12, -18 gradi,\n"
    "                      senza rifrazione\n"
    "  --luna              aggiunge la luna: sorge, culmina, tramonta, fase, parte\n"
    "                      illuminata, eta', ascendente o discendente, fase principale\n"
    "                      del giorno (con --anno: colonne in piu'); orari del rapporto\n"
    "  --json              il giorno o l'anno in JSON, per i programmi (campi descritti\n"
    "                      in almanacco-cli(1))\n"
    "  --ics               un file di calendario (iCalendar) degli eventi del giorno,\n"
    "                      dell'anno o dei giorni da --dal ad --al (al piu' dieci anni),\n"
    "                      da importare in un calendario; orari come quelli del rapporto\n"
    "  --eventi NOMI       con --ics, separati da virgole: alba, tramonto, mezzodi,\n"
    "                      crepuscoli, ora_doro, ora_blu, fasi_lunari (predefinito:\n"
    "                      alba,tramonto)\n"
    "  --avviso MINUTI     con --ics, un promemoria tanti minuti prima di ogni evento\n"
    "                      (da 0 a 1440)\n"
    "  --help              mostra questo aiuto\n"
    "\n"
    "Senza --lat, --lon e --paese il luogo e' quello predefinito: 45:24N, 9:15E, fuso 1.\n"
    "Ora legale: quella in vigore in Italia quel giorno (tzdata, zona Europe/Rome);\n"
    "con --zona e --luogo quella della zona.\n"
    "Uscita: data, alba, mezzodi, tramonto, ora legale, durata, variazione di domani.\n"
    "Stato di uscita: 0 fatto, 1 errore di scrittura sull'uscita, 2 dati errati,\n"
    "3 il sole non sorge o non tramonta (solo col metodo dell'almanacco; il calcolo\n"
    "preciso lo dice a parole).\n";

// What the arguments said, before any default site or day is applied. An empty optional means the
// option was not given, and the tests for repeated and conflicting options rest on that, so a
// default must not be stored in one.
struct Opzioni {
    std::optional<Data> data;
    std::optional<Sessagesimale> lat;
    std::optional<Sessagesimale> lon;
    std::optional<int> fuso;
    std::optional<std::string> paese;
    std::optional<std::string> zona;
    std::optional<std::string> luogo;
    OpzioneLegale legale = OpzioneLegale::si;
    // legale starts with a value, so it cannot tell by itself whether the option has been seen;
    // this flag catches the repetition.
    bool legale_data = false;  // --legale was given
    std::optional<int> anno;
    bool aiuto = false;
    bool crepuscoli = false;
    bool luna = false;
    bool json = false;
    // Unlike the other switches, --preciso may be repeated: setting the same method twice changes
    // nothing.
    Metodo metodo = Metodo::almanacco;
    bool ics = false;
    std::optional<Data> dal;
    std::optional<Data> al;
    std::optional<std::vector<TipoEventoCalendario>> eventi;
    std::optional<int> avviso;
};

// The text may quote an argument exactly as typed; esegui passes it through visibile when it
// prints it.
struct Errore {
    std::string messaggio;
};

bool solo_cifre(std::string_view testo)
{
    // An empty text is refused, so a caller that gets true has at least one digit to convert.
    // Signs and blanks are refused too.
    if (testo.empty())
        return false;
    for (char c : testo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A whole number: one optional sign, then one to six digits and nothing else.
std::optional<int> intero(std::string_view testo)
{
    const bool meno = !testo.empty() && testo.front() == '-';
    // The sign is removed by hand because from_chars does not take a '+'. A sign alone leaves an
    // empty text, which solo_cifre refuses.
    if (!testo.empty() && (testo.front() == '+' || testo.front() == '-'))
        testo.remove_prefix(1);
    // Six digits at most fit in an int, so the conversion below cannot overflow and its result
    // needs no check. "-012" gives -12.
    if (!solo_cifre(testo) || testo.size() > 6)
        return std::nullopt;
    int valore = 0;
    std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    return meno ? -valore : valore;
}

// "G:P" followed by one of two letters (the first one when absent), at most
// max_gradi:00.
std::optional<Sessagesimale> angolo(std::string_view testo, char positivo, char negativo, int max_gradi,
                                    std::string& problema)
{
    bool meno = false;
    // Adding 32 to an ASCII capital gives its small letter, so "45:24s" is read like "45:24S".
    // Without a letter the angle stays positive.
    if (!testo.empty() && (testo.back() == positivo || testo.back() == negativo
                           || testo.back() == positivo + 32 || testo.back() == negativo + 32)) {
        meno = testo.back() == negativo || testo.back() == negativo + 32;
        testo.remove_suffix(1);
    }
    const size_t due_punti = testo.find(':');
    if (due_punti == std::string_view::npos) {
        problema = "manca \":\" fra gradi e primi";
        return std::nullopt;
    }
    const std::string_view g = testo.substr(0, due_punti);
    const std::string_view p = testo.substr(due_punti + 1);
    // solo_cifre also refuses an empty side, as in ":30" or "45:", and any sign: the letter alone
    // decides the hemisphere. A second colon ends up in the minutes and is refused there.
    if (!solo_cifre(g) || !solo_cifre(p) || g.size() > 3 || p.size() > 2) {
        problema = "gradi e primi devono essere numeri interi senza segno";
        return std::nullopt;
    }
    // intero cannot come back empty here: both parts are known to be one to three digits.
    const int gradi = *intero(g);
    const int primi = *intero(p);
    if (gradi > max_gradi) {
        problema = "i gradi superano " + std::to_string(max_gradi);
        return std::nullopt;
    }
    if (primi > 59) {
        problema = "i primi superano 59";
        return std::nullopt;
    }
    // The whole angle, not only its degrees: 90:59 lies beyond the pole.
    if (gradi * 60 + primi > max_gradi * 60) {
        problema = "l'angolo supera " + std::to_string(max_gradi) + ":00";
        return std::nullopt;
    }
    // The sign goes on the minutes as well as the degrees, because a zero cannot carry it: 0:30S
    // becomes {0, -30, 0}, which gradi_primi later reads back as south.
    const int segno = meno ? -1 : 1;
    return Sessagesimale{static_cast<int16_t>(segno * gradi), static_cast<int16_t>(segno * primi), 0};
}

// `testo` with its control characters as visible escapes, so that an argument
// quoted in a message cannot move the cursor or colour the terminal: \e, \t,
// \n, \r, the others of C0 and DEL as \xHH, those of C1 as \u00HH (or \xHH
// for a lone byte of that range outside any UTF-8 sequence). Everything else
// is left as it is.
std::string visibile(std::string_view testo)
{
    std::string r;
    r.reserve(testo.size());
    // Writes the byte as two hexadecimal digits, high half first: 0x9B gives "9b".
    const auto esadecimale = [&r](const char* prefisso, unsigned valore) {
        static constexpr char cifre[] = "0123456789abcdef";
        r += prefisso;
        r += cifre[(valore >> 4) & 0xF];
        r += cifre[valore & 0xF];
    };
    for (size_t i = 0; i < testo.size(); ++i) {
        // The unsigned copy matters: where char is signed, bytes from 0x80 up would be negative
        // and pass the test for control characters below 0x20.
        const auto b = static_cast<unsigned char>(testo[i]);
        if (b == 0x1B)
            r += "\\e";
        else if (b == '\t')
            r += "\\t";
        else if (b == '\n')
            r += "\\n";
        else if (b == '\r')
            r += "\\r";
        else if (b < 0x20 || b == 0x7F)
            esadecimale("\\x", b);
        else if (b == 0xC2 && i + 1 < testo.size() && static_cast<unsigned char>(testo[i + 1]) >= 0x80
                 && static_cast<unsigned char>(testo[i + 1]) <= 0x9F) {
            // In UTF-8 the pair C2 9B stands for U+009B, so the second byte is already the low
            // part of the code point. It is used up here, and the index moves past it.
            esadecimale("\\u00", static_cast<unsigned char>(testo[i + 1]));
            ++i;
        } else if (b >= 0x80 && b <= 0x9F) {
            // A continuation byte of a longer sequence is kept; a lone one is
            // a C1 control of an eight-bit terminal.
            size_t inizio = i;
            // Steps back over the continuation bytes before this one, at most three, to reach the
            // byte that should lead the sequence.
            while (inizio > 0 && i - inizio < 3 && (static_cast<unsigned char>(testo[inizio - 1]) & 0xC0) == 0x80)
                --inizio;
            const auto guida = inizio > 0 ? static_cast<unsigned char>(testo[inizio - 1]) : 0;
            // The lead byte tells how many continuation bytes may follow it; any other byte gives
            // 0.
            const size_t seguito = guida >= 0xC2 && guida <= 0xDF ? 1 : guida >= 0xE0 && guida <= 0xEF ? 2
                                 : guida >= 0xF0 && guida <= 0xF4                  ? 3
                                                                                   : 0;
            // In E2 80 94 the last byte lies one place after the first continuation byte, and E2
            // allows two, so it is kept. The byte 94 after a plain letter has no lead and is
            // written as \x94.
            if (seguito > 0 && i - inizio < seguito)
                r += static_cast<char>(b);
            else
                esadecimale("\\x", b);
        } else
            r += static_cast<char>(b);
    }
    return r;
}

// "alba,tramonto,...": each name once, at least one.
std::optional<std::vector<TipoEventoCalendario>> leggi_eventi(std::string_view testo, std::string& problema)
{
    std::vector<TipoEventoCalendario> eventi;
    while (true) {
        const size_t virgola = testo.find(',');
        // Without a comma virgola is npos and substr takes the rest of the text, which is the last
        // name.
        const std::string_view nome = testo.substr(0, virgola);
        const auto* const trovato = std::find(std::begin(nomi_eventi_calendario), std::end(nomi_eventi_calendario), nome);
        if (trovato == std::end(nomi_eventi_calendario)) {
            // Two commas in a row, or one at the end, leave an empty name; it gets words of its
            // own, since empty quotes would say little.
            problema = nome.empty() ? "un nome vuoto" : "\"" + std::string(nome) + "\" non e' un evento";
            problema += " (eventi: alba, tramonto, mezzodi, crepuscoli, ora_doro, ora_blu, fasi_lunari)";
            return std::nullopt;
        }
        // The position in the table is the enumerator's value, so nomi_eventi_calendario and
        // TipoEventoCalendario must keep the same order.
        const auto tipo = static_cast<TipoEventoCalendario>(trovato - std::begin(nomi_eventi_calendario));
        if (std::find(eventi.begin(), eventi.end(), tipo) != eventi.end()) {
            problema = "\"" + std::string(nome) + "\" ripetuto";
            return std::nullopt;
        }
        eventi.push_back(tipo);
        // The only way out with a result. It comes after the push, so the vector holds at least
        // one event.
        if (virgola == std::string_view::npos)
            return eventi;
        testo.remove_prefix(virgola + 1);
    }
}

std::optional<Errore> leggi_opzioni(const std::vector<std::string>& argomenti, Opzioni& o)
{
    // One pass reads the arguments and checks each value alone; options that exclude each other
    // are compared only after the loop, since they may come in any order. After an error `o` is
    // partly filled and must not be used.
    for (size_t i = 0; i < argomenti.size(); ++i) {
        std::string nome = argomenti[i];
        std::optional<std::string> valore;
        const size_t uguale = nome.find('=');
        // Only the first '=' separates, so a value may hold others. "--data=" gives an empty
        // value, which is not the same as a missing one: it does not take the next argument.
        if (nome.rfind("--", 0) == 0 && uguale != std::string::npos) {
            valore = nome.substr(uguale + 1);
            nome = nome.substr(0, uguale);
        }
        if (nome == "--help" || nome == "-h") {
            if (valore)
                return Errore{"--help non vuole un valore"};
            o.aiuto = true;
            // Reading goes on after --help, so a later mistake in the arguments is reported in
            // place of the help.
            continue;
        }
        if (nome == "--preciso") {
            if (valore)
                return Errore{"--preciso non vuole un valore"};
            o.metodo = Metodo::preciso;
            continue;
        }
        if (nome == "--crepuscoli" || nome == "--luna" || nome == "--json" || nome == "--ics") {
            if (valore)
                return Errore{nome + " non vuole un valore"};
            // Binds to the flag the name stands for, so one test for repetition serves the four
            // switches. The last branch is --crepuscoli: a fifth name added to the condition above
            // needs a branch here too.
            bool& scelta = nome == "--json" ? o.json : nome == "--ics" ? o.ics : nome == "--luna" ? o.luna : o.crepuscoli;
            if (scelta)
                return Errore{nome + " ripetuta"};
            scelta = true;
            continue;
        }
        // An option that takes a value must be named here and also have a branch in the chain
        // below; with only the first, its value would be accepted and dropped.
        static constexpr std::string_view con_valore[] = {"--data",   "--lat",  "--lon",  "--fuso",
                                                          "--paese", "--legale", "--anno", "--zona", "--luogo",
                                                          "--dal",   "--al",   "--eventi", "--avviso"};
        bool nota = false;
        for (auto n : con_valore)
            nota = nota || nome == n;
        if (!nota)
            return Errore{"opzione sconosciuta: \"" + argomenti[i] + "\""};
        if (!valore) {
            if (i + 1 >= argomenti.size())
                return Errore{"manca il valore di " + nome};
            // The next argument is taken whatever it looks like, so that "--fuso -5" works; the
            // increment keeps it from being read again as an option.
            valore = argomenti[++i];
        }
        const std::string& v = *valore;
        // Filled by angolo and leggi_eventi only when they fail, and placed inside the message
        // that quotes the whole value.
        std::string problema;
        if (nome == "--data") {
            if (o.data)
                return Errore{"--data ripetuta"};
            o.data = leggi_data_breve(v);
            // The year is checked apart from the date's form, so the year 0 is refused even if the
            // reader accepts it.
            if (!o.data || o.data->anno < 1)
                return Errore{"data non valida: \"" + v + "\" (attesa GG/MM/AAAA, un giorno esistente)"};
        } else if (nome == "--lat") {
            if (o.lat)
                return Errore{"--lat ripetuta"};
            o.lat = angolo(v, 'N', 'S', 90, problema);
            if (!o.lat)
                return Errore{"latitudine non valida: \"" + v + "\": " + problema + " (attesa G:P seguita da N o S)"};
        } else if (nome == "--lon") {
            if (o.lon)
                return Errore{"--lon ripetuta"};
            o.lon = angolo(v, 'E', 'O', 180, problema);
            if (!o.lon)
                return Errore{"longitudine non valida: \"" + v + "\": " + problema + " (attesa G:P seguita da E o O)"};
        } else if (nome == "--fuso") {
            if (o.fuso)
                return Errore{"--fuso ripetuto"};
            o.fuso = intero(v);
            if (!o.fuso || *o.fuso < -12 || *o.fuso > 12)
                return Errore{"fuso orario non valido: \"" + v + "\" (atteso un numero intero di ore da -12 a 12)"};
        } else if (nome == "--paese" || nome == "--luogo" || nome == "--zona") {
            // The three names share the checks for repetition and for blank text, and differ only
            // in the field and the wording.
            std::optional<std::string>& scelta = nome == "--paese" ? o.paese : nome == "--luogo" ? o.luogo : o.zona;
            if (scelta)
                return Errore{nome + (nome == "--zona" ? " ripetuta" : " ripetuto")};
            // A value of blanks alone would otherwise go on to the searches as a name. Other text
            // is stored as typed, with its outer blanks.
            if (v.find_first_not_of(" \t\r\n") == std::string::npos)
                return Errore{nome == "--zona" ? "manca il nome della zona dopo --zona"
                                               : "manca il nome del " + std::string(nome == "--paese" ? "paese" : "luogo")
                                                     + " dopo " + nome};
            scelta = v;
        } else if (nome == "--legale") {
            if (o.legale_data)
                return Errore{"--legale ripetuta"};
            o.legale_data = true;
            if (v == "si" || v == "Si" || v == "SI")
                o.legale = OpzioneLegale::si;
            else if (v == "no" || v == "No" || v == "NO")
                o.legale = OpzioneLegale::no;
            else
                return Errore{"valore di --legale non valido: \"" + v + "\" (atteso si o no)"};
        } else if (nome == "--anno") {
            if (o.anno)
                return Errore{"--anno ripetuto"};
            // Four digits are required, so the year 987 is typed 0987. The digits are checked
            // before intero is dereferenced, and "0000" falls to the last test.
            if (v.size() != 4 || !solo_cifre(v) || *intero(v) < 1)
                return Errore{"anno non valido: \"" + v + "\" (atteso AAAA, da 0001 a 9999)"};
            o.anno = intero(v);
        } else if (nome == "--dal" || nome == "--al") {
            std::optional<Data>& d = nome == "--dal" ? o.dal : o.al;
            if (d)
                return Errore{nome + " ripetuto"};
            d = leggi_data_breve(v);
            if (!d || d->anno < 1)
                return Errore{"data non valida: \"" + v + "\" (attesa GG/MM/AAAA, un giorno esistente)"};
        } else if (nome == "--eventi") {
            if (o.eventi)
                return Errore{"--eventi ripetuto"};
            if (auto e = leggi_eventi(v, problema))
                o.eventi = std::move(*e);
            else
                return Errore{"eventi non validi: \"" + v + "\": " + problema};
        } else if (nome == "--avviso") {
            if (o.avviso)
                return Errore{"--avviso ripetuto"};
            // intero would accept a sign, so the digits are checked first. That refuses "+15" and
            // "-5" alike, and only the upper limit is left to test.
            o.avviso = solo_cifre(v) ? intero(v) : std::nullopt;
            if (!o.avviso || *o.avviso > 1440)
                return Errore{"avviso non valido: \"" + v + "\" (atteso un numero intero di minuti da 0 a 1440)"};
        }
    }
    // An option that would have no effect is refused and not ignored, so a forgotten --ics is
    // noticed.
    if (!o.ics) {
        for (const auto& [c, n] : {std::pair{o.dal.has_value(), "--dal"}, std::pair{o.al.has_value(), "--al"},
                                   std::pair{o.eventi.has_value(), "--eventi"},
                                   std::pair{o.avviso.has_value(), "--avviso"}})
            if (c)
                return Errore{std::string(n) + " va con --ics"};
    } else {
        // When several are given the message names one: --json first, then --luna.
        if (o.json || o.crepuscoli || o.luna)
            return Errore{std::string("--ics non va con ") + (o.json ? "--json" : o.luna ? "--luna" : "--crepuscoli")
                          + ": gli eventi si scelgono con --eventi"};
        // Must come before the tests below: once the two are known to stand together, o.dal being
        // set is enough to read *o.al.
        if (o.dal.has_value() != o.al.has_value())
            return Errore{"--dal e --al vanno insieme"};
        if (o.dal && (o.anno || o.data))
            return Errore{std::string("--dal e --al non vanno con ") + (o.anno ? "--anno" : "--data")};
        if (o.dal && giorni_fra(*o.dal, *o.al) < 0)
            return Errore{"--al viene prima di --dal"};
        // Both ends count, so the same day twice makes 0 + 1 = 1 day.
        if (o.dal && giorni_fra(*o.dal, *o.al) + 1 > giorni_massimi_calendario)
            return Errore{"da --dal ad --al al piu' dieci anni (" + std::to_string(giorni_massimi_calendario)
                          + " giorni)"};
    }
    if (o.anno && o.data)
        return Errore{"--anno e --data non vanno insieme"};
    // A town brings its own coordinates and zone +1, as a pick in the window does.
    if (o.paese && (o.lat || o.lon || o.fuso))
        return Errore{"--paese non va con --lat, --lon o --fuso: il paese ha gia' le sue coordinate e il fuso 1"};
    if (o.luogo && (o.lat || o.lon || o.fuso || o.zona || o.paese))
        return Errore{"--luogo non va con --lat, --lon, --fuso, --zona o --paese: il luogo ha gia' le sue coordinate "
                      "e la sua zona"};
    if (o.zona && (o.fuso || o.paese))
        return Errore{std::string("--zona non va con ") + (o.fuso ? "--fuso" : "--paese")
                      + ": la zona da' gia' il fuso di ogni giorno"};
    // A zone gives a clock but no position. Falling back on the default coordinates would give
    // another place's sunrise on this zone's clock, so both must be typed.
    if (o.zona && (!o.lat || !o.lon))
        return Errore{"--zona vuole --lat e --lon"};
    // Empty means success. Options not given are still empty, and esegui supplies the defaults.
    return std::nullopt;
}

std::string paese_sconosciuto(const std::vector<std::string>& nomi, const std::string& cercato)
{
    const std::string messaggio = "paese sconosciuto: \"" + std::string(senza_bordi(cercato)) + "\"";
    // The search gets the text as typed, while the message quotes it without its outer blanks.
    const std::vector<std::string> vicini = nomi_vicini(nomi, cercato);
    if (vicini.empty())
        return messaggio + " (nessun nome simile nell'elenco dei paesi)";
    return messaggio + "; " + forse(vicini);
}

// The report's lines in the order in which they stand on the main window,
// up to the first one the run did not reach; the words of a day without
// sunrise or sunset follow the times.
void stampa_giorno(const Rapporto& r, std::ostream& out)
{
    // Pointers to the report's fields, so one loop handles the order and no text is copied.
    for (const auto* riga : {&r.data, &r.alba, &r.mezzodi, &r.tramonto, &r.cielo, &r.orario_legale, &r.durate,
                             &r.variazione}) {
        // Compares addresses, not contents: an empty sky line is skipped because an ordinary day
        // has none, whereas any other empty line ends the printing.
        if (riga == &r.cielo && !r.cielo)
            continue;
        if (!*riga)
            break;
        out << **riga << '\n';
    }
}

// The town's name, when the site was picked from the list, for JSON; or the
// world place's and its country's.
struct Paese {
    // Three cases are told apart: neither name nor code for default or typed coordinates, a name
    // alone for a town of the Italian list, both for a world place. A code is never set without a
    // name, and the code below dereferences nome on that ground.
    std::optional<std::string> nome;
    std::optional<std::string> codice;
    std::string zona;  // the site's zone, when it has one
};

std::string gradi_primi(const Sessagesimale& a, char positivo, char negativo)
{
    // Any negative part makes the whole angle negative, since the degrees of 0:30S are 0 and show
    // no sign. Seconds are not written: 45:24:30 gives "45:24".
    const bool meno = a[0] < 0 || a[1] < 0 || a[2] < 0;
    std::string primi = std::to_string(std::abs(a[1]));
    if (primi.size() < 2)
        primi = "0" + primi;
    return std::to_string(std::abs(a[0])) + ":" + primi + (meno ? negativo : positivo);
}

// The members that say where, how and on which clock, for the JSON of a day
// and of a year.
// The offset from UTC of the report's clock of a site with a zone on `data`,
// "+05:30" (with its summer time when `estiva`); null when the zone cannot be read.
ValoreJson scarto_json(const Sito& s, const Data& data, bool estiva)
{
    // con_zona is asked first, so s.zona is followed only for a site that has one to read;
    // otherwise the member is null.
    const std::optional<OraZona> z = con_zona(s) ? s.zona->ora_zona(data) : std::nullopt;
    return z ? ValoreJson::testo(testo_scarto(estiva ? z->scarto : z->solare)) : ValoreJson();
}

// A site with a zone adds it, its standard offset and the offset in force on
// `data` (the day, or the year's 1 January).
ValoreJson testa_json(const Sito& s, const Paese& paese, const Opzioni& o, const Data& data)
{
    // The decimal coordinates and the zone hours come from the place on `data`, so a zone's hours
    // are those of that day.
    const LuogoPreciso l = luogo_preciso(s, data);
    ValoreJson luogo = ValoreJson::oggetto();
    // The member "paese" is written for every site, null unless the town is from the Italian list;
    // a world place has "nome" and "codice_paese" beside it.
    luogo.campo("paese", paese.nome && !paese.codice ? ValoreJson::testo(*paese.nome) : ValoreJson());
    if (paese.codice)
        luogo.campo("nome", ValoreJson::testo(*paese.nome)).campo("codice_paese", ValoreJson::testo(*paese.codice));
    luogo.campo("lat", ValoreJson::testo(gradi_primi(s.sito_lat, 'N', 'S')))
        .campo("lon", ValoreJson::testo(gradi_primi(s.sito_long, 'E', 'O')))
        .campo("latitudine", ValoreJson::numero(l.latitudine, 6))
        .campo("longitudine", ValoreJson::numero(l.longitudine, 6));
    // Without a zone the hours are whole and written as an integer. A zone may keep half hours, so
    // it gets two decimals: 5.5 is written as 5.50.
    if (!s.zona)
        luogo.campo("fuso", ValoreJson::intero(std::lround(l.fuso)));
    else {
        const std::optional<OraZona> z = con_zona(s) ? s.zona->ora_zona(data) : std::nullopt;
        luogo.campo("fuso", ValoreJson::numero(l.fuso, 2))
            .campo("zona", ValoreJson::testo(paese.zona))
            .campo("scarto", scarto_json(s, data, z && z->estiva && o.legale == OpzioneLegale::si));
    }
    return ValoreJson::oggetto()
        .campo("luogo", std::move(luogo))
        .campo("legale", ValoreJson::testo(o.legale == OpzioneLegale::si ? "si" : "no"))
        .campo("metodo", ValoreJson::testo(o.metodo == Metodo::preciso ? "preciso" : "almanacco"))
        .campo("crepuscoli_inclusi", ValoreJson::booleano(o.crepuscoli));
}

// A clock time of the report as JSON: the minute its text shows, wrapped to
// the day it falls on (the almanac's own texts are not wrapped: "24:05" is
// 00:05 of the next day); null for a text that is no time.
ValoreJson tempo_json(Metodo metodo, float ore, const Data& data)
{
    const std::optional<OreMinuti> o = orario_di(metodo, ore);
    if (!o)
        return ValoreJson();
    const long minuti = o->ore * 60 + o->minuti;
    // Division in C++ truncates towards zero, so negative minutes need their own branch to round
    // down. 1445 gives day 1 and minute 5; -10 gives -(1449 / 1440) = -1 and minute -10 + 1440 =
    // 1430, which is 23:50 of the day before.
    const long giorni = minuti >= 0 ? minuti / 1440 : -((1439 - minuti) / 1440);
    return orario_json(aggiungi_giorni(data, giorni), static_cast<int>(minuti - giorni * 1440));
}

const char* parola_cielo(Cielo c)
{
    // These words are values that programs read from the JSON, so changing one changes the format.
    // The switch has no default, which lets a compiler warn about an enumerator left out.
    switch (c) {
    case Cielo::normale: return "normale";
    case Cielo::solo_alba: return "solo_alba";
    case Cielo::solo_tramonto: return "solo_tramonto";
    case Cielo::giorno_polare: return "giorno_polare";
    case Cielo::notte_polare: return "notte_polare";
    }
    return "";
}

// One day in JSON: its times as the report found them (null where the method
// gave none), and the twilight and the Moon when asked for.
ValoreJson giorno_json(const Data& data, const std::optional<TempiGiorno>& tempi, bool legale,
                       const std::optional<float>& differenza, const GiornoSole* sole, const OrologioGiorno& orologio,
                       const GiornoLuna* luna = nullptr)
{
    ValoreJson g = ValoreJson::oggetto();
    g.campo("data", ValoreJson::testo(data_iso(data)));
    // A refused day still has its entry, with null times, so a year's list has no gaps.
    g.campo("rifiutato", ValoreJson::booleano(!tempi));
    g.campo("ora_legale", ValoreJson::booleano(legale));
    // Follows tempi only when `c` is true, and the three conditions passed in are true only if
    // tempi is set.
    const auto evento = [&](bool c, float ore) { return c ? tempo_json(tempi->metodo, ore, data) : ValoreJson(); };
    const bool con_alba = tempi && sorge(tempi->cielo);
    const bool con_tramonto = tempi && tramonta(tempi->cielo);
    g.campo("cielo", tempi ? ValoreJson::testo(parola_cielo(tempi->cielo)) : ValoreJson());
    // The argument is evaluated before evento looks at its condition, so it needs its own test of
    // tempi; the 0 is never shown.
    g.campo("alba", evento(con_alba, tempi ? tempi->alba : 0));
    g.campo("mezzodi", evento(tempi.has_value(), tempi ? tempi->mezzodi : 0));
    g.campo("tramonto", evento(con_tramonto, tempi ? tempi->tramonto : 0));
    g.campo("durata_giorno", tempi ? ValoreJson::testo(testo_orario(tempi->metodo, tempi->durata)) : ValoreJson());
    g.campo("durata_notte", tempi ? ValoreJson::testo(testo_orario(tempi->metodo, tempi->notte)) : ValoreJson());
    g.campo("variazione_domani", differenza ? ValoreJson::testo(variazione(*differenza)) : ValoreJson());
    // A null pointer means the option was not given, and the member is then left out altogether,
    // unlike a missing time, which is written as null.
    if (sole)
        g.campo("crepuscoli", crepuscoli_json(*sole, orologio));
    if (luna)
        g.campo("luna", luna_json(*luna, orologio));
    return g;
}

void scrivi_json(const ValoreJson& v, std::ostream& out) { out << v.scritto() << '\n'; }

int tabella_anno(const Sito& s, const Paese& paese, const Opzioni& o, const StoriaLegale& storia, std::ostream& out,
                 std::ostream& err)
{
    // The caller must have checked that --anno was given.
    const int anno = *o.anno;
    const Metodo metodo = o.metodo;
    const bool con_legale = o.legale == OpzioneLegale::si;
    // The header first: on a shared terminal the zone warning follows it.
    if (!o.json && !o.crepuscoli && !o.luna)
        scrivi_intestazione_anno(out);
    else if (!o.json) {
        // The added columns go twilight first, then Moon. The rows further down follow the same
        // order, and the two must change together or the values slip under the wrong names.
        for (size_t k = 0; k < intestazione_anno.size(); ++k)
            out << (k > 0 ? ";" : "") << intestazione_anno[k];
        // An option not given yields an empty vector, so the loop adds no column and needs no test
        // around it.
        for (const std::string& n : o.crepuscoli ? intestazione_crepuscoli() : std::vector<std::string>())
            out << ';' << n;
        for (const std::string& n : o.luna ? intestazione_luna() : std::vector<std::string>())
            out << ';' << n;
        out << '\n';
    }
    const AnnoDelSole a = anno_del_sole(s, anno, o.legale, metodo, effemeridi(), storia);
    if (a.discordanza)
        err << testo_discordanza << '\n';
    if (metodo == Metodo::preciso && anno > ultimo_anno_al_minuto)
        err << avviso_anno_preciso << '\n';
    std::vector<GiornoSole> sole;
    // Starts on 1 January and asks for as many days as the table has, so that sole[k] belongs to
    // a.giorni[k]; the loops below index them together without looking at dates.
    if (o.crepuscoli)
        sole = giorni_sole(Data{anno, 1, 1}, static_cast<int>(a.giorni.size()), luogo_preciso(s, Data{anno, 1, 1}));
    const auto orologio = [&](const Data& d) {
        // The clock is that of day `d`, but the place is the one of 1 January, the same that
        // giorni_sole was given. Hours counted from that place must be converted from it, also
        // when the zone's offset changes during the year.
        return orologio_del_sito(s, d, con_legale, storia, luogo_preciso(s, Data{anno, 1, 1}));
    };
    std::vector<GiornoLuna> luna;
    if (o.luna) {
        // The same length and first day as the twilight, so luna[k] matches too.
        luna = giorni_luna(s, Data{anno, 1, 1}, static_cast<int>(a.giorni.size()), o.legale, storia);
        if (const auto avviso = avviso_luna(anno, anno))
            err << *avviso << '\n';
    }
    if (o.json) {
        // The heading's zone offset is that of 1 January; the days below carry their own where the
        // site has a zone.
        ValoreJson r = testa_json(s, paese, o, Data{anno, 1, 1});
        r.campo("stato", ValoreJson::testo("completato"));
        r.campo("anno", ValoreJson::intero(anno));
        r.campo("discordanza_fuso", ValoreJson::booleano(a.discordanza));
        r.campo("giorni_incompleti", ValoreJson::intero(a.giorni_incompleti()));
        ValoreJson giorni = ValoreJson::lista();
        for (size_t k = 0; k < a.giorni.size(); ++k) {
            const GiornoAnno& g = a.giorni[k];
            // The addresses point into vectors that are complete by now, so they stay valid for
            // the call. A null one keeps the member out of the day.
            ValoreJson giorno = giorno_json(g.data, g.tempi, g.legale, g.differenza,
                                            o.crepuscoli ? &sole[k] : nullptr, orologio(g.data), o.luna ? &luna[k] : nullptr);
            if (s.zona)  // the zone's offset of each day
                giorno.campo("scarto", scarto_json(s, g.data, g.legale));
            giorni.aggiungi(std::move(giorno));
        }
        r.campo("giorni", std::move(giorni));
        scrivi_json(r, out);
    } else if (!o.crepuscoli && !o.luna) {
        // With no added columns the rows come from scrivi_giorno_anno; the branch below writes
        // only the fields, so that others can follow on the same line.
        for (const GiornoAnno& g : a.giorni)
            scrivi_giorno_anno(g, out);
    } else {
        for (size_t k = 0; k < a.giorni.size(); ++k) {
            const GiornoAnno& g = a.giorni[k];
            scrivi_campi_anno(g, out);
            for (const std::string& campo : o.crepuscoli ? campi_crepuscoli(sole[k], orologio(g.data)) : std::vector<std::string>())
                out << ';' << campo;
            for (const std::string& campo : o.luna ? campi_luna(luna[k], orologio(g.data)) : std::vector<std::string>())
                out << ';' << campo;
            // Ends the row here, after the last optional column.
            out << '\n';
        }
    }
    // Refused days are counted on `err` but do not change the exit status: a year counts as done
    // even with empty times, whereas a single refused day has a status of its own.
    if (const int rifiutati = a.giorni_incompleti(); rifiutati > 0)
        err << "In " << rifiutati << " giorni il sole non sorge o non tramonta normalmente: orari vuoti.\n";
    return esito_ok;
}

// DTSTAMP: now, in UTC.
std::string timbro_adesso()
{
    const std::time_t t = std::time(nullptr);
    std::tm u{};
    // The reentrant form fills the local `u` and uses no shared buffer. The final Z in the format
    // says UTC, so local time would be wrong here.
    gmtime_r(&t, &u);
    char testo[32];
    // A four-digit year gives 16 characters, well within the buffer.
    std::strftime(testo, sizeof testo, "%Y%m%dT%H%M%SZ", &u);
    return testo;
}

int calendario(const Sito& s, const Paese& paese, const Opzioni& o, std::ostream& out, std::ostream& err,
               const Data& oggi, const StoriaLegale& storia)
{
    SceltaCalendario c;
    c.sito = s;
    // The place as a calendar names it: the town, the default site, or the
    // coordinates typed.
    if (paese.codice)
        c.luogo = *paese.nome;
    else if (paese.nome)
        c.luogo = nome_in_minuscolo(*paese.nome);
    else if (!o.lat && !o.lon && !o.fuso && !o.zona)
        c.luogo = nome_sito_predefinito;
    else
        c.luogo = gradi_primi(s.sito_lat, 'N', 'S') + " " + gradi_primi(s.sito_long, 'E', 'O');
    // The span given with --dal and --al, then a year, then one day. leggi_opzioni has already
    // refused the combinations, so the order of these tests hides no conflict.
    if (o.dal) {
        c.dal = *o.dal;
        c.al = *o.al;
    } else if (o.anno) {
        c.dal = Data{*o.anno, 1, 1};
        c.al = Data{*o.anno, 12, 31};
    } else {
        c.dal = c.al = o.data.value_or(oggi);
    }
    c.legale = o.legale;
    c.metodo = o.metodo;
    c.zona = paese.zona;
    // Without --eventi the default events of SceltaCalendario stay in place.
    if (o.eventi)
        c.eventi = *o.eventi;
    if (fuso_discorde(s))
        err << testo_discordanza << '\n';
    // The last day is tested, since a span may begin within the accurate years and end beyond
    // them.
    if (o.metodo == Metodo::preciso && c.al.anno > ultimo_anno_al_minuto)
        err << avviso_anno_preciso << '\n';
    // The file is returned as one text after the warnings, so nothing is written before it is
    // complete.
    out << file_calendario(c, storia, o.avviso, timbro_adesso());
    return esito_ok;
}

int esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err, const Data& oggi,
           const StoriaLegale& storia)
{
    // The order below matters: options, help, site, warnings about the zone database, then one of
    // the three outputs. Errors in the input return before anything is written to `out`.
    Opzioni o;
    if (const auto errore = leggi_opzioni(argomenti, o)) {
        // The message may quote an argument, so its control characters are made visible before it
        // reaches the terminal.
        err << "almanacco-cli: " << visibile(errore->messaggio) << '\n' << "Per l'uso: almanacco-cli --help\n";
        return esito_input_errato;
    }
    if (o.aiuto) {
        out << uso;
        return esito_ok;
    }
    // Options change only their own part of this default: --lat alone keeps the default longitude
    // and zone.
    Sito s = sito_predefinito;
    Paese paese;
    if (o.paese) {
        const Paesi paesi(testo_paesi());
        const std::vector<std::string>& nomi = paesi.nomi();
        // Gives a position in the list, needed both for the coordinates and for the name as the
        // list writes it.
        const std::optional<int> k = trova_paese(nomi, *o.paese);
        if (!k) {
            err << "almanacco-cli: " << visibile(paese_sconosciuto(nomi, *o.paese)) << '\n';
            return esito_input_errato;
        }
        StatoPaesi scelta;
        scegli_paese(scelta, paesi, *k);  // its coordinates and zone +1, as the window's pick
        s = scelta.sito;
        paese.nome = std::string(senza_bordi(nomi[static_cast<size_t>(*k)]));
    }
    if (o.lat)
        s.sito_lat = *o.lat;
    if (o.lon)
        s.sito_long = *o.lon;
    // The site keeps a meridian in degrees, 15 to the hour: -5 becomes -75.
    if (o.fuso)
        s.meridiano_fuso = *o.fuso * 15.0;
    if (o.luogo) {
        // Not const and kept in a variable, because `l` below refers to the place inside it.
        auto scelto = scegli_luogo(*o.luogo);
        if (const auto* errore = std::get_if<ZonaErrata>(&scelto)) {
            err << "almanacco-cli: " << visibile(errore->messaggio) << '\n';
            return esito_input_errato;
        }
        const LuogoDellaRiga& l = std::get<LuogoDellaRiga>(scelto);
        // Replaces the whole site; leggi_opzioni has refused the options that could have changed
        // it before.
        s = l.sito;
        paese = Paese{l.nome, l.paese, l.zona};
        // Says which place was taken when the name is shared. It goes to `err`, so the report or
        // the JSON on `out` stays the same.
        if (!l.altri.empty()) {
            err << "almanacco-cli: " << l.nome << ", " << l.paese << ", il piu' popoloso; altri luoghi con questo nome "
                << "(--luogo \"NOME, CC\" per sceglierne uno):\n";
            for (const std::string& a : l.altri)
                err << "  " << a << '\n';
            if (l.altri_non_mostrati > 0)
                err << "  e altri " << l.altri_non_mostrati << '\n';
        }
    } else if (o.zona) {
        // Runs after --lat and --lon have been applied, because the fallback meridian comes from
        // the longitude.
        if (const auto errore = assegna_zona(s, *o.zona)) {
            err << "almanacco-cli: " << visibile(errore->messaggio) << '\n';
            return esito_input_errato;
        }
        paese.zona = *o.zona;
    }
    if (s.zona) {
        // A zone that cannot be read does not stop the run: assegna_zona has left a whole-hour
        // meridian to go on with, and the message tells which hours are used.
        if (!s.zona->disponibile())
            err << "almanacco-cli: banca dati dei fusi orari non leggibile (" << s.zona->percorso() << "): fuso di "
                << std::lround(s.meridiano_fuso / 15.0) << " ore intere dalla longitudine e ora legale come in Italia\n";
    }
    // Without the zone database the summer time of a past year may not be the one
    // Italy had: said once, and the times still given.
    if (o.legale == OpzioneLegale::si && !storia.disponibile())
        err << "almanacco-cli: banca dati dei fusi orari non leggibile (" << storia.percorso()
            << "): ora legale secondo la regola europea di oggi in ogni anno, prima del 1996 forse diversa da "
               "quella allora in vigore\n";
    // Tested before --anno, which may accompany --ics to choose the calendar's span; the other way
    // round the year table would be printed.
    if (o.ics)
        return calendario(s, paese, o, out, err, oggi, storia);
    if (o.anno)
        return tabella_anno(s, paese, o, storia, out, err);

    const Data data = o.data.value_or(oggi);
    const bool con_legale = o.legale == OpzioneLegale::si;
    // The zone question before the report, answered as Yes: the warning, then the times.
    const bool discordanza = fuso_discorde(s);
    if (discordanza)
        err << testo_discordanza << '\n';
    const Rapporto r = rapporto_almanacco(s, data, o.legale, o.metodo, effemeridi(), storia);
    // The two refusals share one message. The run goes on, since the report may still hold lines
    // to print.
    if (r.esito == EsitoRapporto::giorno_rifiutato || r.esito == EsitoRapporto::giorno_seguente_rifiutato)
        err << messaggio_sole_rifiutato << '\n';
    std::optional<GiornoSole> sole;
    // Worked out by its own computation and not taken from the report, so it is available also on
    // a day the report refuses.
    if (o.crepuscoli)
        sole = giorno_sole(data, luogo_preciso(s, data));
    std::optional<GiornoLuna> luna;
    if (o.luna) {
        luna = giorno_luna(s, data, o.legale, storia);
        if (const auto avviso = avviso_luna(data.anno, data.anno))
            err << *avviso << '\n';
    }
    // The day's clock, for the twilight's, the Moon's and the JSON's times.
    const OrologioGiorno orologio = orologio_del_sito(s, data, con_legale, storia);
    if (o.json) {
        ValoreJson j = testa_json(s, paese, o, data);
        // The last word stands for whatever is neither of the first two, so a new EsitoRapporto
        // value would need its own branch.
        const char* stato = r.esito == EsitoRapporto::completato        ? "completato"
                            : r.esito == EsitoRapporto::giorno_rifiutato ? "giorno_rifiutato"
                                                                         : "giorno_seguente_rifiutato";
        j.campo("stato", ValoreJson::testo(stato));
        j.campo("messaggio", r.esito == EsitoRapporto::completato ? ValoreJson()
                                                                  : ValoreJson::testo(messaggio_sole_rifiutato));
        j.campo("discordanza_fuso", ValoreJson::booleano(discordanza));
        j.campo("avviso", r.avviso ? ValoreJson::testo(*r.avviso) : ValoreJson());
        // Summer time as the report applies it, also on a day it refuses.
        const bool legale = r.tempi ? r.tempi->legale : orologio.legale;
        // Null pointers tell giorno_json that the twilight or the Moon was not asked for.
        j.campo("giorno", giorno_json(data, r.tempi, legale, r.differenza, sole ? &*sole : nullptr, orologio,
                                      luna ? &*luna : nullptr));
        scrivi_json(j, out);
    } else {
        // On a refused day this prints the lines the report reached; twilight and Moon follow if
        // asked for.
        stampa_giorno(r, out);
        if (sole)
            scrivi_crepuscoli(*sole, orologio, out);
        if (luna)
            scrivi_luna(*luna, orologio, out);
    }
    // The notice goes to `err` in both forms, also when the JSON already holds it.
    if (r.avviso)
        err << *r.avviso << '\n';
    // A refusal of the following day counts too, as the change to tomorrow could not be given.
    return r.esito == EsitoRapporto::completato ? esito_ok : esito_giorno_rifiutato;
}

}  // namespace

int esegui_cli(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err, const Data& oggi,
               const StoriaLegale& storia)
{
    const int esito = esegui(argomenti, out, err, oggi, storia);
    // A stream keeps its failed state, so this one test covers the writes made during the run as
    // well as the flush itself.
    if (out.flush())
        return esito;
    // The caller may pass any stream; only BufferDescrittore keeps the system's error number. With
    // another buffer the number is 0 and cannot match EPIPE.
    const auto* buffer = dynamic_cast<const BufferDescrittore*>(out.rdbuf());
    const int errore = buffer ? buffer->errore() : 0;
    // The reader closed the pipe, as `head` does when it has enough. That is no failure of the
    // run, so its own status is returned without a message.
    if (errore == EPIPE)
        return esito;
    const std::string causa = causa_errore_scrittura(errore);
    err << "almanacco-cli: errore di scrittura sull'uscita standard" << (causa.empty() ? "" : " (" + causa + ")")
        << ": i dati scritti sono incompleti\n";
    // Takes the place of the run's own status, even one that reported a refused day, because the
    // data written cannot be relied on.
    return esito_errore_scrittura;
}

}  // namespace almanacco
