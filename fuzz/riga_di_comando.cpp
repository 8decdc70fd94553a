// Fuzz target: almanacco-cli's reading of its arguments, and what it writes.
//
// The input is the argument list, the arguments separated by NUL bytes (as a
// command line cannot hold a NUL, any other byte can be in an argument).
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data.h"
#include "esigi.h"
#include "riga_di_comando.h"

namespace {

using namespace almanacco;

std::vector<std::string> righe(const std::string& testo)
{
    std::vector<std::string> r;
    size_t inizio = 0;
    for (size_t fine; (fine = testo.find('\n', inizio)) != std::string::npos; inizio = fine + 1)
        r.push_back(testo.substr(inizio, fine - inizio));
    return r;
}

const std::string intestazione = "data;alba;mezzodi;tramonto;durata giorno;durata notte;ora legale;variazione domani";

// The shape of JSON text: strings closed, without raw control characters and
// with known escapes; brackets and braces nested and closed; nothing after
// the value but the final newline.
bool json_ben_formato(const std::string& t)
{
    std::string aperti;
    bool in_stringa = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (in_stringa) {
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (++i >= t.size() || std::string_view("\"\\/bfnrtu").find(t[i]) == std::string_view::npos)
                    return false;
            } else if (c == '"')
                in_stringa = false;
            continue;
        }
        if (c == '"')
            in_stringa = true;
        else if (c == '{' || c == '[')
            aperti += static_cast<char>(c);
        else if (c == '}' || c == ']') {
            if (aperti.empty() || aperti.back() != (c == '}' ? '{' : '['))
                return false;
            aperti.pop_back();
            if (aperti.empty() && i + 2 != t.size())
                return false;  // one value, then the newline
        }
    }
    return !in_stringa && aperti.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    std::vector<std::string> argomenti;
    if (!testo.empty()) {
        argomenti.emplace_back();
        for (const char c : testo) {
            if (c == '\0')
                argomenti.emplace_back();
            else
                argomenti.back() += c;
        }
    }

    std::ostringstream out, err;
    const int stato = esegui_cli(argomenti, out, err, Data{2003, 6, 21}, storia_legale());
    const std::string o = out.str();
    const std::string e = err.str();

    esigi(stato == esito_ok || stato == esito_input_errato || stato == esito_giorno_rifiutato,
          "uno degli stati di uscita documentati");
    esigi(e.empty() || e.back() == '\n', "ogni messaggio chiude la sua riga");
    if (stato == esito_input_errato) {
        esigi(o.empty(), "dati errati: niente sull'uscita standard");
        esigi(e.rfind("almanacco-cli: ", 0) == 0, "dati errati: il messaggio dice chi parla");
        return 0;
    }
    esigi(e.find("almanacco-cli: ") == std::string::npos, "un rapporto senza messaggi di errore");
    esigi(!o.empty() && o.back() == '\n', "un rapporto fatto di righe intere");
    std::vector<std::string> r = righe(o);
    if (o.front() == '{') {
        esigi(json_ben_formato(o), "--json: un solo valore JSON ben formato");
        return 0;
    }
    if (r[0] == "BEGIN:VCALENDAR\r") {
        // --ics: CRLF lines of at most 75 octets, each BEGIN closed by its END.
        esigi(stato == esito_ok, "il calendario finisce bene");
        std::vector<std::string> aperti;
        for (const std::string& l : r) {
            esigi(!l.empty() && l.back() == '\r', "--ics: ogni riga finisce con CRLF");
            esigi(l.size() <= 76, "--ics: righe di al piu' 75 ottetti");
            if (l.rfind("BEGIN:", 0) == 0)
                aperti.push_back(l.substr(6));
            else if (l.rfind("END:", 0) == 0) {
                esigi(!aperti.empty() && aperti.back() == l.substr(4), "--ics: ogni END chiude il suo BEGIN");
                aperti.pop_back();
            }
        }
        esigi(aperti.empty() && r.back() == "END:VCALENDAR\r", "--ics: il calendario chiuso per ultimo");
        return 0;
    }
    if (r[0].rfind("Uso: almanacco-cli", 0) == 0) {
        esigi(stato == esito_ok, "l'aiuto finisce bene");
        return 0;
    }
    if (r[0].rfind(intestazione, 0) == 0) {
        size_t colonne = 1;
        for (const char c : r[0])
            colonne += c == ';';
        esigi(colonne == 8 || colonne == 18 || colonne == 30 || colonne == 40,
              "le colonne della tabella, con quelle dei crepuscoli o della luna o di entrambi");
        esigi(stato == esito_ok, "la tabella dell'anno finisce bene");
        const auto primo = leggi_data_breve(r.at(1).substr(0, 10));
        esigi(primo && primo->giorno == 1 && primo->mese == 1, "la tabella comincia il primo gennaio");
        esigi(r.size() == (anno_bisestile(primo->anno) ? 367u : 366u), "una riga per ogni giorno dell'anno");
        for (size_t k = 1; k < r.size(); ++k) {
            size_t campi = 1;
            for (const char c : r[k])
                campi += c == ';';
            esigi(campi == colonne, "le colonne dell'intestazione per ogni giorno");
            esigi(leggi_data_breve(r[k].substr(0, 10)) == aggiungi_giorni(*primo, static_cast<long>(k - 1)),
                  "i giorni in fila");
        }
        return 0;
    }
    // The report of one day: its date first; a completed run ends with the
    // line about tomorrow, after seven lines (eight with the precise method's
    // words for a day without sunrise or sunset); a refused day or next day
    // stops earlier.
    // --crepuscoli, --luna: their lines after an empty line; the report before them.
    for (size_t k = 1; k < r.size(); ++k)
        if (r[k].rfind("Inizio crepuscolo astronomico", 0) == 0 || r[k].rfind("Sorge la Luna", 0) == 0) {
            esigi(k >= 2 && r[k - 1].empty(), "crepuscoli e luna dopo una riga vuota, dopo il rapporto");
            r.resize(k - 1);
            break;
        }
    const auto data = leggi_data_breve(r[0]);
    esigi(data && data_breve(*data) == r[0], "la prima riga e' la data GG/MM/AAAA");
    const bool domani = r.back().rfind("Domani il giorno ", 0) == 0;
    if (stato == esito_ok)
        esigi(domani && (r.size() == 7 || r.size() == 8), "un rapporto completo finisce con la riga di domani");
    else
        esigi(!domani && r.size() < 7, "un giorno rifiutato si ferma prima della riga di domani");
    return 0;
}
