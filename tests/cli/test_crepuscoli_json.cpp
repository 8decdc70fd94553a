// almanacco-cli --crepuscoli, --luna and --json: the twilight's and the Moon's
// lines and columns against the engine, the JSON read back by a small parser of
// its own, and the output without the switches as it has always been.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "crepuscoli.h"
#include "giorno_sole_cli.h"
#include "json.h"
#include "legale.h"
#include "luna.h"
#include "orario.h"
#include "riga_di_comando.h"
#include "testi_giorno.h"
#include "testi_luna.h"
#include "testi_rapporto.h"
#include "uscita_cli.h"

using namespace almanacco;

namespace {

using namespace almanacco::prova;

// The value of the line that begins with `nome` followed by blanks; "?" when
// there is none.
std::string valore(const std::vector<std::string>& r, const std::string& nome)
{
    // Two blanks after the name are asked for, so that a short name is not found in a longer one:
    // "Ora blu" does not match "Ora blu (mattino)", where a single blank follows. The value starts
    // at the first character after the padding, so the width of the column does not matter:
    // "Inizio crepuscolo civile       04:57" gives "04:57".
    for (const std::string& riga : r)
        if (riga.rfind(nome + "  ", 0) == 0)
            return riga.substr(riga.find_first_not_of(' ', nome.size()));
    return "?";
}

// ------------------------------------------------------------ a small JSON reader

struct Json;
using Oggetto = std::vector<std::pair<std::string, Json>>;
using Lista = std::vector<Json>;
// A parsed value, holding exactly one of the six JSON kinds. The object is a vector of pairs and
// not a map, so members keep the order of the text and a lookup takes the first of that name. Both
// containers can be named before Json is complete because std::vector allows an incomplete element
// type.
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, Lista, Oggetto> v;

    // Of these accessors only nullo() may be called on any kind. The others go through std::get,
    // which throws std::bad_variant_access on another kind, so a number written as a string fails
    // the test instead of being converted.
    bool nullo() const { return std::holds_alternative<std::nullptr_t>(v); }
    const std::string& s() const { return std::get<std::string>(v); }
    double n() const { return std::get<double>(v); }
    bool b() const { return std::get<bool>(v); }
    const Lista& l() const { return std::get<Lista>(v); }
    // A missing member records a test failure and yields a shared null, so the test can go on to
    // its next check. A further [] on that null throws, since it is not an object. Use ha() where
    // absence is the expected result.
    const Json& operator[](const std::string& nome) const
    {
        // Static because the function returns a reference: a local null would be gone by the time
        // the caller reads it.
        static const Json manca{nullptr};
        for (const auto& [k, x] : std::get<Oggetto>(v))
            if (k == nome)
                return x;
        ADD_FAILURE() << "no member " << nome;
        return manca;
    }
    // Asks for a member without recording a failure, which is how the tests tell an absent member
    // from one that is present and null.
    bool ha(const std::string& nome) const
    {
        for (const auto& m : std::get<Oggetto>(v))
            if (m.first == nome)
                return true;
        return false;
    }
};

// A strict reader of RFC 8259 text: throws on anything else (a trailing comma,
// an unescaped control character, a bad escape, text after the value).
class Lettore {
public:
    // Keeps a reference to the text, not a copy, so the string must outlive the reader. leggi()
    // builds the reader and uses it up in one expression, and the Json it returns owns its
    // strings.
    explicit Lettore(const std::string& t) : t_(t) {}
    // Reads one value and demands that nothing but blanks follows, so a final newline is accepted
    // and a second value or a stray bracket is not.
    Json tutto()
    {
        Json j = valore();
        spazi();
        if (i_ != t_.size())
            throw std::runtime_error("text after the value at " + std::to_string(i_));
        return j;
    }

private:
    void spazi()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\t' || t_[i_] == '\r'))
            ++i_;
    }
    // Skips blanks and returns the next character without consuming it; callers advance i_
    // themselves. It throws at the end of the text, so after it t_[i_] is known to exist.
    char guarda()
    {
        spazi();
        if (i_ >= t_.size())
            throw std::runtime_error("end of text");
        return t_[i_];
    }
    // Consumes one required character, with blanks allowed before it. On a mismatch i_ stays on
    // the offending character, which is the position the message gives.
    void atteso(char c)
    {
        if (guarda() != c)
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(i_));
        ++i_;
    }
    // Tries a literal at i_ and leaves i_ alone when it does not match, so that valore() can try
    // null, true and false in turn. What follows the literal is not looked at here: for "nullx"
    // the null is taken and the x is then rejected by the caller, which expects a comma, a closing
    // bracket or the end.
    bool parola(const char* p)
    {
        const std::string w = p;
        if (t_.compare(i_, w.size(), w) != 0)
            return false;
        i_ += w.size();
        return true;
    }
    // Recursive descent: the first character after the blanks picks the kind, and objects and
    // arrays call this method again for what they hold. Whatever is not a bracket, a quote or a
    // literal falls through to the number branch, which is also where unknown characters are
    // refused.
    Json valore()
    {
        const char c = guarda();
        if (c == '{') {
            ++i_;
            Oggetto o;
            // The empty object is settled before the loop. Inside the loop a name must follow, so
            // the closing brace after a comma, as in {"a":1,}, ends in "member name expected".
            if (guarda() == '}') {
                ++i_;
                return Json{o};
            }
            for (;;) {
                if (guarda() != '"')
                    throw std::runtime_error("member name expected");
                std::string k = stringa();
                atteso(':');
                // std::move only casts here; the name is moved out when the pair is built, after
                // valore() has returned, so the recursive call cannot disturb it.
                o.emplace_back(std::move(k), valore());
                if (guarda() == ',') {
                    ++i_;
                    continue;
                }
                atteso('}');
                return Json{o};
            }
        }
        if (c == '[') {
            ++i_;
            Lista l;
            // As with objects, only an array without elements may close here. After a comma
            // valore() is called again, and for [1,] it meets the bracket in the number branch and
            // throws "bad value".
            if (guarda() == ']') {
                ++i_;
                return Json{l};
            }
            for (;;) {
                l.push_back(valore());
                if (guarda() == ',') {
                    ++i_;
                    continue;
                }
                atteso(']');
                return Json{l};
            }
        }
        if (c == '"')
            return Json{stringa()};
        if (parola("null"))
            return Json{nullptr};
        if (parola("true"))
            return Json{true};
        if (parola("false"))
            return Json{false};
        // The start is kept before the sign is skipped, so that the text handed to std::stod below
        // still holds the minus.
        const size_t inizio = i_;
        if (t_[i_] == '-')
            ++i_;
        // At least one digit must follow the optional sign. This turns away a lone "-", and also
        // letters and stray punctuation that matched no earlier branch.
        if (i_ >= t_.size() || !std::isdigit(static_cast<unsigned char>(t_[i_])))
            throw std::runtime_error("bad value at " + std::to_string(inizio));
        // A zero followed by another digit is refused, as JSON demands: "007" throws, while "0"
        // and "0.5" pass because the next character is no digit.
        if (t_[i_] == '0' && i_ + 1 < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_ + 1])))
            throw std::runtime_error("leading zero");
        while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '.'))
            ++i_;
        return Json{std::stod(t_.substr(inizio, i_ - inizio))};
    }
    // Must be called with i_ on the opening quote, which both callers have just seen through
    // guarda(). It returns the decoded text and leaves i_ after the closing quote.
    std::string stringa()
    {
        ++i_;  // the quote
        std::string r;
        for (;;) {
            if (i_ >= t_.size())
                throw std::runtime_error("unterminated string");
            // Read as unsigned so that the bytes of accented letters, 0x80 and above, do not
            // become negative where char is signed and fall under the control character test
            // below.
            const auto c = static_cast<unsigned char>(t_[i_++]);
            if (c == '"')
                return r;
            if (c < 0x20)
                throw std::runtime_error("control character in a string");
            if (c != '\\') {
                // Plain bytes are copied as they are, so UTF-8 sequences pass through unchanged
                // and are compared byte for byte in the tests.
                r += static_cast<char>(c);
                continue;
            }
            // at() and not []: a text that ends right after the backslash throws
            // std::out_of_range.
            const char e = t_.at(i_++);
            switch (e) {
            case '"': r += '"'; break;
            case '\\': r += '\\'; break;
            case '/': r += '/'; break;
            case 'n': r += '\n'; break;
            case 't': r += '\t'; break;
            case 'r': r += '\r'; break;
            case 'b': r += '\b'; break;
            case 'f': r += '\f'; break;
            case 'u': {
                const unsigned u = static_cast<unsigned>(std::stoul(t_.substr(i_, 4), nullptr, 16));
                i_ += 4;
                if (u >= 0x80)
                    throw std::runtime_error("this reader takes \\u only below 0x80");
                r += static_cast<char>(u);
                break;
            }
            default: throw std::runtime_error("bad escape");
            }
        }
    }

    const std::string& t_;
    size_t i_ = 0;
};

