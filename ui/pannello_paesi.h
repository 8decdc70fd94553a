// The town panel "fra_paesi": the site picked from the gazetteer of Italian
// towns. It owns its list and its two buttons, their hover hints and the
// right-button tooltips with a town's coordinates. The rules of a pick, a
// confirmation and the closing are in site/scelta_paese; the panel applies
// them and tells the main window what happened through its signals.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <string>
#include <vector>

#include "stato.h"

class QComboBox;
class QMouseEvent;
class QPushButton;

namespace almanacco {

class PortaMessaggi;

class PannelloPaesi : public QFrame {
    Q_OBJECT
public:
    // `stato` is the almanac state that the main window owns: a pick writes the
    // town's site into it.
    PannelloPaesi(stato_almanacco& stato, PortaMessaggi& porta, QWidget* genitore);

    // The gazetteer's names in the list, in their order, nothing picked.
    void riempi(const std::vector<std::string>& nomi);

    // Shown with its list: town mode.
    void apri();
    // Hidden together with its list, when the manual panel takes the room.
    void nascondi();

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
    // A town became the site: its name for the place-name box.
    void paese_scelto(const QString& nome);
    // The confirmation found a town selected: the main window computes for it.
    void confermato();
    // The close button was pressed; sent before the panel hides, so that the
    // buttons the main window enables again are there for the focus that
    // leaves the panel.
    void annullato();
    // A text for the status line.
    void stato_scritto(const QString& testo);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void scelta(int indice);
    bool applica(int indice);
    void conferma();
    void annulla();
    // The list position of the town the field shows; -1 for none.
    int indice() const;
    // The right-button tooltip: the field's text and the coordinates of the
    // town selected (zeros for none).
    void mostra_coordinate(QWidget* sotto_il_mouse);
    void suggerimento(QObject* controllo, QMouseEvent* evento);

    stato_almanacco& stato_;
    std::vector<std::string> nomi_;  // the list's names, for the suggestions
    PortaMessaggi& porta_;
    QComboBox* cmb_paesi = nullptr;
    QPushButton* Command5 = nullptr;  // closes the panel
    QPushButton* Command6 = nullptr;  // Conferma
};

}  // namespace almanacco
