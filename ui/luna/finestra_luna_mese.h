// "La luna del mese a <luogo>": the Moon of each day of a month at the main
// window's site, a cell a day in weeks from Monday (the lit Moon as it looks
// from the site, the lit part, moonrise and moonset on the report's clock,
// ascendente or discendente), and beside the grid the month's principal
// phases, perigee and apogee. Month by month from the keyboard, copied as
// text, saved as PNG, SVG or PDF, printed on one page. Modeless; the main
// window creates it when first asked and hands it each report's choice.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "comune/porta_messaggi.h"
#include "comune/salvataggi.h"
#include "comune/scelta.h"
#include "luna/disegno_luna_mese.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTableView;

namespace almanacco {

class ModelloMese;

class FinestraLunaMese : public QWidget {
    Q_OBJECT
public:
    FinestraLunaMese(PortaMessaggi& porta, QWidget* genitore = nullptr);
    ~FinestraLunaMese() override;

    // Shows the month of the choice's day at its site, named by its place's
    // name (empty: by its coordinates), with its summer-time option, the day
    // marked and focused.
    void mostra_luna(const Scelta& scelta);
    // Another month at the same site (Page Up and Page Down, the buttons); the
    // focused day keeps its number where the month has it.
    void sposta_mese(int mesi);
    // The focused day moved by `giorni`, into the next or previous month when
    // it leaves this one (the arrow keys).
    void sposta_giorno(int giorni);

    const DatiLunaMese& dati() const { return dati_; }
    int anno() const { return dati_.luna.anno; }
    int mese() const { return dati_.luna.mese; }
    // The focused day.
    Data giorno() const { return giorno_; }

    // The month as plain text, as "Copia" puts it on the clipboard.
    QString testo() const;
    void copia();
    // Each tells the user when it fails and returns false.
    bool salva_immagine(const QString& percorso, std::optional<FormatoImmagine> formato = std::nullopt);
    bool stampa(QPrinter& stampante);
    // "luna-del-mese-<luogo>-<aaaa>-<mm>.<estensione>"
    QString nome_proposto(const QString& estensione) const;

    void imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi);

    // As the day and year windows': the month shown is no longer the main
    // window's current almanac (a panel's cancel put the site named `luogo`
    // in force), until the next mostra_luna.
    void non_piu_attuale(const QString& luogo);
    bool attuale() const;

private:
    void crea_controlli();
    void mostra_mese(int anno, int mese);
    void metti_fuoco();
    void chiedi_immagine();
    void chiedi_stampa();

    PortaMessaggi& porta_;
    std::optional<Scelta> scelta_;  // its place named as the title names it
    DatiLunaMese dati_;
    Data giorno_{};
    bool sud_ = false;

    QLabel* avviso_ = nullptr;
    QLabel* titolo_ = nullptr;
    QLabel* sottotitolo_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloMese* modello_ = nullptr;
    QLabel* eventi_ = nullptr;
    QLabel* esito_ = nullptr;
    std::unique_ptr<Salvataggi> salvataggi_;
    QPushButton* precedente_ = nullptr;
    QPushButton* successivo_ = nullptr;
    QPushButton* copia_ = nullptr;
    QPushButton* immagine_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

}  // namespace almanacco
