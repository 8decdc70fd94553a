/*
 * Shows a site's year in a window, chart above and table of days below, and keeps the two in step.
 * mostra_anno must come before the methods that use the year: it stores the choice, computes the
 * year again if needed, then fills chart, table and description. Three days can differ from then
 * on: the one chosen from outside (bold in the table), the one clicked here, and the one under the
 * pointer; the handlers settle which is highlighted and described. Exports and printing work on
 * the choice, year and chart data held here and report their outcome through salvataggi_.
 */
#include "anno/finestra_anno.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "anno/esporta_anno.h"
#include "eventi_calendario.h"
#include "legale.h"
#include "orario.h"
#include "rapporto.h"
#include "comune/tabella_accessibile.h"
#include "testi_anno.h"
#include "testi_giorno.h"
#include "testi_rapporto.h"

namespace almanacco {

// nome_metodo gives a view, which need not end with a zero byte, so the length goes along with the
// pointer.
QString descrizione_metodo(Metodo metodo)
{
    const std::string_view nome = nome_metodo(metodo);
    return QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
}


namespace {

// ---------------------------------------------------------------- texts

// A column's name as the table's header shows it: capital initial, one word a
// line, so that narrow columns keep their names whole.
QString nome_colonna(const char* testo)
{
    QString t = QString::fromLatin1(testo);
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t.replace(QLatin1Char(' '), QLatin1Char('\n'));
}

// In the order of the year's stagioni: descrizione_giorno uses one index for both, so stagioni
// must hold no more than these four.
const char* const nomi_stagioni[] = {"equinozio di marzo", "solstizio di giugno", "equinozio di settembre",
                                     "solstizio di dicembre"};

}  // namespace

// ---------------------------------------------------------------- table model

// The rows of the year table from day `primo` to day `ultimo`, the fields as
// almanacco-cli --anno writes them; the main window's day in bold.
class ModelloAnno : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Days are indices in the year from 0, both ends included, and must lie within anno->giorni,
    // because data() reads them without a check. scelto may be missing or fall outside the rows:
    // then no row is bold.
    void imposta(std::shared_ptr<const AnnoDelSole> anno, int primo, int ultimo, std::optional<int> scelto)
    {
        // A reset would make the view lose its selection, so it is left for a real change of rows.
        // Comparing the pointers is enough: the year is const and mostra_anno makes a new object
        // whenever it computes one. In the loop's list std::exchange stores the new day and yields
        // the old one, so both rows are signalled when scelto_ is already up to date.
        if (anno == anno_ && primo == primo_ && ultimo == ultimo_) {
            // The same rows: only the bold one moves.
            for (const std::optional<int> giorno : {std::exchange(scelto_, scelto), scelto})
                if (giorno && *giorno >= primo_ && *giorno <= ultimo_)
                    emit dataChanged(index(*giorno - primo_, 0), index(*giorno - primo_, colonne_anno - 1),
                                     {Qt::FontRole});
            return;
        }
        // Year and range change together between begin and end, so the view does not match old
        // rows with the new year.
        beginResetModel();
        anno_ = std::move(anno);
        primo_ = primo;
        ultimo_ = ultimo;
        scelto_ = scelto;
        endResetModel();
    }
    int primo() const { return primo_; }
    int ultimo() const { return ultimo_; }

    int rowCount(const QModelIndex& genitore = {}) const override
    {
        // Cells have no children, so a valid parent has no rows; nor has the table before its
        // first year.
        return genitore.isValid() || !anno_ ? 0 : ultimo_ - primo_ + 1;
    }
    int columnCount(const QModelIndex& genitore = {}) const override { return genitore.isValid() ? 0 : colonne_anno; }

    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!i.isValid() || !anno_)
            return {};
        // Row 0 is day primo_: with February shown, it is day 31 of the year counted from 0.
        const int giorno = primo_ + i.row();
        switch (ruolo) {
        case Qt::DisplayRole:
            return QString::fromStdString(campo_anno(anno_->giorni[static_cast<size_t>(giorno)], i.column()));
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::FontRole:
            if (scelto_ && giorno == *scelto_) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override
    {
        if (verso == Qt::Horizontal && ruolo == Qt::DisplayRole && sezione >= 0 && sezione < colonne_anno)
            return nome_colonna(intestazione_anno[static_cast<size_t>(sezione)]);
        return QAbstractTableModel::headerData(sezione, verso, ruolo);
    }

private:
    std::shared_ptr<const AnnoDelSole> anno_;
    // An empty range, -1 - 0 + 1 = 0 rows, until imposta is called.
    int primo_ = 0, ultimo_ = -1;
    // A day of the year, not a row: it stays valid when the table turns to another month.
    std::optional<int> scelto_;
};