// The result owns its data, but [] and l() hand out references into it. Tests that keep such a
// reference keep the Json in a variable too; those that chain on a temporary copy the member they
// want in the same statement.
Json leggi(const std::string& testo)
{
    return Lettore(testo).tutto();
}

// A time of the engine on the report's clock as the JSON carries it.
std::string ora_motore(const Data& data, const std::optional<double>& ore, bool con_legale)
{
    // The word "null" stands for a time that is not there, the same word ora_json() gives for a
    // JSON null, so one comparison of strings covers both presence and value.
    if (!ore)
        return "null";
    // The date comes from the clock's result and not from the day asked for, since a dusk can fall
    // after midnight: such a time must carry the next day's date.
    const OrarioLocale o = orologio_giorno(data, con_legale, storia_legale()).orario(*ore);
    return o.testo() + " " + data_iso(o.giorno);
}

// The JSON side of ora_motore(), in the same shape, "04:57 2026-06-21". Reading both members also
// makes the test fail when either is missing.
std::string ora_json(const Json& j)
{
    return j.nullo() ? "null" : j["ora"].s() + " " + j["data"].s();
}

// The one site of each case, as the engine takes it.
struct Caso {
    // The day, the site and the clock are given twice, once as options for the tool and once as
    // values for the engine. The two must be changed together, or the comparison fails for want of
    // the same input.
    const char* nome;
    std::vector<std::string> argomenti;
    Data data;
    LuogoPreciso luogo;
    bool con_legale;
    int stato;                            // the exit status, as without the switch
    std::vector<std::string> attese;      // whole lines the output must hold
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure; without
// it the parameter would be shown as raw bytes.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

// The site the tool takes when no position is given: the JSON test below reads back 45:24N and
// 9:15E, which are 45 + 24/60 = 45.4 and 9 + 15/60 = 9.25. The third value is the zone in hours.
const LuogoPreciso milano{45.4, 9.25, 1};
const LuogoPreciso tromso{69.65, 18.95, 1};
// South is negative. The degrees and minutes are summed before the sign is applied, giving
// -33.867; with -33 + 52/60.0 the site would move to -32.133. The 60.0 keeps the division from
// being done in integers, where 52 / 60 is 0.
const LuogoPreciso sydney{-(33 + 52 / 60.0), 151 + 13 / 60.0, 10};

// Takes the first list by value, so the caller's arguments stay as they were and can be used again
// for the run without the extra switches.
std::vector<std::string> con(std::vector<std::string> a, const std::vector<std::string>& altro)
{
    a.insert(a.end(), altro.begin(), altro.end());
    return a;
}

class CrepuscoliDelGiorno : public ::testing::TestWithParam<Caso> {};

// The report as it was, then the lines; each time the engine's on the
// report's clock, every limit not crossed in words and without a time.
TEST_P(CrepuscoliDelGiorno, RigheDopoIlRapporto)
{
    const Caso& c = GetParam();
    // The same arguments without the switch give the baseline. The status is checked on both runs,
    // because the switch must not turn a refused day into an accepted one or the reverse.
    const Uscita senza = esegui(c.argomenti);
    const Uscita u = esegui(con(c.argomenti, {"--crepuscoli"}));
    EXPECT_EQ(u.stato, c.stato);
    EXPECT_EQ(senza.stato, c.stato);
    EXPECT_EQ(u.err, senza.err);
    // Fatal on purpose: the next line cuts the output at the length of the baseline, which means
    // something only when the baseline is its beginning.
    ASSERT_EQ(u.out.rfind(senza.out, 0), 0u) << u.out;  // the report untouched, first
    const std::vector<std::string> r = righe(u.out.substr(senza.out.size()));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], "");

    const GiornoSole g = giorno_sole(c.data, c.luogo);
    const auto testo_ora = [&](double ore) {
        const OrarioLocale o = orologio_giorno(c.data, c.con_legale, storia_legale()).orario(ore);
        // The clock may place an instant on the neighbouring day. The same day adds no words, the
        // day after adds those for the next day, and any other date is taken as the day before.
        const int giorno = o.giorno == c.data ? 0 : o.giorno == aggiungi_giorni(c.data, 1) ? 1 : -1;
        return o.testo() + (giorno < 0 ? del_giorno_prima : giorno > 0 ? del_giorno_dopo : "");
    };
    const char* nomi[] = {"civile", "nautico", "astronomico"};
    // The names are in the order of g.crepuscoli: 0 civil, 1 nautical, 2 astronomical. Changing
    // one order without the other would compare the wrong limits.
    for (size_t k = 0; k < 3; ++k) {
        const Passaggio& p = g.crepuscoli[k];
        const std::string inizio = valore(r, std::string("Inizio crepuscolo ") + nomi[k]);
        const std::string fine = valore(r, std::string("Fine crepuscolo ") + nomi[k]);
        // When the engine has no crossing the line must give words instead of a time. The words
        // agree in gender with the label, "nessuno" for the start and "nessuna" for the end.
        if (p.salita)
            EXPECT_EQ(inizio, testo_ora(*p.salita)) << nomi[k];
        else
            EXPECT_EQ(inizio.rfind("nessuno: ", 0), 0u) << inizio;
        if (p.discesa)
            EXPECT_EQ(fine, testo_ora(*p.discesa)) << nomi[k];
        else
            EXPECT_EQ(fine.rfind("nessuna: ", 0), 0u) << fine;
    }
    // These fixed lines are compared whole, padding and decimal comma included. They do not come
    // from the engine call above, so an error shared by the tool and the engine still shows.
    for (const std::string& a : c.attese)
        EXPECT_NE(std::find(r.begin(), r.end(), a), r.end()) << "missing: " << a << "\n" << u.out;
    // The blue and golden hours in the order of the day.
    std::string prima = "";
    // Only labels with a part of the day in brackets are ordered; "Ora blu
    // nessuna" has no bracket and is passed over.
    for (const std::string& riga : r) {
        if (riga.rfind("Ora blu (", 0) != 0 && riga.rfind("Ora d'oro (", 0) != 0)
            continue;
        // The start is the first five characters after the bracket and the blanks, as in "04:57".
        // Times written HH:MM sort as text in the order of the clock, so strings are compared
        // directly. An hour already under way at midnight begins with "gia' " and counts as empty,
        // which sorts before any time.
        const std::string inizio = riga.substr(riga.find_first_not_of(' ', riga.find(')') + 1), 5);
        const std::string chiave = inizio == "gia' " ? "" : inizio;
        EXPECT_LE(prima, chiave) << riga;
        prima = chiave;
    }
}

