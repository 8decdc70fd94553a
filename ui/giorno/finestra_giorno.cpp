/*
 * Shows one day of a site as a picture, a readout line, a table of events and notes, and lets the
 * user copy, save or print them. A choice comes in through mostra_giorno, or a shift of days
 * through sposta_giorno; both end in calcola, which asks the engine for the day and hands the
 * result to the picture. From then on the picture's data is the one source: the table, the notes,
 * the readout and the plain text are all derived from it. The printed text is in turn read back
 * from the table's cells, so calcola must have run before copying or printing gives anything
 * useful.
 */
#include "giorno/finestra_giorno.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "comune/salvataggi.h"
#include "comune/testi.h"
#include "comune/testi_luogo.h"
#include "legale.h"
#include "orario.h"
#include "rapporto.h"
#include "comune/tabella_accessibile.h"
#include "testi_giorno.h"
#include "testi_luna.h"

namespace almanacco {


namespace {

// Logical size of the picture in the files and on paper.
constexpr double larghezza_logica = 1100;
// Also the most height the picture takes on a printed page; the rest of the page is left to the
// table.
constexpr double altezza_logica = 620;

// Fixed, so that the weekday names are Italian whatever the system's language.
QLocale italiano() { return QLocale(QLocale::Italian, QLocale::Italy); }

QString data_lunga(const Data& d)
{
    const QDate q(d.anno, d.mese, d.giorno);
    return italiano().dayName(q.dayOfWeek()) + QLatin1Char(' ') + QString::fromStdString(data_breve(d));
}

// The day's Moon as the main window's (luna/luna_del_giorno.cpp) and
// almanacco-cli --luna have it: the choice's site and summer-time option,
// on the report's clock. The window asks the engine for it here only.
LunaScelta luna_della_scelta(const Scelta& s, const StoriaLegale& storia)
{
    // On the site's clock, as the Sun's: a zone's when the site keeps one.
    return LunaScelta{giorno_luna(s.sito, s.giorno, s.legale, storia),
                      orologio_del_sito(s.sito, s.giorno, s.legale == OpzioneLegale::si, storia)};
}

// Goes through QDate for month ends and leap years: 31 December 2024 plus 1 is 1 January 2025.
// When the result is no valid date the day comes back unchanged, which sposta_giorno takes as "no
// move".
Data piu_giorni(const Data& d, int giorni)
{
    const QDate q = QDate(d.anno, d.mese, d.giorno).addDays(giorni);
    return q.isValid() ? Data{q.year(), q.month(), q.day()} : d;
}

}  // namespace

// Qt::Dialog keeps this a window of its own even with a parent. The message port is held by
// reference, so it must outlive the window.
FinestraGiorno::FinestraGiorno(PortaMessaggi& porta, QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , porta_(porta)
{
    setObjectName(QStringLiteral("finestra_giorno"));
    // Closing only hides the window: the choice, the computed day and the widgets stay for the
    // next time it is shown.
    setAttribute(Qt::WA_DeleteOnClose, false);
    crea_controlli();
    adatta_allo_schermo(*this, QSize(1000, 720));
}

// The members are destroyed before the QWidget base deletes the child widgets, so salvataggi_ goes
// while the esito_ label it was given still exists.
FinestraGiorno::~FinestraGiorno() = default;

// Runs once, from the constructor. The widgets are made without a parent and get one from the
// layouts and the splitter, which then own them through Qt; the raw pointers kept in the class
// must not be deleted by hand.
void FinestraGiorno::crea_controlli()
{
    grafico_ = new GraficoGiorno;
    connect(grafico_, &GraficoGiorno::ora_indicata, this, &FinestraGiorno::indica);
    connect(grafico_, &GraficoGiorno::giorno_spostato, this, &FinestraGiorno::sposta_giorno);

    lettura_ = new QLabel;
    lettura_->setObjectName(QStringLiteral("lettura"));
    lettura_->setAccessibleName(QStringLiteral("Ora e altezza del Sole sotto il puntatore"));
    // A space and not an empty text, so that the line keeps its height and the picture above does
    // not change size as the pointer comes and goes.
    lettura_->setText(QStringLiteral(" "));

    avviso_ = new QLabel;
    avviso_->setObjectName(QStringLiteral("avviso"));
    avviso_->setWordWrap(true);
    avviso_->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a4300; padding: 3px; }"));
    // Its being hidden is also state: attuale() reads it, so nothing else should hide or show this
    // label for looks.
    avviso_->hide();

    tabella_ = new QTableWidget(0, 2);
    tabella_->setObjectName(QStringLiteral("tabella_giorno"));
    tabella_->setAccessibleName(QStringLiteral("Eventi del giorno"));
    tabella_->setHorizontalHeaderLabels({QStringLiteral("Evento"), QStringLiteral("Ora")});
    tabella_->verticalHeader()->hide();
    tabella_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tabella_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tabella_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella_->setAlternatingRowColors(true);
    // Tab leaves the table: the arrow keys move in it.
    tabella_->setTabKeyNavigation(false);
    tabella_in_sola_lettura(tabella_);
    auto* etichetta_tabella = new QLabel(QStringLiteral("&Eventi del giorno:"));
    etichetta_tabella->setBuddy(tabella_);

    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    note_->setAccessibleName(QStringLiteral("Note sul giorno"));
    // Tab reaches them, and the arrows with Shift select in them. A label's
    // name hides its text from a screen reader: the text is also its
    // description (see riempi_tabella).
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must come after setTextInteractionFlags, which sets a focus policy of its own: for text
    // selectable without links that is click focus, and Tab would then skip the notes.
    note_->setFocusPolicy(Qt::StrongFocus);

    // The letter after each & is a shortcut and must differ within the window: E goes to the
    // table's label, C to "Chiudi", so "Copia" takes its O.
    copia_ = pulsante_finestra("copia", QStringLiteral("C&opia"),
                               QStringLiteral("copia negli appunti il giorno e la tabella degli eventi, come testo"));
    immagine_ = pulsante_finestra("salva_immagine", QStringLiteral("Salva &immagine\u2026"),
                                  QStringLiteral("salva il grafico del giorno come immagine PNG, disegno SVG o documento PDF"));
    stampa_ = pulsante_finestra("stampa", QStringLiteral("&Stampa\u2026"),
                                QStringLiteral("stampa il grafico e la tabella del giorno (anche in un file PDF)"));
    chiudi_ = pulsante_finestra("chiudi", QStringLiteral("&Chiudi"), QStringLiteral("chiude la finestra del giorno"));
    connect(copia_, &QPushButton::clicked, this, &FinestraGiorno::copia);
    connect(immagine_, &QPushButton::clicked, this, &FinestraGiorno::chiedi_immagine);
    connect(stampa_, &QPushButton::clicked, this, &FinestraGiorno::chiedi_stampa);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    chiudi_con_esc(*this);

    esito_ = riga_esito(QStringLiteral("Esito dell'ultima operazione"));
    // Needs esito_ already made, since it is given that label by reference. The other methods use
    // salvataggi_ without a check, relying on this line.
    salvataggi_ = std::make_unique<Salvataggi>(*this, porta_, *esito_, QStringLiteral("Stampa il giorno del sole"));

    auto* sopra = new QWidget;
    auto* colonna_sopra = new QVBoxLayout(sopra);
    colonna_sopra->setContentsMargins(0, 0, 0, 0);
    colonna_sopra->addWidget(grafico_, 1);
    colonna_sopra->addWidget(lettura_);
    auto* sotto = new QWidget;
    auto* colonna_sotto = new QVBoxLayout(sotto);
    colonna_sotto->setContentsMargins(0, 0, 0, 0);
    colonna_sotto->addWidget(etichetta_tabella);
    auto* riga = new QHBoxLayout;
    riga->addWidget(tabella_, 3);
    riga->addWidget(note_, 2);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colonna_sotto->addLayout(riga, 1);
    auto* divisore = new QSplitter(Qt::Vertical);
    divisore->setObjectName(QStringLiteral("divisore"));
    divisore->addWidget(sopra);
    divisore->addWidget(sotto);
    // Dragging the divider can shrink either half but never make it vanish.
    divisore->setChildrenCollapsible(false);
    // The stretch factors share out the height gained when the window grows; setSizes below gives
    // the starting proportion.
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 2);
    divisore->setSizes({420, 250});

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(esito_, 1);
    for (QPushButton* b : {copia_, immagine_, stampa_, chiudi_})
        pulsanti->addWidget(b);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(avviso_);
    colonna->addWidget(divisore, 1);
    colonna->addLayout(pulsanti);

