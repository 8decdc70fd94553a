#include "principale/finestra_principale.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <string>
#include <utility>

#include "comune/aspetto.h"
#include "principale/calendario.h"
#include "principale/dialogo_mondo.h"
#include "effemeridi.h"
#include "comune/salvataggi.h"
#include "comune/testi_luogo.h"
#include "anno/finestra_anno.h"
#include "giorno/finestra_giorno.h"
#include "principale/finestra_fusi.h"
#include "principale/finestra_intro.h"
#include "principale/commutatore.h"
#include "comune/immagine.h"
#include "legale.h"
#include "luna/finestra_luna_mese.h"
#include "luoghi.h"
#include "zona_suggerita.h"
#include "luna/luna_del_giorno.h"
#include "principale/luogo_ricordato.h"
#include "paesi.h"
#include "principale/pannello_manuale.h"
#include "principale/pannello_paesi.h"
#include "regole_manuale.h"
#include "principale/riga_di_stato.h"
#include "comune/sistema_finestre.h"
#include "comune/testi.h"
#include "testi_manuale.h"

namespace almanacco {

namespace {

Data da_qdate(QDate d) { return Data{d.year(), d.month(), d.day()}; }

// The date line and a status text, the rest left as it is: what the window
// shows under its zone question, and after a No to it.
Rapporto data_e_stato(const Data& giorno, std::string stato)
{
    Rapporto r;
    r.data = data_breve(giorno);
    r.stato = std::move(stato);
    return r;
}

// The place's name as the day and year windows give it: the default site by
// its own name, any other by the name given, its blanks made single (empty:
// they name it by its coordinates).
QString nome_da_mostrare(const Scelta& s)
{
    if (s.sito == sito_predefinito)
        return testi::luogo_predefinito;
    return s.luogo.simplified();
}

QLabel* etichetta(QWidget* genitore, const char* nome, const QString& testo, const QRect& posto,
                  const QFont& carattere)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    l->setFont(carattere);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A picture stretched into its box; `nome_file` is both the picture's and its
// copy's reduced at build time to the box's size.
QLabel* immagine(QWidget* genitore, const char* nome, const QString& nome_file, const QRect& posto,
                 const QString& suggerimento)
{
    auto* l = new Immagine(QStringLiteral(":/immagini/") + nome_file, QStringLiteral(":/immagini/ridotte/") + nome_file,
                           genitore);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    l->setToolTip(suggerimento);
    return l;
}

// A caption to the right of a picture: fixed width, grows downward to fit.
QLabel* didascalia_immagine(QWidget* genitore, const char* nome, const QString& testo, const QRect& posto)
{
    QLabel* l = etichetta(genitore, nome, testo, posto, carattere_predefinito());
    l->setFixedWidth(posto.width());
    l->setMinimumHeight(posto.height());
    l->resize(posto.width(), qMax(posto.height(), l->heightForWidth(posto.width())));
    return l;
}

}  // namespace

FinestraPrincipale::FinestraPrincipale(PortaMessaggi& porta)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint)
    , porta_(porta)
{
    setObjectName(QStringLiteral("almanacco"));
    setWindowTitle(testi::didascalia_iniziale);
    // One middle size: the desktop takes the larger ones from the installed
    // icon theme, and decoding several here slowed the start-up.
    setWindowIcon(QIcon(QStringLiteral(":/immagini/icona-64.png")));
    setFont(carattere_predefinito());
    resize(px(11880), px(8595));
    setMouseTracking(true);

    crea_calendario_e_righe();
    crea_pulsanti_e_immagini();
    crea_pannelli();
    imposta_ordine_tasti();
}