// ---------------------------------------------------------------- window

// A window of its own that the desktop keeps above the main window (which opens
// maximized), so that it stays in sight while it follows the days clicked there.
FinestraAnno::FinestraAnno(PortaMessaggi& porta, QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , porta_(porta)
{
    setObjectName(QStringLiteral("finestra_anno"));
    // Closing just hides the window: the year, the month and the last choices are there when it is
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Before the sizes, because entro reads minimumSizeHint, which comes from the layout built
    // here.
    crea_controlli();
    resize(1000, 740);
    // Never larger than the screen it opens on, until it is placed.
    if (const QScreen* schermo = screen())
        entro(schermo->availableGeometry());
}

FinestraAnno::~FinestraAnno() = default;

// Runs once, before there is a year, so the slots for the twilight box and the month box check for
// one. Widgets made without a parent get it from the layouts and the splitter at the end.
void FinestraAnno::crea_controlli()
{
    grafico_ = new GraficoAnno;
    connect(grafico_, &GraficoAnno::giorno_indicato, this, &FinestraAnno::indica_giorno);
    connect(grafico_, &GraficoAnno::giorno_cliccato, this, &FinestraAnno::scegli_giorno);

    info_ = new QLabel;
    info_->setObjectName(QStringLiteral("info"));
    info_->setWordWrap(true);
    // Two lines are reserved so that the chart above does not change height when the pointer moves
    // between a short description and a longer one.
    info_->setMinimumHeight(info_->fontMetrics().height() * 2);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    info_->setAccessibleName(QStringLiteral("Giorno scelto nel grafico"));

    bande_ = new QCheckBox(QStringLiteral("C&repuscoli"));
    bande_->setObjectName(QStringLiteral("crepuscoli"));
    bande_->setAccessibleName(QStringLiteral("Mostra i crepuscoli nel grafico"));
    bande_->setToolTip(QStringLiteral("mostra o nasconde nel grafico i crepuscoli civile, nautico e astronomico e la "
                                      "notte, sempre dal calcolo preciso"));
    // With no year yet the box just keeps its state, which aggiorna_grafico reads when the first
    // one is shown.
    connect(bande_, &QCheckBox::toggled, this, [this](bool) {
        if (!scelta_)
            return;
        // The chart goes first: this call computes crepuscoli_ when needed, and descrizione_giorno
        // adds the twilight times only if they are there.
        aggiorna_grafico();
        const int scelto = static_cast<int>(giorni_fra(Data{anno_->anno, 1, 1}, scelta_->giorno));
        info_->setText(descrizione_giorno(grafico_->evidenziato().value_or(scelto)));
    });

    avviso_ = new QLabel;
    avviso_->setObjectName(QStringLiteral("avviso"));
    avviso_->setWordWrap(true);
    avviso_->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a4300; padding: 3px; }"));
    avviso_->hide();

    mese_ = new QComboBox;
    mese_->setObjectName(QStringLiteral("mese"));
    // The whole year takes index 0, so that each month's index is its number, 1 to 12.
    // mostra_mese, mostra_anno and scegli_giorno count on it.
    mese_->addItem(QStringLiteral("Tutto l'anno"));
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    for (int m = 1; m <= 12; ++m)
        mese_->addItem(italiano.standaloneMonthName(m));
    mese_->setToolTip(QStringLiteral("il mese che la tabella mostra, o tutto l'anno"));
    mese_->view()->setAccessibleName(QStringLiteral("Mesi della tabella"));
    auto* etichetta_mese = new QLabel(QStringLiteral("&Tabella:"));
    // The mnemonic of the label moves the focus to the box.
    etichetta_mese->setBuddy(mese_);

    modello_ = new ModelloAnno(this);
    tabella_ = new QTableView;
    tabella_->setObjectName(QStringLiteral("tabella"));
    tabella_->setModel(modello_);
    tabella_->verticalHeader()->hide();
    // A precise time of the day before or after takes two lines ("00:11 del
    // giorno dopo"): its row grows to show them.
    tabella_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The date as wide as it needs, the times share the rest.
    tabella_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // After the call for the whole header, which sets the mode of each section and would undo this
    // one.
    tabella_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tabella_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella_->setAlternatingRowColors(true);
    tabella_->setMinimumHeight(90);
    // Tab leaves the table: the arrow keys move in it.
    tabella_->setTabKeyNavigation(false);
    tabella_->setAccessibleName(QStringLiteral("Giorni dell'anno"));
    tabella_in_sola_lettura(tabella_);
    // The signal comes for changes made in code too: mostra_anno and scegli_giorno turn the table
    // by setting the box.
    connect(mese_, &QComboBox::currentIndexChanged, this, [this](int m) { mostra_mese(m); });
    connect(tabella_, &QTableView::clicked, this,
            [this](const QModelIndex& i) { scegli_giorno(modello_->primo() + i.row()); });

    csv_ = pulsante_finestra("esporta_csv", QStringLiteral("&Esporta CSV\u2026"),
                             QStringLiteral("salva la tabella dell'anno in un file CSV (campi separati da \";\") per un foglio "
                                            "di calcolo"));
    calendario_ = pulsante_finestra("esporta_calendario", QStringLiteral("Esporta ca&lendario\u2026"),
                                    QStringLiteral("salva albe, tramonti e gli altri eventi dell'anno in un file di calendario "
                                                   "(iCalendar, .ics) da importare nel calendario del computer o del telefono"));
    immagine_ = pulsante_finestra("salva_immagine", QStringLiteral("Salva &immagine\u2026"),
                                  QStringLiteral("salva il grafico come immagine PNG, disegno SVG o documento PDF"));
    stampa_ = pulsante_finestra("stampa", QStringLiteral("&Stampa\u2026"),
                                QStringLiteral("stampa il grafico e la tabella mostrata (anche in un file PDF)"));
    chiudi_ = pulsante_finestra("chiudi", QStringLiteral("&Chiudi"), QStringLiteral("chiude la finestra dell'anno"));
    connect(csv_, &QPushButton::clicked, this, &FinestraAnno::chiedi_csv);
    connect(calendario_, &QPushButton::clicked, this, &FinestraAnno::chiedi_calendario);
    connect(immagine_, &QPushButton::clicked, this, &FinestraAnno::chiedi_immagine);
    connect(stampa_, &QPushButton::clicked, this, &FinestraAnno::chiedi_stampa);
    connect(chiudi_, &QPushButton::clicked, this, &QWidget::close);
    chiudi_con_esc(*this);

    esito_ = riga_esito(QStringLiteral("Esito dell'ultimo salvataggio"));
    // Salvataggi is given the outcome line by reference, so that line has to exist already.
    salvataggi_ = std::make_unique<Salvataggi>(*this, porta_, *esito_, QStringLiteral("Stampa l'anno del sole"));

    // Chart above, the table under it; the divider between them moves.
    auto* sopra = new QWidget;
    auto* colonna_sopra = new QVBoxLayout(sopra);
    colonna_sopra->setContentsMargins(0, 0, 0, 0);
    colonna_sopra->addWidget(grafico_, 1);
    auto* riga_info = new QHBoxLayout;
    riga_info->addWidget(info_, 1);
    riga_info->addWidget(bande_, 0, Qt::AlignTop);
    colonna_sopra->addLayout(riga_info);
    auto* sotto = new QWidget;
    auto* colonna_sotto = new QVBoxLayout(sotto);
    colonna_sotto->setContentsMargins(0, 0, 0, 0);
    auto* riga_mese = new QHBoxLayout;
    riga_mese->addWidget(etichetta_mese);
    riga_mese->addWidget(mese_);
    riga_mese->addStretch(1);
    colonna_sotto->addLayout(riga_mese);
    colonna_sotto->addWidget(tabella_, 1);
    auto* divisore = new QSplitter(Qt::Vertical);
    divisore->setObjectName(QStringLiteral("divisore"));
    divisore->addWidget(sopra);
    divisore->addWidget(sotto);
    divisore->setChildrenCollapsible(false);
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 2);
    // Starting heights, which the splitter fits to the space it really has; the stretch factors
    // above share out what a later resize adds or takes away.
    divisore->setSizes({460, 240});

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(esito_, 1);
    for (QPushButton* b : {csv_, calendario_, immagine_, stampa_, chiudi_})
        pulsanti->addWidget(b);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(avviso_);
    colonna->addWidget(divisore, 1);
    colonna->addLayout(pulsanti);

    // Tab goes down the window and then along the buttons. Each call starts from the widget that
    // ended the one before, which is what makes a single chain of them.
    setTabOrder(grafico_, bande_);
    setTabOrder(bande_, mese_);
    setTabOrder(mese_, tabella_);
    setTabOrder(tabella_, csv_);
    setTabOrder(csv_, calendario_);
    setTabOrder(calendario_, immagine_);
    setTabOrder(immagine_, stampa_);
    setTabOrder(stampa_, chiudi_);
}

