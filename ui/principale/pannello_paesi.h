// The town panel "fra_paesi": the site picked from the gazetteer of Italian
// towns. It owns its list and its two buttons, their hover hints and the
// right-button tooltips with a town's coordinates, the gazetteer once it is
// given, and its own record (StatoPaesi: the site it has set and its mode).
// The rules of a pick, a confirmation and the closing are in site/scelta_paese;
// the panel applies them and tells the main window what happened, and the
// place it holds (the town's site, its name, its summer-time option), through
// its signals.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <string>
#include <vector>

#include "paesi.h"
#include "comune/scelta.h"
#include "scelta_paese.h"
#include "sito.h"

class QComboBox;
class QMouseEvent;
class QPushButton;

namespace almanacco {

class PortaMessaggi;

class PannelloPaesi : public QFrame {
    Q_OBJECT
public:
    PannelloPaesi(PortaMessaggi& porta, QWidget* genitore);

    // The gazetteer, kept: its names in the list, in their order, nothing picked.
    void riempi(Paesi paesi);
    const Paesi& paesi() const { return paesi_; }

    // Shown with its list: town mode.
    void apri();
    // Hidden together with its list, town mode off, when the manual panel
    // takes the room.
    void nascondi();

    // The panel's own record: its site and its mode.
    const StatoPaesi& stato() const { return stato_; }

    // The town that the list shows as selected becomes the site, as a pick
    // makes it; false when the list shows none.
    bool applica_scelta();
    // True when the list holds the town, by its exact name.
    bool contiene(const QString& nome) const;
    // Picks the town and confirms it, as a user does; false when not in the list.
    bool conferma_nome(const QString& nome);

    // The panel's controls in the order that the Tab key visits them.
    QList<QWidget*> ordine_tasti() const;

signals:
    // A town became the site: the town as a place, with its name and option.
    void paese_scelto(const almanacco::LuogoScelto& paese);
    // The closing has put the default site back in the panel.
    void sito_cambiato(const almanacco::Sito& sito);
    // The confirmation found a town selected: the main window computes for it.
    void confermato(const almanacco::LuogoScelto& paese);
    // The close button was pressed; sent before the panel hides, so that the
    // buttons the main window enables again are there for the focus that
    // leaves the panel.
    void annullato();
    // The cancel is complete: the panel hidden, the default site back (told
    // by sito_cambiato, perhaps after other sites the hiding set on the way).
    void annullamento_concluso();
    // A text for the status line.
    void stato_scritto(const QString& testo);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void scelta(int indice);
    // Enter in the field, or the field left: a name typed in full picks its town.
    void nome_finito();
    bool applica(int indice);
    // The town at list position `indice` as the place the panel holds.
    LuogoScelto luogo(int indice) const;
    void conferma();
    void annulla();
    // The list position of the town the field shows; -1 for none.
    int indice() const;
    // The right-button tooltip: the field's text and the coordinates of the
    // town selected (zeros for none).
    void mostra_coordinate(QWidget* sotto_il_mouse);
    void suggerimento(QObject* controllo, QMouseEvent* evento);

    StatoPaesi stato_;
    Paesi paesi_{{}, {}};  // none until riempi
    PortaMessaggi& porta_;
    QComboBox* cmb_paesi = nullptr;
    QPushButton* Command5 = nullptr;  // closes the panel
    QPushButton* Command6 = nullptr;  // Conferma
};

}  // namespace almanacco