void FinestraPrincipale::crea_calendario_e_righe()
{
    Calendar1 = new Calendario(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(twips(240, 240, 2655, 3495));
    Calendar1->setToolTip(QStringLiteral("selezionare la data desiderata"));
    connect(Calendar1, &Calendario::data_cambiata, this, [this](QDate d) { scelta_.giorno = da_qdate(d); });
    connect(Calendar1, &Calendario::giorno_cliccato, this, &FinestraPrincipale::clic_giorno);
    connect(Calendar1, &Calendario::mese_cambiato, this, &FinestraPrincipale::cambio_mese);
    connect(Calendar1, &Calendario::anno_cambiato, this, &FinestraPrincipale::cambio_anno);

    const QFont riga = carattere_sans(9.75);
    Label7 = etichetta(this, "Label7", QString(), twips(4320, 240, 1335, 255), carattere_sans(12, true));
    // The times' lines as wide as the lines under them: a precise time of the
    // day before or after carries its words ("Alba            23:58 del giorno prima").
    Label1 = etichetta(this, "Label1", QString(), twips(3240, 720, 3495, 255), riga);
    Label2 = etichetta(this, "Label2", QString(), twips(3240, 1200, 3495, 255), riga);
    Label3 = etichetta(this, "Label3", QString(), twips(3240, 1680, 3495, 375), riga);
    Label5 = etichetta(this, "Label5", QString(), twips(3240, 2400, 3495, 255), carattere_predefinito());
    Label4 = etichetta(this, "Label4", QString(), twips(3240, 2760, 3495, 255), carattere_predefinito());
    Label6 = etichetta(this, "Label6", QString(), twips(3240, 3120, 3615, 375), carattere_predefinito());
    // The line reaches the first picture's edge: its last word, "(m:s)", goes
    // to a second row rather than touch the picture, and the label takes the
    // two rows' height (a pixel more than its place in the layout).
    Label6->setContentsMargins(0, 0, 6, 0);
    Label6->setText(QString::fromLatin1(domani_si_accorcia) + QStringLiteral("00:00")
                    + QString::fromLatin1(domani_si_accorcia_fine));
    Label6->resize(Label6->width(), qMax(Label6->height(), Label6->heightForWidth(Label6->width())));
    Label6->clear();

    // Below the sunset: the precise method's words for a day on which the Sun
    // does not both rise and set.
    riga_cielo_ = etichetta(this, "riga_cielo", QString(), twips(3240, 2070, 3495, 285), carattere_predefinito());

    righe_ = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, riga_cielo_};

    // The status line shows a long message whole, smaller, on two lines; its
    // texts are plain (a place's name may hold anything).
    Label8 = new RigaDiStato(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(twips(0, 8280, 11895, 375));
    Label8->setFont(carattere_sans(12));
    Label8->setTextFormat(Qt::PlainText);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sfondo(Label8, colore_bgr(0x00E0E0E0));
}

void FinestraPrincipale::crea_pulsanti_e_immagini()
{
    seleziona = new PulsanteACapo(QStringLiteral("&Seleziona una  NUOVA  localita'"), this);
    seleziona->setObjectName(QStringLiteral("seleziona"));
    seleziona->setGeometry(twips(120, 3960, 2535, 615));
    seleziona->setToolTip(QStringLiteral("nuova localita NON compresa nel databese "));
    connect(seleziona, &QPushButton::clicked, this, &FinestraPrincipale::apri_manuale);

    animazione = new PulsanteACapo(QStringLiteral(" &Localita'  Italiane  "), this);
    animazione->setObjectName(QStringLiteral("animazione"));
    animazione->setGeometry(twips(3360, 3960, 2655, 615));
    animazione->setToolTip(QStringLiteral("il Database contiene circa 4500 paesi italiani"));
    connect(animazione, &QPushButton::clicked, this, &FinestraPrincipale::apri_paesi);

    // In the room left free by both site panels, above the credit line.
    anno_sole_ = new PulsanteACapo(testi::testo_pulsante_anno, this);
    anno_sole_->setObjectName(QStringLiteral("anno_sole"));
    anno_sole_->setGeometry(twips(5160, 7200, 1560, 420));
    anno_sole_->setToolTip(testi::suggerimento_pulsante_anno);
    connect(anno_sole_, &QPushButton::clicked, this, &FinestraPrincipale::apri_anno);
    segui_mouse(anno_sole_);
    giorno_sole_ = new PulsanteACapo(testi::testo_pulsante_giorno, this);
    giorno_sole_->setObjectName(QStringLiteral("giorno_sole"));
    giorno_sole_->setGeometry(twips(5640, 660, 1110, 480));
    giorno_sole_->setToolTip(testi::suggerimento_pulsante_giorno);
    connect(giorno_sole_, &QPushButton::clicked, this, &FinestraPrincipale::apri_giorno);
    segui_mouse(giorno_sole_);
    // The month's Moon: below the noon picture's caption, near the day's Moon and clear of
    // both site panels.
    luna_mese_pulsante_ = new PulsanteACapo(testi::testo_pulsante_luna_mese, this);
    luna_mese_pulsante_->setObjectName(QStringLiteral("luna_mese"));
    luna_mese_pulsante_->setGeometry(twips(10020, 5160, 1740, 480));
    luna_mese_pulsante_->setToolTip(testi::suggerimento_pulsante_luna_mese);
    connect(luna_mese_pulsante_, &QPushButton::clicked, this, &FinestraPrincipale::apri_luna_mese);
    segui_mouse(luna_mese_pulsante_);

    // The site to open with: in the free corner beside the morning's picture.
    ricorda_ = new PulsanteACapo(testi::testo_ricorda, this);
    ricorda_->setObjectName(QStringLiteral("ricorda_luogo"));
    ricorda_->setToolTip(testi::suggerimento_ricorda);
    ricorda_->setAccessibleName(QStringLiteral("Ricorda questo luogo per l'avvio"));
    predefinito_ = new PulsanteACapo(testi::testo_predefinito, this);
    predefinito_->setObjectName(QStringLiteral("luogo_predefinito"));
    predefinito_->setToolTip(testi::suggerimento_predefinito);
    predefinito_->setAccessibleName(QStringLiteral("Torna al luogo predefinito all'avvio"));
    for (QPushButton* b : {ricorda_, predefinito_}) {
        b->setFont(carattere_sans(8.25));
        b->setAutoDefault(false);
        segui_mouse(b);
    }
    ricorda_->setGeometry(twips(10020, 240, 1740, 480));
    predefinito_->setGeometry(twips(10020, 780, 1740, 480));
    connect(ricorda_, &QPushButton::clicked, this, &FinestraPrincipale::ricorda_luogo);

    // The places of the world: in the free room right of the noon picture,
    // between its caption and the evening's, which no panel reaches.
    mondo_pulsante_ = new PulsanteACapo(testi::testo_pulsante_mondo, this);
    mondo_pulsante_->setObjectName(QStringLiteral("luoghi_mondo"));
    mondo_pulsante_->setToolTip(testi::suggerimento_pulsante_mondo);
    mondo_pulsante_->setAccessibleName(QStringLiteral("Luoghi del mondo"));
    mondo_pulsante_->setFont(carattere_sans(8.25));
    mondo_pulsante_->setAutoDefault(false);
    mondo_pulsante_->setGeometry(twips(10020, 4500, 1740, 480));
    segui_mouse(mondo_pulsante_);
    connect(mondo_pulsante_, &QPushButton::clicked, this, &FinestraPrincipale::apri_mondo);
    connect(predefinito_, &QPushButton::clicked, this, &FinestraPrincipale::torna_al_predefinito);

    // Which method finds the times, in the look of the summer-time switch and
    // in its column, under the site panels: always in sight. "No", the
    // default, is the almanac's own method.
    etichetta_preciso_ = new QLabel(QStringLiteral("Calcolo &preciso"), this);
    etichetta_preciso_->setObjectName(QStringLiteral("etichetta_preciso"));
    etichetta_preciso_->setGeometry(twips(240, 7995, 1575, 255));
    etichetta_preciso_->setFont(carattere_predefinito());
    etichetta_preciso_->setToolTip(testi::suggerimento_preciso);
    calcolo_preciso_ = new QPushButton(this);
    calcolo_preciso_->setObjectName(QStringLiteral("calcolo_preciso"));
    calcolo_preciso_->setGeometry(twips(2160, 7980, 375, 285));
    calcolo_preciso_->setFont(carattere_predefinito());
    calcolo_preciso_->setAutoDefault(false);
    calcolo_preciso_->setCheckable(true);  // a screen reader tells it on or off
    calcolo_preciso_->setToolTip(testi::suggerimento_preciso);
    calcolo_preciso_->setAccessibleName(QStringLiteral("Calcolo preciso"));
    calcolo_preciso_->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: black; border: 1px solid black; text-align: left; padding: 0 0 0 1px; }"
        "QPushButton:checked { background: white; }"
        "QPushButton:focus { border: 2px solid #0000a0; padding: 0; }"));
    etichetta_preciso_->setBuddy(calcolo_preciso_);
    mostra_metodo();
    connect(calcolo_preciso_, &QPushButton::clicked, this, &FinestraPrincipale::commuta_metodo);
    segui_mouse(calcolo_preciso_);
    segui_mouse(etichetta_preciso_);

    immagine(this, "Image1", QStringLiteral("terra_alba.png"), twips(6840, 240, 2895, 2655),
             QStringLiteral("E' l'alba (spunta il sole) sull' Italia"));
    didascalia_immagine(this, "Label10", QStringLiteral("In Italia il sole e' sorto da alcuni minuti"),
                        twips(9960, 1440, 1680, 390));
    immagine(this, "Image2", QStringLiteral("terra_mezzodi.png"), twips(6840, 3120, 3015, 2415),
             QStringLiteral("e' circa mezzogiorno,il sole raggiunge la massima altezza"));
    didascalia_immagine(
        this, "Label11",
        QStringLiteral("L' Italia e' in pieno sole (circa mezzogiorno) mentre  in America sta albeggiando"),
        twips(9960, 3720, 2070, 585));
    immagine(this, "Image3", QStringLiteral("terra_tramonto.png"), twips(6840, 5880, 3135, 2295),
             QStringLiteral("la giornata e' giunta al termine il sole tramonta sull' Italia"));
    didascalia_immagine(
        this, "Label12",
        QStringLiteral("In Italia e' giunta la sera,ilsole sta per tramontare,mentre in America e' pieno giorno"),
        twips(10200, 6120, 1380, 975));

    QLabel* credito = etichetta(this, "Label9", QStringLiteral("Almanacco del sole"), twips(4560, 7680, 2175, 375),
                                carattere_corsivo(11.25));
    credito->setWordWrap(false);
    credito->setToolTip(QStringLiteral("Software libero, licenza GPL-3.0-or-later"));

    // The day's Moon, in the room between the captions of the first two
    // pictures, which no control and no panel reaches.
    luna_ = new LunaDelGiorno(this);
    luna_->setGeometry(twips(9960, 2160, 1920, 1500));
}

