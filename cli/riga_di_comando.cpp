#include "riga_di_comando.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

#include "effemeridi.h"
#include "orario.h"
#include "rapporto.h"
#include "sole.h"
#include "stato.h"

namespace almanacco {

namespace {

constexpr const char* uso =
    "Uso: almanacco-cli [--data GG/MM/AAAA] [--lat G:P[N|S]] [--lon G:P[E|O]] [--fuso Z]\n"
    "                   [--legale si|no] [--anno AAAA] [--help]\n"
    "\n"
    "Calcola alba, mezzodi vero e tramonto del sole per un giorno e un luogo.\n"
    "\n"
    "  --data GG/MM/AAAA   il giorno (predefinito: oggi)\n"
    "  --lat G:P[N|S]      latitudine in gradi e primi, N (nord, predefinito) o S (sud);\n"
    "                      gradi da 0 a 90, primi da 0 a 59\n"
    "  --lon G:P[E|O]      longitudine da Greenwich in gradi e primi, E (est, predefinito)\n"
    "                      o O (ovest); gradi da 0 a 180, primi da 0 a 59\n"
    "  --fuso Z            fuso orario in ore intere, da -12 a 12 (predefinito: 1)\n"
    "  --legale si|no      applica l'ora legale quando e' in vigore (predefinito: si)\n"
    "  --anno AAAA         tutti i giorni dell'anno, come tabella separata da \";\"\n"
    "  --help              mostra questo aiuto\n"
    "\n"
    "Senza --lat e --lon il luogo e' quello predefinito: 45:24N, 9:15E, fuso 1.\n"
    "Uscita: data, alba, mezzodi, tramonto, ora legale, durata, variazione di domani.\n"
    "Stato di uscita: 0 fatto, 2 dati errati, 3 il sole non sorge o non tramonta.\n";

struct Opzioni {
    std::optional<Data> data;
    std::optional<Sessagesimale> lat;
    std::optional<Sessagesimale> lon;
    std::optional<int> fuso;
    std::string legale = "Si";
    std::optional<int> anno;
    bool aiuto = false;
};

struct Errore {
    std::string messaggio;
};

std::optional<int> intero(std::string_view testo)
{
    if (testo.empty() || testo.size() > 6)
        return std::nullopt;
    int valore = 0;
    const char* inizio = testo.data();
    if (*inizio == '+')
        ++inizio;
    const char* fine = testo.data() + testo.size();
    if (inizio == fine)
        return std::nullopt;
    const auto [p, ec] = std::from_chars(inizio, fine, valore);
    if (ec != std::errc() || p != fine)
        return std::nullopt;
    return valore;
}

bool solo_cifre(std::string_view testo)
{
    if (testo.empty())
        return false;
    for (char c : testo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "G:P" followed by one of two letters (the first one when absent).
std::optional<Sessagesimale> angolo(std::string_view testo, char positivo, char negativo, int max_gradi,
                                    std::string& problema)
{
    bool meno = false;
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
    if (!solo_cifre(g) || !solo_cifre(p) || g.size() > 3 || p.size() > 2) {
        problema = "gradi e primi devono essere numeri interi senza segno";
        return std::nullopt;
    }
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
    const int segno = meno ? -1 : 1;
    return Sessagesimale{static_cast<int16_t>(segno * gradi), static_cast<int16_t>(segno * primi), 0};
}

std::optional<Errore> leggi_opzioni(const std::vector<std::string>& argomenti, Opzioni& o)
{
    for (size_t i = 0; i < argomenti.size(); ++i) {
        std::string nome = argomenti[i];
        std::optional<std::string> valore;
        const size_t uguale = nome.find('=');
        if (nome.rfind("--", 0) == 0 && uguale != std::string::npos) {
            valore = nome.substr(uguale + 1);
            nome = nome.substr(0, uguale);
        }
        if (nome == "--help" || nome == "-h") {
            if (valore)
                return Errore{"--help non vuole un valore"};
            o.aiuto = true;
            continue;
        }
        static constexpr std::string_view con_valore[] = {"--data", "--lat", "--lon", "--fuso", "--legale", "--anno"};
        bool nota = false;
        for (auto n : con_valore)
            nota = nota || nome == n;
        if (!nota)
            return Errore{"opzione sconosciuta: \"" + argomenti[i] + "\""};
        if (!valore) {
            if (i + 1 >= argomenti.size())
                return Errore{"manca il valore di " + nome};
            valore = argomenti[++i];
        }
        const std::string& v = *valore;
        std::string problema;
        if (nome == "--data") {
            if (o.data)
                return Errore{"--data ripetuta"};
            o.data = leggi_data_breve(v);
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
        } else if (nome == "--legale") {
            if (v == "si" || v == "Si" || v == "SI")
                o.legale = "Si";
            else if (v == "no" || v == "No" || v == "NO")
                o.legale = "No";
            else
                return Errore{"valore di --legale non valido: \"" + v + "\" (atteso si o no)"};
        } else if (nome == "--anno") {
            if (o.anno)
                return Errore{"--anno ripetuto"};
            if (v.size() != 4 || !solo_cifre(v) || *intero(v) < 1)
                return Errore{"anno non valido: \"" + v + "\" (atteso AAAA, da 0001 a 9999)"};
            o.anno = intero(v);
        }
    }
    if (o.anno && o.data)
        return Errore{"--anno e --data non vanno insieme"};
    return std::nullopt;
}

// Warnings go to stderr; the report goes on after a zone that disagrees with
// the longitude, as after Yes in the window.
class InterlocutoreTerminale : public Interlocutore {
public:
    explicit InterlocutoreTerminale(std::ostream& err, bool avvisa_fuso = true)
        : err_(err), avvisa_fuso_(avvisa_fuso) {}
    bool conferma_fuso(const RigheRapporto&) override
    {
        if (avvisa_fuso_)
            err_ << testo_discordanza << '\n';
        avvisa_fuso_ = false;
        return true;
    }
    void sole_rifiutato() override
    {
        if (avvisa_sole_)
            err_ << messaggio_sole_rifiutato << '\n';
    }
    void zitto_sul_sole() { avvisa_sole_ = false; }

private:
    std::ostream& err_;
    bool avvisa_fuso_;
    bool avvisa_sole_ = true;
};

void stampa_giorno(const RigheRapporto& r, std::ostream& out)
{
    // The order in which the lines stand on the main window.
    for (int n : {7, 1, 2, 3, 5, 4, 6}) {
        if (!r[n])
            break;
        out << *r[n] << '\n';
    }
}

// "+MM:SS" when tomorrow is longer, "-MM:SS" when shorter, "00:00" when equal;
// the same minutes and seconds as the window's line.
std::string variazione(float differenza)
{
    const std::string ms = minuti_secondi(differenza);
    if (ms == "00:00")
        return ms;
    return (differenza < 0 ? "+" : "-") + ms;
}

int tabella_anno(stato_almanacco& s, int anno, const std::string& legale, std::ostream& out, std::ostream& err)
{
    out << "data;alba;mezzodi;tramonto;durata giorno;durata notte;ora legale;variazione domani\n";
    InterlocutoreTerminale interlocutore(err);
    interlocutore.zitto_sul_sole();
    int rifiutati = 0;
    for (Data d{anno, 1, 1}; d.anno == anno; d = aggiungi_giorni(d, 1)) {
        RigheRapporto righe;
        TempiGiorno t;
        const EsitoRapporto esito = rapporto_almanacco(s, d, legale, interlocutore, righe, &t);
        const bool legale_in_vigore = legale == "Si" && ora_legale(d);
        out << data_breve(d) << ';';
        if (esito == EsitoRapporto::giorno_rifiutato) {
            ++rifiutati;
            out << ";;;;;" << (legale_in_vigore ? "si" : "no") << ";\n";
            continue;
        }
        auto orario = [](const std::optional<std::string>& riga, size_t da) { return riga->substr(da); };
        out << orario(righe[1], 16) << ';' << orario(righe[2], 12) << ';' << orario(righe[3], 12) << ';';
        // "Durata :   giorno HH:MM,  notte  HH:MM          (h:m)"
        const std::string& durata = *righe[4];
        const size_t giorno = durata.find("giorno ") + 7;
        const size_t virgola = durata.find(',', giorno);
        const size_t notte = durata.find("notte  ") + 7;
        const size_t spazio = durata.find(' ', notte);
        out << durata.substr(giorno, virgola - giorno) << ';' << durata.substr(notte, spazio - notte) << ';'
            << (legale_in_vigore ? "si" : "no") << ';';
        if (esito == EsitoRapporto::completato)
            out << variazione(t.differenza);
        else
            ++rifiutati;
        out << '\n';
    }
    if (rifiutati > 0)
        err << "In " << rifiutati << " giorni il sole non sorge o non tramonta normalmente: orari vuoti.\n";
    return esito_ok;
}

}  // namespace

int esegui_cli(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err, const Data& oggi)
{
    Opzioni o;
    if (const auto errore = leggi_opzioni(argomenti, o)) {
        err << "almanacco-cli: " << errore->messaggio << '\n' << "Per l'uso: almanacco-cli --help\n";
        return esito_input_errato;
    }
    if (o.aiuto) {
        out << uso;
        return esito_ok;
    }
    stato_almanacco s;
    carica_tabelle(s);
    imposta_sito_predefinito(s);
    if (o.lat)
        s.sito_lat = *o.lat;
    if (o.lon)
        s.sito_long = *o.lon;
    if (o.fuso)
        s.meridiano_fuso = *o.fuso * 15.0;
    if (o.anno)
        return tabella_anno(s, *o.anno, o.legale, out, err);

    InterlocutoreTerminale interlocutore(err);
    RigheRapporto righe;
    const EsitoRapporto esito = rapporto_almanacco(s, o.data.value_or(oggi), o.legale, interlocutore, righe);
    stampa_giorno(righe, out);
    return esito == EsitoRapporto::completato ? esito_ok : esito_giorno_rifiutato;
}

}  // namespace almanacco
