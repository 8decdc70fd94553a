// The manual entry panel "Fraseleziona": a site typed as name, latitude,
// longitude and zone. Its rules live in site/regole_manuale; here they meet
// the widgets.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "aspetto.h"
#include "finestra_fusi.h"
#include "finestra_intro.h"
#include "finestra_principale.h"
#include "regole_manuale.h"
#include "scelta_paese.h"

namespace almanacco {

namespace {

// The digits run blue, green, red: 0x80C0FF is red 255, green 192, blue 128, a light orange.
const QColor colore_errore = colore_bgr(0x0080C0FF);
const QColor sfondo_pannello = colore_bgr(0x00C0E0FF);

// Declared ahead because mostra() below calls it before its definition.
Icona icona_di(IconaMessaggio i);

// Carries a message of the rules, whose texts are std::string, to the port that shows it. With
// PortaQMessageBox the call returns when the user has closed the box, so a caller can still move
// the focus afterwards.
void mostra(PortaMessaggi& porta, const Messaggio& m)
{
    porta.messaggio(QString::fromStdString(m.testo), QString::fromStdString(m.titolo), icona_di(m.icona));
}

// There is no default case, so the compiler can warn about an icon added later and not handled;
// the return after the switch gives such a value no icon.
Icona icona_di(IconaMessaggio i)
{
    switch (i) {
    case IconaMessaggio::domanda:
        return Icona::domanda;
    case IconaMessaggio::critica:
        return Icona::critica;
    case IconaMessaggio::nessuna:
        break;
    }
    return Icona::nessuna;
}

// The object name is also a key: FinestraPrincipale::suggerimento() looks up the status-line hint
// by it. The panel, as parent, owns the label.
QLabel* etichetta_pannello(QWidget* pannello, const char* nome, const QString& testo, const QRect& posto,
                           const QString& suggerimento = {})
{
    auto* l = new QLabel(testo, pannello);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    l->setToolTip(suggerimento);
    return l;
}

// A switch: a bordered label in the caption-text colour, clicked to flip.
QLabel* interruttore(QWidget* pannello, const char* nome, const QString& testo, const QRect& posto)
{
    // The text shown is the switch's state: commuta() works out the next text from the present
    // one, and conferma_manuale() hands the texts of Label17 and Label18 to the rules. A change of
    // wording is therefore a change of data.
    QLabel* l = etichetta_pannello(pannello, nome, testo, posto, QStringLiteral("cliccare per cambiare"));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The border alone, no indent beside it: "Ovest" just fits the box.
    l->setIndent(1);
    sfondo(l, Qt::white);
    return l;
}

// A box of the coordinates or the zone: it takes keys one at a time through
// the key filter, and asks for no input method (dead keys, compose, ibus),
// which would hand it finished text past the filter.
class CasellaCifre : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QVariant inputMethodQuery(Qt::InputMethodQuery domanda) const override
    {
        return domanda == Qt::ImEnabled ? QVariant(false) : QLineEdit::inputMethodQuery(domanda);
    }
};

// With `solo_cifre` false the box is a plain QLineEdit, as the place name needs: there the input
// methods must stay available for accented letters.
QLineEdit* casella(QWidget* pannello, const char* nome, const QRect& posto, const QString& suggerimento = {},
                   bool solo_cifre = true)
{
    QLineEdit* t = solo_cifre ? new CasellaCifre(pannello) : new QLineEdit(pannello);
    t->setObjectName(QString::fromLatin1(nome));
    t->setGeometry(posto);
    t->setToolTip(suggerimento);
    t->setMaxLength(32767);
    t->setTextMargins(1, 0, 1, 0);
    return t;
}

// The normal colour is read from the application's palette, so clearing an error needs no record
// of what the box had before.
void colora(QLineEdit* t, bool errore)
{
    QPalette p = t->palette();
    p.setColor(QPalette::Base, errore ? colore_errore : QApplication::palette().color(QPalette::Base));
    t->setPalette(p);
}

}  // namespace