// The cases go from an ordinary day to white nights, polar day and polar night. Some figures can
// be checked by hand: a 1 m pole under a Sun at 68.0 degrees throws 1/tan(68.0) = 0.40 m, and at
// 32.7 degrees 1.56 m. The function at the end names each test after its case, so the names must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Luoghi, CrepuscoliDelGiorno,
    ::testing::Values(
        Caso{"MilanoSolstizioDEstate", {"--data", "21/06/2026"}, {2026, 6, 21}, milano, true, esito_ok,
             {"Inizio crepuscolo astronomico  02:57", "Inizio crepuscolo civile       04:57",
              "Fine crepuscolo astronomico    23:52", "Ora blu (mattino)              04:57 - 05:12",
              "Ora d'oro (sera)               20:29 - 21:38", "Direzione dell'alba            54,5\u00B0 (NE)",
              "Direzione del tramonto         305,5\u00B0 (NO)", "Altezza a mezzogiorno vero     68,0\u00B0",
              "Ombra di un palo di 1 m        0,40 m a mezzogiorno vero"}},
        // Summer time not applied: the same instants an hour earlier.
        Caso{"MilanoSenzaLegale", {"--data", "21/06/2026", "--legale", "no", "--preciso"}, {2026, 6, 21}, milano,
             false, esito_ok, {"Inizio crepuscolo astronomico  01:57", "Fine crepuscolo astronomico    22:52"}},
        // A dusk after midnight: the precise report's words for the next day.
        Caso{"CrepuscoloDelGiornoDopo", {"--data", "21/06/2026", "--lat", "47:00N", "--lon", "5:00O"}, {2026, 6, 21},
             {47, -5, 1}, true, esito_ok, {"Fine crepuscolo astronomico    01:16 del giorno dopo"}},
        Caso{"TromsoGiornoPolare", {"--data", "21/06/2026", "--lat", "69:39N", "--lon", "18:57E"}, {2026, 6, 21},
             tromso, true, esito_giorno_rifiutato,
             {"Inizio crepuscolo civile       nessuno: il Sole non scende sotto -6\u00B0",
              "Ora blu                        nessuna",
              "Ora d'oro (mattino)            gia' in corso - 02:57",
              "Direzione dell'alba            nessuna: il Sole e' gia' sopra l'orizzonte",
              "Direzione del tramonto         nessuna: il Sole non tramonta",
              "Giorno polare: il Sole non tramonta."}},
        Caso{"TromsoNotteBianca", {"--data", "01/08/2026", "--lat", "69:39N", "--lon", "18:57E", "--preciso"},
             {2026, 8, 1}, tromso, true, esito_ok,
             {"Fine crepuscolo civile         nessuna: il Sole non scende sotto -6\u00B0",
              "Crepuscolo civile per tutta la notte (notte bianca): il Sole non scende sotto -6\u00B0."}},
        Caso{"TromsoNotteNautica", {"--data", "20/08/2026", "--lat", "69:39N", "--lon", "18:57E", "--preciso"},
             {2026, 8, 20}, tromso, true, esito_ok,
             {"Inizio crepuscolo civile       02:28", "Fine crepuscolo civile         23:00",
              "Crepuscolo nautico per tutta la notte: il Sole non scende sotto -12\u00B0."}},
        Caso{"TromsoNottePolare", {"--data", "21/12/2026", "--lat", "69:39N", "--lon", "18:57E", "--preciso"},
             {2026, 12, 21}, tromso, true, esito_ok,
             {"Ora d'oro (tutto il giorno)    10:30 - 12:55",
              "Direzione dell'alba            nessuna: il Sole non sorge",
              "Altezza a mezzogiorno vero     -3,1\u00B0 (sotto l'orizzonte)",
              "Ombra di un palo di 1 m        nessuna: il Sole e' sotto l'orizzonte a mezzogiorno vero",
              "Notte polare: il Sole non sorge, ma sale sopra -6\u00B0 (crepuscolo civile)."}},
        // The southern winter: the Sun rises north of east and stands north at noon.
        Caso{"SydneyInverno", {"--data", "21/06/2026", "--lat", "33:52S", "--lon", "151:13E", "--fuso", "10",
                               "--legale", "no"},
             {2026, 6, 21}, sydney, false, esito_ok,
             {"Direzione dell'alba            62,0\u00B0 (ENE)", "Direzione del tramonto         298,0\u00B0 (ONO)",
              "Altezza a mezzogiorno vero     32,7\u00B0", "Ombra di un palo di 1 m        1,56 m a mezzogiorno vero"}}),
    [](const ::testing::TestParamInfo<Caso>& caso) { return std::string(caso.param.nome); });

// ------------------------------------------------------------ the year table

TEST(CliCrepuscoli, ColonneDellAnnoComeIlMotore)
{
    struct Anno {
        std::vector<std::string> argomenti;
        LuogoPreciso luogo;
    };
    // Milan has ordinary days; Tromso adds days without a sunrise, a sunset or some of the
    // twilights, where columns must be empty and yet keep their place.
    for (const Anno& a : {Anno{{"--anno", "2026"}, milano},
                          Anno{{"--anno", "2026", "--lat", "69:39N", "--lon", "18:57E", "--preciso"}, tromso}}) {
        const Uscita senza = esegui(a.argomenti);
        const Uscita u = esegui(con(a.argomenti, {"--crepuscoli"}));
        EXPECT_EQ(u.stato, esito_ok);
        EXPECT_EQ(u.err, senza.err);
        const std::vector<std::string> r = righe(u.out), s = righe(senza.out);
        // One heading and the 365 days of 2026. The size is asserted because the rows below are
        // taken by number.
        ASSERT_EQ(r.size(), 366u);
        ASSERT_EQ(s.size(), 366u);
        const std::vector<std::string> testa = campi(r[0]);
        // The table's own columns are 0 to 7, so the twilight's begin at 8.
        ASSERT_EQ(testa.size(), 8u + intestazione_crepuscoli().size());
        EXPECT_EQ(testa[8], "inizio crepuscolo astronomico");
        EXPECT_EQ(testa.back(), "piu chiaro");
        // The table's own columns as they were, every day.
        for (size_t k = 0; k < r.size(); ++k) {
            ASSERT_EQ(campi(r[k]).size(), testa.size()) << r[k];
            // The separator is part of the prefix: without it a last field that had grown, such as
            // "02" into "023", would still pass.
            EXPECT_EQ(r[k].rfind(s[k] + ";", 0), 0u) << r[k];
        }
        const std::vector<GiornoSole> giorni = giorni_sole(Data{2026, 1, 1}, 365, a.luogo);
        // Day numbers from 0 at 1 January: 21 March, 21 June, 1 August, 20 August and 21 December
        // follow. For 21 June, 151 days come before June, and 151 + 20 = 171. The row is one
        // further on, because of the heading.
        for (int n : {0, 79, 171, 212, 231, 354}) {
            const Data d = aggiungi_giorni(Data{2026, 1, 1}, n);
            const std::vector<std::string> c = campi(r[static_cast<size_t>(n) + 1]);
            const GiornoSole& g = giorni[static_cast<size_t>(n)];
            EXPECT_EQ(c[0], data_breve(d));
            // A field is empty without an event, the bare time on the row's own day, and the short
            // date before the time when the clock puts the event on another day.
            const auto campo = [&](const std::optional<double>& ore) {
                if (!ore)
                    return std::string();
                const OrarioLocale o = orologio_giorno(d, true, storia_legale()).orario(*ore);
                return o.giorno == d ? o.testo() : data_breve(o.giorno) + " " + o.testo();
            };
            // The columns follow the course of the day, so the engine's index runs down through
            // the dawn, 2, 1, 0, and up again through the dusk.
            EXPECT_EQ(c[8], campo(g.crepuscoli[2].salita)) << c[0];
            EXPECT_EQ(c[9], campo(g.crepuscoli[1].salita)) << c[0];
            EXPECT_EQ(c[10], campo(g.crepuscoli[0].salita)) << c[0];
            EXPECT_EQ(c[11], campo(g.crepuscoli[0].discesa)) << c[0];
            EXPECT_EQ(c[13], campo(g.crepuscoli[2].discesa)) << c[0];
            EXPECT_EQ(c[23], g.azimut_alba ? std::string(punto_cardinale(*g.azimut_alba)) : "") << c[0];
            EXPECT_EQ(c[28], parola(g.piu_buio)) << c[0];
            EXPECT_EQ(c[29], parola(g.piu_chiaro)) << c[0];
            // Compares the whole tail of the row, which also covers the columns not named above.
            // The single checks are still needed: the tool and this call could share a wrong order
            // of columns, and this line alone would not notice.
            EXPECT_EQ(campi_crepuscoli(g, orologio_giorno(d, true, storia_legale())),
                      std::vector<std::string>(c.begin() + 8, c.end()));
        }
    }
}

TEST(CliCrepuscoli, AnnoPolareSenzaOrariInventati)
{
    const Uscita u = esegui({"--anno", "2026", "--lat", "69:39N", "--lon", "18:57E", "--crepuscoli", "--preciso"});
    const std::vector<std::string> r = righe(u.out);
    ASSERT_EQ(r.size(), 366u);
    // 21 June: the Sun never below the horizon; 21 December: never above.
    const std::vector<std::string> giugno = campi(r[172]), dicembre = campi(r[355]);
    EXPECT_EQ(giugno[0], "21/06/2026");
    // Columns 8 to 13 are the six twilight times, three of the dawn and three of the dusk.
    for (size_t k = 8; k <= 13; ++k)
        EXPECT_EQ(giugno[k], "") << k;
    EXPECT_EQ(giugno[22], "");  // no sunrise azimuth
    EXPECT_EQ(giugno[28], "giorno");
    EXPECT_EQ(giugno[29], "giorno");
    EXPECT_EQ(dicembre[0], "21/12/2026");
    EXPECT_EQ(dicembre[22], "");
    EXPECT_EQ(dicembre[27], "");  // no shadow: the Sun below the horizon
    EXPECT_EQ(dicembre[29], "civile");
    // A golden hour across noon: begins in the morning's columns, ends in the evening's.
    EXPECT_EQ(dicembre[16], "10:30");
    EXPECT_EQ(dicembre[17], "");
    EXPECT_EQ(dicembre[18], "");
    EXPECT_EQ(dicembre[19], "12:55");
}