// Ownership passes to salvataggi_, which is also where chiedi_calendario finds the dialogs again.
void FinestraAnno::imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi)
{
    salvataggi_->imposta_dialoghi(std::move(dialoghi));
}

namespace {
// The title bar and the borders that the desktop adds around the window, as
// far as they are known before it is shown.
QMargins cornice_di(const QWidget& w)
{
    // Left, top, right, bottom: the distance between the inside of the window and its frame. An
    // inside starting at y = 132 in a frame starting at y = 100 gives 32 above.
    const QMargins vera(w.geometry().left() - w.frameGeometry().left(), w.geometry().top() - w.frameGeometry().top(),
                        w.frameGeometry().right() - w.geometry().right(),
                        w.frameGeometry().bottom() - w.geometry().bottom());
    // Until the window is shown the two rectangles may coincide and say nothing, so a guess stands
    // in: 32 for the title bar, 6 for the other sides.
    return w.isVisible() && !vera.isNull() ? vera : QMargins(6, 32, 6, 6);
}
}  // namespace

// Puts the frame's corner at angolo and shrinks the window to the room left to its right and
// below. move() places the frame while resize() sets the inside, hence the borders taken off the
// sizes.
void FinestraAnno::colloca(QPoint angolo, const QRect& schermo)
{
    const QMargins cornice = cornice_di(*this);
    // right() is the last pixel inside, so 1 is added for the edge: on a screen 1920 wide, a
    // corner at x = 1000 and borders of 6 leave 1920 - 1000 - 12 = 908.
    const int larghezza = std::min(width(), schermo.right() + 1 - angolo.x() - cornice.left() - cornice.right());
    const int altezza = std::min(height(), schermo.bottom() + 1 - angolo.y() - cornice.top() - cornice.bottom());
    // Too little room at that corner: at x = 1200 the same screen leaves 708, under 760, and the
    // window is centred instead of squeezed.
    if (larghezza < minimumSizeHint().width() || larghezza < 760 || altezza < minimumSizeHint().height()) {
        entro(schermo);
        return;
    }
    move(angolo);
    resize(larghezza, altezza);
}