    // The tab order is set last because Qt links only widgets of the same window, and these become
    // so when the layout on this window has taken them in.
    setTabOrder(grafico_, tabella_);
    setTabOrder(tabella_, note_);
    setTabOrder(note_, copia_);
    setTabOrder(copia_, immagine_);
    setTabOrder(immagine_, stampa_);
    setTabOrder(stampa_, chiudi_);
}

void FinestraGiorno::imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi)
{
    salvataggi_->imposta_dialoghi(std::move(dialoghi));
}

const DatiGiorno& FinestraGiorno::dati() const { return grafico_->dati(); }

// Before the first mostra_giorno there is no choice, and a default Data is returned.
Data FinestraGiorno::giorno() const { return scelta_ ? scelta_->giorno : Data{}; }

// Takes a new choice, makes the window current again and recomputes only when something differs.
// Calling it again with the same choice is cheap, though it still removes the "no longer current"
// notice.
void FinestraGiorno::mostra_giorno(const Scelta& scelta)
{
    // A copy, because the place's name is resolved before comparing and storing. scelta_ holds the
    // resolved name, so comparing it with the raw choice could find a difference where there is
    // none.
    Scelta s = scelta;
    s.luogo = nome_del_luogo(s.sito, s.luogo);
    avviso_->hide();
    if (const QString titolo = QStringLiteral("Il giorno del sole a ") + s.luogo; windowTitle() != titolo)
        setWindowTitle(titolo);
    // An empty optional is unequal to any value, so the first choice counts as new.
    const bool nuovo = s != scelta_;
    // Clears the last operation's outcome when the place changes, as it spoke of another site. A
    // new date or option alone leaves it. The test reads the old scelta_, so it must stay above
    // the assignment.
    if (!scelta_ || s.sito.sito_lat != scelta_->sito.sito_lat || s.sito.sito_long != scelta_->sito.sito_long
        || s.luogo != scelta_->luogo)
        salvataggi_->annuncia(QString());
    sito_ = QStringLiteral("latitudine %1, longitudine %2, fuso orario %3")
                .arg(testo_angolo(s.sito.sito_lat, "N", "S"), testo_angolo(s.sito.sito_long, "E", "O"),
                     testo_fuso_del_sito(s.sito, s.giorno));
    scelta_ = s;
    // The empty curve covers a picture that has no day yet, even if the choice is equal.
    if (nuovo || grafico_->dati().curva.empty())
        calcola();
}

