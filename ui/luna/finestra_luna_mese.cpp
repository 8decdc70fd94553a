/*
 * Computes the Moons of a month at a chosen site, shows them in a grid of weeks with the month's
 * events beside it, and copies, saves or prints the same data. A choice enters through
 * mostra_luna, which rebuilds the month through mostra_mese or, when place and month are
 * unchanged, just moves the marked day. mostra_mese fills dati_, which the grid's model reads
 * through a pointer, so the model is reset after a change and the focus set again. giorno_ holds
 * the focused day: metti_fuoco carries it to the grid, and moves made in the grid come back
 * through currentChanged.
 */
#include "luna/finestra_luna_mese.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "comune/testi.h"
#include "comune/tabella_accessibile.h"
#include "comune/testi_luogo.h"
#include "legale.h"
#include "luna.h"
#include "orario.h"
#include "sito.h"
#include "testi_luna.h"

namespace almanacco {

namespace {

// Logical size of the month in the files and on paper.
constexpr double larghezza_logica = 1100;
constexpr double altezza_logica = 760;

// The Moon of `giorni` dates from `primo` at the choice's site, on the
// report's clock of each date, as the main window computes its day's Moon:
// every Moon of this window comes from here.
void luna_dei_giorni(const Scelta& s, const Data& primo, int giorni, std::vector<GiornoLuna>& lune,
                     std::vector<OrologioGiorno>& orologi)
{
    // Each day on the site's clock: a zone's when the site keeps one.
    const bool con_legale = s.legale == OpzioneLegale::si;
    const StoriaLegale& storia = storia_legale();
    lune = giorni_luna(s.sito, primo, giorni, s.legale, storia);
    // lune is replaced whole by the assignment above, but orologi is appended to; without the
    // clear, a reused vector would no longer match lune index by index.
    orologi.clear();
    for (int i = 0; i < giorni; ++i) {
        const Data d = aggiungi_giorni(primo, i);
        orologi.push_back(orologio_del_sito(s.sito, d, con_legale, storia));
    }
}

}  // namespace

// ---------------------------------------------------------------- the grid

// The weeks of the month from Monday, a cell a day; the cells before the
// 1st and after the last day are empty and cannot be chosen.
class ModelloMese : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps the pointer, not a copy, so the data must outlive its use here. Calling it again with
    // the same pointer is meaningful: the reset makes the view read the changed data anew. The
    // reset also drops the current cell and the selection without a currentChanged signal, so the
    // caller has to set the focus again afterwards.
    void imposta(const DatiLunaMese* dati)
    {
        beginResetModel();
        dati_ = dati;
        endResetModel();
    }
    // The day of a cell, 0 for the 1st; -1 for an empty cell.
    int giorno(const QModelIndex& i) const
    {
        if (!dati_ || !i.isValid())
            return -1;
        // With the 1st on a Wednesday (column 2), row 0 column 1 gives -1, an empty cell; row 0
        // column 2 gives 0, the 1st; row 1 column 0 gives 5, the 6th.
        const int g = i.row() * 7 + i.column() - colonna_del_primo(dati_->luna);
        // The upper bound catches the cells of the last week after the month's end.
        return g >= 0 && g < static_cast<int>(dati_->luna.giorni.size()) ? g : -1;
    }
    QModelIndex indice(int giorno) const
    {
        if (!dati_)
            return {};
        // The inverse of giorno(): with the 1st in column 2, day 5 gives 7, so row 1 and column 0.
        // A row outside the table yields an invalid index.
        const int k = giorno + colonna_del_primo(dati_->luna);
        return index(k / 7, k % 7);
    }