void FinestraAnno::entro(const QRect& schermo)
{
    const QMargins cornice = cornice_di(*this);
    const QRect spazio = schermo.marginsRemoved(cornice);
    // First cut to the screen, then raised to the minimum: on a screen smaller than that, the
    // window overflows rather than crush its controls.
    const QSize dim = size().boundedTo(spazio.size()).expandedTo(minimumSizeHint());
    resize(dim);
    // Centred, with the title bar on the screen.
    const int x = schermo.left() + std::max(0, (spazio.width() - dim.width()) / 2);
    // A window higher than the room makes the difference negative; the 0 then holds the frame at
    // the top edge.
    const int y = schermo.top() + std::max(0, (spazio.height() - dim.height()) / 2);
    move(x, y);
}

const DatiGrafico& FinestraAnno::dati_grafico() const { return grafico_->dati(); }

// Goes through the box, whose signal redraws the chart and the description; setting the state it
// already has does nothing.
void FinestraAnno::mostra_crepuscoli(bool si) { bande_->setChecked(si); }

bool FinestraAnno::crepuscoli_mostrati() const { return bande_->isChecked(); }

int FinestraAnno::mese() const { return mese_->currentIndex(); }

// Called for each new choice, even for another day of the same year. In that case anno_ stays the
// same object, so the model sees equal pointers and, if the month is the same too, moves just the
// bold row.
void FinestraAnno::mostra_anno(const Scelta& scelta)
{
    Scelta s = scelta;
    // A site without a name goes by its coordinates.
    s.luogo = nome_del_luogo(s.sito, s.luogo);
    // Of the day only the year counts. The place's name alters no time, but the window's title is
    // set in the same branch, so a new name has to enter it.
    const bool stesso_anno = scelta_ && scelta_->sito == s.sito && scelta_->giorno.anno == s.giorno.anno
                             && scelta_->legale == s.legale && scelta_->luogo == s.luogo
                             && scelta_->metodo == s.metodo;
    // Stored before the calls below, which read scelta_ instead of taking the choice as an
    // argument.
    scelta_ = s;
    if (!stesso_anno) {
        luogo_ = luogo_preciso(s.sito, Data{s.giorno.anno, 1, 1});
        // The twilights belong to the previous year or place; aggiorna_grafico computes them again
        // if the box is on.
        crepuscoli_.reset();
        anno_ = std::make_shared<const AnnoDelSole>(
            anno_del_sole(s.sito, s.giorno.anno, s.legale, s.metodo, effemeridi(), storia_legale()));
        setWindowTitle(QStringLiteral("L'anno del sole a ") + s.luogo);
        salvataggi_->annuncia(QString());
    }
    avviso_->hide();
    // For an unchanged year the title was not set again above and may still carry the suffix of a
    // site no longer current.
    if (windowTitle().endsWith(suffisso_non_attuale))
        setWindowTitle(windowTitle().chopped(suffisso_non_attuale.size()));
    const Data& giorno = s.giorno;
    // Cleared before the table turns, or mostra_mese would select the day clicked earlier instead
    // of the new one.
    giorno_cliccato_.reset();
    grafico_->evidenzia(std::nullopt);
    aggiorna_grafico();
    // The table turns to the month of the day; a change of the box shows it.
    if (mese_->currentIndex() == giorno.mese)
        mostra_mese(giorno.mese);
    else
        mese_->setCurrentIndex(giorno.mese);
    // After aggiorna_grafico, so that the twilight times in the text are those of this year.
    info_->setText(descrizione_giorno(static_cast<int>(giorni_fra(Data{giorno.anno, 1, 1}, giorno))));
}

