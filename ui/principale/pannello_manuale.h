// The manual entry panel "Fraseleziona": a site typed as name, latitude,
// longitude and zone, with the summer-time switch that every report reads.
// It owns its boxes, switches and buttons, their key filter and their hover
// hints, and its own record (StatoManuale: the site it has set, its mode and
// the boxes' flags). Its rules live in site/regole_manuale; here they meet the
// widgets, and the main window hears what happened, and the site, the name and
// the summer-time option the panel holds, through the panel's signals.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "luogo_iniziale.h"
#include "rapporto.h"
#include "regole_manuale.h"
#include "comune/scelta.h"
#include "sito.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;

namespace almanacco {

class Commutatore;
class PortaMessaggi;

class PannelloManuale : public QFrame {
    Q_OBJECT
public:
    PannelloManuale(PortaMessaggi& porta, QWidget* genitore);

    // Shown, manual mode on, the focus on the place name.
    void apri();
    // Hidden, manual mode off: the town panel takes the room.
    void lascia();

    // The panel's own record: its site, its mode, the boxes' flags.
    const StatoManuale& stato() const { return stato_; }

    // The confirmation up to the decision to compute: the boxes are checked
    // and the site written, then the message, the status line and the focus.
    // The place confirmed when it is good to compute. The confirm button
    // sends it with `confermato`; a day click computes it itself.
    std::optional<LuogoScelto> verifica();

    // After a No to the zone question: the zone box takes the focus.
    void fuoco_al_fuso();

    // A town picked in the town panel: its name in the name box, its
    // summer-time option on the switch.
    void mostra_paese(const LuogoScelto& paese);

    // The boxes and switches as they read (kind: manual), and written as a
    // user types and switches them, for a site remembered.
    LuogoRicordato campi() const;
    void imposta_campi(const LuogoRicordato& l);

    // The panel's controls in the order that the Tab key visits them.
    QList<QWidget*> ordine_tasti() const;

    // The line under the buttons that offers the zone of the database that
    // holds at the coordinates confirmed: its button's caption and its words
    // (tooltip, accessible description). Hidden again at the next change of a
    // box or switch, or by nascondi_zona; its button sends zona_accettata.
    void offri_zona(const QString& pulsante, const QString& spiegazione);
    void nascondi_zona();
    bool zona_offerta() const;

signals:
    // The button of the offered zone was pressed.
    void zona_accettata();
    // The site the panel holds has changed: the zone box's meridian at each
    // change of the box, the whole site at a confirmation, the default site
    // at the cancel.
    void sito_cambiato(const almanacco::Sito& sito);
    // The name box's text has changed: typed, or a town's name shown.
    void nome_cambiato(const QString& nome);
    // The summer-time switch has changed: on ("Si") applies summer time.
    void legale_cambiata(almanacco::OpzioneLegale legale);
    // The place passed the confirmation: the main window computes for it.
    void confermato(const almanacco::LuogoScelto& luogo);
    // The cancel button was pressed; sent before the panel hides, so that the
    // buttons the main window enables again are there for the focus that
    // leaves the panel.
    void annullato();
    // The cancel is complete: the panel hidden, the default site back (told
    // by sito_cambiato, perhaps after other sites the hiding set on the way).
    void annullamento_concluso();
    // The "?" button: the time-zone map.
    void mappa_chiesta();
    // A text for the status line.
    void stato_scritto(const QString& testo);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void conferma();
    void annulla();
    // The boxes of numbers, each with the rules' name for it.
    std::array<std::pair<QLineEdit*, Casella>, 5> caselle_numeriche() const;
    // The change check of Text1..Text5: colour, message, status, focus, flag.
    void cambio_casella(QLineEdit* casella, Casella c);
    void cambio_nome();
    void fuso_perde_fuoco();
    // True when the key is discarded.
    bool filtra_tasto(QObject* oggetto, QKeyEvent* evento);
    void suggerimento(QObject* controllo, QMouseEvent* evento);

    // The record's site changed: told to the main window.
    void sito_scritto();

    StatoManuale stato_;
    PortaMessaggi& porta_;

    // The controls that the panel reads or acts on, named as their object
    // names (which the hover hints and the rules go by).
    QLineEdit* Text6 = nullptr;       // the place's name
    QLineEdit* Text1 = nullptr;       // latitude degrees
    QLineEdit* Text2 = nullptr;       // latitude minutes
    QLineEdit* Text3 = nullptr;       // longitude degrees
    QLineEdit* Text4 = nullptr;       // longitude minutes
    QLineEdit* Text5 = nullptr;       // zone
    Commutatore* Label17 = nullptr;   // Nord / Sud
    Commutatore* Label18 = nullptr;   // Est / Ovest
    Commutatore* Label20 = nullptr;   // summer time, Si / No
    QPushButton* Command1 = nullptr;  // Conferma
    QPushButton* Command4 = nullptr;  // "?", the zone map
    QPushButton* Command2 = nullptr;  // Annulla
    QPushButton* usa_zona_ = nullptr; // usa_zona: the zone that holds at the coordinates
};

}  // namespace almanacco