// Moves only this window's choice. The title names no date and needs no change, and a "no longer
// current" notice stays up, since the site is still the old one.
void FinestraGiorno::sposta_giorno(int giorni)
{
    if (!scelta_)
        return;
    const Data nuovo = piu_giorni(scelta_->giorno, giorni);
    // QDate has no year 0, so one day before 1 January of year 1 falls in year -1 and is refused,
    // as is a week after 31 December 9999. The equality test stops a shift of zero and a date
    // piu_giorni could not move.
    if (nuovo.anno < 1 || nuovo.anno > 9999 || nuovo == scelta_->giorno)
        return;
    scelta_->giorno = nuovo;
    calcola();
}

// Needs scelta_ set; its callers see to that. The order matters: the picture gets its data first,
// riempi_tabella reads it from there and fills righe_luna_, and the description for the screen
// reader uses both.
void FinestraGiorno::calcola()
{
    const Scelta& r = *scelta_;
    const bool con_legale = r.legale == OpzioneLegale::si;
    DatiGiorno d = dati_giorno(r.giorno, r.sito, con_legale, storia_legale(), luna_della_scelta(r, storia_legale()));
    // Both texts go into one arg call, which fills the markers in a single pass: a "%2" inside a
    // place's name would stay as written.
    d.titolo = QStringLiteral("Il giorno del sole a %1, %2").arg(r.luogo, data_lunga(r.giorno));
    // The last part has three cases: option off; option on with the clock moved that day (scarto
    // above 0); option on with no shift, as on a winter day in Italy.
    d.sottotitolo = QStringLiteral("Latitudine %1, longitudine %2, fuso orario %3; %4")
                        .arg(testo_angolo(r.sito.sito_lat, "N", "S"), testo_angolo(r.sito.sito_long, "E", "O"),
                             testo_fuso_del_sito(r.sito, r.giorno),
                             !con_legale ? QStringLiteral("senza ora legale (sempre ora solare)")
                             : d.scarto > 0 ? QStringLiteral("orari con l'ora legale")
                                            : QStringLiteral("con l'ora legale (non in vigore in questo giorno)"));
    // d is moved from here on; what follows reads the day through grafico_->dati().
    grafico_->imposta(std::move(d));
    // The hour pointed at belonged to the previous day, so the mark and the readout are cleared
    // together.
    grafico_->indica(std::nullopt);
    lettura_->setText(QStringLiteral(" "));
    riempi_tabella();

    // The picture for a screen reader: what it shows, and the keys.
    const DatiGiorno& g = grafico_->dati();
    QStringList eventi;
    for (const Evento& e : eventi_ordinati(g.giorno))
        eventi << almanacco::testo(nome_evento(e.tipo)).toLower() + QLatin1Char(' ') + orario(e.ore);
    QStringList luna;
    for (const RigaGiorno& riga : righe_luna_)
        luna << almanacco::testo(riga.nome).toLower() + QStringLiteral(": ") + almanacco::testo(riga.valore);
    grafico_->setAccessibleDescription(
        QStringLiteral("Altezza del Sole e della Luna dalle 00:00 alle 24:00 del %1 a %2, con la notte, i tre "
                       "crepuscoli, l'ora blu, l'ora d'oro e il giorno come fasce; %3. Altezza a mezzogiorno vero "
                       "%4. La curva della Luna: %5. A destra la rosa dei venti con le direzioni dell'alba e del tramonto, e "
                       "quelle in cui sorge e tramonta la Luna. Frecce sinistra e destra: un giorno prima o dopo; "
                       "su e giu': una settimana.")
            .arg(QString::fromStdString(data_breve(r.giorno)), r.luogo,
                 eventi.isEmpty() ? QStringLiteral("nessun evento") : eventi.join(QStringLiteral(", ")),
                 QString::fromStdString(gradi(g.giorno.altezza_mezzodi, Lettore::finestra)),
                 luna.join(QStringLiteral("; "))));
}