// Builds the chart's data afresh from the choice and the year, which must both be set; its two
// callers see to that.
void FinestraAnno::aggiorna_grafico()
{
    const Scelta& r = *scelta_;
    DatiGrafico d;
    d.anno = anno_;
    d.titolo = QStringLiteral("L'anno del sole a %1 nel %2").arg(r.luogo).arg(r.giorno.anno, 4, 10, QLatin1Char('0'));
    d.sottotitolo = QStringLiteral("Latitudine %1, longitudine %2, fuso orario %3; %4; %5")
                        .arg(testo_angolo(r.sito.sito_lat, "N", "S"), testo_angolo(r.sito.sito_long, "E", "O"),
                             testo_fuso_del_sito(r.sito, Data{r.giorno.anno, 1, 1}),
                             r.legale == OpzioneLegale::si ? QStringLiteral("con l'ora legale")
                                                                : QStringLiteral("senza ora legale (sempre ora solare)"),
                             descrizione_metodo(r.metodo));
    d.giorno_scelto = r.giorno;
    // Asked again at each refresh, as the window may stay open past midnight.
    d.oggi = oggi();
    if (bande_->isChecked()) {
        // Computed when first needed and kept, so turning the box off and on again costs nothing.
        // The list starts on 1 January and has one entry a day, so a day has the same index here
        // and in anno_->giorni.
        if (!crepuscoli_)
            crepuscoli_ = std::make_shared<const std::vector<GiornoSole>>(
                giorni_sole(Data{r.giorno.anno, 1, 1}, static_cast<int>(anno_->giorni.size()), luogo_));
        d.crepuscoli = crepuscoli_;
    }
    grafico_->imposta(std::move(d));
}

