#include "testi_luna.h"

#include <cmath>
#include <utility>

#include "crepuscoli.h"
#include "testi_rapporto.h"

namespace almanacco {

namespace {

bool sempre(CieloLuna c) { return c == CieloLuna::sempre_sopra || c == CieloLuna::sempre_sotto; }

// A moonrise or moonset that the day does not have, in words.
std::string mancante(CieloLuna c, const char* verbo)
{
    if (c == CieloLuna::sempre_sopra)
        return std::string("non ") + verbo + ": sopra l'orizzonte tutto il giorno";
    if (c == CieloLuna::sempre_sotto)
        return std::string("non ") + verbo + ": sotto l'orizzonte tutto il giorno";
    return std::string("non ") + verbo + " in questo giorno";
}

std::string maiuscola(std::string_view t)
{
    std::string r(t);
    if (!r.empty() && r[0] >= 'a' && r[0] <= 'z')
        r[0] = static_cast<char>(r[0] - 'a' + 'A');
    return r;
}

// A time of the next date's clock said from the date: "HH:MM del giorno dopo".
std::string dal_giorno(const Data& data, const OrarioLocale& o)
{
    if (o.giorno == data)
        return o.testo();
    if (o.giorno == aggiungi_giorni(data, 1))
        return o.testo() + del_giorno_dopo;
    if (o.giorno == aggiungi_giorni(data, -1))
        return o.testo() + del_giorno_prima;
    return o.testo() + " del " + data_breve(o.giorno);
}

}  // namespace

std::string_view nome_fase(FaseLuna f)
{
    switch (f) {
    case FaseLuna::nuova: return "luna nuova";
    case FaseLuna::falce_crescente: return "falce crescente";
    case FaseLuna::primo_quarto: return "primo quarto";
    case FaseLuna::gibbosa_crescente: return "gibbosa crescente";
    case FaseLuna::piena: return "luna piena";
    case FaseLuna::gibbosa_calante: return "gibbosa calante";
    case FaseLuna::ultimo_quarto: return "ultimo quarto";
    case FaseLuna::falce_calante: return "falce calante";
    }
    return "";
}

std::string_view parola_fase(FaseLuna f)
{
    switch (f) {
    case FaseLuna::nuova: return "nuova";
    case FaseLuna::falce_crescente: return "falce_crescente";
    case FaseLuna::primo_quarto: return "primo_quarto";
    case FaseLuna::gibbosa_crescente: return "gibbosa_crescente";
    case FaseLuna::piena: return "piena";
    case FaseLuna::gibbosa_calante: return "gibbosa_calante";
    case FaseLuna::ultimo_quarto: return "ultimo_quarto";
    case FaseLuna::falce_calante: return "falce_calante";
    }
    return "";
}

std::string_view nome_fase_principale(FasePrincipale f)
{
    switch (f) {
    case FasePrincipale::luna_nuova: return "Luna nuova";
    case FasePrincipale::primo_quarto: return "Primo quarto";
    case FasePrincipale::luna_piena: return "Luna piena";
    case FasePrincipale::ultimo_quarto: return "Ultimo quarto";
    }
    return "";
}

std::string_view parola_fase_principale(FasePrincipale f)
{
    switch (f) {
    case FasePrincipale::luna_nuova: return "luna_nuova";
    case FasePrincipale::primo_quarto: return "primo_quarto";
    case FasePrincipale::luna_piena: return "luna_piena";
    case FasePrincipale::ultimo_quarto: return "ultimo_quarto";
    }
    return "";
}

std::string_view parola_cielo_luna(CieloLuna c)
{
    switch (c) {
    case CieloLuna::normale: return "normale";
    case CieloLuna::senza_sorgere: return "senza_sorgere";
    case CieloLuna::senza_tramonto: return "senza_tramonto";
    case CieloLuna::sempre_sopra: return "sempre_sopra";
    case CieloLuna::sempre_sotto: return "sempre_sotto";
    }
    return "";
}

std::string_view nome_evento_luna(TipoEventoLuna t)
{
    switch (t) {
    case TipoEventoLuna::sorge: return "sorge";
    case TipoEventoLuna::culmina: return "culmina";
    case TipoEventoLuna::tramonta: return "tramonta";
    }
    return "";
}

std::string_view parola_apside(Apside a) { return a == Apside::perigeo ? "perigeo" : "apogeo"; }

std::string_view parola_declinazione(const GiornoLuna& g) { return g.ascendente ? "ascendente" : "discendente"; }

std::string percentuale(double frazione, Lettore lettore) { return decimale(frazione * 100, 1, lettore) + " %"; }

std::vector<RigaGiorno> righe_eventi_luna(const GiornoLuna& g, const OrologioGiorno& orologio, Lettore lettore)
{
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    const auto due = [&](const std::optional<double>& primo, const std::optional<double>& ancora) {
        return ancora ? ora(*primo) + " e " + ora(*ancora) : ora(*primo);
    };
    const auto con_azimut = [&](std::string testo, const std::optional<double>& azimut) {
        if (azimut)
            testo += ", azimut " + gradi(*azimut, lettore) + " (" + std::string(punto_cardinale(*azimut)) + ")";
        return testo;
    };
    const CieloLuna cielo = g.tipo();
    std::vector<RigaGiorno> righe;
    righe.push_back({"Sorge la Luna", g.sorge ? con_azimut(due(g.sorge, g.sorge_ancora), g.azimut_sorge)
                                              : mancante(cielo, "sorge")});
    righe.push_back({"Culmina la Luna", g.culmina ? ora(*g.culmina) + ", a " + gradi(g.altezza_culmina, lettore)
                                                        + (g.altezza_culmina < 0 ? " di altezza (sotto l'orizzonte)"
                                                                                 : " di altezza")
                                                  : std::string("non culmina in questo giorno")});
    righe.push_back({"Tramonta la Luna", g.tramonta ? con_azimut(due(g.tramonta, g.tramonta_ancora), g.azimut_tramonta)
                                                    : mancante(cielo, "tramonta")});
    return righe;
}

std::vector<RigaGiorno> righe_luna(const GiornoLuna& g, const OrologioGiorno& orologio)
{
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    std::vector<RigaGiorno> righe = righe_eventi_luna(g, orologio, Lettore::terminale);
    righe.push_back({"Fase della Luna", std::string(nome_fase(g.fase))});
    righe.push_back({"Parte illuminata", percentuale(g.illuminata, Lettore::terminale) + " alle 12:00, "
                                             + (g.crescente ? "crescente" : "calante")});
    righe.push_back({"Eta' della Luna", decimale(g.eta, 1, Lettore::terminale) + " giorni alle 12:00"});
    righe.push_back({"Declinazione della Luna", std::string(parola_declinazione(g))});
    righe.push_back({"Fase principale", g.fase_principale ? std::string(nome_fase_principale(g.fase_principale->fase))
                                                                + " alle " + ora(g.fase_principale->ore)
                                                          : std::string("nessuna in questo giorno")});
    if (g.apside)
        righe.push_back({maiuscola(parola_apside(g.apside->apside)),
                         "alle " + ora(g.apside->ore) + ", "
                             + std::to_string(std::lround(g.apside->distanza_km)) + " km"});
    return righe;
}

const std::vector<std::string>& intestazione_luna()
{
    static const std::vector<std::string> nomi = {
        "luna sorge", "luna culmina", "luna tramonta", "luna cielo", "fase luna", "luna illuminata",
        "eta luna", "luna declinazione", "fase principale", "ora fase principale"};
    return nomi;
}

std::vector<std::string> campi_luna(const GiornoLuna& g, const OrologioGiorno& orologio)
{
    const auto ora = [&](const std::optional<double>& ore) {
        return ore ? testo_ora(orologio, *ore, AltroGiorno::data_e_ora) : std::string();
    };
    std::vector<std::string> c;
    c.push_back(ora(g.sorge));
    c.push_back(ora(g.culmina));
    c.push_back(ora(g.tramonta));
    c.emplace_back(parola_cielo_luna(g.tipo()));
    c.emplace_back(parola_fase(g.fase));
    c.push_back(decimale(g.illuminata * 100, 1, Lettore::terminale));
    c.push_back(decimale(g.eta, 1, Lettore::terminale));
    c.emplace_back(parola_declinazione(g));
    c.push_back(g.fase_principale ? std::string(parola_fase_principale(g.fase_principale->fase)) : std::string());
    c.push_back(g.fase_principale ? ora(g.fase_principale->ore) : std::string());
    return c;
}

std::optional<std::string> avviso_luna(int primo, int ultimo)
{
    if (primo >= primo_anno_luna_al_minuto && ultimo <= ultimo_anno_luna_al_minuto)
        return std::nullopt;
    return "Anno prima del " + std::to_string(primo_anno_luna_al_minuto) + " o oltre il "
           + std::to_string(ultimo_anno_luna_al_minuto)
           + ": orari della Luna incerti di qualche minuto, fasi principali di parecchi minuti";
}

LunaFinestra luna_finestra(const GiornoLuna& oggi, const OrologioGiorno& orologio, const GiornoLuna& domani,
                           const OrologioGiorno& orologio_domani)
{
    LunaFinestra f;
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    f.fase = maiuscola(nome_fase(oggi.fase));
    f.luce = "illuminata al " + std::to_string(std::lround(oggi.illuminata * 100)) + " %";
    const CieloLuna cielo = oggi.tipo();
    if (sempre(cielo)) {
        f.sorge = cielo == CieloLuna::sempre_sopra ? "sopra l'orizzonte tutto il giorno"
                                                   : "sotto l'orizzonte tutto il giorno";
    } else if (oggi.sorge) {
        f.sorge = "sorge " + ora(*oggi.sorge);
        // The moonset that follows this moonrise, today or after midnight.
        std::optional<std::string> dopo;
        for (const auto* t : {&oggi.tramonta, &oggi.tramonta_ancora})
            if (!dopo && *t && **t > *oggi.sorge)
                dopo = ora(**t);
        if (!dopo && domani.tramonta)
            dopo = dal_giorno(orologio.data, orologio_domani.orario(*domani.tramonta));
        f.tramonta = dopo ? "tramonta " + *dopo : std::string("non tramonta prima del giorno dopo");
    } else {
        f.sorge = "non sorge in questo giorno";
        if (oggi.tramonta)
            f.tramonta = "tramonta " + ora(*oggi.tramonta);
    }
    f.descrizione = "Luna del giorno: " + std::string(nome_fase(oggi.fase)) + ", " + f.luce + ", " + f.sorge;
    if (!f.tramonta.empty())
        f.descrizione += ", " + f.tramonta;
    return f;
}

}  // namespace almanacco