    int rowCount(const QModelIndex& genitore = {}) const override
    {
        // A flat table: a valid parent has no children. Without data or days there are no rows, so
        // colonna_del_primo is not asked about an empty month through the cells.
        return genitore.isValid() || !dati_ || dati_->luna.giorni.empty() ? 0 : righe_del_mese(dati_->luna);
    }
    int columnCount(const QModelIndex& genitore = {}) const override { return genitore.isValid() ? 0 : 7; }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        // Empty cells get no flags at all, so the view treats them as disabled and a click cannot
        // select them.
        return giorno(i) >= 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        const int g = giorno(i);
        if (g < 0)
            return {};
        // The same sentence serves as cell text, tooltip and accessible text. The delegate paints
        // the day from dati() and does not draw this string.
        if (ruolo == Qt::DisplayRole || ruolo == Qt::ToolTipRole || ruolo == Qt::AccessibleTextRole)
            return almanacco::testo(dati_->luna.giorni[static_cast<size_t>(g)].descrizione);
        return {};
    }

    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        if (verso == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < 7)
            return nome_colonna_giorno(sezione);
        return QAbstractTableModel::headerData(sezione, verso, ruolo);
    }

    const DatiLunaMese* dati() const { return dati_; }

private:
    // Not owned; null until the first imposta, and the methods above then answer as for an empty
    // table.
    const DatiLunaMese* dati_ = nullptr;
};

namespace {

// Paints a day as the files draw it, on the view's colours.
class DelegatoGiorno : public QStyledItemDelegate {
public:
    // The model is held by reference and must still exist whenever a cell is painted.
    DelegatoGiorno(const ModelloMese& modello, QObject* genitore) : QStyledItemDelegate(genitore), modello_(modello) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& i) const override
    {
        const int g = modello_.giorno(i);
        const DatiLunaMese* d = modello_.dati();
        const QPalette& tavolozza = opzione.palette;
        // A cell outside the month takes the window's colour, so that it looks like background and
        // not like a day without data.
        if (g < 0 || !d) {
            p->fillRect(opzione.rect, tavolozza.color(QPalette::Window));
            return;
        }
        const bool scelta = opzione.state & QStyle::State_Selected;
        const bool attiva = opzione.state & QStyle::State_Enabled;
        // The words below keep the palette's Text colour on a selected cell too, not
        // HighlightedText, so the highlight is lightened to stay a background for them.
        p->fillRect(opzione.rect, scelta ? tavolozza.color(QPalette::Highlight).lighter(170) : tavolozza.color(QPalette::Base));
        const QColor testo = tavolozza.color(attiva ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        // The one index g reads both vectors, so aspetti must have an entry for each day of
        // luna.giorni. When scelto is empty the comparison is false for every g, and no day is
        // marked.
        disegna_cella_luna(*p, opzione.rect, d->luna.giorni[static_cast<size_t>(g)], d->aspetti[static_cast<size_t>(g)],
                           d->scelto == g, testo, opzione.font);
        if (opzione.state & QStyle::State_HasFocus) {
            // The view paints its cells with one shared painter, so the dashed pen must not carry
            // over to the next cell.
            p->save();
            p->setPen(QPen(tavolozza.color(QPalette::Highlight), 1, Qt::DashLine));
            // The half pixels put the one-pixel line on pixel centres: in a cell 150 wide starting
            // at 0, it runs from 3.5 to 146.5, inside the cell's own frame.
            p->drawRect(QRectF(opzione.rect).adjusted(3.5, 3.5, -3.5, -3.5));
            p->restore();
        }
    }

private:
    const ModelloMese& modello_;
};

// The grid's keys, with Shift or Ctrl as without: the arrows move the
// focused day by one or seven days, also into the month before or after;
// Home and End go to the first and last day. With Alt they are the window's.
class VistaMese : public QTableView {
public:
    // Both callbacks must be set before a key arrives: calling an empty std::function throws.
    // crea_controlli sets them right after it makes the view.
    std::function<void(int)> sposta_giorno;
    std::function<void(int)> vai_al_giorno;  // 0 for the 1st

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
            QTableView::keyPressEvent(e);
            return;
        }
        switch (e->key()) {
        case Qt::Key_Left: sposta_giorno(-1); break;
        case Qt::Key_Right: sposta_giorno(1); break;
        case Qt::Key_Up: sposta_giorno(-7); break;
        case Qt::Key_Down: sposta_giorno(7); break;
        case Qt::Key_Home: vai_al_giorno(0); break;
        // 31 lies past the last index of any month (30 at most); the callback brings it back to
        // the last day.
        case Qt::Key_End: vai_al_giorno(31); break;
        // Returns before the accept below, so that the base class decides whether the key was used
        // or goes on to the parent.
        default: QTableView::keyPressEvent(e); return;
        }
        e->accept();
    }
};

}  // namespace