void FinestraAnno::mostra_mese(int mese)
{
    if (!anno_)
        return;
    // Box and table must name the same month. Setting the box sends its signal, which calls this
    // method again with the two equal, and that second call does the work.
    if (mese_->currentIndex() != mese) {
        mese_->setCurrentIndex(mese);  // comes back here
        return;
    }
    const int a = anno_->anno;
    // March of a leap year starts at 31 + 29 = 60 and ends at 60 + 31 - 1 = 90; in a common year
    // both are one less.
    const int primo = mese == 0 ? 0 : static_cast<int>(giorni_fra(Data{a, 1, 1}, Data{a, mese, 1}));
    const int ultimo = mese == 0 ? static_cast<int>(anno_->giorni.size()) - 1
                                 : primo + giorni_nel_mese(a, mese) - 1;
    const Data& giorno_scelto = scelta_->giorno;
    const int scelto = static_cast<int>(giorni_fra(Data{a, 1, 1}, giorno_scelto));
    modello_->imposta(anno_, primo, ultimo, giorno_scelto.anno == a ? std::optional<int>(scelto) : std::nullopt);
    // The day clicked here wins the selection over the one chosen from outside, which keeps its
    // bold type.
    const int evidenziato = giorno_cliccato_.value_or(scelto);
    // A day of another month has no row here to select.
    if (evidenziato >= primo && evidenziato <= ultimo) {
        tabella_->selectRow(evidenziato - primo);
        tabella_->scrollTo(modello_->index(evidenziato - primo, 0), QAbstractItemView::PositionAtCenter);
    }
}

// Puts together the line under the chart: weekday and date, times or polar state, then summer
// time, season, clock change and twilights where they apply. An index outside the year gives an
// empty text.
QString FinestraAnno::descrizione_giorno(int giorno) const
{
    if (!anno_ || giorno < 0 || giorno >= static_cast<int>(anno_->giorni.size()))
        return {};
    const GiornoAnno& g = anno_->giorni[static_cast<size_t>(giorno)];
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const QDate data_giorno(g.data.anno, g.data.mese, g.data.giorno);
    QString t = italiano.dayName(data_giorno.dayOfWeek()) + QLatin1Char(' ')
        + QString::fromStdString(data_breve(g.data)) + QStringLiteral(": ");
    if (g.tempi) {
        // The fields come from campo_anno as in the table, so the two agree. An empty one is
        // replaced by the words in manca, such as those for a day without a sunrise.
        const auto o = [&g](int colonna, const char* manca) {
            const std::string campo = campo_anno(g, colonna);
            return campo.empty() ? QString::fromLatin1(manca) : QString::fromStdString(campo);
        };
        t += QStringLiteral("alba %1, mezzodi %2, tramonto %3; giorno %4, notte %5")
                 .arg(o(1, nessuna_alba), o(2, ""), o(3, nessun_tramonto), o(4, ""), o(5, ""));
        if (g.differenza)
            t += QStringLiteral("; ") + QString::fromStdString(descrizione_variazione(*g.differenza));
        if (g.tempi->cielo != Cielo::normale)
            t += QStringLiteral("; ") + QString::fromStdString(testo_cielo(g.tempi->cielo)).toLower();
    } else {
        // A day without times lies in one of the year's gaps, both ends included; the kind of gap
        // tells polar day from polar night, and night is the answer when no polar day holds it.
        const std::vector<Buco>& b = anno_->buchi;
        const bool polare = std::any_of(b.begin(), b.end(), [giorno](const Buco& buco) {
            return giorno >= buco.primo && giorno <= buco.ultimo && buco.giorno_polare;
        });
        t += polare ? QStringLiteral("il sole non tramonta (giorno polare): nessun orario")
                    : QStringLiteral("il sole non sorge (notte polare): nessun orario");
    }
    if (g.legale)
        t += QStringLiteral(" (ora legale)");
    for (size_t k = 0; k < anno_->stagioni.size(); ++k)
        if (anno_->stagioni[k] == g.data)
            t += QStringLiteral(" \u2013 ") + QString::fromLatin1(nomi_stagioni[k]);
    // The clock changes on the days that the year's times change it.
    if (std::binary_search(anno_->cambi_ora.begin(), anno_->cambi_ora.end(), giorno))
        t += g.legale ? QStringLiteral(" \u2013 inizia l'ora legale") : QStringLiteral(" \u2013 finisce l'ora legale");
    // With the bands shown, their times too: what the shading shows, in words.
    if (bande_->isChecked() && crepuscoli_ && giorno < static_cast<int>(crepuscoli_->size())) {
        const GiornoSole& c = (*crepuscoli_)[static_cast<size_t>(giorno)];
        const bool con_legale = scelta_ && scelta_->legale == OpzioneLegale::si;
        // The twilights are plain hours; this clock turns them into the site's time on that very
        // day, with summer time if the choice wants it.
        const OrologioGiorno orologio = orologio_del_sito(scelta_->sito, g.data, con_legale, storia_legale(), luogo_);
        const auto ora = [&](const std::optional<double>& h) {
            return h ? QString::fromStdString(orologio.orario(*h).testo()) : QStringLiteral("nessuno");
        };
        // Index 0 is the civil twilight, 1 the nautical, 2 the astronomical. salita is the
        // beginning in the morning and discesa the end in the evening; either can be missing, and
        // then reads "nessuno".
        const auto& p = c.crepuscoli;
        t += QStringLiteral("; crepuscoli del calcolo preciso, inizio e fine: civile %1 e %2, nautico %3 e %4, "
                            "astronomico %5 e %6")
                 .arg(ora(p[0].salita), ora(p[0].discesa), ora(p[1].salita), ora(p[1].discesa), ora(p[2].salita),
                      ora(p[2].discesa));
    }
    return t;
}

