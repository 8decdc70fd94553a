// A day of the Moon in words (luna.h): the lines almanacco-cli --luna writes
// after a day's report and the columns it adds to the year's table, the
// names of the phases, and what the main window shows of the day's Moon. Made
// once for the tool and the windows.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grafici.h"
#include "luna.h"
#include "orario.h"
#include "testi_giorno.h"

namespace almanacco {

// The phase of the day as the lines name it: "luna nuova", "falce crescente",
// "primo quarto", "gibbosa crescente", "luna piena", "gibbosa calante",
// "ultimo quarto", "falce calante"; and as one word for JSON: "nuova",
// "falce_crescente", ..., "falce_calante".
std::string_view nome_fase(FaseLuna f);
std::string_view parola_fase(FaseLuna f);

// A principal phase: "Luna nuova", "Primo quarto", "Luna piena", "Ultimo
// quarto"; for JSON "luna_nuova", "primo_quarto", "luna_piena", "ultimo_quarto".
std::string_view nome_fase_principale(FasePrincipale f);
std::string_view parola_fase_principale(FasePrincipale f);

// Whether the Moon rises and sets, one word for JSON and the year's table:
// "normale", "senza_sorgere", "senza_tramonto", "sempre_sopra", "sempre_sotto".
std::string_view parola_cielo_luna(CieloLuna c);

// "perigeo", "apogeo".
std::string_view parola_apside(Apside a);

// "ascendente" or "discendente": the Moon's declination at the end of the day
// higher, or lower, than at its start (luna.h).
std::string_view parola_declinazione(const GiornoLuna& g);

// The illuminated fraction as a percentage with one decimal, the decimal
// comma: "41,3 %".
std::string percentuale(double frazione, Lettore lettore);

// almanacco-cli's lines of the Moon after a day's report: moonrise, transit,
// moonset (a missing one in words, never with a time), the phase, the lit
// part and the age at 12:00, ascendente or discendente, the principal phase
// of the day if any, a perigee or apogee if any. A time of another day
// in_parole.
std::vector<RigaGiorno> righe_luna(const GiornoLuna& g, const OrologioGiorno& orologio);

// Their first three: moonrise, transit and moonset, the times as above, the
// azimuths and the transit's altitude written for `lettore` (the day window's
// table has them with the window's numbers).
std::vector<RigaGiorno> righe_eventi_luna(const GiornoLuna& g, const OrologioGiorno& orologio, Lettore lettore);

// A Moon event's word on the day picture: "sorge", "culmina", "tramonta".
std::string_view nome_evento_luna(TipoEventoLuna t);

// The year table's extra columns of almanacco-cli --anno --luna: their names
// and one day's fields (empty where nothing happens; a time of another day
// data_e_ora).
const std::vector<std::string>& intestazione_luna();
std::vector<std::string> campi_luna(const GiornoLuna& g, const OrologioGiorno& orologio);

// Said where the Moon's times become uncertain: for a report reaching from
// year `primo` to year `ultimo`, the words when some year lies outside
// primo_anno_luna_al_minuto to ultimo_anno_luna_al_minuto.
std::optional<std::string> avviso_luna(int primo, int ultimo);

// The main window's Moon of a day: `oggi` the date's Moon on `orologio`,
// `domani` the next date's on its own clock (`orologio_domani`), for a moonset
// that comes after midnight.
struct LunaFinestra {
    std::string fase;      // "Falce crescente"
    std::string luce;      // "illuminata al 41 %"
    std::string sorge;     // "sorge 10:31", or in words
    std::string tramonta;  // "tramonta 01:12 del giorno dopo", or in words
    std::string descrizione;  // all of it, for a screen reader: "Luna del giorno: ..."
};
LunaFinestra luna_finestra(const GiornoLuna& oggi, const OrologioGiorno& orologio, const GiornoLuna& domani,
                           const OrologioGiorno& orologio_domani);

// ---------------------------------------------------------------- a month

// A month's name in lower case, 1 to 12: "gennaio" ... "dicembre".
std::string_view nome_mese(int mese);

// A distance in whole kilometres, the thousands after a point: "357.892 km".
std::string chilometri(double km);

// One date of the month window: what its cell shows and a screen reader reads.
struct GiornoDelMese {
    Data data;
    std::string fase;      // "falce crescente"
    int percento = 0;      // the lit part at 12:00, rounded as the main window rounds it
    std::string luce;      // "41 %"
    std::string sorge;     // as the main window: "sorge 10:31", or in words
    std::string tramonta;  // "tramonta 01:12 del giorno dopo", or in words; empty when sorge says it all
    bool crescente = false;
    bool ascendente = false;
    // The principal phase or the perigee or apogee of the day, with its time:
    // "primo quarto alle 05:26", "perigeo alle 12:00"; empty for none.
    std::vector<std::string> eventi;
    // The same as a cell shows them: "primo quarto 05:26", "perigeo 12:00".
    std::vector<std::string> eventi_brevi;
    // "12 marzo: falce crescente, luna crescente al 41 %, sorge 10:31,
    // tramonta 01:12 del giorno dopo, ascendente"; the day's events after it.
    std::string descrizione;
};

// A principal phase, perigee or apogee of the month: its name ("Luna piena",
// "Perigeo") and when ("22/03/2027 alle 11:44", the distance after it for
// an apsis: "10/03/2027 alle 12:00, 357.892 km").
struct EventoDelMese {
    std::string nome;
    std::string quando;
};

struct LunaDelMese {
    int anno = 0;
    int mese = 0;
    std::string titolo;  // "Marzo 2027"
    std::vector<GiornoDelMese> giorni;
    std::vector<EventoDelMese> fasi;
    std::vector<EventoDelMese> apsidi;
    // The stretches of days with the Moon ascendente or discendente, in
    // order: "ascendente dal 1 al 9 marzo", "discendente il 31 marzo".
    std::vector<std::string> tratti;
};

// The month `mese` of `anno` from the Moon of each of its dates and of the
// next month's first date (`giorni`, in order), with their clocks
// (`orologi`, the same dates). Fewer dates than that: an empty month.
LunaDelMese luna_del_mese(int anno, int mese, std::span<const GiornoLuna> giorni,
                          std::span<const OrologioGiorno> orologi);

// The month as plain text: the lines of `intestazione`, then a line a day,
// the phases, the perigee and apogee, the stretches.
std::string testo_luna_del_mese(const LunaDelMese& m, const std::vector<std::string>& intestazione);

}  // namespace almanacco
