#include "principale/pannello_paesi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <utility>

#include "comune/aspetto.h"
#include "principale/elenco_paesi.h"
#include "nomi_paesi.h"
#include "comune/porta_messaggi.h"
#include "scelta_paese.h"
#include "comune/testi.h"
#include "testi_paesi.h"

namespace almanacco {

namespace {

// A single-precision value as the Italian locale writes it by default:
// shortest form, at most 7 significant digits, "," as decimal separator.
QString numero_breve(float valore)
{
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(static_cast<double>(valore), 'g', 7);
}

}  // namespace

PannelloPaesi::PannelloPaesi(PortaMessaggi& porta, QWidget* genitore)
    : QFrame(genitore)
    , porta_(porta)
{
    setObjectName(QStringLiteral("fra_paesi"));
    setGeometry(twips(1920, 4800, 4335, 2295));
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setToolTip(testo(testi::invito_paesi));
    sfondo(this, QColor(192, 255, 255));

    cmb_paesi = new QComboBox(this);
    cmb_paesi->setObjectName(QStringLiteral("cmb_paesi"));
    cmb_paesi->setGeometry(twips(840, 480, 2775, 315));
    cmb_paesi->setEditable(true);
    cmb_paesi->setInsertPolicy(QComboBox::NoInsert);
    cmb_paesi->setMaxVisibleItems(16);
    cmb_paesi->setToolTip(QStringLiteral("digita almeno il carattere iniziale o clicca sulla frccietta"));
    // The panel has no label: the names say what the box and its list hold.
    cmb_paesi->setAccessibleName(QStringLiteral("Paese d'Italia"));
    cmb_paesi->lineEdit()->setAccessibleName(QStringLiteral("Paese d'Italia"));
    cmb_paesi->view()->setAccessibleName(QStringLiteral("Elenco dei paesi"));
    connect(cmb_paesi, &QComboBox::activated, this, &PannelloPaesi::scelta);
    // After the list's own match (the case only), made as Enter is pressed or
    // the field is left.
    connect(cmb_paesi->lineEdit(), &QLineEdit::editingFinished, this, &PannelloPaesi::nome_finito);

    Command6 = new PulsanteACapo(QStringLiteral("&Conferma"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(twips(360, 1320, 1335, 735));
    Command6->setToolTip(QStringLiteral("clicca per attivare il conteggio dei tempi"));
    Command5 = new PulsanteACapo(QStringLiteral("Annulla Selezione Paesi italiani"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(twips(2040, 1320, 1575, 735));
    Command5->setToolTip(QStringLiteral("Stop selezione"));
    for (QPushButton* b : {Command5, Command6})
        b->setAutoDefault(false);
    connect(Command6, &QPushButton::clicked, this, &PannelloPaesi::conferma);
    connect(Command5, &QPushButton::clicked, this, &PannelloPaesi::annulla);

    // The background's moves come to mouseMoveEvent; the buttons' to the filter.
    setMouseTracking(true);
    for (QPushButton* b : {Command5, Command6}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
}

void PannelloPaesi::riempi(Paesi paesi)
{
    paesi_ = std::move(paesi);
    riempi_elenco_paesi(cmb_paesi, paesi_.nomi());
    cmb_paesi->setEditText(testo(testi::campo_paesi_iniziale));
}

QList<QWidget*> PannelloPaesi::ordine_tasti() const
{
    return {cmb_paesi, Command5, Command6};
}

void PannelloPaesi::apri()
{
    show();
    cmb_paesi->show();
    apri_paesi(stato_);
    // The first letters typed go to the town's box, in place of its text.
    cmb_paesi->setFocus();
    cmb_paesi->lineEdit()->selectAll();
}

void PannelloPaesi::nascondi()
{
    hide();
    cmb_paesi->hide();
    stato_.modo_paese = false;
}

int PannelloPaesi::indice() const
{
    // An item counts as selected only while the field shows it: text typed
    // over a pick leaves nothing selected.
    const int i = cmb_paesi->currentIndex();
    return i >= 0 && cmb_paesi->currentText() == cmb_paesi->itemText(i) ? i : -1;
}

void PannelloPaesi::scelta(int indice)
{
    if (applica(indice))
        setToolTip(QString());
}

bool PannelloPaesi::applica(int indice)
{
    if (indice < 0 || !scegli_paese(stato_, paesi_, indice))
        return false;
    emit paese_scelto(luogo(indice));
    return true;
}

LuogoScelto PannelloPaesi::luogo(int indice) const
{
    return LuogoScelto{stato_.sito, cmb_paesi->itemText(indice), legale_dei_paesi};
}

void PannelloPaesi::nome_finito()
{
    if (indice() >= 0)
        return;
    // A town's name written as people write it, found as almanacco-cli's
    // --paese finds it: the town is picked, its name as the list has it.
    if (const std::optional<int> k = trova_paese(paesi_.nomi(), cmb_paesi->currentText().toStdString())) {
        cmb_paesi->setCurrentIndex(*k);
        scelta(*k);
    }
}

bool PannelloPaesi::applica_scelta()
{
    return applica(indice());
}

bool PannelloPaesi::contiene(const QString& nome) const
{
    return cmb_paesi->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

bool PannelloPaesi::conferma_nome(const QString& nome)
{
    const int i = cmb_paesi->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return false;
    cmb_paesi->setCurrentIndex(i);
    scelta(i);
    conferma();
    return true;
}

void PannelloPaesi::conferma()
{
    // The town that the list shows as selected is the one computed, as a pick
    // sets it: closing the panel in between restored the default site.
    const int i = indice();
    const EsitoConfermaPaese esito = conferma_paese(stato_, paesi_, i, cmb_paesi->currentText().toStdString());
    if (esito.scelto)
        emit paese_scelto(luogo(i));
    setToolTip(testo(testi::invito_paesi));
    if (esito.messaggio)
        mostra(porta_, *esito.messaggio);
    if (esito.stato)
        emit stato_scritto(testo(*esito.stato));
    if (esito.calcola)
        emit confermato(luogo(i));
}

void PannelloPaesi::annulla()
{
    setToolTip(testo(testi::invito_paesi));
    emit annullato();
    hide();
    annulla_paesi(stato_);
    emit sito_cambiato(stato_.sito);
    emit stato_scritto(testo(testi::annullo_paesi));
    emit annullamento_concluso();
}

void PannelloPaesi::mostra_coordinate(QWidget* sotto_il_mouse)
{
    const CoordPaese e = paesi_.coord_paesi(indice() + 1).value_or(CoordPaese{});
    sotto_il_mouse->setToolTip(cmb_paesi->currentText() + testo(testi::coordinate_prima_lat) + numero_breve(e.lat)
                               + testo(testi::coordinate_prima_long) + numero_breve(e.lon)
                               + testo(testi::coordinate_fine));
}

void PannelloPaesi::suggerimento(QObject* controllo, QMouseEvent* evento)
{
    const bool solo_destro = evento->buttons() == Qt::RightButton;
    if (controllo == this) {
        // A move that a child without a hint passed on is not the background's.
        if (childAt(evento->position().toPoint()))
            return;
        if (solo_destro)
            mostra_coordinate(this);
        emit stato_scritto(QStringLiteral(" "));
    } else if (controllo == Command6) {
        if (solo_destro)
            mostra_coordinate(Command6);
    } else if (controllo == Command5) {
        emit stato_scritto(testo(testi::annullo_paesi));
    }
}

void PannelloPaesi::mouseMoveEvent(QMouseEvent* evento)
{
    suggerimento(this, evento);
    QFrame::mouseMoveEvent(evento);
}

bool PannelloPaesi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove)
        suggerimento(oggetto, static_cast<QMouseEvent*>(evento));
    else if (evento->type() == QEvent::FocusOut && oggetto == Command5)
        emit stato_scritto(QStringLiteral(" "));
    return QFrame::eventFilter(oggetto, evento);
}

}  // namespace almanacco