OrologioGiorno FinestraGiorno::orologio() const
{
    return grafico_->dati().orologio;
}

QString FinestraGiorno::orario(double ore) const
{
    return QString::fromStdString(testo_ora(orologio(), ore, AltroGiorno::con_la_data));
}

// Rebuilds the rows from the picture's data. Afterwards both cells of every row hold an item,
// which testo() relies on when it reads them unchecked.
void FinestraGiorno::riempi_tabella()
{
    std::vector<RigaGiorno> righe = righe_tabella_giorno(grafico_->dati().giorno, orologio());
    // The Moon's rows after the Sun's, with almanacco-cli --luna's words and
    // times, the window's numbers.
    const DatiGiorno& d = grafico_->dati();
    // Kept in a member because calcola puts the same rows in the picture's description. Without
    // Moon data it is emptied, so no rows of an earlier day remain.
    righe_luna_ = d.luna ? righe_eventi_luna(d.luna->giorno, d.orologio_luna, Lettore::finestra)
                         : std::vector<RigaGiorno>{};
    righe.insert(righe.end(), righe_luna_.begin(), righe_luna_.end());

    // The rows kept from one day to the next: only texts that change are set.
    // The time column fits its texts once, after all of them are in: fitted
    // at each text, a day's filling would measure the column again each time.
    QHeaderView* intestazione = tabella_->horizontalHeader();
    intestazione->setSectionResizeMode(1, QHeaderView::Fixed);
    // Fewer rows than before deletes the surplus items; added rows start with no items, which is
    // the null case below.
    tabella_->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < tabella_->rowCount(); ++i) {
        const RigaGiorno& riga = righe[static_cast<size_t>(i)];
        for (int c = 0; c < 2; ++c) {
            const QString t = QString::fromStdString(c == 0 ? riga.nome : riga.valore);
            QTableWidgetItem* cella = tabella_->item(i, c);
            if (!cella) {
                cella = new QTableWidgetItem(t);
                cella->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                tabella_->setItem(i, c, cella);
            } else if (cella->text() != t) {
                cella->setText(t);
            }
        }
    }
    intestazione->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    const QString n = note().join(QStringLiteral("\n\n"));
    // The label's text and its description are changed together, so a screen reader hears what is
    // on the screen.
    if (note_->text() != n) {
        note_->setText(n);
        note_->setAccessibleDescription(n);
    }
}

