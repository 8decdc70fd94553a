// The town panel "fra_paesi": the site picked from the gazetteer of Italian towns.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>

#include "aspetto.h"
#include "finestra_anno.h"
#include "finestra_fusi.h"
#include "finestra_intro.h"
#include "finestra_principale.h"
#include "regole_manuale.h"
#include "scelta_paese.h"

namespace almanacco {

namespace {
// The frame's tooltip while no pick has been made: scelta_paese() removes it after a pick, and a
// confirmation or a cancellation puts it back.
const QString invito_paesi = QStringLiteral("selezionare un Paese d' Italia (con abitanti > di 5000 )");
const QString annullo_paesi = QStringLiteral("Annullo selezione paesi italiani ");

// A single-precision value as the Italian locale writes it by default:
// shortest form, at most 7 significant digits, "," as decimal separator.
QString numero_breve(float valore)
{
    // Seven digits hide the noise of widening a float to double: 41.54f gives "41,54". Without the
    // option 12345.5 would be grouped as "12.345,5" instead of "12345,5".
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(static_cast<double>(valore), 'g', 7);
}
}  // namespace

void FinestraPrincipale::crea_pannello_paesi()
{
    fra_paesi = new QFrame(this);
    fra_paesi->setObjectName(QStringLiteral("fra_paesi"));
    fra_paesi->setGeometry(twips(1920, 4800, 4335, 2295));
    fra_paesi->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fra_paesi->setToolTip(invito_paesi);
    sfondo(fra_paesi, QColor(192, 255, 255));

    cmb_paesi = new QComboBox(fra_paesi);
    cmb_paesi->setObjectName(QStringLiteral("cmb_paesi"));
    cmb_paesi->setGeometry(twips(840, 480, 2775, 315));
    cmb_paesi->setEditable(true);
    // Typed text must not become an item: the list positions are used as indices into the
    // gazetteer, and an added entry would have no town behind it.
    cmb_paesi->setInsertPolicy(QComboBox::NoInsert);
    cmb_paesi->setMaxVisibleItems(16);
    cmb_paesi->setToolTip(QStringLiteral("digita almeno il carattere iniziale o clicca sulla frccietta"));
    // activated is sent for a user's pick, not when code changes the current index.
    connect(cmb_paesi, &QComboBox::activated, this, &FinestraPrincipale::scelta_paese);

    Command6 = new PulsanteACapo(QStringLiteral("&Conferma"), fra_paesi);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(twips(360, 1320, 1335, 735));
    Command6->setToolTip(QStringLiteral("clicca per attivare il conteggio dei tempi"));
    Command5 = new PulsanteACapo(QStringLiteral("Annulla Selezione Paesi italiani"), fra_paesi);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(twips(2040, 1320, 1575, 735));
    Command5->setToolTip(QStringLiteral("Stop selezione"));
    for (QPushButton* b : {Command5, Command6})
        b->setAutoDefault(false);
    connect(Command6, &QPushButton::clicked, this, &FinestraPrincipale::conferma_paese);
    connect(Command5, &QPushButton::clicked, this, &FinestraPrincipale::annulla_paesi);

    segui_mouse(fra_paesi);
    segui_mouse(Command5);
    segui_mouse(Command6);
}

// Gives the list position, or -1 for none. With item 3 picked and its text then altered,
// currentIndex() may still be 3, but the texts differ and the result is -1; typing the exact name
// back makes it 3 again.
int FinestraPrincipale::indice_paese() const
{
    // An item counts as selected only while the field shows it: text typed
    // over a pick leaves nothing selected.
    const int i = cmb_paesi->currentIndex();
    return i >= 0 && cmb_paesi->currentText() == cmb_paesi->itemText(i) ? i : -1;
}

void FinestraPrincipale::apri_paesi()
{
    fra_paesi->show();
    cmb_paesi->show();
    Fraseleziona->hide();
    // The two modes exclude each other, so both flags are set together.
    stato_.modo_paese = true;
    stato_.modo_manuale = false;
    seleziona->setEnabled(false);
    animazione->setEnabled(false);
}

void FinestraPrincipale::scelta_paese(int indice)
{
    // A refused pick leaves the invitation in place.
    if (applica_paese(indice))
        fra_paesi->setToolTip(QString());
}

// Makes the town at `indice` the site, and returns false with the widgets untouched when there is
// none. The negative index is caught first, so scegli_paese() is not called with it.
bool FinestraPrincipale::applica_paese(int indice)
{
    if (indice < 0 || !scegli_paese(stato_, indice))
        return false;
    // Sends textChanged when the name differs, and so runs cambio_nome() before the next line.
    Text6->setText(cmb_paesi->itemText(indice));
    Label20->setText(QStringLiteral("Si"));
    return true;
}

void FinestraPrincipale::conferma_paese()
{
    // The town that the box shows as selected is the one computed, as a pick
    // sets it: closing the panel in between restored the default site.
    applica_paese(indice_paese());
    // This does not depend on the outcome above: with nothing selected, applica_paese() received
    // -1 and changed nothing, and the test below reports it.
    fra_paesi->setToolTip(invito_paesi);
    if (indice_paese() < 0) {
        const QString testo = QStringLiteral("Non e' stato selezionato nessun paese ");
        porta_.messaggio(testo, QStringLiteral("DataBase Paesi italaini"), Icona::domanda);
        // The same text stays on the status line after the message box is closed.
        scrivi_stato(testo);
        return;
    }
    rapporto();
    const QString didascalia = QString::fromStdString(didascalia_conferma(Text6->text().toStdString(),
                                                                          data_selezionata()));
    setWindowTitle(didascalia);
    scrivi_stato(didascalia);
    stato_.modo_paese = true;
    rapporto();
}

void FinestraPrincipale::annulla_paesi()
{
    fra_paesi->setToolTip(invito_paesi);
    // Both are enabled before the panel hides, so that the focus leaving it has somewhere to go.
    seleziona->setEnabled(true);
    animazione->setEnabled(true);
    fra_paesi->hide();
    // The state is reset but the list keeps its pick, which conferma_paese() can therefore apply
    // again.
    almanacco::annulla_paesi(stato_);
    scrivi_stato(annullo_paesi);
}

void FinestraPrincipale::suggerimento_paese(QWidget* sotto_il_mouse)
{
    const int p = indice_paese();
    // The coordinates are shifted by one from the list: position 0 reads element 1, and no
    // selection (-1) reads element 0. The table therefore needs one element more than the list.
    const CoordPaese& e = stato_.coord_paesi[p + 1];
    sotto_il_mouse->setToolTip(cmb_paesi->currentText() + QStringLiteral("   Latitudine  ") + numero_breve(e.lat)
                               + QStringLiteral("  Longitudine  ") + numero_breve(e.lon)
                               + QStringLiteral("  (gradi,primi)"));
}

void FinestraPrincipale::suggerimento(QObject* controllo, QMouseEvent* evento)
{
    // buttons() rather than button(), which is NoButton in a move event. The comparison is exact:
    // right and left held together do not count.
    const bool solo_destro = evento->buttons() == Qt::RightButton;
    auto* w = qobject_cast<QWidget*>(controllo);
    // A move that a child without a hint passed on to its frame is not the frame's.
    const bool sul_fondo = w && !w->childAt(evento->position().toPoint());
    if (controllo == fra_paesi) {
        if (!sul_fondo)
            return;
        if (solo_destro)
            suggerimento_paese(fra_paesi);
        // A blank clears the hint left by the control the mouse was over before.
        scrivi_stato(QStringLiteral(" "));
    } else if (controllo == Command6) {
        if (solo_destro)
            suggerimento_paese(Command6);
    } else if (controllo == Command5) {
        scrivi_stato(annullo_paesi);
    } else if (controllo == Command1) {
        scrivi_stato(QString::fromStdString(suggerimento_conferma(stato_, Text6->text().toStdString())));
    } else if (controllo == anno_sole) {
        scrivi_stato(stato_pulsante_anno);
    } else if (controllo == calcolo_preciso || controllo == etichetta_preciso) {
        scrivi_stato(stato_metodo() + QStringLiteral(" (cliccare per cambiare)"));
    } else if (controllo == Fraseleziona && !sul_fondo) {
        // The move belongs to a child of the panel, whose own hint must not be replaced by the
        // frame's.
        return;
    } else if (const auto testo = almanacco::suggerimento(controllo->objectName().toStdString())) {
        // Controls without a branch of their own are looked up by object name; when none is found
        // the status line stays as it is. The length is passed along, so the text needs no
        // terminating zero.
        scrivi_stato(QString::fromUtf8(testo->data(), static_cast<qsizetype>(testo->size())));
    }
}

}  // namespace almanacco