// ---------------------------------------------------------------- window

FinestraLunaMese::FinestraLunaMese(PortaMessaggi& porta, QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , porta_(porta)
{
    setObjectName(QStringLiteral("finestra_luna_mese"));
    // Closing just hides the window: the month, the focused day and the widgets remain for the
    // next time it is shown.
    setAttribute(Qt::WA_DeleteOnClose, false);
    crea_controlli();
    adatta_allo_schermo(*this, QSize(1040, 740));
}

FinestraLunaMese::~FinestraLunaMese() = default;

void FinestraLunaMese::crea_controlli()
{
    avviso_ = new QLabel;
    avviso_->setObjectName(QStringLiteral("avviso"));
    avviso_->setWordWrap(true);
    avviso_->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a4300; padding: 3px; }"));
    avviso_->hide();

    titolo_ = new QLabel;
    titolo_->setObjectName(QStringLiteral("titolo"));
    QFont grande = titolo_->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    titolo_->setFont(grande);
    sottotitolo_ = new QLabel;
    sottotitolo_->setObjectName(QStringLiteral("sottotitolo"));
    sottotitolo_->setWordWrap(true);

    modello_ = new ModelloMese(this);
    auto* vista = new VistaMese;
    griglia_ = vista;
    griglia_->setObjectName(QStringLiteral("griglia_mese"));
    // The view creates its selection model here, so the connection to selectionModel() further
    // down has to come after this call.
    griglia_->setModel(modello_);
    // setItemDelegate does not take ownership; the grid as the delegate's parent deletes it.
    griglia_->setItemDelegate(new DelegatoGiorno(*modello_, griglia_));
    griglia_->verticalHeader()->hide();
    // Columns and rows share out the viewport between them, so the whole month is meant to be in
    // view; that is why the scroll bars can be switched off below.
    griglia_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    griglia_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    griglia_->horizontalHeader()->setSectionsClickable(false);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectItems);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    griglia_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the grid for the next control instead of walking through the cells, as the tab
    // order at the end of this method requires.
    griglia_->setTabKeyNavigation(false);
    griglia_->setMinimumSize(7 * 72, 360);
    griglia_->setAccessibleName(QStringLiteral("Giorni del mese"));
    griglia_->setAccessibleDescription(QStringLiteral(
        "Un giorno per cella, le settimane da lunedi'. Frecce: un giorno o una settimana; Pagina su e Pagina giu': "
        "il mese prima o dopo; Inizio e Fine: il primo e l'ultimo giorno"));
    tabella_in_sola_lettura(griglia_);
    vista->sposta_giorno = [this](int giorni) { sposta_giorno(giorni); };
    vista->vai_al_giorno = [this](int giorno) {
        if (dati_.luna.giorni.empty())
            return;
        // Clamps to the month shown: in a month of 28 days, End's 31 becomes index 27, the 28th.
        giorno_ = dati_.luna.giorni[static_cast<size_t>(
                                        std::min(giorno, static_cast<int>(dati_.luna.giorni.size()) - 1))]
                      .data;
        metti_fuoco();
    };
    // Whatever moves the grid's current cell (a click, the view's own keys)
    // moves the focused day; an empty cell gives the focus back to it.
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // Setting the current cell in metti_fuoco fires this signal again. By then giorno_ equals
        // the cell's day, so neither branch runs and the recursion ends there. An invalid index,
        // as when there is no current cell, is ignored.
        const int g = modello_->giorno(i);
        if (g >= 0 && !(giorno_ == dati_.luna.giorni[static_cast<size_t>(g)].data)) {
            giorno_ = dati_.luna.giorni[static_cast<size_t>(g)].data;
            metti_fuoco();
        } else if (g < 0 && i.isValid()) {
            metti_fuoco();
        }
    });
    auto* etichetta_griglia = new QLabel(QStringLiteral("&Giorni del mese:"));
    etichetta_griglia->setBuddy(griglia_);

    eventi_ = new QLabel;
    eventi_->setObjectName(QStringLiteral("eventi_mese"));
    eventi_->setWordWrap(true);
    // Rich text, so whatever is put here must be escaped; mostra_mese does that line by line.
    eventi_->setTextFormat(Qt::RichText);
    eventi_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    eventi_->setAccessibleName(QStringLiteral("Fasi, perigeo e apogeo del mese"));
    // Tab reaches them, the arrows with Shift select in them; the text is also
    // their description, which a screen reader reads past the name.
    eventi_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    eventi_->setFocusPolicy(Qt::StrongFocus);
    eventi_->setMinimumWidth(220);
    auto* etichetta_eventi = new QLabel(QStringLiteral("&Fasi e distanze:"));
    etichetta_eventi->setBuddy(eventi_);

    precedente_ = pulsante_finestra("mese_precedente", QStringLiteral("Mese &precedente"),
                                    QStringLiteral("la luna del mese prima (tasto Pagina su)"));
    successivo_ = pulsante_finestra("mese_successivo", QStringLiteral("Mese s&uccessivo"),
                                    QStringLiteral("la luna del mese dopo (tasto Pagina giu')"));
    copia_ = pulsante_finestra("copia", QStringLiteral("C&opia"),
                               QStringLiteral("copia negli appunti la luna di ogni giorno del mese, le fasi e le distanze, "
                                              "come testo"));
    immagine_ = pulsante_finestra("salva_immagine", QStringLiteral("Salva &immagine\u2026"),
                                  QStringLiteral("salva il mese come immagine PNG, disegno SVG o documento PDF"));
    stampa_ = pulsante_finestra("stampa", QStringLiteral("&Stampa\u2026"),
                                QStringLiteral("stampa il mese su una pagina (anche in un file PDF)"));
    chiudi_ = pulsante_finestra("chiudi", QStringLiteral("&Chiudi"), QStringLiteral("chiude la finestra della luna del mese"));
    connect(precedente_, &QPushButton::clicked, this, [this] { sposta_mese(-1); });
    connect(successivo_, &QPushButton::clicked, this, [this] { sposta_mese(1); });
    connect(copia_, &QPushButton::clicked, this, &FinestraLunaMese::copia);
    connect(immagine_, &QPushButton::clicked, this, &FinestraLunaMese::chiedi_immagine);
    connect(stampa_, &QPushButton::clicked, this, &FinestraLunaMese::chiedi_stampa);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    chiudi_con_esc(*this);
    // A window shortcut is matched before the key reaches the focused widget, so the page keys
    // change the month from within the grid too, where the view would otherwise use them to move
    // among the rows.
    auto* su = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(su, &QShortcut::activated, this, [this] { sposta_mese(-1); });
    auto* giu = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(giu, &QShortcut::activated, this, [this] { sposta_mese(1); });

    esito_ = riga_esito(QStringLiteral("Esito dell'ultima operazione"));
    // Takes the outcome line by reference, so esito_ has to be made first.
    salvataggi_ = std::make_unique<Salvataggi>(*this, porta_, *esito_, QStringLiteral("Stampa la luna del mese"));

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(etichetta_griglia);
    sinistra->addWidget(griglia_, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(etichetta_eventi);
    destra->addWidget(eventi_, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra, 3);
    centro->addLayout(destra, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(esito_, 1);
    for (QPushButton* b : {precedente_, successivo_, copia_, immagine_, stampa_, chiudi_})
        pulsanti->addWidget(b);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(avviso_);
    colonna->addWidget(titolo_);
    colonna->addWidget(sottotitolo_);
    colonna->addLayout(centro, 1);
    colonna->addLayout(pulsanti);

    // The widgets were made without a parent and joined this window through the layouts above;
    // setTabOrder needs both of its widgets in the same window, so it comes last.
    setTabOrder(griglia_, eventi_);
    setTabOrder(eventi_, precedente_);
    setTabOrder(precedente_, successivo_);
    setTabOrder(successivo_, copia_);
    setTabOrder(copia_, immagine_);
    setTabOrder(immagine_, stampa_);
    setTabOrder(stampa_, chiudi_);
}

void FinestraLunaMese::imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi)
{
    salvataggi_->imposta_dialoghi(std::move(dialoghi));
}