// Built afresh at each call from the picture's data, for the window and for testo() alike, so the
// two agree. Without a choice the method falls back to Metodo::almanacco.
QStringList FinestraGiorno::note() const
{
    QStringList n;
    for (const std::string& nota : note_giorno(grafico_->dati().giorno, scelta_ ? scelta_->metodo : Metodo::almanacco, orologio()))
        n << QString::fromStdString(nota);
    return n;
}

// The hour is the clock's; the Sun's position is asked for without the summer-time shift. With
// scarto 1, 13.5 on the clock is computed as 12.5 but still written as 13.5. Early hours may go
// below zero: 0.5 becomes -0.5, counted from the same date.
QString FinestraGiorno::lettura(double ore) const
{
    const DatiGiorno& d = grafico_->dati();
    return QString::fromStdString(lettura_sole(ore, posizione_sole(d.data, ore - d.scarto, d.luogo)));
}

void FinestraGiorno::indica(double ore)
{
    // A negative hour means that no hour is pointed at.
    if (ore < 0) {
        grafico_->indica(std::nullopt);
        lettura_->setText(QStringLiteral(" "));
        return;
    }
    grafico_->indica(ore);
    lettura_->setText(lettura(ore));
}

// Opens with title, subtitle and an empty line. stampa() drops exactly these three lines, so a
// change to this heading must be matched there.
QString FinestraGiorno::testo() const
{
    const DatiGiorno& d = grafico_->dati();
    QString t = d.titolo + QLatin1Char('\n') + d.sottotitolo + QLatin1Char('\n') + QLatin1Char('\n');
    // Names are padded to the longest plus two spaces, so the times line up in a fixed-width font:
    // with a longest name of 20 characters they start after 22.
    int larghezza = 0;
    for (int i = 0; i < tabella_->rowCount(); ++i)
        larghezza = std::max(larghezza, static_cast<int>(tabella_->item(i, 0)->text().size()));
    for (int i = 0; i < tabella_->rowCount(); ++i)
        t += tabella_->item(i, 0)->text().leftJustified(larghezza + 2) + tabella_->item(i, 1)->text()
            + QLatin1Char('\n');
    for (const QString& n : note())
        t += QLatin1Char('\n') + n + QLatin1Char('\n');
    return t;
}

void FinestraGiorno::copia()
{
    QApplication::clipboard()->setText(testo());
    salvataggi_->annuncia(QStringLiteral("Giorno copiato negli appunti"));
}

// ---------------------------------------------------------------- files

QString FinestraGiorno::nome_proposto(const QString& estensione) const
{
    const Data g = giorno();
    // The zeros keep the names for one place in date order: 5 March 2024 as "png" ends in
    // "-2024-03-05.png".
    return QStringLiteral("giorno-del-sole-%1-%2-%3-%4.%5")
        .arg(nome_per_file(scelta_ ? scelta_->luogo : QString()))
        .arg(g.anno, 4, 10, QLatin1Char('0'))
        .arg(g.mese, 2, 10, QLatin1Char('0'))
        .arg(g.giorno, 2, 10, QLatin1Char('0'))
        .arg(estensione);
}

// A format passed in wins over the path's extension. If neither gives one, nothing is drawn and
// the error text goes to concludi, which every outcome passes through.
bool FinestraGiorno::salva_immagine(const QString& percorso, std::optional<FormatoImmagine> formato)
{
    // Noted before the work starts and handed on at the end with the outcome.
    QWidget* fuoco = focusWidget();
    const std::optional<FormatoImmagine> f = formato ? formato : formato_immagine(percorso);
    const DatiGiorno d = grafico_->dati();
    // f is dereferenced only in the branch where it has a value.
    const QString errore = !f ? QStringLiteral("Formato del file \"%1\" sconosciuto: si puo' salvare in PNG (.png), "
                                               "SVG (.svg) o PDF (.pdf).")
                                    .arg(percorso)
                              : salva_disegno([&d](QPainter& p, QSizeF dim) { disegna_giorno(p, dim, d); },
                                              QSizeF(larghezza_logica, altezza_logica), d.titolo, d.sottotitolo,
                                              percorso, *f);
    return salvataggi_->concludi(errore, QStringLiteral("Salva immagine"), QStringLiteral("Grafico salvato in "),
                                 QStringLiteral("Grafico non salvato in "), percorso, fuoco);
}