// ------------------------------------------------------------ JSON

TEST(CliJson, UnGiornoRilettoComeIlRapporto)
{
    // The text report of the same day is the reference for the JSON: both must show the same
    // minutes, whatever rounding leads to them.
    const Uscita testo = esegui({"--data", "21/06/2026", "--crepuscoli"});
    const Uscita u = esegui({"--data", "21/06/2026", "--crepuscoli", "--json"});
    EXPECT_EQ(u.stato, esito_ok);
    EXPECT_EQ(u.err, "");
    const Json j = leggi(u.out);
    EXPECT_EQ(j["stato"].s(), "completato");
    EXPECT_TRUE(j["messaggio"].nullo());
    EXPECT_EQ(j["metodo"].s(), "almanacco");
    EXPECT_EQ(j["legale"].s(), "si");
    EXPECT_TRUE(j["crepuscoli_inclusi"].b());
    EXPECT_FALSE(j["discordanza_fuso"].b());
    EXPECT_TRUE(j["luogo"]["paese"].nullo());
    EXPECT_EQ(j["luogo"]["lat"].s(), "45:24N");
    EXPECT_EQ(j["luogo"]["lon"].s(), "9:15E");
    EXPECT_DOUBLE_EQ(j["luogo"]["latitudine"].n(), 45.4);
    EXPECT_DOUBLE_EQ(j["luogo"]["longitudine"].n(), 9.25);
    EXPECT_EQ(j["luogo"]["fuso"].n(), 1);
    // A reference into j, so j has to stay alive for as long as g is used.
    const Json& g = j["giorno"];
    EXPECT_EQ(g["data"].s(), "2026-06-21");
    EXPECT_FALSE(g["rifiutato"].b());
    EXPECT_TRUE(g["ora_legale"].b());
    EXPECT_EQ(g["cielo"].s(), "normale");
    // The same minutes as the lines of the text report.
    const std::vector<std::string> r = righe(testo.out);
    EXPECT_EQ("Alba            " + g["alba"]["ora"].s(), r[1]);
    EXPECT_EQ("Mezzodi     " + g["mezzodi"]["ora"].s(), r[2]);
    EXPECT_EQ("Tramonto    " + g["tramonto"]["ora"].s(), r[3]);
    EXPECT_EQ(g["alba"]["data"].s(), "2026-06-21");
    // Day and night must fill the day: 15:40 + 08:20 = 24:00.
    EXPECT_EQ(g["durata_giorno"].s(), "15:40");
    EXPECT_EQ(g["durata_notte"].s(), "08:20");
    EXPECT_EQ(g["variazione_domani"].s(), "00:00");

    const GiornoSole m = giorno_sole(Data{2026, 6, 21}, milano);
    const Json& c = g["crepuscoli"];
    const char* nomi[] = {"civile", "nautico", "astronomico"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(c[nomi[k]]["tipo"].s(), "normale");
        // The engine gives the instant, and both sides are brought to "HH:MM yyyy-mm-dd", so the
        // date is compared together with the time.
        EXPECT_EQ(ora_json(c[nomi[k]]["inizio"]), ora_motore({2026, 6, 21}, m.crepuscoli[k].salita, true));
        EXPECT_EQ(ora_json(c[nomi[k]]["fine"]), ora_motore({2026, 6, 21}, m.crepuscoli[k].discesa, true));
    }
    EXPECT_EQ(valore(r, "Inizio crepuscolo civile"), c["civile"]["inizio"]["ora"].s());
    ASSERT_EQ(c["ore_blu"].l().size(), 2u);
    EXPECT_EQ(c["ore_blu"].l()[0]["parte"].s(), "mattino");
    EXPECT_EQ(c["ore_blu"].l()[1]["parte"].s(), "sera");
    EXPECT_EQ(c["ore_blu"].l()[0]["inizio"]["ora"].s(), "04:57");
    EXPECT_EQ(c["ore_doro"].l()[1]["fine"]["ora"].s(), "21:38");
    // The tolerances are half of the last decimal kept: 0.05 for one decimal in the angles, 0.005
    // for two in the shadow. An exact comparison with the engine's unrounded value would fail on
    // the rounding alone.
    EXPECT_NEAR(c["azimut_alba"].n(), *m.azimut_alba, 0.05);
    EXPECT_EQ(c["direzione_alba"].s(), "NE");
    EXPECT_EQ(c["direzione_tramonto"].s(), "NO");
    EXPECT_NEAR(c["altezza_mezzodi"].n(), m.altezza_mezzodi, 0.05);
    EXPECT_NEAR(c["ombra_mezzodi"].n(), *m.ombra_mezzodi, 0.005);
    EXPECT_EQ(c["piu_buio"].s(), "notte");
    EXPECT_EQ(c["piu_chiaro"].s(), "giorno");
    EXPECT_TRUE(c["note"].l().empty());
}

TEST(CliJson, SenzaCrepuscoliNonLiScrive)
{
    const Json j = leggi(esegui({"--data", "21/06/2026", "--json"}).out);
    EXPECT_FALSE(j["crepuscoli_inclusi"].b());
    // The member must be absent, not null: null inside the twilight means an event that does not
    // happen, while absence means it was not asked for.
    EXPECT_FALSE(j["giorno"].ha("crepuscoli"));
}

TEST(CliJson, GiornoPolarePrecisoAParole)
{
    // The same day and site as the TromsoNottePolare case of the text report. The precise method
    // accepts the day, so the status is the ordinary one, and what does not happen is null.
    const Uscita u = esegui({"--data", "21/12/2026", "--lat", "69:39N", "--lon", "18:57E", "--preciso", "--json",
                             "--crepuscoli"});
    EXPECT_EQ(u.stato, esito_ok);
    const Json j = leggi(u.out);
    const Json& g = j["giorno"];
    EXPECT_EQ(j["metodo"].s(), "preciso");
    EXPECT_EQ(g["cielo"].s(), "notte_polare");
    EXPECT_TRUE(g["alba"].nullo());
    EXPECT_TRUE(g["tramonto"].nullo());
    // Noon exists even when the Sun stays below the horizon, so this time is present between a
    // null sunrise and a null sunset.
    EXPECT_EQ(g["mezzodi"]["ora"].s(), "11:42");
    EXPECT_EQ(g["crepuscoli"]["civile"]["tipo"].s(), "normale");
    EXPECT_TRUE(g["crepuscoli"]["azimut_alba"].nullo());
    EXPECT_TRUE(g["crepuscoli"]["direzione_alba"].nullo());
    EXPECT_TRUE(g["crepuscoli"]["ombra_mezzodi"].nullo());
    // One golden hour spans noon, so the list has a single whole entry in place of a morning and
    // an evening one. at() throws on an empty list.
    EXPECT_EQ(g["crepuscoli"]["ore_doro"].l().at(0)["parte"].s(), "intera");
    EXPECT_EQ(g["crepuscoli"]["piu_chiaro"].s(), "civile");
    ASSERT_EQ(g["crepuscoli"]["note"].l().size(), 1u);
    // The arguments are the darkest and the brightest level of the day; here the light goes from
    // night up to civil twilight and no further.
    EXPECT_EQ(g["crepuscoli"]["note"].l()[0].s(), testo_luce(Livello::notte, Livello::civile));
}

// The almanac method refuses the day: valid JSON that says so, the usual status
// and message, the twilight still there (it never came from that method).
TEST(CliJson, GiornoRifiutato)
{
    // The run without --json supplies the message on the error stream, which must not change with
    // the format; the JSON carries the refusal again in its own "messaggio".
    const Uscita testo = esegui({"--data", "21/06/2026", "--lat", "69:39N", "--lon", "18:57E"});
    const Uscita u = esegui({"--data", "21/06/2026", "--lat", "69:39N", "--lon", "18:57E", "--json", "--crepuscoli"});
    EXPECT_EQ(u.stato, esito_giorno_rifiutato);
    EXPECT_EQ(u.err, testo.err);
    const Json j = leggi(u.out);
    EXPECT_EQ(j["stato"].s(), "giorno_rifiutato");
    EXPECT_EQ(j["messaggio"].s(), messaggio_sole_rifiutato);
    const Json& g = j["giorno"];
    EXPECT_TRUE(g["rifiutato"].b());
    EXPECT_TRUE(g["ora_legale"].b());  // in force on the day, as the year table says
    // The members stay in the object with null as their value, so a program reading the JSON finds
    // the same names on a refused day.
    for (const char* n : {"cielo", "alba", "mezzodi", "tramonto", "durata_giorno", "durata_notte", "variazione_domani"})
        EXPECT_TRUE(g[n].nullo()) << n;
    EXPECT_EQ(g["crepuscoli"]["civile"]["tipo"].s(), "sempre_sopra");
    EXPECT_TRUE(g["crepuscoli"]["civile"]["inizio"].nullo());
    EXPECT_EQ(g["crepuscoli"]["piu_buio"].s(), "giorno");
}

