// The main window: the month calendar, the report lines, the two site panels,
// the pictures, the credit line and the status line. It owns the almanac state
// and runs the start-up sequence when it is created.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

#include "finestra_fusi.h"
#include "finestra_intro.h"
#include "porta_messaggi.h"
#include "rapporto.h"
#include "regole_manuale.h"
#include "stato.h"

class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace almanacco {

class Calendario;
class FinestraAnno;

struct OpzioniAvvio {
    int durata_intro_ms = 8000;  // how long the intro window stays without input
};

class FinestraPrincipale : public QWidget {
    Q_OBJECT
public:
    explicit FinestraPrincipale(PortaMessaggi& porta, OpzioniAvvio opzioni = {});
    ~FinestraPrincipale() override;

    // The almanac state, for tests and for the window's own handlers.
    stato_almanacco& stato() { return stato_; }
    const stato_almanacco& stato() const { return stato_; }

    // The almanac report procedure: computes for the calendar's date and the
    // state's site, and writes the report lines it reaches.
    EsitoRapporto rapporto();

    FinestraIntro* intro() const { return intro_; }
    FinestraFusi* mappa_fusi() const { return mappa_; }
    // The year window, once the user has opened it.
    FinestraAnno* finestra_anno() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    class InterlocutoreFinestra;

    // Layout, one helper per area.
    void crea_calendario_e_righe();
    void crea_pulsanti_e_immagini();
    void crea_pannello_manuale();
    void crea_pannello_paesi();
    void imposta_ordine_tasti();

    // Writes the report lines a run reached; the others keep their text and
    // are shown as no longer current (greyed) until a run writes them again.
    void applica(const Rapporto& r);
    // All report lines no longer current: the selection moved without a report.
    void righe_non_correnti();
    // Paints the report lines now, without running pending events.
    void dipingi_righe();

    // Start-up.
    void avvio(const OpzioniAvvio& opzioni);
    void carica_effemeridi();
    void mostra_dopo_intro();

    // Calendar.
    void clic_giorno();
    void cambio_mese();
    void cambio_anno();
    QString data_selezionata_testo() const;
    Data data_selezionata() const;

    // Manual entry panel.
    void apri_manuale();
    // True when the confirmation computed the report.
    bool conferma_manuale();
    void annulla_manuale();
    // The change check of Text1..Text5: colour, message, status, focus, flag.
    void cambio_casella(QLineEdit* casella, Casella c);
    void fuso_perde_fuoco();
    void cambio_nome();
    void commuta(QLabel* interruttore);
    void apri_mappa();
    bool filtra_tasto(QObject* oggetto, QKeyEvent* evento);

    // Town panel.
    void apri_paesi();
    void scelta_paese(int indice);
    // The site, name and summer time of the town at `indice`; false for none.
    bool applica_paese(int indice);
    void conferma_paese();
    void annulla_paesi();
    void suggerimento_paese(QWidget* sotto_il_mouse);
    int indice_paese() const;

    // How the report finds the times: the switch "Calcolo preciso".
    Metodo metodo() const;
    void commuta_metodo();
    QString stato_metodo() const;  // the status line's words for it

    // The year window: opened by its button, it follows the reports.
    void apri_anno();
    void segui_anno();
    QString nome_luogo() const;

    // Status line and hover hints.
    void scrivi_stato(const QString& testo);
    void suggerimento(QObject* controllo, QMouseEvent* evento);
    void segui_mouse(QWidget* w);

    PortaMessaggi& porta_;
    std::array<QLabel*, 8> righe_{};  // the report lines, Label1 to Label7 and riga_cielo
    stato_almanacco stato_;
    QPointer<FinestraIntro> intro_;
    QPointer<FinestraFusi> mappa_;
    QPointer<FinestraAnno> anno_;

public:
    // Controls, named as the layout names them (also their objectNames).
    Calendario* Calendar1 = nullptr;
    QLabel* Label1 = nullptr;  // Alba
    QLabel* Label2 = nullptr;  // Mezzodi
    QLabel* Label3 = nullptr;  // Tramonto
    QLabel* Label4 = nullptr;  // lengths of day and night
    QLabel* Label5 = nullptr;  // summer time
    QLabel* Label6 = nullptr;  // tomorrow
    QLabel* Label7 = nullptr;  // date line
    QLabel* riga_cielo = nullptr;  // the precise method's polar day or night
    QLabel* Label8 = nullptr;  // status line
    QLabel* Label9 = nullptr;  // credit line
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QPushButton* seleziona = nullptr;
    QPushButton* animazione = nullptr;
    QPushButton* anno_sole = nullptr;  // opens the year window
    QLabel* etichetta_preciso = nullptr;     // "Calcolo preciso"
    QPushButton* calcolo_preciso = nullptr;  // Si / No: the precise computation

    QFrame* Fraseleziona = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;  // Nord / Sud
    QLabel* Label18 = nullptr;  // Est / Ovest
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;  // Si / No: summer time
    QLineEdit* Text1 = nullptr;  // latitude degrees
    QLineEdit* Text2 = nullptr;  // latitude minutes
    QLineEdit* Text3 = nullptr;  // longitude degrees
    QLineEdit* Text4 = nullptr;  // longitude minutes
    QLineEdit* Text5 = nullptr;  // zone
    QLineEdit* Text6 = nullptr;  // place name
    QPushButton* Command1 = nullptr;  // Conferma
    QPushButton* Command2 = nullptr;  // Annulla
    QPushButton* Command4 = nullptr;  // ?

    QFrame* fra_paesi = nullptr;
    QComboBox* cmb_paesi = nullptr;
    QPushButton* Command5 = nullptr;  // close the town panel
    QPushButton* Command6 = nullptr;  // Conferma
};

}  // namespace almanacco