// Follows the pointer over the chart. A negative day stands for no day under it: the highlight
// returns to the day clicked, or goes away if there is none, and the text falls back to the chosen
// day.
void FinestraAnno::indica_giorno(int giorno)
{
    const std::optional<int> sotto = giorno >= 0 ? std::optional<int>(giorno) : giorno_cliccato_;
    grafico_->evidenzia(sotto);
    const int scelto = static_cast<int>(giorni_fra(Data{anno_->anno, 1, 1}, scelta_->giorno));
    info_->setText(descrizione_giorno(sotto.value_or(scelto)));
}

// Serves clicks on the chart and on the table alike. giorno must be a day of the year, as it
// indexes giorni directly.
void FinestraAnno::scegli_giorno(int giorno)
{
    // Stored first, since mostra_mese reads it to pick the row to select.
    giorno_cliccato_ = giorno;
    grafico_->evidenzia(giorno);
    info_->setText(descrizione_giorno(giorno));
    const int mese = anno_->giorni[static_cast<size_t>(giorno)].data.mese;
    // With the whole year shown, or the day's own month, the box stays as it is and would send no
    // signal, so mostra_mese is called directly. Otherwise the change of the box calls it.
    if (mese_->currentIndex() != 0 && mese_->currentIndex() != mese)
        mese_->setCurrentIndex(mese);
    else
        mostra_mese(mese_->currentIndex());
}

// ---------------------------------------------------------------- export

QString FinestraAnno::nome_proposto(const QString& estensione) const
{
    // Before the first year the name is made with an empty place and year 0.
    return nome_file_anno(scelta_ ? scelta_->luogo : QString(), anno_ ? anno_->anno : 0, estensione);
}

bool FinestraAnno::esporta_csv(const QString& percorso)
{
    // Noted before the work begins, so that concludi knows where the focus was even if it moves
    // meanwhile. The other exports do the same.
    QWidget* fuoco = focusWidget();
    // scrivi_csv_anno returns an empty text on success, and concludi turns that or the error into
    // the outcome. The CSV always holds the whole year, whatever month the table shows.
    return salvataggi_->concludi(scrivi_csv_anno(*anno_, percorso), QStringLiteral("Esporta CSV"),
                                 QStringLiteral("Tabella salvata in "), QStringLiteral("Tabella non salvata in "),
                                 percorso, fuoco);
}

// Hands file_calendario the choice, not the times already computed for the table: site, method,
// summer time and the span from 1 January to 31 December.
bool FinestraAnno::esporta_calendario(const QString& percorso, const EventiCalendario& eventi)
{
    QWidget* fuoco = focusWidget();
    SceltaCalendario c;
    c.sito = scelta_->sito;
    // A town of the list in its capitals as a calendar shows it: "Cremona".
    const QString luogo = scelta_->luogo;
    // A name equal to its own upper case is written in capitals and gets converted; "L'Aquila"
    // differs from "L'AQUILA" and stays as it is.
    c.luogo = luogo == luogo.toUpper() ? nome_in_minuscolo(luogo.toStdString()) : luogo.toStdString();
    c.dal = Data{anno_->anno, 1, 1};
    c.al = Data{anno_->anno, 12, 31};
    c.legale = scelta_->legale;
    c.metodo = scelta_->metodo;
    c.eventi = eventi.eventi;
    // The quotes make T and Z plain letters in the format. Z declares the time as UTC, so it has
    // to be taken from the UTC clock.
    const std::string timbro =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
    const std::string file = file_calendario(c, storia_legale(), eventi.avviso, timbro);
    return salvataggi_->concludi(scrivi_file(percorso, QByteArray(file.data(), static_cast<qsizetype>(file.size()))),
                                 QStringLiteral("Esporta calendario"), QStringLiteral("Calendario salvato in "),
                                 QStringLiteral("Calendario non salvato in "), percorso, fuoco);
}

