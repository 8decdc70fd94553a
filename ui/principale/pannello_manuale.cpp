#include "principale/pannello_manuale.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "comune/aspetto.h"
#include "principale/commutatore.h"
#include "comune/porta_messaggi.h"
#include "comune/testi.h"

namespace almanacco {

namespace {

const QColor colore_errore = colore_bgr(0x0080C0FF);
const QColor sfondo_pannello = colore_bgr(0x00C0E0FF);

QLabel* etichetta_pannello(QWidget* pannello, const char* nome, const QString& testo, const QRect& posto,
                           const QString& suggerimento = {})
{
    auto* l = new QLabel(testo, pannello);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    l->setToolTip(suggerimento);
    return l;
}

// A switch: a bordered label in the caption-text colour, clicked (or, with
// the focus on it, Space) to flip. `nome_accessibile` is what a screen reader
// calls it, `parola_accesa` its caption when on, `parola_spenta` when off,
// `acceso` its state at first.
Commutatore* interruttore(QWidget* pannello, const char* nome, const QRect& posto, const QString& nome_accessibile,
                          const QString& parola_accesa, const QString& parola_spenta, bool acceso)
{
    auto* l = new Commutatore(parola_accesa, parola_spenta, acceso, pannello);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    l->setToolTip(QStringLiteral("cliccare per cambiare"));
    l->setAccessibleName(nome_accessibile);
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

// True for a key that types a character into a line of text, as Qt's own
// boxes judge it: not the editing keys (Backspace, Delete, Tab, Enter, Esc and
// the arrows, which type nothing or a control character such as X11's DEL),
// nor Ctrl with a letter, which is a shortcut. Ctrl with Alt is AltGr on some
// keyboards, and types.
bool digita_un_carattere(const QKeyEvent& evento)
{
    const QString testo = evento.text();
    if (testo.isEmpty())
        return false;
    const Qt::KeyboardModifiers m = evento.modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar c = testo.front();
    return c.isPrint() || c.category() == QChar::Other_Format || c.category() == QChar::Other_PrivateUse
           || c.isHighSurrogate();
}

void colora(QLineEdit* t, bool errore)
{
    QPalette p = t->palette();
    p.setColor(QPalette::Base, errore ? colore_errore : QApplication::palette().color(QPalette::Base));
    t->setPalette(p);
}

}  // namespace

PannelloManuale::PannelloManuale(PortaMessaggi& porta, QWidget* genitore)
    : QFrame(genitore)
    , porta_(porta)
{
    setObjectName(QStringLiteral("Fraseleziona"));
    setGeometry(twips(120, 4800, 4935, 3135));
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    sfondo(this, sfondo_pannello);

    QLabel* localita = etichetta_pannello(this, "Label16", QStringLiteral("Localita"), twips(240, 480, 1455, 255));
    Text6 = casella(this, "Text6", twips(2160, 450, 2415, 285), {}, false);
    QLabel* latitudine = etichetta_pannello(this, "Label13", QStringLiteral("Latitudine"),
                                            twips(240, 840, 975, 255), QStringLiteral("in gradi e primi"));
    Text1 = casella(this, "Text1", twips(2160, 840, 615, 285), QStringLiteral("gradi"));
    Text2 = casella(this, "Text2", twips(3120, 840, 615, 285), QStringLiteral("primi"));
    Label17 = interruttore(this, "Label17", twips(3960, 840, 495, 285), QStringLiteral("Latitudine Sud"),
                           QStringLiteral("Sud"), QStringLiteral("Nord"), false);
    QLabel* longitudine = etichetta_pannello(this, "Label14", QStringLiteral("Longitudine"),
                                             twips(240, 1200, 1095, 255),
                                             QStringLiteral("Riferita  al  meridiano di Greenwich"));
    Text3 = casella(this, "Text3", twips(2160, 1200, 615, 285), QStringLiteral("gradi"));
    Text4 = casella(this, "Text4", twips(3120, 1200, 615, 285), QStringLiteral("primi"));
    Label18 = interruttore(this, "Label18", twips(3960, 1200, 495, 285), QStringLiteral("Longitudine Ovest"),
                           QStringLiteral("Ovest"), QStringLiteral("Est"), false);
    QLabel* fuso = etichetta_pannello(this, "Label15", QStringLiteral("Fuso  Orario   "), twips(240, 1560, 1575, 255),
                                      QStringLiteral("fuso orario  da -12 a +12   se non lo conosci clicca su \"?\""));
    Text5 = casella(this, "Text5", twips(2160, 1560, 615, 285),
                    QStringLiteral("da -12 a  +12   SE non lo sai clicca sul bottone \" ? \"  "));
    QLabel* legale = etichetta_pannello(this, "Label19", QStringLiteral("Ora Legale attiva "),
                                        twips(240, 1920, 1575, 255),
                                        QStringLiteral("attiva / disattiva l'orario Legale ( estivo)"));
    Label20 = interruttore(this, "Label20", twips(2160, 1920, 375, 285), QStringLiteral("Ora Legale attiva"),
                           QStringLiteral("Si"), QStringLiteral("No"), true);

    // What a screen reader calls each box: the words of its label, and which
    // of the two boxes of a coordinate it is. The labels have no access keys;
    // as buddies they tell a screen reader which box each one labels.
    Text6->setAccessibleName(QStringLiteral("Localita"));
    Text1->setAccessibleName(QStringLiteral("Latitudine gradi"));
    Text2->setAccessibleName(QStringLiteral("Latitudine primi"));
    Text3->setAccessibleName(QStringLiteral("Longitudine gradi"));
    Text4->setAccessibleName(QStringLiteral("Longitudine primi"));
    Text5->setAccessibleName(QStringLiteral("Fuso Orario"));
    localita->setBuddy(Text6);
    latitudine->setBuddy(Text1);
    longitudine->setBuddy(Text3);
    fuso->setBuddy(Text5);
    legale->setBuddy(Label20);

    Command1 = new QPushButton(QStringLiteral("&Conferma"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(480, 2400, 975, 375));
    Command1->setToolTip(QStringLiteral("clicca per continuare"));
    Command4 = new QPushButton(QStringLiteral("&?"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(twips(2160, 2400, 855, 375));
    Command4->setToolTip(QStringLiteral("i fusi  orari"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(3480, 2400, 1095, 375));
    Command2->setToolTip(QStringLiteral("clicca per uscire  dalla selezione"));
    for (QPushButton* b : {Command1, Command4, Command2})
        b->setAutoDefault(false);

    // Under the buttons, shown only when the coordinates confirmed lie where
    // another zone's clock holds.
    usa_zona_ = new QPushButton(this);
    usa_zona_->setObjectName(QStringLiteral("usa_zona"));
    usa_zona_->setGeometry(twips(240, 2820, 4455, 285));
    usa_zona_->setFont(carattere_sans(8.25));
    usa_zona_->setAutoDefault(false);
    usa_zona_->setAccessibleName(QStringLiteral("Usa il fuso orario del luogo"));
    usa_zona_->hide();
    connect(usa_zona_, &QPushButton::clicked, this, &PannelloManuale::zona_accettata);

    connect(Command1, &QPushButton::clicked, this, &PannelloManuale::conferma);
    connect(Command2, &QPushButton::clicked, this, &PannelloManuale::annulla);
    connect(Command4, &QPushButton::clicked, this, &PannelloManuale::mappa_chiesta);
    for (Commutatore* i : {Label17, Label18, Label20})
        connect(i, &Commutatore::premuto, i, &Commutatore::commuta);
    connect(Label20, &Commutatore::cambiato, this,
            [this](bool acceso) { emit legale_cambiata(acceso ? OpzioneLegale::si : OpzioneLegale::no); });
    for (Commutatore* i : {Label17, Label18, Label20})
        connect(i, &Commutatore::cambiato, this, &PannelloManuale::nascondi_zona);
    for (const auto& [t, c] : caselle_numeriche())
        connect(t, &QLineEdit::textChanged, this, [this, t = t, c = c] { cambio_casella(t, c); });
    connect(Text6, &QLineEdit::textChanged, this, &PannelloManuale::cambio_nome);

    // The background's moves come to mouseMoveEvent; every control's, with
    // its keys, focus and clicks, to the filter.
    setMouseTracking(true);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

std::array<std::pair<QLineEdit*, Casella>, 5> PannelloManuale::caselle_numeriche() const
{
    return {{{Text1, Casella::Text1},
             {Text2, Casella::Text2},
             {Text3, Casella::Text3},
             {Text4, Casella::Text4},
             {Text5, Casella::Text5}}};
}

QList<QWidget*> PannelloManuale::ordine_tasti() const
{
    return {Text6, Text1, Text2, Label17, Text3, Text4, Label18, Text5, Label20, Command1, Command4, Command2,
            usa_zona_};
}

void PannelloManuale::offri_zona(const QString& pulsante, const QString& spiegazione)
{
    usa_zona_->setText(pulsante);
    usa_zona_->setToolTip(spiegazione);
    usa_zona_->setAccessibleDescription(spiegazione);
    usa_zona_->show();
}

void PannelloManuale::nascondi_zona() { usa_zona_->hide(); }

bool PannelloManuale::zona_offerta() const { return !usa_zona_->isHidden(); }

void PannelloManuale::mostra_paese(const LuogoScelto& paese)
{
    Text6->setText(paese.nome);
    Label20->imposta(paese.legale == OpzioneLegale::si);
}

LuogoRicordato PannelloManuale::campi() const
{
    LuogoRicordato l;
    l.tipo = LuogoRicordato::Tipo::manuale;
    l.nome = Text6->text().toStdString();
    l.lat_gradi = Text1->text().toStdString();
    l.lat_primi = Text2->text().toStdString();
    l.long_gradi = Text3->text().toStdString();
    l.long_primi = Text4->text().toStdString();
    l.fuso = Text5->text().toStdString();
    l.sud = Label17->acceso();
    l.ovest = Label18->acceso();
    l.legale = Label20->acceso();
    return l;
}

void PannelloManuale::imposta_campi(const LuogoRicordato& l)
{
    // Each box's own check runs as for typed text.
    Text6->setText(QString::fromStdString(l.nome));
    Text1->setText(QString::fromStdString(l.lat_gradi));
    Text2->setText(QString::fromStdString(l.lat_primi));
    Text3->setText(QString::fromStdString(l.long_gradi));
    Text4->setText(QString::fromStdString(l.long_primi));
    Text5->setText(QString::fromStdString(l.fuso));
    Label17->imposta(l.sud);
    Label18->imposta(l.ovest);
    Label20->imposta(l.legale);
}

void PannelloManuale::fuoco_al_fuso() { Text5->setFocus(); }

void PannelloManuale::apri()
{
    show();
    apri_manuale(stato_);
    Text6->setFocus();
}

void PannelloManuale::lascia()
{
    hide();
    stato_.modo_manuale = false;
}

void PannelloManuale::sito_scritto() { emit sito_cambiato(stato_.sito); }

bool PannelloManuale::filtra_tasto(QObject* oggetto, QKeyEvent* evento)
{
    // Only a key that types a character is judged: the editing keys and the
    // shortcuts (select all, copy, cut, paste, undo, redo) do their work, and
    // what they put in the box meets the box's change check.
    if (!digita_un_carattere(*evento))
        return false;
    for (const auto& [t, c] : caselle_numeriche()) {
        if (oggetto == t) {
            const int codice = evento->text().at(0).unicode();
            return !tasto_accettato(c, codice);
        }
    }
    return false;
}

void PannelloManuale::cambio_casella(QLineEdit* t, Casella c)
{
    nascondi_zona();
    colora(t, false);
    const EsitoCambio esito = cambia_testo(stato_, c, t->text().toStdString());
    if (c == Casella::Text5)
        sito_scritto();
    if (esito.messaggio)
        mostra(porta_, *esito.messaggio);
    if (esito.stato)
        emit stato_scritto(testo(*esito.stato));
    if (esito.fuoco)
        t->setFocus();
    if (esito.errore)
        colora(t, true);
}

void PannelloManuale::fuso_perde_fuoco()
{
    stato_.sito.meridiano_fuso = regola_fuso(Text5->text().toStdString());
    sito_scritto();
}

void PannelloManuale::cambio_nome()
{
    emit nome_cambiato(Text6->text());
    const EsitoCambio esito = cambia_testo(stato_, Casella::Text6, Text6->text().toStdString());
    if (esito.stato)
        emit stato_scritto(testo(*esito.stato));
}

std::optional<LuogoScelto> PannelloManuale::verifica()
{
    const TestiPannello testi{Text1->text().toStdString(),
                              Text2->text().toStdString(),
                              Text3->text().toStdString(),
                              Text4->text().toStdString(),
                              Text5->text().toStdString(),
                              Label17->acceso() ? NordSud::sud : NordSud::nord,
                              Label18->acceso() ? EstOvest::ovest : EstOvest::est};
    const EsitoConferma esito = conferma_manuale(stato_, testi);
    sito_scritto();
    if (esito.messaggio)
        mostra(porta_, *esito.messaggio);
    if (esito.stato)
        emit stato_scritto(testo(*esito.stato));
    if (esito.fuoco) {
        QLineEdit* const caselle[] = {Text1, Text2, Text3, Text4, Text5, Text6};
        caselle[static_cast<int>(*esito.fuoco)]->setFocus();
    }
    if (esito.tipo != EsitoConferma::Tipo::calcola)
        return std::nullopt;
    return LuogoScelto{stato_.sito, Text6->text(), Label20->acceso() ? OpzioneLegale::si : OpzioneLegale::no};
}

void PannelloManuale::conferma()
{
    if (const std::optional<LuogoScelto> luogo = verifica())
        emit confermato(*luogo);
}

void PannelloManuale::annulla()
{
    nascondi_zona();
    emit annullato();
    // Hiding the panel takes the focus from a box in it, and the zone box's
    // lost-focus check would set the zone again from the box (the access key
    // Alt+A cancels without moving the focus first): hide, then restore the
    // default site.
    hide();
    annulla_manuale(stato_);
    sito_scritto();
    emit annullamento_concluso();
}

void PannelloManuale::suggerimento(QObject* controllo, QMouseEvent* evento)
{
    if (controllo == Command1) {
        emit stato_scritto(QString::fromStdString(suggerimento_conferma(stato_, Text6->text().toStdString())));
        return;
    }
    if (controllo == usa_zona_) {
        emit stato_scritto(QLatin1Char(' ') + usa_zona_->toolTip());
        return;
    }
    // A move that a child without a hint passed on is not the background's.
    if (controllo == this && childAt(evento->position().toPoint()))
        return;
    if (const auto t = almanacco::suggerimento(controllo->objectName().toStdString()))
        emit stato_scritto(testo(*t));
}

void PannelloManuale::mouseMoveEvent(QMouseEvent* evento)
{
    suggerimento(this, evento);
    QFrame::mouseMoveEvent(evento);
}

bool PannelloManuale::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseMove:
        suggerimento(oggetto, static_cast<QMouseEvent*>(evento));
        break;
    case QEvent::FocusOut:
        // Not when a message box or a popup takes the focus away from the window.
        if (oggetto == Text5) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                fuso_perde_fuoco();
        }
        break;
    case QEvent::KeyPress:
        return filtra_tasto(oggetto, static_cast<QKeyEvent*>(evento));
    default:
        break;
    }
    return QFrame::eventFilter(oggetto, evento);
}

}  // namespace almanacco