// Prints the picture at the top of the first page and the table and notes below it, running on to
// further pages as needed.
bool FinestraGiorno::stampa(QPrinter& stampante)
{
    QWidget* fuoco = focusWidget();
    const DatiGiorno d = grafico_->dati();
    // Skips title, subtitle and the empty line, which the picture's data already carries. The
    // lines are taken before printing starts and captured by reference, so they must live until
    // stampa_su returns.
    const QStringList righe = testo().split(QLatin1Char('\n')).mid(3);
    const QString errore = stampa_su(stampante, [&](QPainter& p, QPagedPaintDevice& pagine, const QRectF& pagina) {
        // The page's width becomes 1100 logical units whatever the printer's resolution. A page
        // 5500 by 7700 gives a scale of 5 and a height of 1540, so the picture takes 620 and the
        // text starts at 634.
        const double scala = pagina.width() / larghezza_logica;
        const QSizeF dim(larghezza_logica, pagina.height() / scala);
        p.scale(scala, scala);
        // On a low page the picture gets only the height there is. With 5500 by 2750 that is 550;
        // the text would start at 564, past the end, so its first line opens a new page.
        disegna_giorno(p, QSizeF(larghezza_logica, std::min(dim.height(), altezza_logica)), d);
        QFont f(QStringLiteral("Liberation Mono"));
        // If the named font is not installed, the hint asks for another fixed-width one; the
        // table's columns are made with spaces and would not line up otherwise.
        f.setStyleHint(QFont::Monospace);
        // In logical units, so the text grows with the painter's scale as the picture does.
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(Qt::black);
        const double riga = QFontMetricsF(f).height() + 2;
        double y = std::min(dim.height(), altezza_logica) + 14;
        for (const QString& r : righe) {
            if (y + riga > dim.height()) {
                pagine.newPage();
                // Further pages have no picture, so the text starts near the top.
                y = 10;
            }
            p.drawText(QRectF(10, y, larghezza_logica - 20, riga * 4), Qt::AlignLeft | Qt::TextWordWrap, r);
            // An empty line has no measurable height and is given one line's worth. Others advance
            // by their height once wrapped to the same width used for drawing, so a long note does
            // not run into the next line.
            y += r.isEmpty() ? riga : QFontMetricsF(f)
                                              .boundingRect(QRectF(0, 0, larghezza_logica - 20, 1e6),
                                                            Qt::AlignLeft | Qt::TextWordWrap, r)
                                              .height()
                        + 2;
        }
    });
    return salvataggi_->concludi_stampa(errore, stampante, fuoco);
}

void FinestraGiorno::chiedi_immagine()
{
    const QString percorso = salvataggi_->chiedi_immagine(QStringLiteral("Salva il grafico del giorno"), nome_proposto(QStringLiteral("png")));
    // An empty path means there is nothing to save. No format is passed, so the extension of the
    // chosen path decides it.
    if (!percorso.isEmpty())
        salva_immagine(percorso);
}

void FinestraGiorno::chiedi_stampa()
{
    QPrinter stampante(QPrinter::HighResolution);
    // Printing goes ahead only if the preparation succeeds; the proposed name is for printing to a
    // PDF file.
    if (salvataggi_->prepara_stampa(stampante, QPageLayout::Portrait, nome_proposto(QStringLiteral("pdf"))))
        stampa(stampante);
}

// ---------------------------------------------------------------- a site no longer current

void FinestraGiorno::non_piu_attuale(const QString& luogo)
{
    // Before any day has been shown there is nothing that could be out of date.
    if (scelta_)
        segna_non_attuale(*this, *avviso_, luogo, QStringLiteral("giorno"));
}

// isHidden and not isVisible: with the window closed the label is not visible in any case, while
// isHidden still tells whether the notice itself was put up.
bool FinestraGiorno::attuale() const { return avviso_->isHidden(); }

}  // namespace almanacco