void FinestraLunaMese::mostra_luna(const Scelta& scelta)
{
    Scelta s = scelta;
    // The name is settled before the comparison below, because scelta_ holds the settled name as
    // well; comparing the raw one could make the same place look new.
    s.luogo = nome_del_luogo(s.sito, s.luogo);
    avviso_->hide();
    // The summer-time option counts as part of the place: another option means other clocks, so
    // the month has to be computed again. On the first call scelta_ is empty and the result is
    // false.
    const bool stesso_luogo = scelta_ && scelta_->sito == s.sito && scelta_->legale == s.legale
                              && scelta_->luogo == s.luogo;
    // The last outcome, such as a month just copied, stays readable while the place is the same
    // and is cleared for a new one.
    if (!stesso_luogo)
        salvataggi_->annuncia(QString());
    setWindowTitle(QStringLiteral("La luna del mese a ") + s.luogo);
    scelta_ = s;
    // Must precede mostra_mese, which copies sud_ into each day's aspect and words the subtitle by
    // it.
    sud_ = luogo_preciso(s.sito).latitudine < 0;
    // Set before the month is rebuilt, so that mostra_mese finds the focused day already inside
    // its month and leaves it alone.
    giorno_ = s.giorno;
    if (!stesso_luogo || anno() != s.giorno.anno || mese() != s.giorno.mese) {
        mostra_mese(s.giorno.anno, s.giorno.mese);
        return;
    }
    // The same month: only the marked day moves.
    dati_.scelto = s.giorno.giorno - 1;
    // The pointer is the same, but the reset makes the grid repaint the mark; it also clears the
    // current cell, hence the call that follows.
    modello_->imposta(&dati_);
    metti_fuoco();
}

