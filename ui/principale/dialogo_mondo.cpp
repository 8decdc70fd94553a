/*
 * Each change of the search text runs a new search and rebuilds the rows, the message and the
 * state of the button from its result. Row n of the tree and entry n of mostrati_ stand for the
 * same place, which is how a picked row becomes a position in the world list; the two are refilled
 * together, and sorting the tree would break the match. A pick stores that position in scelto_
 * before the dialog is accepted, so the caller reads it afterwards, while cancelling leaves it
 * untouched.
 */
#include "principale/dialogo_mondo.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "comune/testi.h"
#include "legale.h"
#include "luoghi.h"

namespace almanacco {

namespace {

// The most places a search shows of each kind of match (whole name, start,
// later word): enough to scroll through, few enough to fill at each key.
constexpr std::size_t massimo_per_gruppo = 100;

// "+05:30": an offset east of Greenwich in seconds, to the minute.
QString scarto(int secondi)
{
    // The sign is taken from `secondi` and the digits from its absolute value, so that neither the
    // quotient nor the remainder is negative: -12600 gives 210 minutes, then 3 and 30, shown as
    // "-03:30". Odd seconds are dropped: 2996 gives "+00:49".
    const int minuti = std::abs(secondi) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(secondi < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minuti / 60, 2, 10, QLatin1Char('0'))
        .arg(minuti % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

DialogoMondo::DialogoMondo(const Luoghi& luoghi, const Data& oggi, const QString& cercato, QWidget* genitore)
    : QDialog(genitore)
    , luoghi_(luoghi)
    , oggi_(oggi)
{
    setObjectName(QStringLiteral("dialogo_mondo"));
    setWindowTitle(testi::titolo_mondo);
    auto* strati = new QVBoxLayout(this);

    auto* etichetta = new QLabel(testi::etichetta_cerca_mondo, this);
    casella_ = new QLineEdit(this);
    casella_->setObjectName(QStringLiteral("cerca_luogo"));
    casella_->setAccessibleName(QStringLiteral("Cerca un luogo del mondo"));
    casella_->setToolTip(testi::suggerimento_cerca_mondo);
    casella_->setPlaceholderText(QStringLiteral("Roma, New York, Sydney..."));
    etichetta->setBuddy(casella_);
    strati->addWidget(etichetta);
    strati->addWidget(casella_);

    elenco_ = new QTreeWidget(this);
    elenco_->setObjectName(QStringLiteral("elenco_luoghi"));
    elenco_->setAccessibleName(QStringLiteral("Luoghi trovati"));
    elenco_->setRootIsDecorated(false);
    // The view measures one row for all, which keeps a refill at each key quick.
    elenco_->setUniformRowHeights(true);
    elenco_->setAllColumnsShowFocus(true);
    elenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    elenco_->setSelectionBehavior(QAbstractItemView::SelectRows);
    elenco_->setHeaderLabels({QStringLiteral("Luogo"), QStringLiteral("Paese"), QStringLiteral("Fuso orario"),
                              QStringLiteral("Oggi")});
    // The place's name takes the room the others leave: the country, the
    // zone and today's offset are shown whole.
    elenco_->header()->setStretchLastSection(false);
    elenco_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Comes after the call for all the columns, which would overwrite it, and after the header
    // labels, which create column 0.
    elenco_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    elenco_->setMinimumSize(800, 320);
    strati->addWidget(elenco_, 1);

    esito_ = new QLabel(this);
    esito_->setObjectName(QStringLiteral("esito_ricerca"));
    esito_->setWordWrap(true);
    strati->addWidget(esito_);

    auto* pulsanti = new QDialogButtonBox(this);
    scegli_ = pulsanti->addButton(QStringLiteral("&Scegli"), QDialogButtonBox::AcceptRole);
    scegli_->setObjectName(QStringLiteral("scegli_luogo"));
    // Enter in the search box presses this button, so a search can be confirmed without leaving
    // the text.
    scegli_->setDefault(true);
    QPushButton* annulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    annulla->setObjectName(QStringLiteral("annulla_luogo"));
    annulla->setAccessibleDescription(QStringLiteral("Esc"));
    strati->addWidget(pulsanti);

    connect(pulsanti, &QDialogButtonBox::accepted, this, &DialogoMondo::scegli);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(casella_, &QLineEdit::textChanged, this, &DialogoMondo::cerca);
    connect(elenco_, &QTreeWidget::itemActivated, this, &DialogoMondo::scegli);
    connect(elenco_, &QTreeWidget::itemDoubleClicked, this, &DialogoMondo::scegli);
    connect(elenco_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* voce) { scegli_->setEnabled(voce != nullptr); });
    casella_->installEventFilter(this);
    casella_->setText(cercato);
    casella_->selectAll();
    // With an empty `cercato` the setText above changes nothing and textChanged stays silent, so
    // this call is what sets the first message and the button.
    cerca();
    casella_->setFocus();
}

QString DialogoMondo::cercato() const { return casella_->text(); }

void DialogoMondo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    casella_->setFocus(Qt::OtherFocusReason);
}

void DialogoMondo::cerca()
{
    // The limit applies to each kind of match, so three full groups give up to 300 rows.
    const std::vector<Trovato> trovati = luoghi_.cerca(casella_->text().toStdString(), massimo_per_gruppo);
    elenco_->clear();
    mostrati_.clear();
    // The rows are made without a parent and added in one call; from then on the tree owns them,
    // and its clear() deletes them at the next search.
    QList<QTreeWidgetItem*> voci;
    bool senza_banca_dati = false;
    for (const Trovato& t : trovati) {
        const Luogo l = luoghi_[t.indice];
        const StoriaLegale& zona = storia_della_zona(l.zona);
        // One place whose zone has no data is enough to add the extra text to the count of places
        // found.
        senza_banca_dati = senza_banca_dati || !zona.disponibile();
        // Without a value the last column stays empty; with 7200 seconds and summer time in force
        // it reads "+02:00 (ora legale)".
        const std::optional<OraZona> ora = zona.ora_zona(oggi_);
        auto* voce = new QTreeWidgetItem(
            {testo(l.nome), testo(l.nome_paese), testo(l.zona),
             ora ? scarto(ora->scarto) + (ora->estiva ? QStringLiteral(" (ora legale)") : QString()) : QString()});
        if (l.popolazione > 0)
            voce->setToolTip(0, QStringLiteral("%1 abitanti").arg(l.popolazione));
        voci.append(voce);
        mostrati_.push_back(t.indice);
    }
    elenco_->addTopLevelItems(voci);
    // Making the first match current also selects it, so Enter straight after typing picks it.
    if (!voci.isEmpty())
        elenco_->setCurrentItem(voci.front());
    scegli_->setEnabled(!voci.isEmpty());
    // A text of spaces alone gets the same message as an empty box.
    if (casella_->text().trimmed().isEmpty())
        esito_->setText(testi::mondo_scrivi);
    else if (voci.isEmpty())
        esito_->setText(testi::mondo_nessuno);
    else
        esito_->setText(testi::mondo_trovati.arg(voci.size())
                        + (senza_banca_dati ? testi::mondo_senza_banca_dati : QString()));
}

void DialogoMondo::scegli()
{
    // One gesture can arrive here twice, as a double click that also activates the row, or Enter
    // in the list that also reaches the default button. The first call settles the pick and
    // accept() runs once.
    if (scelto_)
        return;
    // The row selected, as the keys, the mouse and a screen reader's action
    // on a cell select it; else the current one.
    const QList<QTreeWidgetItem*> scelti = elenco_->selectedItems();
    QTreeWidgetItem* voce = scelti.isEmpty() ? elenco_->currentItem() : scelti.front();
    const int riga = voce ? elenco_->indexOfTopLevelItem(voce) : -1;
    // With an empty list there is no row, `riga` is -1 and the dialog stays open.
    if (riga < 0 || static_cast<std::size_t>(riga) >= mostrati_.size())
        return;
    scelto_ = mostrati_[static_cast<std::size_t>(riga)];
    accept();
}

bool DialogoMondo::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Up and Down in the search box move through the list, as in a search
    // field of any desktop: the hands stay on the typing.
    if (oggetto == casella_ && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        switch (tasto->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The list gets a copy of the key, modifiers included, and handles it before sendEvent
            // returns, so a local event is enough. Returning true keeps the original from the box;
            // Home, End, Left and Right still move the text cursor.
            QKeyEvent copia(QEvent::KeyPress, tasto->key(), tasto->modifiers());
            QCoreApplication::sendEvent(elenco_, &copia);
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace almanacco
