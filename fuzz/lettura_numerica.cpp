// Fuzz target: the numeric reading of a text, and what the manual panel makes
// of any texts typed or pasted into its five boxes, up to the report computed
// for the site they describe.
//
// The input is the text itself; for the panel it is cut at "\n" into the texts
// of Text1 to Text5, and its first bytes pick the switches and the date.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "esigi.h"
#include "data.h"
#include "numeri.h"
#include "rapporto.h"
#include "regole_manuale.h"
#include "sito.h"
#include "testi_rapporto.h"

namespace {

using namespace almanacco;

// The same reading by another road: the leading number picked out by hand and
// converted by strtod (the process keeps the "C" locale, so "." is the point).
double lettura_di_riferimento(std::string_view t)
{
    size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    std::string numero;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        numero += t[i++];
    bool cifre = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, cifre = true)
        numero += t[i];
    if (i < t.size() && t[i] == '.') {
        numero += t[i++];
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, cifre = true)
            numero += t[i];
    }
    if (!cifre)
        return 0.0;
    return std::strtod(numero.c_str(), nullptr);
}

void prova_lettura(std::string_view testo)
{
    const double v = lettura_numerica(testo);
    esigi(!std::isnan(v), "la lettura non e' mai NaN");
    const double r = lettura_di_riferimento(testo);
    // strtod gives a tiny value or 0 where the reading gives 0 for an underflow;
    // both agree on everything else, infinities included.
    esigi(v == r || (v == 0.0 && std::fabs(r) < 1e-300), "la lettura coincide con strtod");
    esigi(lettura_numerica(std::string(" ") + std::string(testo)) == v, "i blank iniziali non contano");
    esigi(lettura_numerica(std::string(testo) + "x") == v, "un carattere non numerico chiude la lettura");
    const int16_t n = a_intero16(v);
    esigi(!(v >= 32767.0) || n == 32767, "saturazione in alto");
    esigi(!(v <= -32768.0) || n == -32768, "saturazione in basso");
    esigi(std::fabs(static_cast<double>(n) - v) <= 0.5 || std::fabs(v) > 32767.0, "arrotondamento all'intero vicino");
}

void prova_pannello(std::string_view testo)
{
    std::vector<std::string> caselle(5);
    size_t k = 0;
    for (const char c : testo) {
        if (c == '\n') {
            if (++k == caselle.size())
                break;
        } else {
            caselle[k] += c;
        }
    }
    const unsigned char b0 = testo.empty() ? 0 : static_cast<unsigned char>(testo[0]);
    const unsigned char b1 = testo.size() < 2 ? 0 : static_cast<unsigned char>(testo[1]);

    StatoManuale s;
    // Plausible tables: a declination swinging over the year, noon near 12 h.
    Effemeridi tabelle;
    for (int g = 0; g < giorni_tabella; ++g) {
        tabelle.tab_decl[static_cast<size_t>(g)] = static_cast<float>(23.44 * std::sin(2 * M_PI * (g - 80) / 365.0));
        tabelle.tab_tm12[static_cast<size_t>(g)] = static_cast<float>(12.0 + 0.25 * std::sin(4 * M_PI * g / 365.0));
    }

    const Casella coordinate[] = {Casella::Text1, Casella::Text2, Casella::Text3, Casella::Text4};
    const double limiti[] = {90, 59, 180, 59};
    bool StatoManuale::*const flag[] = {&StatoManuale::ok_gradi_lat, &StatoManuale::ok_primi_lat,
                                        &StatoManuale::ok_gradi_long, &StatoManuale::ok_primi_long};
    // A text is a number of its box when its keys could have typed it.
    const auto digitabile = [](Casella c, const std::string& t) {
        for (const char k : t)
            if (k == 8 || !tasto_accettato(c, static_cast<unsigned char>(k)))
                return false;
        return true;
    };
    for (size_t c = 0; c < 4; ++c) {
        const EsitoCambio e = cambia_testo(s, coordinate[c], caselle[c]);
        const bool fuori = !digitabile(coordinate[c], caselle[c]) || lettura_numerica(caselle[c]) > limiti[c];
        esigi(s.*flag[c] == !fuori, "il flag segue il limite");
        esigi(e.errore == fuori && e.messaggio.has_value() == fuori, "errore e messaggio solo fuori dal limite");
    }
    const EsitoCambio e5 = cambia_testo(s, Casella::Text5, caselle[4]);
    const double z = lettura_numerica(caselle[4]);
    const bool fuso_errato = !digitabile(Casella::Text5, caselle[4]) || std::fabs(z) > 12.0;
    esigi(e5.errore == fuso_errato, "il fuso e' errato oltre 12 ore o se non e' un numero");
    esigi(s.sito.meridiano_fuso == (fuso_errato ? fuso_non_valido : z * 15.0), "la regola del fuso");

    const TestiPannello testi{caselle[0], caselle[1], caselle[2], caselle[3], caselle[4],
                              (b0 & 1) ? NordSud::sud : NordSud::nord, (b0 & 2) ? EstOvest::ovest : EstOvest::est};
    const EsitoConferma esito = conferma_manuale(s, testi);
    if (esito.tipo != EsitoConferma::Tipo::calcola)
        return;
    esigi(s.sito.meridiano_fuso != fuso_non_valido && s.ok_gradi_lat && s.ok_primi_lat && s.ok_gradi_long
              && s.ok_primi_long,
          "si calcola solo con tutte le caselle valide");

    // Whatever site the texts describe, the report runs to one of its ends.
    const Data data = aggiungi_giorni(Data{1900 + b1 % 200, 1, 1}, (b0 >> 2) * 6);
    const Rapporto r = rapporto_almanacco(s.sito, data, (b0 & 4) ? OpzioneLegale::no : OpzioneLegale::si,
                                          Metodo::almanacco, tabelle, storia_legale());
    esigi(r.data.has_value(), "la riga della data c'e' sempre");
    esigi((r.esito == EsitoRapporto::completato) == r.variazione.has_value(), "la riga di domani solo a rapporto completo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    prova_lettura(testo);
    prova_pannello(testo);
    return 0;
}