// Needs scelta_ to be set, since it is dereferenced unchecked: mostra_luna sets it first, and
// sposta_mese and sposta_giorno return without it. Everything is built in a local and then moved
// into dati_.
void FinestraLunaMese::mostra_mese(int anno, int mese)
{
    const Scelta& s = *scelta_;
    const int n = giorni_nel_mese(anno, mese);
    std::vector<GiornoLuna> lune;
    std::vector<OrologioGiorno> orologi;
    // Asks for one day more than the month has: 32 for a month of 31, the last being the 1st of
    // the next. luna_del_mese receives them all, while the aspects below take the first n, one for
    // each cell.
    luna_dei_giorni(s, Data{anno, mese, 1}, n + 1, lune, orologi);
    DatiLunaMese d;
    d.luna = luna_del_mese(anno, mese, lune, orologi);
    for (int i = 0; i < n; ++i)
        d.aspetti.push_back(AspettoLuna{lune[static_cast<size_t>(i)].illuminata, lune[static_cast<size_t>(i)].crescente, sud_});
    const QString nome_del_mese = almanacco::testo(std::string(nome_mese(mese)));
    // Padded to four digits: the year 987 is written 0987.
    const QString anno_testo = QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
    d.titolo = QStringLiteral("La luna del mese a %1: %2 %3").arg(s.luogo, nome_del_mese, anno_testo);
    QString sotto = QStringLiteral("Latitudine %1, longitudine %2, fuso orario %3; %4; sorge e tramonta: il bordo "
                                   "superiore della Luna all'orizzonte")
                        .arg(testo_angolo(s.sito.sito_lat, "N", "S"), testo_angolo(s.sito.sito_long, "E", "O"),
                             testo_fuso_del_sito(s.sito, Data{anno, mese, 1}),
                             s.legale == OpzioneLegale::si ? QStringLiteral("orari con l'ora legale dove e' in vigore")
                                                           : QStringLiteral("senza ora legale (sempre ora solare)"));
    if (sud_)
        sotto += QStringLiteral("; la Luna come si vede dall'emisfero sud");
    if (const auto avviso = avviso_luna(anno, anno))
        sotto += QStringLiteral(". ") + almanacco::testo(*avviso);
    d.sottotitolo = sotto;
    // In a month reached by paging away from the main window's day, scelto stays empty and no cell
    // is marked.
    if (s.giorno.anno == anno && s.giorno.mese == mese)
        d.scelto = s.giorno.giorno - 1;
    dati_ = std::move(d);
    modello_->imposta(&dati_);

    titolo_->setText(dati_.titolo);
    sottotitolo_->setText(dati_.sottotitolo);
    // The headings in bold on screen; the plain lines for a screen reader.
    const QStringList righe = righe_eventi(dati_.luna);
    QString html;
    // The first line and the line after an empty one are headings. For the lines A, b, empty, C
    // the result is A in bold, b plain, a blank line, then C in bold.
    bool intestazione = true;
    for (const QString& r : righe) {
        if (r.isEmpty()) {
            html += QStringLiteral("<br>");
            intestazione = true;
            continue;
        }
        html += (intestazione ? QStringLiteral("<b>%1</b><br>") : QStringLiteral("%1<br>")).arg(r.toHtmlEscaped());
        intestazione = false;
    }
    eventi_->setText(html);
    eventi_->setAccessibleDescription(righe.join(QLatin1Char('\n')));
    // The years run from 1 to 9999: January of year 1 has no month before it, December of 9999
    // none after.
    precedente_->setEnabled(anno > 1 || mese > 1);
    successivo_->setEnabled(anno < 9999 || mese < 12);
    // Keeps giorno_ inside the month shown. metti_fuoco depends on this, as it uses the day's
    // number alone and would otherwise mark that number in the wrong month.
    if (giorno_.anno != anno || giorno_.mese != mese)
        giorno_ = Data{anno, mese, std::min(giorno_.giorno, n)};
    metti_fuoco();
}