FinestraPrincipale::~FinestraPrincipale()
{
    // Taking the window apart hides it, and a box that loses the focus then can
    // still signal (the town box commits the text typed in it): from here on no
    // child reaches what is left of this window.
    for (QObject* figlio : findChildren<QObject*>())
        figlio->disconnect(this);
}

void FinestraPrincipale::crea_pannelli()
{
    Fraseleziona = new PannelloManuale(porta_, this);
    connect(Fraseleziona, &PannelloManuale::sito_cambiato, this, [this](const Sito& s) { scelta_.sito = s; });
    connect(Fraseleziona, &PannelloManuale::nome_cambiato, this, [this](const QString& n) { scelta_.luogo = n; });
    connect(Fraseleziona, &PannelloManuale::legale_cambiata, this, [this](OpzioneLegale o) { scelta_.legale = o; });
    connect(Fraseleziona, &PannelloManuale::confermato, this, &FinestraPrincipale::manuale_confermato);
    connect(Fraseleziona, &PannelloManuale::annullato, this, &FinestraPrincipale::pannello_chiuso);
    connect(Fraseleziona, &PannelloManuale::annullamento_concluso, this, &FinestraPrincipale::annullamento_concluso);
    connect(Fraseleziona, &PannelloManuale::mappa_chiesta, this, &FinestraPrincipale::apri_mappa);
    connect(Fraseleziona, &PannelloManuale::stato_scritto, this, &FinestraPrincipale::scrivi_stato);
    connect(Fraseleziona, &PannelloManuale::zona_accettata, this, &FinestraPrincipale::prendi_zona_offerta);

    fra_paesi = new PannelloPaesi(porta_, this);
    connect(fra_paesi, &PannelloPaesi::paese_scelto, this, &FinestraPrincipale::paese_scelto);
    connect(fra_paesi, &PannelloPaesi::sito_cambiato, this, [this](const Sito& s) { scelta_.sito = s; });
    connect(fra_paesi, &PannelloPaesi::confermato, this, &FinestraPrincipale::paese_confermato);
    connect(fra_paesi, &PannelloPaesi::annullato, this, &FinestraPrincipale::pannello_chiuso);
    connect(fra_paesi, &PannelloPaesi::annullamento_concluso, this, &FinestraPrincipale::annullamento_concluso);
    connect(fra_paesi, &PannelloPaesi::stato_scritto, this, &FinestraPrincipale::scrivi_stato);
}