// The next day refused: this day's times are there, its change towards
// tomorrow is not; the almanac's "24:38" is 00:38 of the next day.
TEST(CliJson, GiornoSeguenteRifiutato)
{
    const Uscita testo = esegui({"--data", "19/06/2003", "--lat", "65:18"});
    const Uscita u = esegui({"--data", "19/06/2003", "--lat", "65:18", "--json"});
    EXPECT_EQ(u.stato, esito_giorno_rifiutato);
    EXPECT_EQ(u.err, testo.err);
    ASSERT_GE(righe(testo.out).size(), 4u);
    EXPECT_EQ(righe(testo.out)[3], "Tramonto    24:38");
    const Json j = leggi(u.out);
    EXPECT_EQ(j["stato"].s(), "giorno_seguente_rifiutato");
    EXPECT_EQ(j["messaggio"].s(), messaggio_sole_rifiutato);
    const Json& g = j["giorno"];
    // The refusal concerns tomorrow, so this day is not marked as refused although the status of
    // the whole run says that something was.
    EXPECT_FALSE(g["rifiutato"].b());
    EXPECT_EQ(ora_json(g["alba"]), "02:11 2003-06-19");
    EXPECT_EQ(ora_json(g["tramonto"]), "00:38 2003-06-20");
    EXPECT_TRUE(g["variazione_domani"].nullo());
}

TEST(CliJson, AnnoRilettoComeLaTabella)
{
    const Uscita tabella = esegui({"--anno", "2026", "--paese", "cantù"});
    // The name is typed in lower case with its accent and must come back as the list writes it, in
    // capitals.
    const Uscita u = esegui({"--anno", "2026", "--paese", "cantù", "--json"});
    EXPECT_EQ(u.stato, esito_ok);
    const Json j = leggi(u.out);
    EXPECT_EQ(j["stato"].s(), "completato");
    EXPECT_EQ(j["anno"].n(), 2026);
    EXPECT_EQ(j["luogo"]["paese"].s(), "CANT\u00D9");
    EXPECT_EQ(j["giorni_incompleti"].n(), 0);
    const Lista& giorni = j["giorni"].l();
    ASSERT_EQ(giorni.size(), 365u);
    const std::vector<std::string> r = righe(tabella.out);
    ASSERT_EQ(r.size(), 366u);
    for (size_t k = 0; k < giorni.size(); ++k) {
        const std::vector<std::string> c = campi(r[k + 1]);
        const Json& g = giorni[k];
        const std::string& iso = g["data"].s();
        // Turns the ISO date into the table's form: from "2026-06-21" the pieces at 8, 5 and 0
        // give "21/06/2026".
        EXPECT_EQ(c[0], iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4));
        EXPECT_EQ(c[1], g["alba"]["ora"].s()) << c[0];
        EXPECT_EQ(c[2], g["mezzodi"]["ora"].s()) << c[0];
        EXPECT_EQ(c[3], g["tramonto"]["ora"].s()) << c[0];
        EXPECT_EQ(c[4], g["durata_giorno"].s()) << c[0];
        EXPECT_EQ(c[6], g["ora_legale"].b() ? "si" : "no") << c[0];
        // An unknown change is an empty field in the table and null in the JSON; reading it as a
        // string without this test would throw.
        EXPECT_EQ(c[7], g["variazione_domani"].nullo() ? "" : g["variazione_domani"].s()) << c[0];
        EXPECT_FALSE(g.ha("crepuscoli"));
    }
}

TEST(CliJson, AnnoPolareConGiorniRifiutati)
{
    const Uscita u = esegui({"--anno", "2026", "--lat", "69:39N", "--lon", "18:57E", "--json", "--crepuscoli"});
    // A single refused day ends with its own status, as above, but a year ends normally and gives
    // the number of incomplete days in "giorni_incompleti".
    EXPECT_EQ(u.stato, esito_ok);
    const Json j = leggi(u.out);
    EXPECT_GT(j["giorni_incompleti"].n(), 100);
    // Day 171 from 0 is 21 June, as in the year table; the list has no heading, so no one is
    // added.
    const Json& giugno = j["giorni"].l().at(171);
    EXPECT_EQ(giugno["data"].s(), "2026-06-21");
    EXPECT_TRUE(giugno["rifiutato"].b());
    EXPECT_TRUE(giugno["alba"].nullo());
    EXPECT_EQ(giugno["crepuscoli"]["piu_buio"].s(), "giorno");
    EXPECT_EQ(j["giorni"].l().at(0)["crepuscoli"]["piu_chiaro"].s(), "civile");
}

// A town's name with an apostrophe and an accent, read back whole.
TEST(CliJson, NomeConApostrofoEAccento)
{
    const Uscita u = esegui({"--paese", "trinità d'agultu e vigno", "--data", "01/03/2026", "--json"});
    EXPECT_EQ(u.stato, esito_ok);
    const Json j = leggi(u.out);
    EXPECT_EQ(j["luogo"]["paese"].s(), "TRINIT\u00C0 D'AGULTU E VIGNO");
    EXPECT_EQ(j["luogo"]["lat"].s(), "40:59N");
}

// The text given, the exact bytes written and the text read back are three separate fields because
// the last differs from the first when the input is not valid UTF-8.
struct CasoStringa {
    const char* nome;
    std::string testo;
    std::string json;  // as written
    std::string riletto;  // as read back
};

void PrintTo(const CasoStringa& c, std::ostream* os)
{
    *os << c.nome;
}

class StringaJson : public ::testing::TestWithParam<CasoStringa> {};

// Checks the written form first and then its meaning, so a change of escape that still decodes to
// the same text is noticed too.
TEST_P(StringaJson, ScrittaERiletta)
{
    const CasoStringa& c = GetParam();
    const std::string j = stringa_json(c.testo);
    EXPECT_EQ(j, c.json);
    EXPECT_EQ(leggi(j).s(), c.riletto);
}