// Builds the controls as children of the frame, so that they move, hide and are deleted with it.
// Once connected, the boxes report changes made by code as well as typing, because textChanged is
// also sent for setText().
void FinestraPrincipale::crea_pannello_manuale()
{
    Fraseleziona = new QFrame(this);
    Fraseleziona->setObjectName(QStringLiteral("Fraseleziona"));
    Fraseleziona->setGeometry(twips(120, 4800, 4935, 3135));
    Fraseleziona->setFrameStyle(QFrame::Box | QFrame::Sunken);
    sfondo(Fraseleziona, sfondo_pannello);
    QWidget* f = Fraseleziona;

    Label16 = etichetta_pannello(f, "Label16", QStringLiteral("Localita"), twips(240, 480, 1455, 255));
    Text6 = casella(f, "Text6", twips(2160, 450, 2415, 285), {}, false);
    Label13 = etichetta_pannello(f, "Label13", QStringLiteral("Latitudine"), twips(240, 840, 975, 255),
                                 QStringLiteral("in gradi e primi"));
    Text1 = casella(f, "Text1", twips(2160, 840, 615, 285), QStringLiteral("gradi"));
    Text2 = casella(f, "Text2", twips(3120, 840, 615, 285), QStringLiteral("primi"));
    Label17 = interruttore(f, "Label17", QStringLiteral("Nord"), twips(3960, 840, 495, 285));
    Label14 = etichetta_pannello(f, "Label14", QStringLiteral("Longitudine"), twips(240, 1200, 1095, 255),
                                 QStringLiteral("Riferita  al  meridiano di Greenwich"));
    Text3 = casella(f, "Text3", twips(2160, 1200, 615, 285), QStringLiteral("gradi"));
    Text4 = casella(f, "Text4", twips(3120, 1200, 615, 285), QStringLiteral("primi"));
    Label18 = interruttore(f, "Label18", QStringLiteral("Est"), twips(3960, 1200, 495, 285));
    Label15 = etichetta_pannello(f, "Label15", QStringLiteral("Fuso  Orario   "), twips(240, 1560, 1575, 255),
                                 QStringLiteral("fuso orario  da -12 a +12   se non lo conosci clicca su \"?\""));
    Text5 = casella(f, "Text5", twips(2160, 1560, 615, 285),
                    QStringLiteral("da -12 a  +12   SE non lo sai clicca sul bottone \" ? \"  "));
    Label19 = etichetta_pannello(f, "Label19", QStringLiteral("Ora Legale attiva "), twips(240, 1920, 1575, 255),
                                 QStringLiteral("attiva / disattiva l'orario Legale ( estivo)"));
    Label20 = interruttore(f, "Label20", QStringLiteral("Si"), twips(2160, 1920, 375, 285));

    Command1 = new QPushButton(QStringLiteral("&Conferma"), f);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(480, 2400, 975, 375));
    Command1->setToolTip(QStringLiteral("clicca per continuare"));
    Command4 = new QPushButton(QStringLiteral("&?"), f);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(twips(2160, 2400, 855, 375));
    Command4->setToolTip(QStringLiteral("i fusi  orari"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), f);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(3480, 2400, 1095, 375));
    Command2->setToolTip(QStringLiteral("clicca per uscire  dalla selezione"));
    // In a dialog Qt makes push buttons auto-default, and Enter in a box could then press one of
    // them; this keeps a confirmation or a cancellation a deliberate act.
    for (QPushButton* b : {Command1, Command4, Command2})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &FinestraPrincipale::conferma_manuale);
    connect(Command2, &QPushButton::clicked, this, &FinestraPrincipale::annulla_manuale);
    connect(Command4, &QPushButton::clicked, this, &FinestraPrincipale::apri_mappa);
    const std::pair<QLineEdit*, Casella> caselle[] = {
        {Text1, Casella::Text1}, {Text2, Casella::Text2}, {Text3, Casella::Text3},
        {Text4, Casella::Text4}, {Text5, Casella::Text5}};
    // The lambda takes its own copies of the box and its identifier: t and c refer to elements of
    // a local array, which is gone by the time a signal arrives.
    for (const auto& [t, c] : caselle)
        connect(t, &QLineEdit::textChanged, this, [this, t = t, c = c] { cambio_casella(t, c); });
    connect(Text6, &QLineEdit::textChanged, this, &FinestraPrincipale::cambio_nome);

    segui_mouse(Fraseleziona);
    // Must come after the last control is made, since findChildren() returns those that exist at
    // this moment.
    for (QWidget* w : Fraseleziona->findChildren<QWidget*>())
        segui_mouse(w);
}

// The two site panels share the same room, so one is hidden before the other shows: this one spans
// 120 to 5055 across, the town panel starts at 1920, and both start at 4800 down.
void FinestraPrincipale::apri_manuale()
{
    fra_paesi->hide();
    cmb_paesi->hide();
    Fraseleziona->show();
    // Qualified because the member function of the same name hides the rule here.
    almanacco::apri_manuale(stato_);
    Text6->setFocus();
    // Disabled after Text6 has been given the focus: Qt moves the focus on by itself when the
    // widget holding it is disabled.
    seleziona->setEnabled(false);
    animazione->setEnabled(false);
}

