// The main window: the month calendar, the report lines, the day's Moon, the
// pictures, the status line, the switch "Calcolo preciso", the year window's button and the
// two site panels (classes of their own). It owns the user's choice (Scelta:
// site, place name, date, summer-time option, method), which the calendar and
// the panels tell it as they change and the method switch draws, and the
// almanac on screen; it asks the zone question before a report and shows a
// refused day after it.
// Built, it is hidden and empty: avvia() runs the start-up sequence.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "principale/finestra_fusi.h"
#include "principale/finestra_intro.h"
#include "luogo_iniziale.h"
#include "comune/porta_messaggi.h"
#include "paesi.h"
#include "testi_rapporto.h"
#include "regole_manuale.h"
#include "comune/scelta.h"
#include "sito.h"

class QMouseEvent;
class QLabel;
class QPushButton;

namespace almanacco {

class Calendario;
class FinestraAnno;
class FinestraGiorno;
class FinestraLunaMese;
class LunaDelGiorno;
class PannelloManuale;
class PannelloPaesi;

struct OpzioniAvvio {
    int durata_intro_ms = 8000;  // how long the intro window stays without input
};

class FinestraPrincipale : public QWidget {
    Q_OBJECT
public:
    explicit FinestraPrincipale(PortaMessaggi& porta);
    ~FinestraPrincipale() override;

    // The start-up sequence, once, on the window fully built: the intro window
    // on screen, the tables, the default site, today's date and the first
    // report, then the site remembered for the start. The window stays hidden
    // until the intro gives way to it; nothing here waits for events.
    void avvia(const OpzioniAvvio& opzioni = {});

    // The choice in force, the one the next report computes: the site as the
    // panels have set it, the place's name as typed or picked, the calendar's
    // date, the summer-time option and the method.
    const Scelta& scelta() const { return scelta_; }
    const Sito& sito() const { return scelta_.sito; }
    // The almanac on screen: the choice of the last report that the day and
    // year windows followed (one that the zone question let through), its
    // place named as those windows name it (the default site by its own name;
    // empty: by its coordinates).
    const Scelta& almanacco_mostrato() const { return mostrato_; }
    // False from a panel's cancel that put another site in force than the
    // almanac's on screen, until the next report. Meanwhile the caption and the
    // report lines stay as they were, greyed, their tooltip and accessible
    // description saying why. A visible day or year window always shows the
    // site of almanacco_mostrato(), and its attuale() is this.
    bool almanacco_attuale() const { return attuale_; }
    // Which panel is in force: the manual panel's mode, the town panel's.
    bool modo_manuale() const;
    bool modo_paese() const;
    // The place of the world in force, from its pick (or the start that
    // remembered it) until a panel opens; none otherwise.
    const std::optional<LuogoRicordato>& luogo_del_mondo() const { return mondo_; }
    // The manual panel's own record (its flags), and the gazetteer once the
    // town panel has been given it (empty before).
    const StatoManuale& stato_manuale() const;
    const Paesi& paesi() const;

    // The intro window until it closes.
    FinestraIntro* intro() const { return intro_.get(); }
    FinestraFusi* mappa_fusi() const { return mappa_; }
    // The year window, once the user has opened it.
    FinestraAnno* finestra_anno() const;
    // The day window, once the user has opened it.
    FinestraGiorno* finestra_giorno() const;
    // The month's Moon, once the user has opened it.
    FinestraLunaMese* finestra_luna_mese() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    // Layout, one helper per area.
    void crea_calendario_e_righe();
    void crea_pulsanti_e_immagini();
    void crea_pannelli();
    void imposta_ordine_tasti();

    // The almanac report procedure: the zone question when the site asks
    // for it, then the report for the choice in force, whose lines it writes;
    // a refused day's message after them; the day and year windows follow.
    // True when the day's times are among the lines it wrote.
    bool rapporto();
    // Writes the report lines a run reached; the others keep their text and
    // are shown as no longer current (greyed) until a run writes them again.
    void applica(const Rapporto& r);
    // All report lines no longer current: the selection moved without a report.
    void righe_non_correnti();
    // The caption and the lines marked as current or not (almanacco_attuale).
    void segna_attualita();
    // Paints the report lines now, without running pending events.
    void dipingi_righe();

    // Start-up.
    void carica_effemeridi();
    void carica_paesi_se_serve();
    void mostra_dopo_intro();

    // Calendar. The day clicked, computed as calcola_giorno() computes the
    // choice's day: true as rapporto() when the day's times are shown.
    bool clic_giorno(QDate giorno);
    bool calcola_giorno();
    void cambio_mese();
    void cambio_anno();

    // The site panels: opening, and what they tell.
    void apri_manuale();
    bool manuale_confermato(const LuogoScelto& luogo);
    void apri_paesi();
    void paese_scelto(const LuogoScelto& paese);
    void paese_confermato(const LuogoScelto& paese);
    QString didascalia_confermata() const;
    void pannello_chiuso();
    void annullamento_concluso();
    void apri_mappa();