// The focused day as the grid's current and selected cell.
void FinestraLunaMese::metti_fuoco()
{
    const QModelIndex i = modello_->indice(giorno_.giorno - 1);
    griglia_->setCurrentIndex(i);
    // States the selection outright, so that the one selected cell is the focused day whatever
    // setCurrentIndex did with the selection.
    griglia_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
}

void FinestraLunaMese::sposta_mese(int mesi)
{
    if (!scelta_)
        return;
    // Counts months from zero, so that a step across a year's end needs no special case. December
    // 2027 plus 1: 2027 * 12 + 11 + 1 = 24336, which gives year 2028 and remainder 0, January.
    const int indice = anno() * 12 + (mese() - 1) + mesi;
    const int a = indice / 12, m = indice % 12 + 1;
    // The page keys arrive here even when the buttons are disabled, so the range has to be checked
    // again.
    if (a < 1 || a > 9999)
        return;
    // The shortened day becomes the new focus: from 31 January 2027 one month on is 28 February,
    // and one more is 28 March, not the 31st.
    giorno_ = Data{a, m, std::min(giorno_.giorno, giorni_nel_mese(a, m))};
    mostra_mese(a, m);
}

void FinestraLunaMese::sposta_giorno(int giorni)
{
    if (!scelta_)
        return;
    const Data nuovo = aggiungi_giorni(giorno_, giorni);
    if (nuovo.anno < 1 || nuovo.anno > 9999)
        return;
    giorno_ = nuovo;
    // anno() and mese() still tell the month on show. From 3 March 2027, minus 7 gives 24
    // February, so the month is rebuilt; from the 10th it gives the 3rd and just the focus moves.
    if (nuovo.anno != anno() || nuovo.mese != mese())
        mostra_mese(nuovo.anno, nuovo.mese);
    else
        metti_fuoco();
}

// ---------------------------------------------------------------- text and files

QString FinestraLunaMese::testo() const
{
    // The namespace is spelled out because this member hides the function of the same name.
    return almanacco::testo(testo_luna_del_mese(dati_.luna, {dati_.titolo.toStdString(), dati_.sottotitolo.toStdString()}));
}