void FinestraPrincipale::imposta_ordine_tasti()
{
    const QList<QWidget*> ordine = Calendar1->ordine_tasti() + QList<QWidget*>{seleziona, animazione}
                                   + Fraseleziona->ordine_tasti()
                                   + fra_paesi->ordine_tasti()
                                   + QList<QWidget*>{calcolo_preciso_, anno_sole_, giorno_sole_, luna_mese_pulsante_, ricorda_,
                                                     predefinito_, mondo_pulsante_};
    for (qsizetype i = 0; i + 1 < ordine.size(); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);
    // Labels, pictures and panels never take the focus; the manual panel's
    // switches, labels to the eye, do.
    for (QLabel* l : findChildren<QLabel*>())
        if (!qobject_cast<Commutatore*>(l))
            l->setFocusPolicy(Qt::NoFocus);
}

// ---------------------------------------------------------------- start-up

void FinestraPrincipale::avvia(const OpzioniAvvio& opzioni)
{
    fra_paesi->nascondi();
    hide();
    // Shown now, the intro is painted as soon as the event loop runs: the
    // work below takes a few milliseconds, and no click or tick of the intro
    // can come in its middle.
    intro_ = std::make_unique<FinestraIntro>(opzioni.durata_intro_ms);
    // Closed by a click, a key, its timer or the window system, it goes once
    // it has said so (mostra_dopo_intro); closed by the program, it is only
    // hidden, and goes with this window.
    intro_->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(intro_.get(), &FinestraIntro::chiusa, this, &FinestraPrincipale::mostra_dopo_intro);
    intro_->show();
    // The time-zone map is made when the "?" button first asks for it.
    carica_effemeridi();
    scelta_.sito = sito_predefinito;
    const QDate oggi = QDate::currentDate();
    Calendar1->imposta_data(oggi);
    scelta_.giorno = da_qdate(oggi);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5})
        l->clear();
    Fraseleziona->hide();
    rapporto();
    applica_luogo_ricordato();
}

void FinestraPrincipale::carica_effemeridi()
{
    effemeridi();  // read once, shared by every report
}

// The gazetteer, read and put in the town list when the town panel first
// opens: the first report and the manual panel do without it, and the
// start-up does not wait for its 4542 towns.
void FinestraPrincipale::carica_paesi_se_serve()
{
    if (paesi_caricati_)
        return;
    fra_paesi->riempi(Paesi(testo_paesi()));
    paesi_caricati_ = true;
}

void FinestraPrincipale::mostra_dopo_intro()
{
    // The intro has closed and is telling so: it is deleted once that is done.
    if (intro_)
        intro_.release()->deleteLater();
    if (isVisible()) {
        raise();
    } else {
        // Without a window manager "maximized" means nothing: take the
        // screen's room. With one, the window keeps its own size, placed where
        // the window manager places new windows, for when it is restored.
        if (!gestore_di_finestre_presente())
            if (const QScreen* schermo = screen())
                setGeometry(schermo->availableGeometry());
        showMaximized();  // a window newly shown is on top
        Calendar1->setFocus();
    }
    // The window that takes the keyboard, also where no window manager hands
    // the focus to a new window: access keys and tooltips work at once.
    activateWindow();
}

// ---------------------------------------------------------------- report

// The one place where the parts of a report meet the window's labels.
void FinestraPrincipale::applica(const Rapporto& r)
{
    std::pair<const std::optional<std::string>*, QLabel*> posti[] = {
        {&r.alba, Label1},     {&r.mezzodi, Label2},    {&r.tramonto, Label3},
        {&r.durate, Label4},   {&r.orario_legale, Label5}, {&r.variazione, Label6},
        {&r.data, Label7},     {&r.stato, Label8},          {&r.cielo, riga_cielo_},
    };
    // A year beyond those where the precise times hold: said on the line of
    // the day's words, after them.
    const std::optional<std::string> cielo = riga_cielo(r);
    for (auto& [testo, etichetta] : posti)
        if (etichetta == riga_cielo_)
            testo = &cielo;
    for (const auto& [testo, etichetta] : posti) {
        if (etichetta == Label8) {
            if (*testo)
                scrivi_stato(QString::fromStdString(**testo));
            continue;
        }
        if (*testo)
            etichetta->setText(QString::fromStdString(**testo));
        else if (etichetta == riga_cielo_)
            etichetta->clear();  // a normal day, or the almanac's method
        // A report line that this run did not write is no longer current.
        etichetta->setEnabled(testo->has_value());
    }
    segna_attualita();
}

void FinestraPrincipale::righe_non_correnti()
{
    for (QLabel* l : righe_)
        l->setEnabled(false);
    luna_->setEnabled(false);
}