INSTANTIATE_TEST_SUITE_P(
    Testi, StringaJson,
    ::testing::Values(
        CasoStringa{"Semplice", "CANTU", "\"CANTU\"", "CANTU"},
        CasoStringa{"ApostrofoEAccento", "TRINIT\u00C0 D'AGULTU", "\"TRINIT\u00C0 D'AGULTU\"",
                    "TRINIT\u00C0 D'AGULTU"},
        CasoStringa{"VirgoletteEBarra", "a\"b\\c/d", "\"a\\\"b\\\\c/d\"", "a\"b\\c/d"},
        CasoStringa{"Controlli", std::string("a\nb\tc\rd\be\ff\x01g\x1b[31m\x7f", 19),
                    "\"a\\nb\\tc\\rd\\be\\ff\\u0001g\\u001b[31m\x7f\"",
                    std::string("a\nb\tc\rd\be\ff\x01g\x1b[31m\x7f", 19)},
        CasoStringa{"ZeroNelMezzo", std::string("a\0b", 3), "\"a\\u0000b\"", std::string("a\0b", 3)},
        // Bytes that are no UTF-8 (a Latin-1 accent, a cut sequence, a surrogate)
        // become U+FFFD: the output stays valid UTF-8.
        CasoStringa{"Latin1", "CANT\xD9", "\"CANT\xEF\xBF\xBD\"", "CANT\xEF\xBF\xBD"},
        CasoStringa{"SequenzaTroncata", "a\xE2\x82", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\"", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        CasoStringa{"Surrogato", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        CasoStringa{"QuattroByte", "\xF0\x9F\x8C\x85", "\"\xF0\x9F\x8C\x85\"", "\xF0\x9F\x8C\x85"}),
    [](const ::testing::TestParamInfo<CasoStringa>& caso) { return std::string(caso.param.nome); });

// The second argument is the number of decimals. -0.04 rounds to zero and must lose its sign,
// giving "0.0". An infinity has no form in JSON and is written as null.
TEST(CliJson, NumeriSenzaVirgolaNeMenoZero)
{
    EXPECT_EQ(numero_json(68.04, 1), "68.0");
    EXPECT_EQ(numero_json(-0.04, 1), "0.0");
    EXPECT_EQ(numero_json(-3.14, 1), "-3.1");
    EXPECT_EQ(numero_json(1.0 / 0.0, 1), "null");
}

// ------------------------------------------------------------ as before

struct CasoPrima {
    const char* nome;
    std::vector<std::string> argomenti;
    int stato;
    std::string out;  // written by the tool before these switches existed
};

void PrintTo(const CasoPrima& c, std::ostream* os)
{
    *os << c.nome;
}

// Holds the output without the new switches to fixed bytes, which the tests above cannot do: they
// compare two runs of the same program and would not notice a change in both.
class ComePrima : public ::testing::TestWithParam<CasoPrima> {};

TEST_P(ComePrima, StessiByte)
{
    const CasoPrima& c = GetParam();
    const Uscita u = esegui(c.argomenti);
    EXPECT_EQ(u.stato, c.stato);
    EXPECT_EQ(u.out, c.out);
}

// Adjacent literals are joined by the compiler, so the lines may be broken anywhere, but the
// blanks and newlines inside the quotes are part of the expected bytes and must be kept when the
// text is wrapped again.
INSTANTIATE_TEST_SUITE_P(
    SenzaLeNuoveOpzioni, ComePrima,
    ::testing::Values(
        CasoPrima{"GiornoPolarePreciso", {"--data", "21/06/2026", "--lat", "69:39N", "--lon", "18:57E", "--preciso"},
                  esito_ok,
                  "21/06/2026\nAlba            nessuna\nMezzodi     12:46\nTramonto    nessuno\nIl sole non tramonta "
                  "(giorno polare)\nOrario legale (estivo) in vigore\nDurata :   giorno 24:00,  notte  00:00          "
                  "(h:m)\nDomani il giorno si accorcia di circa 00:00    (m:s)\n"},
        CasoPrima{"Paese", {"--paese", "cantù", "--data", "29/03/2026"}, esito_ok,
                  "29/03/2026\nAlba            07:10\nMezzodi     13:28\nTramonto    19:47\nOrario legale (estivo) in "
                  "vigore\nDurata :   giorno 12:37,  notte  11:23          (h:m)\nDomani il giorno si allunga di "
                  "circa 03:13     (m:s)\n"},
        CasoPrima{"FusoDiscordantePreciso",
                  {"--data", "21/06/2026", "--lat", "47:00N", "--lon", "5:00O", "--preciso", "--legale", "si"},
                  esito_ok,
                  "21/06/2026\nAlba            06:25\nMezzodi     14:22\nTramonto    22:19\nOrario legale (estivo) in "
                  "vigore\nDurata :   giorno 15:54,  notte  08:06          (h:m)\nDomani il giorno si accorcia di "
                  "circa 00:03    (m:s)\n"}),
    [](const ::testing::TestParamInfo<CasoPrima>& caso) { return std::string(caso.param.nome); });

TEST(CliJson, AiutoVinceComeConLeAltreOpzioni)
{
    // Help is asked for after one switch and before others, so its place among the arguments does
    // not count and nothing else is printed with it.
    for (const auto& a : {std::vector<std::string>{"--json", "--help"}, {"--help", "--crepuscoli", "--anno", "2026"}}) {
        const Uscita u = esegui(a);
        EXPECT_EQ(u.stato, esito_ok);
        EXPECT_EQ(u.out, esegui({"--help"}).out);
    }
    const std::string aiuto = esegui({"--help"}).out;
    EXPECT_NE(aiuto.find("--crepuscoli"), std::string::npos);
    EXPECT_NE(aiuto.find("--json"), std::string::npos);
    EXPECT_NE(aiuto.find("sempre dal calcolo preciso"), std::string::npos);
}

// ------------------------------------------------------------ the Moon

const LuogoPreciso svalbard{78 + 13 / 60.0, 15 + 38 / 60.0, 1};

// The lines after the report's (and the twilight's), as the engine's day of
// the Moon makes them; the report's lines untouched.
TEST(CliLuna, RigheDopoIlRapporto)
{
    // As in the twilight cases, the options and the values for the engine describe the same day
    // and site and must be kept in step.
    struct Giorno {
        std::vector<std::string> argomenti;
        Data data;
        LuogoPreciso luogo;
        bool con_legale;
    };
    for (const Giorno& c : {Giorno{{"--data", "20/01/2025"}, Data{2025, 1, 20}, milano, true},  // no moonrise
                            Giorno{{"--data", "14/03/2025", "--crepuscoli"}, Data{2025, 3, 14}, milano, true},
                            Giorno{{"--data", "16/01/2025", "--lat", "78:13N", "--lon", "15:38E"}, Data{2025, 1, 16},
                                   svalbard, true},  // above the horizon all day, the Sun refused
                            Giorno{{"--data", "15/06/2025", "--lat", "33:52S", "--lon", "151:13E", "--fuso", "10",
                                    "--legale", "no"},
                                   Data{2025, 6, 15}, sydney, false},
                            Giorno{{"--data", "15/01/1941"}, Data{1941, 1, 15}, milano, true}}) {
        const Uscita senza = esegui(c.argomenti);
        const Uscita u = esegui(con(c.argomenti, {"--luna"}));
        // Compared with the run without the switch and not with a fixed status, because the
        // Svalbard day is one the Sun's method refuses and the Moon must leave that as it is.
        EXPECT_EQ(u.stato, senza.stato);
        EXPECT_EQ(u.err, senza.err);
        ASSERT_EQ(u.out.rfind(senza.out, 0), 0u) << u.out;
        const std::vector<std::string> luna = righe(u.out.substr(senza.out.size()));
        const GiornoLuna g = giorno_luna(c.data, c.luogo, c.con_legale, storia_legale());
        // The expected names and values come from righe_luna(), fed with the engine's day and the
        // same clock as the report.
        const std::vector<RigaGiorno> attese = righe_luna(g, orologio_giorno(c.data, c.con_legale, storia_legale()));
        // One more than the expected lines, for the blank line that separates the Moon from what
        // comes before.
        ASSERT_EQ(luna.size(), attese.size() + 1) << u.out;
        EXPECT_EQ(luna[0], "");
        for (size_t k = 0; k < attese.size(); ++k) {
            // The first check fixes the order of the lines, the second the value; valore() alone
            // would find a line wherever it stood.
            EXPECT_EQ(luna[k + 1].rfind(attese[k].nome + "  ", 0), 0u) << luna[k + 1];
            EXPECT_EQ(valore(luna, attese[k].nome), attese[k].valore);
        }
    }
    // Two values written out by hand, since the loop above takes its expectations from the same
    // code the tool may use.
    const std::vector<std::string> r = righe(esegui({"--data", "20/01/2025", "--luna"}).out);
    EXPECT_EQ(valore(r, "Sorge la Luna"), "non sorge in questo giorno");
    EXPECT_EQ(valore(r, "Tramonta la Luna"), "10:46, azimut 259,7\u00B0 (O)");
}

TEST(CliLuna, ColonneDellAnnoComeIlMotore)
{
    // Runs with and without the twilight, to fix the order of the columns: the table's own, then
    // the twilight's if asked for, then the Moon's.
    for (const bool crepuscoli : {false, true}) {
        const std::vector<std::string> base = {"--anno", "2025", "--lat", "78:13N", "--lon", "15:38E"};
        const Uscita senza = esegui(crepuscoli ? con(base, {"--crepuscoli"}) : base);
        const Uscita u = esegui(con(base, crepuscoli ? std::vector<std::string>{"--crepuscoli", "--luna"}
                                                     : std::vector<std::string>{"--luna"}));
        EXPECT_EQ(u.stato, esito_ok);
        EXPECT_EQ(u.err, senza.err);
        const std::vector<std::string> r = righe(u.out), s = righe(senza.out);
        ASSERT_EQ(r.size(), 366u);
        // The first Moon column, 8 alone or 8 plus the number of twilight columns. The checks
        // below count from it and so hold in both runs.
        const size_t prima = 8 + (crepuscoli ? intestazione_crepuscoli().size() : 0);
        const std::vector<std::string> testa = campi(r[0]);
        ASSERT_EQ(testa.size(), prima + intestazione_luna().size());
        EXPECT_EQ(testa[prima], "luna sorge");
        EXPECT_EQ(testa.back(), "ora fase principale");
        const std::vector<GiornoLuna> giorni = giorni_luna(Data{2025, 1, 1}, 365, svalbard, true, storia_legale());
        // Count the days that enter the branch below. Without the two totals at the end, a table
        // that never said "sempre_sopra" or "sempre_sotto" would pass with its checks never run.
        int sopra = 0, sotto = 0;
        // Row 0 is the heading, so row k is day k - 1 both in the engine's list and in the date.
        for (size_t k = 1; k < r.size(); ++k) {
            const std::vector<std::string> c = campi(r[k]);
            ASSERT_EQ(c.size(), testa.size()) << r[k];
            EXPECT_EQ(r[k].rfind(s[k] + ";", 0), 0u) << r[k];
            const Data d = aggiungi_giorni(Data{2025, 1, 1}, static_cast<int>(k) - 1);
            EXPECT_EQ(campi_luna(giorni[k - 1], orologio_giorno(d, true, storia_legale())),
                      std::vector<std::string>(c.begin() + static_cast<long>(prima), c.end()))
                << r[k];
            // Up or down all day: no time for the rise or the set.
            if (c[prima + 3] == "sempre_sopra" || c[prima + 3] == "sempre_sotto") {
                (c[prima + 3] == "sempre_sopra" ? sopra : sotto)++;
                // From the first Moon column, 0 is the rise, 2 the set and 3 the state of the sky.
                // The transit between them is not required to be empty, since the Moon can
                // culminate while it stays up.
                EXPECT_EQ(c[prima], "") << r[k];
                EXPECT_EQ(c[prima + 2], "") << r[k];
            }
        }
        // At 78 degrees the Moon stays up, and down, some days each month.
        EXPECT_GT(sopra, 50);
        EXPECT_GT(sotto, 50);
    }
}

TEST(CliLuna, JsonDelGiorno)
{
    const Uscita u = esegui({"--data", "14/03/2025", "--luna", "--json"});
    EXPECT_EQ(u.stato, esito_ok);
    // A copy and not a reference: the document returned by leggi() is a temporary that ends with
    // this statement, and a reference into it would be left dangling.
    const Json l = leggi(u.out)["giorno"]["luna"];
    const GiornoLuna g = giorno_luna(Data{2025, 3, 14}, milano, true, storia_legale());
    const Data d{2025, 3, 14};
    EXPECT_EQ(ora_json(l["sorge"]), ora_motore(d, g.sorge, true));
    EXPECT_EQ(ora_json(l["culmina"]), ora_motore(d, g.culmina, true));
    EXPECT_EQ(ora_json(l["tramonta"]), ora_motore(d, g.tramonta, true));
    // Fixed times next to the engine's, so that a clock wrong in both the tool and ora_motore()
    // does not pass.
    EXPECT_EQ(ora_json(l["tramonta"]), "06:42 2025-03-14");
    EXPECT_EQ(l["cielo"].s(), "normale");
    EXPECT_EQ(l["fase"].s(), "piena");
    EXPECT_DOUBLE_EQ(l["illuminata"].n(), 100.0);
    EXPECT_EQ(l["fase_principale"]["nome"].s(), "luna_piena");
    EXPECT_EQ(ora_json(l["fase_principale"]["ora"]), "07:54 2025-03-14");
    EXPECT_TRUE(l["sorge_ancora"].nullo());
    EXPECT_FALSE(l["crescente"].b());

    // A day without moonrise, a polar day, a day of 1941: null, never a time.
    const Json senza = leggi(esegui({"--data", "20/01/2025", "--luna", "--json"}).out)["giorno"]["luna"];
    EXPECT_EQ(senza["cielo"].s(), "senza_sorgere");
    EXPECT_TRUE(senza["sorge"].nullo());
    EXPECT_TRUE(senza["azimut_sorge"].nullo());
    EXPECT_TRUE(senza["fase_principale"].nullo());
    EXPECT_DOUBLE_EQ(senza["illuminata"].n(), 63.1);
    const Json polare = leggi(esegui({"--data", "16/01/2025", "--lat", "78:13N", "--lon", "15:38E", "--luna",
                                      "--json"})
                                  .out)["giorno"]["luna"];
    EXPECT_EQ(polare["cielo"].s(), "sempre_sopra");
    EXPECT_TRUE(polare["sorge"].nullo());
    EXPECT_TRUE(polare["tramonta"].nullo());
    const Json guerra = leggi(esegui({"--data", "15/01/1941", "--luna", "--json"}).out)["giorno"]["luna"];
    EXPECT_EQ(ora_json(guerra["sorge"]), "20:46 1941-01-15");

    // The year: each day its own, the same as the day's.
    const Json anno = leggi(esegui({"--anno", "2025", "--luna", "--json"}).out);
    ASSERT_EQ(anno["giorni"].l().size(), 365u);
    // 14 March is day 72 from 0: 31 + 28 = 59 days before March, and 13 more.
    EXPECT_EQ(anno["giorni"].l()[72]["data"].s(), "2025-03-14");
    EXPECT_EQ(ora_json(anno["giorni"].l()[72]["luna"]["sorge"]), ora_json(l["sorge"]));
    // Without --luna the member is absent, for the year as for the day, and not null.
    EXPECT_FALSE(leggi(esegui({"--anno", "2025", "--json"}).out)["giorni"].l()[0].ha("luna"));
    EXPECT_FALSE(leggi(esegui({"--data", "14/03/2025", "--json"}).out)["giorno"].ha("luna"));
}

TEST(CliLuna, AvvisoDoveGliOrariSonoIncerti)
{
    // The warning needs both the option and a distant year: the years 900 and 3500 bring it with
    // --luna, 2025 does not, and 900 without --luna does not either.
    for (const auto& [argomenti, avviso] :
         {std::pair{std::vector<std::string>{"--data", "14/03/0900", "--luna"}, true},
          std::pair{std::vector<std::string>{"--anno", "3500", "--luna"}, true},
          std::pair{std::vector<std::string>{"--data", "14/03/2025", "--luna", "--json"}, false},
          std::pair{std::vector<std::string>{"--data", "14/03/0900"}, false}}) {
        const Uscita u = esegui(argomenti);
        EXPECT_EQ(u.err.find("orari della Luna") != std::string::npos, avviso) << u.err;
        // Messages go to the error stream only. One on the standard output would spoil a table or
        // a JSON document read by another program.
        EXPECT_EQ(u.out.find("almanacco-cli:"), std::string::npos);
    }
}

// --------------------------------------------------- the Moon on a zone's clock

// Minutes since 1970 of a JSON time on a clock `scarto` minutes east of UTC.
long minuto_utc(const Json& j, long scarto)
{
    Data d;
    int ore = 0, minuti = 0;
    // %d and not %i, because "08" and "09" must be read as decimal and not as octal. The count
    // returned must be 3, so a date in another form is reported as a failure.
    EXPECT_EQ(std::sscanf(j["data"].s().c_str(), "%d-%d-%d", &d.anno, &d.mese, &d.giorno), 3);
    EXPECT_EQ(std::sscanf(j["ora"].s().c_str(), "%d:%d", &ore, &minuti), 2);
    // Taking away the offset goes from the zone's clock to UTC: 03:00 in a zone at 330 minutes is
    // 180 - 330 = -150, which is 21:30 of the day before.
    return giorni_dal_1970(d) * 1440 + ore * 60 + minuti - scarto;
}

// A UTC minute as a JSON time reads it on UTC: "HH:MM yyyy-mm-dd".
std::string testo_utc(long minuto)
{
    // Rounds down also before 1970, where plain division would round towards zero. For minute -1,
    // (1439 + 1) / 1440 is 1, so the day is -1 and the minute left is -1 + 1440 = 1439, or 23:59.
    const long giorno = minuto >= 0 ? minuto / 1440 : -((1439 - minuto) / 1440);
    const long m = minuto - giorno * 1440;
    return testo_orologio(m / 60, m % 60) + " " + data_iso(data_da_giorni(giorno));
}

// The Moon of a site with a zone is on the zone's clock: its standard offset
// of any size, and its own summer time on its own days (Sydney's in January
// and not in June, Newfoundland's -2:30 in July and -3:30 in January or
// without summer time). Each moonrise, transit, moonset and principal phase
// is the instant the tool gives for the same site on UTC (--fuso 0, on the
// UTC day it falls on); the offsets are the zones' own, known here.
TEST(CliLuna, SullOrologioDellaZona)
{
    struct CasoZona {
        // The order is fixed, because the test takes pieces by position: 1 is the zone, 3 the
        // latitude and 5 the longitude.
        std::vector<std::string> luogo;  // --zona with --lat and --lon
        std::string data;
        std::vector<std::string> legale;
        long scarto;  // minutes east of UTC
    };
    const std::vector<std::string> kolkata{"--zona", "Asia/Kolkata", "--lat", "22:34N", "--lon", "88:22E"};
    const std::vector<std::string> kathmandu{"--zona", "Asia/Kathmandu", "--lat", "27:43N", "--lon", "85:19E"};
    const std::vector<std::string> a_sydney{"--zona", "Australia/Sydney", "--lat", "33:52S", "--lon", "151:12E"};
    const std::vector<std::string> st_johns{"--zona", "America/St_Johns", "--lat", "47:34N", "--lon", "52:43O"};
    // Counts the instants really compared. Null events are skipped, so without the check at the
    // end the test could pass having compared nothing.
    int visti = 0;
    for (const CasoZona& c : {CasoZona{kolkata, "03/01/2026", {}, 330}, CasoZona{kathmandu, "26/03/2026", {}, 345},
                          CasoZona{a_sydney, "15/01/2026", {}, 660}, CasoZona{a_sydney, "15/06/2026", {}, 600},
                          CasoZona{a_sydney, "19/01/2026", {"--legale", "no"}, 600},
                          CasoZona{st_johns, "15/07/2026", {}, -150}, CasoZona{st_johns, "15/07/2026", {"--legale", "no"}, -210},
                          CasoZona{st_johns, "15/01/2026", {}, -210}}) {
        const std::vector<std::string> argomenti = con(con(c.luogo, c.legale), {"--data", c.data, "--luna"});
        SCOPED_TRACE(c.luogo[1] + " " + c.data + (c.legale.empty() ? "" : " --legale no"));
        const Uscita u = esegui(con(argomenti, {"--json"}));
        ASSERT_EQ(u.stato, esito_ok) << u.err;
        const Json j = leggi(u.out);
        const Json& l = j["giorno"]["luna"];
        // On UTC, the days the events fall on.
        std::map<std::string, Json> utc;
        // Gives the Moon of the UTC day on which a minute falls, running the tool once for each
        // date and keeping the result. The reference returned stays good when other days are
        // added, because std::map does not move its elements.
        const auto su_utc = [&](long minuto) -> const Json& {
            // Drops "HH:MM " from the text, six characters, and leaves the date, which serves as
            // the key.
            const std::string giorno = testo_utc(minuto).substr(6);
            if (!utc.count(giorno)) {
                Data d;
                EXPECT_EQ(std::sscanf(giorno.c_str(), "%d-%d-%d", &d.anno, &d.mese, &d.giorno), 3);
                // The same latitude and longitude but a fixed zone of 0 and no summer time, so
                // that this run does not depend on the zone rules under test.
                const Uscita v = esegui({"--lat", c.luogo[3], "--lon", c.luogo[5], "--fuso", "0", "--legale", "no",
                                         "--data", data_breve(d), "--luna", "--json"});
                utc.emplace(giorno, leggi(v.out)["giorno"]["luna"]);
            }
            return utc.at(giorno);
        };
        // Each event is paired with the member for its second occurrence in a day. The transit has
        // none here, so its own name is repeated and the comparison below needs no special case.
        for (const auto& [evento, ancora] : {std::pair{"sorge", "sorge_ancora"}, {"culmina", "culmina"},
                                             {"tramonta", "tramonta_ancora"}}) {
            if (l[evento].nullo())
                continue;
            const long m = minuto_utc(l[evento], c.scarto);
            const Json& u_l = su_utc(m);
            // The day on UTC begins at another instant than the zone's day, so the same event may
            // be the first of its day on one clock and the second on the other. Either member may
            // therefore hold it.
            EXPECT_TRUE(ora_json(u_l[evento]) == testo_utc(m) || ora_json(u_l[ancora]) == testo_utc(m))
                << evento << " " << ora_json(l[evento]) << " is " << testo_utc(m) << " UTC; on UTC "
                << ora_json(u_l[evento]);
            ++visti;
        }
        if (!l["fase_principale"].nullo()) {
            const long m = minuto_utc(l["fase_principale"]["ora"], c.scarto);
            EXPECT_EQ(ora_json(su_utc(m)["fase_principale"]["ora"]), testo_utc(m));
            ++visti;
        }
        // The day's lines say the same times as the JSON, on the same clock.
        const std::vector<std::string> r = righe(esegui(argomenti).out);
        if (!l["sorge"].nullo()) {
            // The line goes on with the azimuth after the time, so its first five characters are
            // compared.
            EXPECT_EQ(valore(r, "Sorge la Luna").substr(0, 5), l["sorge"]["ora"].s());
        }
        if (!l["tramonta"].nullo()) {
            EXPECT_EQ(valore(r, "Tramonta la Luna").substr(0, 5), l["tramonta"]["ora"].s());
        }
    }
    // Eight cases with at most three events and a phase each could give 32; the floor leaves room
    // for events that do not fall on the chosen days.
    EXPECT_GE(visti, 20);
}

// A place of the world list takes its Moon on its zone's clock too: Sydney's
// January has the summer hour added, its June none, and the year's columns
// are those of each day alone.
TEST(CliLuna, LuogoDelMondo)
{
    // The same day with and without summer time; the expected value is the difference in minutes
    // between the two clocks.
    for (const auto& [data, estiva] : {std::pair{std::string("15/01/2026"), 60}, {std::string("15/06/2026"), 0}}) {
        const Json si = leggi(esegui({"--luogo", "Sydney", "--data", data, "--luna", "--json"}).out);
        const Json no = leggi(esegui({"--luogo", "Sydney", "--data", data, "--luna", "--json", "--legale", "no"}).out);
        for (const char* evento : {"sorge", "culmina", "tramonta"}) {
            const Json &a = si["giorno"]["luna"][evento], &b = no["giorno"]["luna"][evento];
            if (a.nullo() || b.nullo())
                continue;
            // An offset of 0 is right for both, as only the difference is wanted. Counting whole
            // minutes with their date keeps it right when the added hour carries an event past
            // midnight.
            EXPECT_EQ(minuto_utc(a, 0) - minuto_utc(b, 0), estiva) << data << " " << evento;
        }
    }
    const Uscita anno = esegui({"--luogo", "Sydney", "--anno", "2026", "--luna"});
    ASSERT_EQ(anno.stato, esito_ok) << anno.err;
    const std::vector<std::string> r = righe(anno.out);
    ASSERT_EQ(r.size(), 366u);
    const size_t prima = 8;
    // Days from 0 on 1 January: 15 January and 15 June, and the days around Sydney's two changes
    // of clock in 2026, 4 to 6 April (change on the 5th) and 4 to 6 October (change on the 4th). A
    // year computed with one offset throughout would differ there.
    for (const int k : {14, 93, 94, 95, 165, 276, 277, 278}) {
        const Data d = aggiungi_giorni(Data{2026, 1, 1}, k);
        const std::vector<std::string> c = campi(r[static_cast<size_t>(k) + 1]);
        const std::vector<std::string> giorno = righe(esegui({"--luogo", "Sydney", "--data", data_breve(d), "--luna"}).out);
        const std::string sorge = valore(giorno, "Sorge la Luna");
        SCOPED_TRACE(data_breve(d));
        EXPECT_EQ(c.at(0), data_breve(d));
        // A colon in third place marks a time. Words such as "non sorge in questo giorno", or the
        // "?" for a missing line, go to the other branch, where the column must be empty. The
        // length is tested first so that the index is valid.
        if (sorge.size() >= 5 && sorge[2] == ':') {
            EXPECT_EQ(c.at(prima), sorge.substr(0, 5));
        } else {
            EXPECT_EQ(c.at(prima), "");
        }
    }
}

TEST(CliLuna, OpzioneErrata)
{
    // The switch given twice, with a value it does not take, and together with --ics. All three
    // are refused before anything is printed, and the message must name the option.
    for (const auto& a : {std::vector<std::string>{"--luna", "--luna"}, {"--luna=si"}, {"--ics", "--luna"}}) {
        const Uscita u = esegui(a);
        EXPECT_EQ(u.stato, esito_input_errato);
        EXPECT_EQ(u.out, "");
        EXPECT_NE(u.err.find("--luna"), std::string::npos) << u.err;
    }
    EXPECT_NE(esegui({"--help"}).out.find("--luna"), std::string::npos);
}

}  // namespace