    // The places of the world: the dialog, and a place picked there (or
    // remembered) made the site in force, both panels closed, as a town's
    // confirmation computes and names it.
    void apri_mondo();
    void prendi_luogo_del_mondo(const LuogoRicordato& luogo);
    void lascia_mondo();
    // The zone of the database for a site typed into the manual panel: the
    // one taken for the same typed site; else none, and the panel offers the
    // zone of the places near it when the typed clock cannot be that zone's.
    void zona_del_manuale(LuogoScelto& luogo);
    void offri_zona_del_manuale();
    // The zone offered taken: the typed site computed again on its clock.
    void prendi_zona_offerta();

    // How the report finds the times, shown by the switch "Calcolo preciso".
    void imposta_metodo(Metodo m);
    void mostra_metodo();
    void commuta_metodo();
    QString stato_metodo() const;  // the status line's words for it

    // The year window: opened by its button, it follows the reports.
    void apri_anno();
    // The site in force by its name, or by its coordinates for one without.
    QString luogo_in_vigore() const;
    // What the day and year windows show: the almanac on screen, as the
    // caption and the lines describe it, never a site that no report took (a
    // town picked, a zone typed, a confirmation refused); on the calendar's
    // day while that almanac is current and its site the one in force.
    Scelta da_mostrare() const;
    // Shows it in `finestra` through `mostra` (its mostra_anno, mostra_giorno),
    // marked when no longer current.
    template <class Finestra>
    void mostra_nella(Finestra& finestra, void (Finestra::*mostra)(const Scelta&));
    // The day window, the same way.
    void apri_giorno();
    // The month's Moon, the same way.
    void apri_luna_mese();
    // The day and year windows that are open, after a report.
    void segui_finestre();

    // The site the program opens with: remembered, forgotten, applied at start.
    void ricorda_luogo();
    void torna_al_predefinito();
    void applica_luogo_ricordato();
    PaeseEsiste paese_esiste();

    // Status line and the hover hints of the window's own controls.
    void scrivi_stato(const QString& testo);
    void suggerimento(QObject* controllo);
    void segui_mouse(QWidget* w);

    PortaMessaggi& porta_;
    std::array<QLabel*, 8> righe_{};  // the report lines, all but the status line
    Scelta scelta_;
    Scelta mostrato_;
    bool attuale_ = true;
    // The status line's text, as the window last wrote it.
    QString testo_stato_;
    // The intro, the window's own until it closes (see avvia).
    std::unique_ptr<FinestraIntro> intro_;
    // The time-zone map, a child window made when first asked for: it destroys
    // itself when closed.
    QPointer<FinestraFusi> mappa_;
    bool paesi_caricati_ = false;
    // The place of the world in force (kind mondo), from its pick until a
    // panel opens.
    std::optional<LuogoRicordato> mondo_;
    QString ricerca_mondo_;  // the text of the last search in the dialog
    // What is known of the zone of the last typed site confirmed: the site
    // as the panel gave it (without a zone), its option and year, the zone
    // the places near it keep, when it is to be offered, and the zone taken
    // (empty: none).
    struct RispostaZona {
        Sito sito;
        OpzioneLegale legale = OpzioneLegale::si;
        int anno = 0;
        std::string offerta;
        std::string zona;
        QString spiegazione;
    };
    std::optional<RispostaZona> risposta_zona_;
    QPointer<FinestraAnno> anno_;
    QPointer<FinestraGiorno> giorno_;
    QPointer<FinestraLunaMese> luna_mese_;

    // The controls that the window reads or writes, named as their object
    // names (which the tests and the hover hints go by).
    Calendario* Calendar1 = nullptr;
    QLabel* Label7 = nullptr;                 // the date line
    QLabel* Label1 = nullptr;                 // Alba
    QLabel* Label2 = nullptr;                 // Mezzodi
    QLabel* Label3 = nullptr;                 // Tramonto
    QLabel* riga_cielo_ = nullptr;            // riga_cielo: the precise method's polar day or night
    QLabel* Label5 = nullptr;                 // summer time
    QLabel* Label4 = nullptr;                 // lengths of day and night
    QLabel* Label6 = nullptr;                 // tomorrow
    QLabel* Label8 = nullptr;                 // the status line
    QPushButton* seleziona = nullptr;         // opens the manual panel
    QPushButton* animazione = nullptr;        // opens the town panel
    QPushButton* anno_sole_ = nullptr;        // anno_sole: opens the year window
    QPushButton* giorno_sole_ = nullptr;      // giorno_sole: opens the day window
    QPushButton* luna_mese_pulsante_ = nullptr;  // luna_mese: opens the month's Moon
    QPushButton* ricorda_ = nullptr;          // ricorda_luogo: the site to open with
    QPushButton* predefinito_ = nullptr;      // luogo_predefinito: back to the default start
    QPushButton* mondo_pulsante_ = nullptr;   // luoghi_mondo: the places of the world
    QLabel* etichetta_preciso_ = nullptr;     // etichetta_preciso: "Calcolo preciso"
    QPushButton* calcolo_preciso_ = nullptr;  // calcolo_preciso: Si / No
    PannelloManuale* Fraseleziona = nullptr;  // the manual panel
    PannelloPaesi* fra_paesi = nullptr;       // the town panel
    LunaDelGiorno* luna_ = nullptr;           // luna_del_giorno: the day's Moon, in the free room on the right
};

}  // namespace almanacco