// No longer current, the lines are greyed, as a line that a run did not
// reach; the words why, and what to do, are their tooltip and, with the
// window's (the caption's), their accessible description: nothing on screen
// moves, and a screen reader finds them on each line.
void FinestraPrincipale::segna_attualita()
{
    const QString perche = attuale_ ? QString()
                                    : testi::almanacco_non_attuale.arg(nome_del_luogo(mostrato_.sito, mostrato_.luogo),
                                                                       luogo_in_vigore());
    for (QLabel* l : righe_) {
        if (!attuale_)
            l->setEnabled(false);
        l->setToolTip(perche);
        l->setAccessibleDescription(perche);
    }
    luna_->segna(attuale_, perche);
    setAccessibleDescription(perche);
}

void FinestraPrincipale::dipingi_righe()
{
    for (QLabel* l : righe_)
        l->repaint();
    luna_->repaint();
}

bool FinestraPrincipale::rapporto()
{
    const Scelta s = scelta_;
    if (fuso_discorde(s.sito)) {
        // The date line and the status text first, painted under the question.
        applica(data_e_stato(s.giorno, testo_discordanza));
        luna_->setEnabled(false);
        dipingi_righe();
        const bool si = porta_.domanda(testi::domanda_fuso, testi::titolo_domanda_fuso, Icona::critica);
        porta_.beep();
        if (!si) {
            // A site refused at the zone question is not followed, and no
            // report runs: the date line and the request to check the zone.
            applica(data_e_stato(s.giorno, testi::stato_controlla_fuso.toStdString()));
            if (Fraseleziona->isVisible())
                Fraseleziona->fuoco_al_fuso();
            return false;
        }
    }
    const StoriaLegale& storia = storia_legale();
    const Rapporto r = rapporto_almanacco(s.sito, s.giorno, s.legale, s.metodo, effemeridi(), storia);
    // From here on this is the almanac on screen, which the day and year windows show.
    mostrato_ = s;
    mostrato_.luogo = nome_da_mostrare(s);
    attuale_ = true;
    applica(r);
    luna_->mostra(s, storia);
    if (r.esito != EsitoRapporto::completato) {
        // The lines the run reached are on screen under the message.
        dipingi_righe();
        porta_.messaggio(QString::fromLatin1(messaggio_sole_rifiutato), QString::fromLatin1(titolo_sole_rifiutato),
                         Icona::nessuna);
    }
    // A refused day is followed, the site and date being those the user chose.
    segui_finestre();
    // The new lines are painted now, before the caller goes on. No pending
    // event runs here: a click or a key waiting in the queue is handled after
    // this computation, never in the middle of it.
    if (r.esito == EsitoRapporto::completato)
        dipingi_righe();
    return r.alba.has_value();
}

// ---------------------------------------------------------------- calendar

bool FinestraPrincipale::clic_giorno(QDate giorno)
{
    scelta_.giorno = da_qdate(giorno);
    return calcola_giorno();
}

bool FinestraPrincipale::calcola_giorno()
{
    if (modo_manuale()) {
        // A refused confirmation computes nothing: the calendar keeps the new
        // day, and the report on screen is not that day's any more.
        if (const std::optional<LuogoScelto> luogo = Fraseleziona->verifica())
            return manuale_confermato(*luogo);
        righe_non_correnti();
        return false;
    }
    QString luogo = testi::luogo_predefinito;
    if (mondo_)
        luogo = scelta_.luogo;
    if (modo_paese()) {
        // The town that the list shows as selected, as the confirmation does;
        // before any pick, the name that the place-name box holds.
        fra_paesi->applica_scelta();
        luogo = scelta_.luogo.isEmpty() ? testo(testi::nome_mancante) : scelta_.luogo;
    }
    setWindowTitle(testi::didascalia_prima_del_luogo + luogo + testi::didascalia_giorno_prima_della_data
                   + QString::fromStdString(data_breve(scelta_.giorno)));
    return rapporto();
}

void FinestraPrincipale::cambio_mese()
{
    scrivi_stato(testi::stato_mese_cambiato);
}

void FinestraPrincipale::cambio_anno()
{
    scrivi_stato(testi::stato_anno_cambiato);
}

// ---------------------------------------------------------------- site panels

bool FinestraPrincipale::modo_manuale() const { return Fraseleziona->stato().modo_manuale; }

bool FinestraPrincipale::modo_paese() const { return fra_paesi->stato().modo_paese; }

const StatoManuale& FinestraPrincipale::stato_manuale() const { return Fraseleziona->stato(); }

const Paesi& FinestraPrincipale::paesi() const { return fra_paesi->paesi(); }

void FinestraPrincipale::apri_manuale()
{
    lascia_mondo();
    fra_paesi->nascondi();
    Fraseleziona->apri();
    seleziona->setEnabled(false);
    animazione->setEnabled(false);
}

// The panel's place passed its checks: computed, and named in the caption
// however the report ended.
bool FinestraPrincipale::manuale_confermato(const LuogoScelto& luogo)
{
    LuogoScelto l = luogo;
    zona_del_manuale(l);
    scelta_.prendi(l);
    const bool orari = rapporto();
    setWindowTitle(didascalia_confermata());
    offri_zona_del_manuale();
    return orari;
}

void FinestraPrincipale::apri_paesi()
{
    lascia_mondo();
    carica_paesi_se_serve();
    fra_paesi->apri();
    Fraseleziona->lascia();
    seleziona->setEnabled(false);
    animazione->setEnabled(false);
}

// A town picked: the choice's place, and its name in the manual panel's
// place-name box (which a day click names before any pick).
void FinestraPrincipale::paese_scelto(const LuogoScelto& paese)
{
    scelta_.prendi(paese);
    Fraseleziona->mostra_paese(paese);
}