// Decides whether a key pressed in a coordinate or zone box is dropped. Keys for other objects,
// Text6 among them, are let through.
bool FinestraPrincipale::filtra_tasto(QObject* oggetto, QKeyEvent* evento)
{
    // Pointers to members rather than to widgets, so that the static table can be built once and
    // does not depend on when the boxes are created; `this->*membro` finds the box at each call.
    static const std::pair<QLineEdit* FinestraPrincipale::*, Casella> caselle[] = {
        {&FinestraPrincipale::Text1, Casella::Text1}, {&FinestraPrincipale::Text2, Casella::Text2},
        {&FinestraPrincipale::Text3, Casella::Text3}, {&FinestraPrincipale::Text4, Casella::Text4},
        {&FinestraPrincipale::Text5, Casella::Text5}};
    // Keys that type no character (arrows, Delete, Home, Tab) are not filtered.
    // X11 and Wayland hand Delete over with the character DEL (127): it still
    // edits rather than types, and must not be discarded.
    if (evento->text().isEmpty() || evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab
        || evento->key() == Qt::Key_Delete)
        return false;
    for (const auto& [membro, c] : caselle) {
        if (oggetto == this->*membro) {
            // The text is not empty here, having been checked above, so at(0) is valid. Backspace
            // is not among the exempted keys: where it carries its control character, 8,
            // tasto_accettato() decides on it too.
            const int codice = evento->text().at(0).unicode();
            return !tasto_accettato(c, codice);  // true discards the key
        }
    }
    return false;
}

// Applies what the rules answer to a new text. The error colour is cleared first, so that a
// corrected box goes back to normal, and set again at the end if the new text is wrong too.
void FinestraPrincipale::cambio_casella(QLineEdit* t, Casella c)
{
    colora(t, false);
    const EsitoCambio esito = cambia_testo(stato_, c, t->text().toStdString());
    if (esito.messaggio)
        mostra(porta_, *esito.messaggio);
    if (esito.stato)
        scrivi_stato(QString::fromStdString(*esito.stato));
    // Done after the message: a message box takes the focus while it is open, and the rules'
    // choice of box has to be the last word.
    if (esito.fuoco)
        t->setFocus();
    if (esito.errore)
        colora(t, true);
}

// Sets the zone from whatever Text5 holds, whether or not it was edited. A loss of focus can thus
// overwrite a zone set by other means, which is why annulla_manuale() hides the panel before it
// resets the state.
void FinestraPrincipale::fuso_perde_fuoco()
{
    stato_.meridiano_fuso = regola_fuso(Text5->text().toStdString());
}

// Also runs when applica_paese() writes a town's name into Text6, not just on typing. Of the
// outcome, the status text alone is used.
void FinestraPrincipale::cambio_nome()
{
    const EsitoCambio esito = cambia_testo(stato_, Casella::Text6, Text6->text().toStdString());
    if (esito.stato)
        scrivi_stato(QString::fromStdString(*esito.stato));
}

void FinestraPrincipale::commuta(QLabel* l)
{
    // A label other than Label17 and Label18 is taken for Label20, so the caller must pass one of
    // the three switches.
    const Interruttore i = l == Label17 ? Interruttore::Label17 : l == Label18 ? Interruttore::Label18
                                                                                : Interruttore::Label20;
    l->setText(QString::fromStdString(almanacco::commuta(i, l->text().toStdString())));
}

// Returns true when the entry was accepted and the report made; otherwise the report and the
// window title stay as they were.
bool FinestraPrincipale::conferma_manuale()
{
    // The fields are filled by position: latitude degrees and minutes, longitude degrees and
    // minutes, zone, then the two hemisphere switches. Two texts swapped here would still compile.
    const TestiPannello testi{Text1->text().toStdString(), Text2->text().toStdString(), Text3->text().toStdString(),
                              Text4->text().toStdString(), Text5->text().toStdString(), Label17->text().toStdString(),
                              Label18->text().toStdString()};
    const EsitoConferma esito = almanacco::conferma_manuale(stato_, testi);
    if (esito.messaggio)
        mostra(porta_, *esito.messaggio);
    if (esito.stato)
        scrivi_stato(QString::fromStdString(*esito.stato));
    if (esito.fuoco) {
        // The value of `fuoco` is the index, so this order must match its enumeration: 0 gives
        // Text1, 2 gives Text3, 5 gives Text6.
        QLineEdit* const caselle[] = {Text1, Text2, Text3, Text4, Text5, Text6};
        caselle[static_cast<int>(*esito.fuoco)]->setFocus();
    }
    if (esito.tipo != EsitoConferma::Tipo::calcola)
        return false;
    rapporto();
    setWindowTitle(QString::fromStdString(didascalia_conferma(Text6->text().toStdString(), data_selezionata())));
    return true;
}

void FinestraPrincipale::annulla_manuale()
{
    // Enabled before the panel hides, so that they can receive the focus that leaves it.
    seleziona->setEnabled(true);
    animazione->setEnabled(true);
    // Hiding the panel takes the focus from a box in it, and Text5's lost-focus
    // check would set the zone again from the box (the access key Alt+A cancels
    // without moving the focus first): hide, then restore the default site.
    Fraseleziona->hide();
    // Resets the state alone: the boxes keep their texts for the next time the panel opens.
    almanacco::annulla_manuale(stato_);
}

void FinestraPrincipale::apri_mappa()
{
    // Made at the first request and then reused; the main window owns it as its parent. exec()
    // holds this call until the map is closed.
    if (!mappa_)
        mappa_ = new FinestraFusi(this);
    mappa_->exec();
}

}  // namespace almanacco