// Without a format the extension of percorso decides; with one the name does not count. The
// picture uses the chart's own data, so it has the twilight bands if the window shows them.
bool FinestraAnno::salva_immagine(const QString& percorso, std::optional<FormatoImmagine> formato)
{
    QWidget* fuoco = focusWidget();
    const QString errore = formato ? salva_grafico(grafico_->dati(), percorso, *formato)
                                   : salva_grafico(grafico_->dati(), percorso);
    return salvataggi_->concludi(errore, QStringLiteral("Salva immagine"), QStringLiteral("Grafico salvato in "),
                                 QStringLiteral("Grafico non salvato in "), percorso, fuoco);
}

bool FinestraAnno::stampa(QPrinter& stampante)
{
    QWidget* fuoco = focusWidget();
    const int m = mese();
    const QString anno = QStringLiteral("%1").arg(anno_->anno, 4, 10, QLatin1Char('0'));
    const QString titolo = m == 0 ? QStringLiteral("Tutto l'anno ") + anno : mese_->itemText(m) + QLatin1Char(' ') + anno;
    // The range comes from the model, so the pages hold the rows on show: one month or the whole
    // year.
    const QString errore = stampa_anno(stampante, grafico_->dati(), modello_->primo(), modello_->ultimo(), titolo);
    return salvataggi_->concludi_stampa(errore, stampante, fuoco);
}

void FinestraAnno::chiedi_csv()
{
    const QString percorso = salvataggi_->chiedi_file(QStringLiteral("Esporta la tabella dell'anno"),
                                         nome_proposto(QStringLiteral("csv")), {QStringLiteral("Tabella CSV (*.csv)")});
    // An empty path means that no file was chosen: nothing is written or reported.
    if (!percorso.isEmpty())
        esporta_csv(percorso);
}

void FinestraAnno::chiedi_calendario()
{
    // The place and the year are needed for the first question, before any file name is asked.
    if (!scelta_)
        return;
    // Two questions, the events and then the file; giving up at either writes nothing. The last
    // answer is passed in as the starting choice.
    const auto eventi = salvataggi_->dialoghi().eventi_calendario(this, anno_->anno, scelta_->luogo, eventi_calendario_);
    if (!eventi)
        return;
    // Kept even if no file is chosen afterwards, so the next export starts from these events.
    eventi_calendario_ = *eventi;
    const QString percorso =
        salvataggi_->chiedi_file(QStringLiteral("Esporta il calendario dell'anno"), nome_proposto(QStringLiteral("ics")),
                    {QStringLiteral("Calendario iCalendar (*.ics)")});
    if (!percorso.isEmpty())
        esporta_calendario(percorso, *eventi);
}

void FinestraAnno::chiedi_immagine()
{
    const QString percorso = salvataggi_->chiedi_immagine(QStringLiteral("Salva il grafico dell'anno"), nome_proposto(QStringLiteral("png")));
    if (!percorso.isEmpty())
        salva_immagine(percorso);
}

void FinestraAnno::chiedi_stampa()
{
    QPrinter stampante(QPrinter::HighResolution);
    // Landscape to begin with, as the chart is wider than high; stampa_pagine copes with portrait
    // too.
    if (salvataggi_->prepara_stampa(stampante, QPageLayout::Landscape, nome_proposto(QStringLiteral("pdf"))))
        stampa(stampante);
}

// ---------------------------------------------------------------- a site no longer current

void FinestraAnno::non_piu_attuale(const QString& luogo)
{
    // With no year shown yet there is nothing to mark.
    if (scelta_)
        segna_non_attuale(*this, *avviso_, luogo, QStringLiteral("anno"));
}

// The notice itself holds the state, and mostra_anno hides it to make the window current again.
// isHidden looks at the notice alone; isVisible would also be false whenever the window is closed.
bool FinestraAnno::attuale() const { return avviso_->isHidden(); }

}  // namespace almanacco