// The confirmed town: the report runs, the caption and the status line name
// the town, and the report runs again (its zone check may speak twice).
void FinestraPrincipale::paese_confermato(const LuogoScelto& paese)
{
    scelta_.prendi(paese);
    rapporto();
    const QString didascalia = didascalia_confermata();
    setWindowTitle(didascalia);
    scrivi_stato(didascalia);
    rapporto();
}

// The caption after a panel's confirmation: the panel's place and the date.
QString FinestraPrincipale::didascalia_confermata() const
{
    return QString::fromStdString(didascalia_conferma(scelta_.luogo.toStdString(), scelta_.giorno));
}

void FinestraPrincipale::pannello_chiuso()
{
    seleziona->setEnabled(true);
    animazione->setEnabled(true);
}

// The cancel has put the default site back, and computes nothing: unless the
// almanac on screen is of that site, the caption and the lines, kept, are no
// longer current, and the day and year windows, which show the same, say so.
void FinestraPrincipale::annullamento_concluso()
{
    if (scelta_.sito == mostrato_.sito)
        return;
    attuale_ = false;
    segna_attualita();
    if (anno_)
        anno_->non_piu_attuale(luogo_in_vigore());
    if (giorno_)
        giorno_->non_piu_attuale(luogo_in_vigore());
    if (luna_mese_)
        luna_mese_->non_piu_attuale(luogo_in_vigore());
}

void FinestraPrincipale::apri_mappa()
{
    if (!mappa_)
        mappa_ = new FinestraFusi(this);
    mappa_->exec();
}

// ---------------------------------------------------------------- places of the world

void FinestraPrincipale::apri_mondo()
{
    const QDate oggi = QDate::currentDate();
    DialogoMondo dialogo(luoghi_del_mondo(), da_qdate(oggi), ricerca_mondo_, this);
    const int esito = dialogo.exec();
    ricerca_mondo_ = dialogo.cercato();
    if (esito != QDialog::Accepted || !dialogo.scelto())
        return;
    const Luogo l = luoghi_del_mondo()[*dialogo.scelto()];
    LuogoRicordato m;
    m.tipo = LuogoRicordato::Tipo::mondo;
    m.nome = std::string(l.nome) + ", " + std::string(l.nome_paese);
    m.zona = std::string(l.zona);
    m.lat = l.lat;
    m.lon = l.lon;
    prendi_luogo_del_mondo(m);
}

void FinestraPrincipale::prendi_luogo_del_mondo(const LuogoRicordato& luogo)
{
    // The open panel closes without its cancel: its default site is not the
    // one in force.
    if (modo_manuale())
        Fraseleziona->lascia();
    if (modo_paese())
        fra_paesi->nascondi();
    pannello_chiuso();
    Luogo l;
    l.lat = luogo.lat;
    l.lon = luogo.lon;
    l.zona = luogo.zona;
    LuogoScelto scelto{sito_del_luogo(l), QString::fromStdString(luogo.nome), OpzioneLegale::si};
    mondo_ = luogo;
    scelta_.prendi(scelto);
    rapporto();
    const QString didascalia = didascalia_confermata();
    setWindowTitle(didascalia);
    // Without the zone's file the site keeps whole hours and Italy's summer
    // time, as the command-line tool does, and says so.
    if (!con_zona(scelta_.sito))
        scrivi_stato(testi::zona_non_leggibile.arg(QString::fromStdString(scelta_.sito.zona->percorso()))
                         .arg(std::lround(scelta_.sito.meridiano_fuso / 15.0)));
    else
        scrivi_stato(didascalia);
}

// A panel opens over a place of the world: as after a panel's cancel, the
// default site is in force (with the summer-time switch as the manual panel
// shows it) until the panel gives its own, and the almanac on screen is no
// longer current.
void FinestraPrincipale::lascia_mondo()
{
    if (!mondo_)
        return;
    mondo_.reset();
    scelta_.sito = sito_predefinito;
    scelta_.luogo.clear();
    scelta_.legale = Fraseleziona->campi().legale ? OpzioneLegale::si : OpzioneLegale::no;
    annullamento_concluso();
}

