// "Il giorno del sole a <luogo>": one day of the main window's site as a
// picture (the Sun's and the Moon's altitude over the day, twilight bands,
// the events, a compass rose) and as a table of the day's events and the
// Moon's, with copying, saving the picture and printing. Modeless; the main window creates it when first asked
// and hands it each report's choice: site, name, date, option and method.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "comune/salvataggi.h"
#include "giorno/grafico_giorno.h"
#include "orario.h"
#include "comune/porta_messaggi.h"
#include "rapporto.h"
#include "comune/scelta.h"
#include "sito.h"
#include "testi_giorno.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace almanacco {

class FinestraGiorno : public QWidget {
    Q_OBJECT
public:
    FinestraGiorno(PortaMessaggi& porta, QWidget* genitore = nullptr);
    ~FinestraGiorno() override;

    // Shows the choice's day at its site, named by its place's name (empty:
    // by its coordinates), with its summer-time option; its method is the
    // main window's, which the notes name.
    void mostra_giorno(const Scelta& scelta);
    // Another day at the same site (the arrow keys on the picture).
    void sposta_giorno(int giorni);

    const DatiGiorno& dati() const;
    Data giorno() const;

    // The day's report and table as plain text, as "Copia" puts it on the clipboard.
    QString testo() const;
    void copia();
    // Each tells the user when it fails and returns false.
    bool salva_immagine(const QString& percorso, std::optional<FormatoImmagine> formato = std::nullopt);
    bool stampa(QPrinter& stampante);
    // "giorno-del-sole-<luogo>-<aaaa>-<mm>-<gg>.<estensione>"
    QString nome_proposto(const QString& estensione) const;

    void imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi);

    // As FinestraAnno's: the day shown is no longer the main window's current
    // almanac (a panel's cancel put the site named `luogo` in force), until
    // the next mostra_giorno.
    void non_piu_attuale(const QString& luogo);
    bool attuale() const;

    // The readout line for a clock hour of the day (the pointer's).
    QString lettura(double ore) const;

private:
    void crea_controlli();
    void calcola();
    void riempi_tabella();
    void indica(double ore);
    void chiedi_immagine();
    void chiedi_stampa();
    // The clock of the day shown, and a time on it as the table writes it.
    OrologioGiorno orologio() const;
    QString orario(double ore) const;
    QStringList note() const;

    PortaMessaggi& porta_;
    // The choice shown, its place named as the title names it, on the day
    // shown (the arrow keys move it).
    std::optional<Scelta> scelta_;
    QString sito_;  // latitude, longitude and zone in words
    std::vector<RigaGiorno> righe_luna_;  // the table's rows of the Moon

    GraficoGiorno* grafico_ = nullptr;
    QLabel* lettura_ = nullptr;
    QLabel* avviso_ = nullptr;
    QTableWidget* tabella_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* esito_ = nullptr;
    std::unique_ptr<Salvataggi> salvataggi_;
    QPushButton* copia_ = nullptr;
    QPushButton* immagine_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

}  // namespace almanacco