void FinestraLunaMese::copia()
{
    QApplication::clipboard()->setText(testo());
    salvataggi_->annuncia(QStringLiteral("Mese copiato negli appunti"));
}

QString FinestraLunaMese::nome_proposto(const QString& estensione) const
{
    // For March 2027 the date part is 2027-03, padded so that the names sort by date. Before the
    // first choice the place is passed as an empty string.
    return QStringLiteral("luna-del-mese-%1-%2-%3.%4")
        .arg(nome_per_file(scelta_ ? scelta_->luogo : QString()))
        .arg(anno(), 4, 10, QLatin1Char('0'))
        .arg(mese(), 2, 10, QLatin1Char('0'))
        .arg(estensione);
}

bool FinestraLunaMese::salva_immagine(const QString& percorso, std::optional<FormatoImmagine> formato)
{
    // Noted before the work starts, while it is still the widget the user was on, and handed to
    // concludi with the result.
    QWidget* fuoco = focusWidget();
    // A format given by the caller wins over the one read from the path. If neither is known, the
    // message below becomes the error and nothing is drawn; f is dereferenced just in the other
    // branch.
    const std::optional<FormatoImmagine> f = formato ? formato : formato_immagine(percorso);
    const DatiLunaMese& d = dati_;
    const QString errore = !f ? QStringLiteral("Formato del file \"%1\" sconosciuto: si puo' salvare in PNG (.png), "
                                               "SVG (.svg) o PDF (.pdf).")
                                    .arg(percorso)
                              : salva_disegno([&d](QPainter& p, QSizeF dim) { disegna_luna_mese(p, dim, d); },
                                              QSizeF(larghezza_logica, altezza_logica), d.titolo, d.sottotitolo,
                                              percorso, *f);
    return salvataggi_->concludi(errore, QStringLiteral("Salva immagine"), QStringLiteral("Mese salvato in "),
                                 QStringLiteral("Mese non salvato in "), percorso, fuoco);
}

bool FinestraLunaMese::stampa(QPrinter& stampante)
{
    QWidget* fuoco = focusWidget();
    const DatiLunaMese& d = dati_;
    const QString errore = stampa_su(stampante, [&d](QPainter& p, QPagedPaintDevice&, const QRectF& pagina) {
        // The whole month on the one page, its proportions kept.
        const double scala = std::min(pagina.width() / larghezza_logica, pagina.height() / altezza_logica);
        p.scale(scala, scala);
        disegna_luna_mese(p, QSizeF(larghezza_logica, altezza_logica), d);
    });
    return salvataggi_->concludi_stampa(errore, stampante, fuoco);
}

void FinestraLunaMese::chiedi_immagine()
{
    const QString percorso = salvataggi_->chiedi_immagine(QStringLiteral("Salva la luna del mese"), nome_proposto(QStringLiteral("png")));
    // An empty path means there is nothing to save. No format is passed on, so the path's
    // extension decides it.
    if (!percorso.isEmpty())
        salva_immagine(percorso);
}

void FinestraLunaMese::chiedi_stampa()
{
    QPrinter stampante(QPrinter::HighResolution);
    // The paper size is set before prepara_stampa, which receives the printer with it; when that
    // returns false, nothing is printed.
    stampante.setPageSize(QPageSize(QPageSize::A4));
    if (salvataggi_->prepara_stampa(stampante, QPageLayout::Landscape, nome_proposto(QStringLiteral("pdf"))))
        stampa(stampante);
}

// ---------------------------------------------------------------- a site no longer current

void FinestraLunaMese::non_piu_attuale(const QString& luogo)
{
    // Before the first choice there is no month that could be out of date.
    if (scelta_)
        segna_non_attuale(*this, *avviso_, luogo, QStringLiteral("mese della luna"));
}

// The notice doubles as the flag, and mostra_luna clears it by hiding the label. isHidden tells
// whether the label itself was hidden, so the answer holds while the window is closed; isVisible
// would be false then in either case.
bool FinestraLunaMese::attuale() const { return avviso_->isHidden(); }

}  // namespace almanacco
