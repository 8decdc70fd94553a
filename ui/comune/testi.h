// What the main window writes for the user beside the report: its captions,
// its status-line texts and the hints of its own controls; and the one way a
// text of the rules (UTF-8) becomes a QString. Kept exactly as the program has
// always shown them, blanks and spelling included.
#pragma once

#include <QString>
#include <string_view>

#include "sito.h"

namespace almanacco {

// A text of the rules or of their tables, as the widgets take it.
inline QString testo(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

namespace testi {

// The caption the window is created with.
inline const QString didascalia_iniziale = QStringLiteral("Almanacco del sole  a  VER  ODERUD  AVIVOVUV");
// The caption after a day click: prima_del_luogo, the place, prima_della_data, the date.
inline const QString didascalia_prima_del_luogo = QStringLiteral(" Almanacco del sole a ");
inline const QString didascalia_giorno_prima_della_data = QStringLiteral("  nel giorno  ");

// The default site, as captions and the year window name it.
inline const QString luogo_predefinito = QString::fromLatin1(nome_sito_predefinito);

// The zone question (Yes/No), asked before the report of a site whose zone and
// longitude disagree (fuso_discorde), and its title; the status line after a
// No.
inline const QString domanda_fuso = QStringLiteral("Sei sicuro del valore del fuso orario o della longitudine ? ");
inline const QString titolo_domanda_fuso = QStringLiteral("Fuso orario  & Longitudine ");
inline const QString stato_controlla_fuso =
    QStringLiteral(" controllare il valore del fuso oratio o della longitudine");

// The status line after the calendar's page moved.
inline const QString stato_mese_cambiato = QStringLiteral(" il mese e' stato variato,ora clicca sul giorno");
inline const QString stato_anno_cambiato =
    QStringLiteral(" L'anno e' stato cambiato, ora clicca sul giorno per  calcolaare l'almanacco solari ");

// The switch "Calcolo preciso": its tooltip, and the status line that names
// where the times shown come from; on the pointer the invitation follows.
inline const QString suggerimento_preciso =
    QStringLiteral("Si: gli orari dalla posizione vera del sole, al minuto;  No: il metodo dell'almanacco");
inline const QString stato_metodo_preciso =
    QStringLiteral(" Orari del calcolo preciso: la posizione vera del sole, al minuto");
inline const QString stato_metodo_almanacco = QStringLiteral(" Orari del metodo dell'almanacco");
inline const QString invito_commuta = QStringLiteral(" (cliccare per cambiare)");

// The button that opens the year window: caption, tooltip, status-line hint.
inline const QString testo_pulsante_anno = QStringLiteral("L'a&nno del sole");
inline const QString suggerimento_pulsante_anno =
    QStringLiteral("il sole di tutto l'anno: alba, mezzodi e tramonto di ogni giorno, in un grafico e in una tabella");
inline const QString stato_pulsante_anno = QStringLiteral(
    " Apre l'anno del sole della localita' scelta: grafico, tabella dei mesi, esportazione e stampa");

// The button that opens the day window: caption, tooltip, status-line hint.
inline const QString testo_pulsante_giorno = QStringLiteral("Il &giorno del sole");
inline const QString suggerimento_pulsante_giorno =
    QStringLiteral("il sole del giorno scelto: crepuscoli, ora blu e ora d'oro, altezza e direzione del sole");
inline const QString stato_pulsante_giorno = QStringLiteral(
    " Apre il giorno del sole della localita' scelta: crepuscoli, altezza del sole, direzioni, copia e stampa");

// The button that opens the month's Moon: caption, tooltip, status-line hint.
inline const QString testo_pulsante_luna_mese = QStringLiteral("La luna del &mese");
inline const QString suggerimento_pulsante_luna_mese =
    QStringLiteral("la luna di ogni giorno del mese: fase, parte illuminata, sorgere e tramonto, fasi principali, "
                   "perigeo e apogeo");
inline const QString stato_pulsante_luna_mese = QStringLiteral(
    " Apre la luna del mese della localita' scelta: un giorno per casella, fasi, distanze, copia, immagine e stampa");

// The caption and the report lines after a panel's cancel, no longer current:
// their tooltip and accessible description. %1 the place they show, %2 the
// site in force, which the next report computes.
inline const QString almanacco_non_attuale =
    QStringLiteral("Non piu' attuale: la scelta di %1 e' stata annullata e il luogo ora e' %2. Cliccare su un "
                   "giorno del calendario per calcolare l'almanacco di %2");

// The site the program opens with: the two buttons (caption, tooltip,
// status-line hint) and what the status line says after them.
inline const QString testo_ricorda = QStringLiteral("Ricor&da questo luogo");
inline const QString suggerimento_ricorda =
    QStringLiteral("all'avvio l'almanacco aprira' con questo luogo, il suo fuso, l'ora legale e il calcolo preciso");
inline const QString stato_ricorda = QStringLiteral(
    " Fa del luogo scelto, con fuso, ora legale e calcolo preciso, quello con cui l'almanacco si apre");
inline const QString testo_predefinito = QStringLiteral("&Torna al luogo predefinito");
inline const QString suggerimento_predefinito =
    QStringLiteral("all'avvio l'almanacco aprira' di nuovo con il luogo predefinito");
inline const QString stato_predefinito =
    QStringLiteral(" Dimentica il luogo ricordato: l'almanacco si aprira' con il luogo predefinito");
inline const QString luogo_ricordato = QStringLiteral(" Luogo ricordato: all'avvio l'almanacco aprira' con ");
inline const QString luogo_dimenticato =
    QStringLiteral(" Luogo dimenticato: all'avvio l'almanacco aprira' con il luogo predefinito");
inline const QString luogo_non_confermato = QStringLiteral(
    " Nessun luogo da ricordare: prima scegliere e confermare un luogo (nuova localita' o localita' italiane)");
// After a panel's cancel, with no panel open: why there is nothing to
// remember, and what to do; %1 the place of the almanac still on screen.
inline const QString scelta_annullata =
    QStringLiteral(" Nessun luogo da ricordare: la scelta di %1 e' stata annullata; per ricordarlo "
                   "confermarlo di nuovo");
// %1 the settings file, %2 the cause ("scrittura non permessa", "e' un
// dispositivo, non un file").
inline const QString impostazioni_non_scritte =
    QStringLiteral(" Impossibile salvare le impostazioni in %1: %2; il luogo all'avvio resta quello di prima");
// After luogo_ricordato and the name, when the file replaced held nothing the
// program could open with.
inline const QString impostazioni_sostituite =
    QStringLiteral(" (il vecchio file delle impostazioni, illeggibile, e' stato sostituito)");
// %1 the longest name kept.
inline const QString nome_troppo_lungo =
    QStringLiteral(" Luogo non ricordato: il nome della localita' e' troppo lungo (al massimo %1 caratteri)");

// The places of the world: the main window's button (caption, tooltip,
// status-line hint) and its dialog.
inline const QString testo_pulsante_mondo = QStringLiteral("Luoghi del m&ondo");
inline const QString suggerimento_pulsante_mondo =
    QStringLiteral("cerca una citta' del mondo: coordinate e fuso orario con la sua ora legale");
inline const QString stato_pulsante_mondo = QStringLiteral(
    " Cerca un luogo del mondo per nome: l'almanacco usa le sue coordinate e l'ora del suo fuso");
inline const QString titolo_mondo = QStringLiteral("Luoghi del mondo");
inline const QString etichetta_cerca_mondo = QStringLiteral("&Cerca il luogo (prime lettere del nome):");
inline const QString suggerimento_cerca_mondo = QStringLiteral(
    "le prime lettere del nome, senza badare ad accenti e maiuscole; \", Paese\" restringe la ricerca. "
    "Frecce su e giu' per scegliere, Invio per confermare, Esc per annullare");
inline const QString mondo_scrivi = QStringLiteral("Scrivere le prime lettere del nome del luogo");
inline const QString mondo_nessuno = QStringLiteral("Nessun luogo con questo nome");
inline const QString mondo_trovati = QStringLiteral("%1 luoghi, i piu' popolosi per primi");
inline const QString mondo_senza_banca_dati = QStringLiteral(
    "; banca dati dei fusi orari non leggibile: orari con il fuso di ore intere dalla longitudine e l'ora legale "
    "italiana");
// The status line after a pick when the zone database cannot be read: %1 the
// file, %2 the whole hours of the zone taken from the longitude.
inline const QString zona_non_leggibile = QStringLiteral(
    " Banca dati dei fusi orari non leggibile (%1): fuso di %2 ore intere dalla longitudine e ora legale come in Italia");

// The manual panel's coordinates lie where another clock holds: the button
// that takes that zone (%1 its name), its words (%1 the zone, %2 its offsets
// this year and the nearest place, %3 the zone box's hours), and the status
// line once it is taken.
inline const QString usa_zona = QStringLiteral("&Usa il fuso %1");
inline const QString spiegazione_zona_vicina = QStringLiteral(
    "A queste coordinate vale il fuso orario %1 (%2): il fuso %3 con l'ora legale italiana non ne da' "
    "l'ora in ogni giorno dell'anno. Il pulsante calcola con il fuso %1");
inline const QString zona_presa = QStringLiteral(" Orari secondo il fuso %1");

}  // namespace testi

}  // namespace almanacco