void FinestraPrincipale::zona_del_manuale(LuogoScelto& luogo)
{
    const bool stesso = risposta_zona_ && risposta_zona_->sito == luogo.sito && risposta_zona_->legale == luogo.legale;
    if (stesso && !risposta_zona_->zona.empty()) {
        luogo.sito.zona = &storia_della_zona(risposta_zona_->zona);
        return;
    }
    if (stesso && risposta_zona_->anno == scelta_.giorno.anno)
        return;
    risposta_zona_ = RispostaZona{luogo.sito, luogo.legale, scelta_.giorno.anno, {}, {}, {}};
    const std::optional<ZonaSuggerita> z = zona_suggerita(luogo.sito, luogo.legale == OpzioneLegale::si,
                                                          scelta_.giorno.anno, luoghi_del_mondo(), storia_legale());
    if (!z)
        return;
    const auto scarto = [](int32_t secondi) {
        const int minuti = std::abs(secondi) / 60;
        return QStringLiteral("UTC%1%2:%3")
            .arg(secondi < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(minuti / 60, 2, 10, QLatin1Char('0'))
            .arg(minuti % 60, 2, 10, QLatin1Char('0'));
    };
    QString scarti = scarto(z->scarto_solare);
    if (z->scarto_estivo)
        scarti += QStringLiteral(", con l'ora legale ") + scarto(*z->scarto_estivo);
    const Luogo vicino = luoghi_del_mondo()[z->luogo];
    scarti += QStringLiteral("; come a %1, %2 km").arg(testo(vicino.nome)).arg(std::lround(z->distanza_km));
    const long ore = std::lround(luogo.sito.meridiano_fuso / 15.0);
    const QString fuso = (ore > 0 ? QStringLiteral("+") : QString()) + QString::number(ore);
    risposta_zona_->offerta = std::string(z->zona);
    risposta_zona_->spiegazione = testi::spiegazione_zona_vicina.arg(testo(z->zona), scarti, fuso);
}

void FinestraPrincipale::offri_zona_del_manuale()
{
    if (risposta_zona_ && risposta_zona_->zona.empty() && !risposta_zona_->offerta.empty())
        Fraseleziona->offri_zona(testi::usa_zona.arg(QString::fromStdString(risposta_zona_->offerta)),
                                 risposta_zona_->spiegazione);
    else
        Fraseleziona->nascondi_zona();
}

void FinestraPrincipale::prendi_zona_offerta()
{
    if (!risposta_zona_ || risposta_zona_->offerta.empty() || !modo_manuale())
        return;
    risposta_zona_->zona = risposta_zona_->offerta;
    Fraseleziona->nascondi_zona();
    // Computed as a confirmation computes it: the zone applies to the same typed site.
    if (const std::optional<LuogoScelto> luogo = Fraseleziona->verifica())
        if (manuale_confermato(*luogo))
            scrivi_stato(testi::zona_presa.arg(QString::fromStdString(risposta_zona_->zona)));
}

// ---------------------------------------------------------------- year window

void FinestraPrincipale::imposta_metodo(Metodo m)
{
    scelta_.metodo = m;
    mostra_metodo();
}

// The switch drawn from the method: checked (what a screen reader tells) and
// "Si" for the precise one.
void FinestraPrincipale::mostra_metodo()
{
    const bool preciso = scelta_.metodo == Metodo::preciso;
    calcolo_preciso_->setChecked(preciso);
    calcolo_preciso_->setText(preciso ? QStringLiteral("Si") : QStringLiteral("No"));
}

// The switch was pressed: the other method, then the selected day again, as a
// click on it computes it; the status line says where the times now shown
// come from.
void FinestraPrincipale::commuta_metodo()
{
    imposta_metodo(scelta_.metodo == Metodo::preciso ? Metodo::almanacco : Metodo::preciso);
    const QString stato_prima = testo_stato_;
    const bool orari = calcola_giorno();
    // What the run had to say on the status line (the zone check) stays there.
    if (testo_stato_ == stato_prima && orari)
        scrivi_stato(stato_metodo());
}

QString FinestraPrincipale::stato_metodo() const
{
    return scelta_.metodo == Metodo::preciso ? testi::stato_metodo_preciso : testi::stato_metodo_almanacco;
}

FinestraAnno* FinestraPrincipale::finestra_anno() const { return anno_.data(); }

void FinestraPrincipale::apri_anno()
{
    if (!anno_) {
        anno_ = new FinestraAnno(porta_, this);
        // Over the pictures, beside the calendar, the report and the panels,
        // when the screen has room.
        if (const QScreen* schermo = screen())
            anno_->colloca(mapToGlobal(QPoint(px(6840), 0)), schermo->availableGeometry());
    }
    mostra_nella(*anno_, &FinestraAnno::mostra_anno);
    anno_->show();
    anno_->raise();
    anno_->activateWindow();
}

FinestraGiorno* FinestraPrincipale::finestra_giorno() const { return giorno_.data(); }

void FinestraPrincipale::apri_giorno()
{
    if (!giorno_)
        giorno_ = new FinestraGiorno(porta_, this);
    mostra_nella(*giorno_, &FinestraGiorno::mostra_giorno);
    giorno_->show();
    giorno_->raise();
    giorno_->activateWindow();
}

FinestraLunaMese* FinestraPrincipale::finestra_luna_mese() const { return luna_mese_.data(); }

void FinestraPrincipale::apri_luna_mese()
{
    if (!luna_mese_)
        luna_mese_ = new FinestraLunaMese(porta_, this);
    mostra_nella(*luna_mese_, &FinestraLunaMese::mostra_luna);
    luna_mese_->show();
    luna_mese_->raise();
    luna_mese_->activateWindow();
}

// After a report, current by now: the open windows take the same value.
void FinestraPrincipale::segui_finestre()
{
    const Scelta m = da_mostrare();
    if (anno_ && anno_->isVisible())
        anno_->mostra_anno(m);
    if (giorno_ && giorno_->isVisible())
        giorno_->mostra_giorno(m);
    if (luna_mese_ && luna_mese_->isVisible())
        luna_mese_->mostra_luna(m);
}

QString FinestraPrincipale::luogo_in_vigore() const
{
    return nome_del_luogo(scelta_.sito, nome_da_mostrare(scelta_));
}

Scelta FinestraPrincipale::da_mostrare() const
{
    Scelta m = mostrato_;
    // The calendar's day: the report's, unless a confirmation was refused on
    // a new day (the lines are greyed then).
    if (attuale_ && scelta_.sito == mostrato_.sito)
        m.giorno = scelta_.giorno;
    m.metodo = scelta_.metodo;
    return m;
}

template <class Finestra>
void FinestraPrincipale::mostra_nella(Finestra& finestra, void (Finestra::*mostra)(const Scelta&))
{
    (finestra.*mostra)(da_mostrare());
    if (!attuale_)
        finestra.non_piu_attuale(luogo_in_vigore());
}

// ---------------------------------------------------------------- the site to open with

// The remembered site, if any, confirmed as the user confirms it in its panel
// (the same checks, zone question, caption and report); nothing stored, or
// anything this program did not write, leaves the default start as it is.
void FinestraPrincipale::applica_luogo_ricordato()
{
    const auto l = luogo_all_avvio(file_impostazioni(), paese_esiste());
    if (!l)
        return;
    if (l->preciso)
        imposta_metodo(Metodo::preciso);
    if (l->tipo == LuogoRicordato::Tipo::mondo) {
        prendi_luogo_del_mondo(*l);
    } else if (l->tipo == LuogoRicordato::Tipo::paese) {
        apri_paesi();
        fra_paesi->conferma_nome(QString::fromStdString(l->nome));
    } else {
        apri_manuale();
        Fraseleziona->imposta_campi(*l);
        if (std::optional<LuogoScelto> luogo = Fraseleziona->verifica()) {
            // The zone it was given, or none: answered when it was remembered.
            risposta_zona_ = RispostaZona{luogo->sito, luogo->legale, scelta_.giorno.anno, l->zona, l->zona, {}};
            manuale_confermato(*luogo);
        }
    }
}

// A town is checked against the list, read for it if the panel never opened.
PaeseEsiste FinestraPrincipale::paese_esiste()
{
    return [this](std::string_view nome) {
        carica_paesi_se_serve();
        return fra_paesi->contiene(QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())));
    };
}

