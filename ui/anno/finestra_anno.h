// "L'anno del sole a <luogo>": the year of the main window's date at its site,
// as a chart and as a table of a month or of the whole year, with export to
// CSV, PNG, SVG and PDF and printing. Modeless; the main window creates it when
// first asked and hands it each report's choice: site, name, date, option and
// method.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "anno.h"
#include "comune/dialogo_calendario.h"
#include "anno/esporta_anno.h"
#include "comune/salvataggi.h"
#include "anno/grafico_anno.h"
#include "comune/porta_messaggi.h"
#include "rapporto.h"
#include "comune/scelta.h"
#include "sito.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSplitter;
class QTableView;

namespace almanacco {

class ModelloAnno;

// How the times are computed, as the window's heading names it.
QString descrizione_metodo(Metodo metodo);

class FinestraAnno : public QWidget {
    Q_OBJECT
public:
    FinestraAnno(PortaMessaggi& porta, QWidget* genitore = nullptr);
    ~FinestraAnno() override;

    // Shows the year of the choice's day at its site, named by its place's
    // name (empty: by its coordinates), with its summer-time option and the
    // times found by its method, and marks the day.
    // The year is computed again only when the site, the year, the option, the
    // method or the name differ from what is shown.
    void mostra_anno(const Scelta& scelta);

    const AnnoDelSole& anno() const { return *anno_; }
    const DatiGrafico& dati_grafico() const;
    // The twilight bands on the chart (the switch "Crepuscoli"); hidden at first.
    void mostra_crepuscoli(bool si);
    bool crepuscoli_mostrati() const;
    // The month the table shows, 1 to 12, or 0 for the whole year.
    int mese() const;
    void mostra_mese(int mese);

    // Exports with a path given; each tells the user when it fails and returns
    // false. The buttons ask the path through the dialogs, then call these.
    bool esporta_csv(const QString& percorso);
    // In the format given, else by the extension: .png, .svg or .pdf.
    bool salva_immagine(const QString& percorso, std::optional<FormatoImmagine> formato = std::nullopt);
    bool stampa(QPrinter& stampante);
    // The year's events as an iCalendar file, as almanacco-cli --ics writes it.
    bool esporta_calendario(const QString& percorso, const EventiCalendario& eventi);
    // The proposed file name, "alba-tramonto-<luogo>-<anno>.<estensione>".
    QString nome_proposto(const QString& estensione) const;

    void imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi);

    // Places the window with its top left corner at `angolo` (global
    // coordinates) when `schermo` leaves it room enough there; otherwise it
    // keeps the desktop's placement.
    void colloca(QPoint angolo, const QRect& schermo);
    // Makes the window, title bar and borders included, fit in `schermo`,
    // centred there.
    void entro(const QRect& schermo);

    // The main window's almanac is no longer current: a panel's cancel put
    // the site named `luogo` in force without a report. The year shown says
    // so, in a notice and with " (non piu' attuale)" at the end of the title,
    // until the next mostra_anno.
    void non_piu_attuale(const QString& luogo);
    // False from non_piu_attuale to the next mostra_anno.
    bool attuale() const;

    // The line that tells the date and times of a day of the year.
    QString descrizione_giorno(int giorno) const;

private:
    void crea_controlli();
    void aggiorna_grafico();
    void indica_giorno(int giorno);
    void scegli_giorno(int giorno);
    void chiedi_csv();
    void chiedi_immagine();
    void chiedi_stampa();
    void chiedi_calendario();

    PortaMessaggi& porta_;
    std::shared_ptr<const AnnoDelSole> anno_;
    // The choice shown, its place named as the title names it.
    std::optional<Scelta> scelta_;
    LuogoPreciso luogo_;  // the site of the year shown, for its twilight
    // The year's twilight, computed when first shown for that year.
    std::shared_ptr<const std::vector<GiornoSole>> crepuscoli_;
    std::optional<int> giorno_cliccato_;

    GraficoAnno* grafico_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* avviso_ = nullptr;
    QCheckBox* bande_ = nullptr;
    QComboBox* mese_ = nullptr;
    QTableView* tabella_ = nullptr;
    ModelloAnno* modello_ = nullptr;
    QLabel* esito_ = nullptr;
    std::unique_ptr<Salvataggi> salvataggi_;
    QPushButton* csv_ = nullptr;
    QPushButton* calendario_ = nullptr;
    EventiCalendario eventi_calendario_;  // the last choice, proposed again
    QPushButton* immagine_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

}  // namespace almanacco