void FinestraPrincipale::ricorda_luogo()
{
    if (modo_manuale() && caratteri_utf8(Fraseleziona->campi().nome).value_or(0) > lunghezza_massima) {
        scrivi_stato(testi::nome_troppo_lungo.arg(lunghezza_massima));
        return;
    }
    LuogoRicordato l;
    if (mondo_ && !modo_paese() && !modo_manuale()) {
        l = *mondo_;
    } else if (modo_paese() && fra_paesi->contiene(scelta_.luogo)) {
        l.tipo = LuogoRicordato::Tipo::paese;
        l.nome = scelta_.luogo.toStdString();
    } else if (modo_manuale() && campi_accettati(Fraseleziona->campi())) {
        l = Fraseleziona->campi();
        // The zone the typed site was given, while it is the site in force.
        if (risposta_zona_ && scelta_.sito.zona && risposta_zona_->sito.sito_lat == scelta_.sito.sito_lat
            && risposta_zona_->sito.sito_long == scelta_.sito.sito_long
            && risposta_zona_->sito.meridiano_fuso == scelta_.sito.meridiano_fuso)
            l.zona = risposta_zona_->zona;
    } else if (!attuale_ && !modo_paese() && !modo_manuale()) {
        // The place on screen was cancelled: the default site is in force.
        scrivi_stato(testi::scelta_annullata.arg(nome_del_luogo(mostrato_.sito, mostrato_.luogo)));
        return;
    } else {
        scrivi_stato(testi::luogo_non_confermato);
        return;
    }
    l.preciso = scelta_.metodo == Metodo::preciso;
    const QString percorso = file_impostazioni();
    const EsitoImpostazioni esito = scrivi_impostazioni(percorso, l, paese_esiste());
    if (!esito.causa.isEmpty()) {
        scrivi_stato(testi::impostazioni_non_scritte.arg(percorso, esito.causa));
        return;
    }
    const QString nome = QString::fromStdString(l.nome).simplified();
    scrivi_stato(testi::luogo_ricordato + (nome.isEmpty() ? testo(testi::nome_mancante) : nome)
                 + (esito.sostituito ? testi::impostazioni_sostituite : QString()));
}

void FinestraPrincipale::torna_al_predefinito()
{
    const QString percorso = file_impostazioni();
    const EsitoImpostazioni esito = scrivi_impostazioni(percorso, std::nullopt, paese_esiste());
    if (!esito.causa.isEmpty()) {
        scrivi_stato(testi::impostazioni_non_scritte.arg(percorso, esito.causa));
        return;
    }
    scrivi_stato(testi::luogo_dimenticato);
}

// ---------------------------------------------------------------- status line

void FinestraPrincipale::scrivi_stato(const QString& testo)
{
    testo_stato_ = testo;
    Label8->setText(testo_stato_);
}

void FinestraPrincipale::segui_mouse(QWidget* w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void FinestraPrincipale::mouseMoveEvent(QMouseEvent* evento)
{
    // The window's own background, between its controls; a move over a control
    // without a hint of its own reaches here too, and leaves the line alone.
    if (!childAt(evento->position().toPoint()))
        scrivi_stato(QString());
    QWidget::mouseMoveEvent(evento);
}

// The hints of the window's own controls; each panel writes its own.
void FinestraPrincipale::suggerimento(QObject* controllo)
{
    if (controllo == anno_sole_)
        scrivi_stato(testi::stato_pulsante_anno);
    else if (controllo == giorno_sole_)
        scrivi_stato(testi::stato_pulsante_giorno);
    else if (controllo == luna_mese_pulsante_)
        scrivi_stato(testi::stato_pulsante_luna_mese);
    else if (controllo == ricorda_)
        scrivi_stato(testi::stato_ricorda);
    else if (controllo == predefinito_)
        scrivi_stato(testi::stato_predefinito);
    else if (controllo == mondo_pulsante_)
        scrivi_stato(testi::stato_pulsante_mondo);
    else if (controllo == calcolo_preciso_ || controllo == etichetta_preciso_)
        scrivi_stato(stato_metodo() + testi::invito_commuta);
}

bool FinestraPrincipale::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove)
        suggerimento(oggetto);
    return QWidget::eventFilter(oggetto, evento);
}

}  // namespace almanacco
