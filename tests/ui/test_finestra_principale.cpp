#include <QAbstractItemModel>
#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>
#include <tuple>

#include "../engine/cambi_ora_legale.h"
#include "accessibilita_di_prova.h"
#include "principale/commutatore.h"
#include "effemeridi.h"
#include "paesi.h"
#include "finestra_di_prova.h"
#include "rapporto.h"
#include "testi_rapporto.h"

namespace almanacco::prova {

namespace {

const QString didascalia_di_creazione = QStringLiteral("Almanacco del sole  a  VER  ODERUD  AVIVOVUV");
const QString didascalia_predefinita = QStringLiteral(" Almanacco del sole a Ver Oderud Avivovuv  nel giorno  ");
const QString senza_nome = QStringLiteral(" (non e' stato digitato la localita')");

// Label1..Label8 as they stand (index 0 unused).
std::array<QString, 9> righe_mostrate(const FinestraPrincipale& f)
{
    return {QString(),      w<QLabel>(f, "Label1")->text(), w<QLabel>(f, "Label2")->text(), w<QLabel>(f, "Label3")->text(), w<QLabel>(f, "Label4")->text(),
            w<QLabel>(f, "Label5")->text(), w<QLabel>(f, "Label6")->text(), w<QLabel>(f, "Label7")->text(), w<QLabel>(f, "Label8")->text()};
}

// The report computed apart from the window, for the window's site and
// summer-time option, answering Yes to the zone question.
RigheRapporto righe_del_motore(const FinestraPrincipale& f, QDate giorno, EsitoRapporto* esito = nullptr)
{
    const OpzioneLegale legale =
        w<QLabel>(f, "Label20")->text() == QStringLiteral("Si") ? OpzioneLegale::si : OpzioneLegale::no;
    const Rapporto r = rapporto_almanacco(f.sito(), Data{giorno.year(), giorno.month(), giorno.day()}, legale,
                                          Metodo::almanacco, effemeridi(), storia_legale());
    if (esito)
        *esito = r.esito;
    return righe_per_etichetta(r);
}

QString breve(QDate d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A click on a day, as from a grid that already shows the day's month (the
// calendar's own cells are driven in test_calendario.cpp).
void clicca_giorno(FinestraPrincipale& f, QDate giorno)
{
    w<Calendario>(f, "Calendar1")->imposta_data(giorno);
    emit w<Calendario>(f, "Calendar1")->giorno_cliccato(giorno);
}

// A site typed into the manual panel as the user types it, zone +1; the next
// day click confirms it and computes.
void sito_manuale(FinestraPrincipale& f, const char* nome, Sessagesimale lat, Sessagesimale lon)
{
    if (!w<QFrame>(f, "Fraseleziona")->isVisibleTo(&f))
        w<QPushButton>(f, "seleziona")->click();
    const std::pair<const char*, QString> testi[] = {
        {"Text6", QString::fromLatin1(nome)},       {"Text1", QString::number(lat[0])},
        {"Text2", QString::number(lat[1])},         {"Text3", QString::number(lon[0])},
        {"Text4", QString::number(lon[1])},         {"Text5", QStringLiteral("1")}};
    for (const auto& [casella, testo] : testi)
        w<QLineEdit>(f, casella)->setText(testo);
}

// A town picked from the town panel's list, as the list reports a choice.
void scegli_paese_nel_pannello(FinestraPrincipale& f, const QString& nome)
{
    w<QPushButton>(f, "animazione")->click();
    auto* elenco = w<QComboBox>(f, "cmb_paesi");
    const int i = elenco->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0) << nome.toStdString();
    elenco->setCurrentIndex(i);
    emit elenco->activated(i);
}

}  // namespace

TEST_F(FinestraDiProva, StatoDopoLAvvio)
{
    const Sito& s = f->sito();
    const StatoManuale& m = f->stato_manuale();
    // A gazetteer's entry as loaded, 0, 0 where nothing is.
    const auto coord = [this](int i) { return f->paesi().coord_paesi(i).value_or(CoordPaese{}); };
    EXPECT_EQ(s.sito_lat, lat_predefinita);
    EXPECT_EQ(s.sito_long, long_predefinita);
    EXPECT_EQ(s.meridiano_fuso, 15.0);
    EXPECT_TRUE(m.ok_gradi_lat && m.ok_primi_lat && m.ok_gradi_long && m.ok_primi_long);
    EXPECT_FALSE(m.coord_vuote || f->modo_manuale() || f->modo_paese());
    // The gazetteer waits for the town panel.
    EXPECT_EQ(coord(1).lat, 0.0f);
    const QDate oggi = QDate::currentDate();
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), oggi);
    EXPECT_EQ(w<Calendario>("Calendar1")->yearShown(), oggi.year());
    EXPECT_EQ(w<Calendario>("Calendar1")->monthShown(), oggi.month());
    EXPECT_EQ(f->scelta().giorno, (Data{oggi.year(), oggi.month(), oggi.day()}));
    EXPECT_EQ(f->almanacco_mostrato().giorno, f->scelta().giorno);
    EXPECT_EQ(f->windowTitle(), didascalia_di_creazione);
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    EXPECT_EQ(w<QLabel>("Label7")->text(), breve(oggi));

    // Every report line holds today's almanac for the default site.
    const RigheRapporto attese = righe_del_motore(*f, oggi);
    for (size_t n = 1; n <= 7; ++n) {
        ASSERT_TRUE(attese[n].has_value()) << "Label" << n;
        EXPECT_EQ(righe_mostrate(*f)[n].toStdString(), *attese[n]) << "Label" << n;
    }
    EXPECT_TRUE(w<QLabel>("Label1")->text().startsWith("Alba            "));
    EXPECT_TRUE(w<QLabel>("Label6")->text().startsWith("Domani il giorno si "));

    EXPECT_FALSE(w<QFrame>("Fraseleziona")->isVisibleTo(f.get()));
    EXPECT_FALSE(w<QFrame>("fra_paesi")->isVisibleTo(f.get()));
    EXPECT_TRUE(w<QPushButton>("seleziona")->isEnabled() && w<QPushButton>("animazione")->isEnabled());
    EXPECT_EQ(w<QLabel>("Label20")->text(), "Si");
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(porta.beep_suonati, 0);
    // The time-zone map waits for the "?" button.
    EXPECT_EQ(f->mappa_fusi(), nullptr);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->count(), 0);

    // Once the town panel opens, the town list holds the gazetteer in its
    // order, nothing picked, and the towns' sites are in the state.
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    ASSERT_TRUE(w<QFrame>("fra_paesi")->isVisibleTo(f.get()));
    EXPECT_EQ(coord(0).lat, 0.0f);
    EXPECT_EQ(coord(0).lon, 0.0f);
    EXPECT_NE(coord(1).lat, 0.0f);
    auto coord_attese = std::make_unique<std::array<CoordPaese, max_paesi + 1>>();
    const std::vector<std::string> nomi = carica_paesi(testo_paesi(), *coord_attese);
    ASSERT_EQ(w<QComboBox>("cmb_paesi")->count(), 4542);
    ASSERT_EQ(nomi.size(), 4542u);
    for (int i = 0; i < w<QComboBox>("cmb_paesi")->count(); ++i)
        ASSERT_EQ(w<QComboBox>("cmb_paesi")->itemText(i).toStdString(), nomi[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->currentText(), "Selezione un paese");
    for (size_t i = 1; i <= nomi.size(); i += 500)
        EXPECT_EQ(coord(static_cast<int>(i)).lat, (*coord_attese)[i].lat) << i;
    // Opened again, the list is not filled twice.
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    EXPECT_EQ(w<QComboBox>("cmb_paesi")->count(), 4542);
}

// ---------------------------------------------------------------- day click

struct CasoClic {
    const char* nome;
    std::function<void(FinestraPrincipale&)> prepara;
    QString didascalia;  // the caption before the date; empty: the caption does not change
};

void PrintTo(const CasoClic& c, std::ostream* os) { *os << c.nome; }

class ClicGiorno : public FinestraDiProva, public ::testing::WithParamInterface<CasoClic> {};

TEST_P(ClicGiorno, DidascaliaERighe)
{
    const CasoClic& caso = GetParam();
    caso.prepara(*f);
    porta.azzera();
    w<QLabel>("Label8")->setText(QStringLiteral("sentinella"));
    const auto prima = righe_mostrate(*f);
    const QString didascalia_prima = f->windowTitle();
    const QDate giorno(2003, 1, 1);

    clicca_giorno(*f, giorno);

    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), giorno);
    if (caso.didascalia.isEmpty()) {
        // A refused manual confirmation: nothing computed, the caption kept.
        EXPECT_EQ(f->windowTitle(), didascalia_prima);
        for (size_t n = 1; n <= 7; ++n)
            EXPECT_EQ(righe_mostrate(*f)[n], prima[n]) << "Label" << n;
        ASSERT_EQ(porta.box.size(), 1u);
        EXPECT_EQ(porta.box[0].testo, "Sei sicuro del valore delle coordinate ????");
        EXPECT_EQ(porta.box[0].titolo, "CONTROLLO COORDINATE");
        EXPECT_EQ(porta.box[0].icona, Icona::critica);
        EXPECT_EQ(w<QLabel>("Label8")->text(), " Probabile ERRORE  controlla le coordinate  ");
        // The calendar is on the new day: the report on screen is not its own.
        for (QLabel* l : {w<QLabel>("Label1"), w<QLabel>("Label2"), w<QLabel>("Label3"), w<QLabel>("Label4"), w<QLabel>("Label5"), w<QLabel>("Label6"), w<QLabel>("Label7")})
            EXPECT_FALSE(l->isEnabled()) << l->objectName().toStdString();
        return;
    }
    for (QLabel* l : {w<QLabel>("Label1"), w<QLabel>("Label2"), w<QLabel>("Label3"), w<QLabel>("Label4"), w<QLabel>("Label5"), w<QLabel>("Label6"), w<QLabel>("Label7")})
        EXPECT_TRUE(l->isEnabled()) << l->objectName().toStdString();
    EXPECT_EQ(f->windowTitle(), caso.didascalia + "01/01/2003");
    // Every case computes for 45 deg 24' N, 9 deg 15' E, zone +1.
    EXPECT_EQ(w<QLabel>("Label7")->text(), "01/01/2003");
    EXPECT_EQ(w<QLabel>("Label1")->text(), "Alba            08:03");
    EXPECT_EQ(w<QLabel>("Label2")->text(), "Mezzodi     12:26");
    EXPECT_EQ(w<QLabel>("Label3")->text(), "Tramonto    16:50");
    EXPECT_EQ(w<QLabel>("Label4")->text(), "Durata :   giorno 08:47,  notte  15:13          (h:m)");
    EXPECT_EQ(w<QLabel>("Label5")->text(), "");
    EXPECT_EQ(w<QLabel>("Label6")->text(), "Domani il giorno si allunga di circa 00:56     (m:s)");
    // The click itself writes nothing to the status line.
    EXPECT_EQ(w<QLabel>("Label8")->text(), "sentinella");
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(porta.beep_suonati, 0);
}

void riempi_manuale(FinestraPrincipale& f, const char* nome)
{
    w<QLineEdit>(f, "Text6")->setText(QString::fromLatin1(nome));
    w<QLineEdit>(f, "Text1")->setText(QStringLiteral("45"));
    w<QLineEdit>(f, "Text2")->setText(QStringLiteral("24"));
    w<QLineEdit>(f, "Text3")->setText(QStringLiteral("9"));
    w<QLineEdit>(f, "Text4")->setText(QStringLiteral("15"));
    w<QLineEdit>(f, "Text5")->setText(QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Modi, ClicGiorno,
    ::testing::Values(
        CasoClic{"SitoPredefinito", [](FinestraPrincipale&) {}, didascalia_predefinita},
        CasoClic{"DopoPannelloManualeAnnullato",
                 [](FinestraPrincipale& f) {
                     w<QPushButton>(f, "seleziona")->click();
                     riempi_manuale(f, "Pippo");
                     w<QPushButton>(f, "Command2")->click();
                 },
                 didascalia_predefinita},
        CasoClic{"DopoPannelloPaesiAnnullato",
                 [](FinestraPrincipale& f) {
                     w<QPushButton>(f, "animazione")->click();
                     w<QPushButton>(f, "Command5")->click();
                 },
                 didascalia_predefinita},
        // A name typed in the manual panel, which was then cancelled, and the
        // town panel opened without a pick: the default site, named as typed.
        CasoClic{"PaeseConNome",
                 [](FinestraPrincipale& f) {
                     w<QPushButton>(f, "seleziona")->click();
                     w<QLineEdit>(f, "Text6")->setText(QStringLiteral("ROMA"));
                     w<QPushButton>(f, "Command2")->click();
                     w<QPushButton>(f, "animazione")->click();
                 },
                 QStringLiteral(" Almanacco del sole a ROMA  nel giorno  ")},
        // The town panel opened and no town picked yet: the report is for the
        // default site, the caption names what the name box holds.
        CasoClic{"PannelloPaesiApertoSenzaScelta", [](FinestraPrincipale& f) { w<QPushButton>(f, "animazione")->click(); },
                 QStringLiteral(" Almanacco del sole a ") + senza_nome + QStringLiteral("  nel giorno  ")},
        CasoClic{"ManualeValido",
                 [](FinestraPrincipale& f) {
                     w<QPushButton>(f, "seleziona")->click();
                     riempi_manuale(f, "Milano");
                 },
                 QStringLiteral("almanacco del sole  a Milano nel giorno ")},
        CasoClic{"ManualeSenzaNome",
                 [](FinestraPrincipale& f) {
                     w<QPushButton>(f, "seleziona")->click();
                     riempi_manuale(f, "");
                 },
                 QStringLiteral("almanacco del sole  a  nel giorno ")},
        CasoClic{"ManualeCoordinateVuote", [](FinestraPrincipale& f) { w<QPushButton>(f, "seleziona")->click(); },
                 QString()}),
    [](const ::testing::TestParamInfo<CasoClic>& caso) { return std::string(caso.param.nome); });

// The summer-time option is read from the switch of the manual panel.
TEST_F(FinestraDiProva, ClicGiornoLeggeLOpzioneOrarioLegale)
{
    struct Caso {
        const char* opzione;
        const char *alba, *mezzodi, *tramonto, *legale;
    };
    const Caso casi[] = {
        {"Si", "07:08", "13:28", "19:48", "Orario legale (estivo) in vigore"},
        {"No", "06:08", "12:28", "18:48", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzione);
        w<Commutatore>("Label20")->imposta_parola(QString::fromLatin1(c.opzione));
        clicca_giorno(*f, QDate(2003, 3, 30));
        EXPECT_EQ(w<QLabel>("Label1")->text(), QStringLiteral("Alba            ") + c.alba);
        EXPECT_EQ(w<QLabel>("Label2")->text(), QStringLiteral("Mezzodi     ") + c.mezzodi);
        EXPECT_EQ(w<QLabel>("Label3")->text(), QStringLiteral("Tramonto    ") + c.tramonto);
        EXPECT_EQ(w<QLabel>("Label5")->text(), c.legale);
    }
}

// Italy's legal time as it was: on each change-over day, the day before and
// the day after, with either method, "Si" adds the hour and the notice just
// where summer time was in force, and "No" never does.
class CambiOraLegale
    : public FinestraCon<PortaFinta, ::testing::TestWithParam<std::tuple<CambioOraLegale, bool>>> {};

TEST_P(CambiOraLegale, RapportoDellaFinestra)
{
    const auto& [c, preciso] = GetParam();
    if (preciso)
        w<QPushButton>("calcolo_preciso")->click();
    ASSERT_EQ(w<QPushButton>("calcolo_preciso")->text(), preciso ? QStringLiteral("Si") : QStringLiteral("No"));
    const auto minuti = [](const QString& riga) {
        const QString hm = riga.right(5);
        return hm.left(2).toInt() * 60 + hm.mid(3, 2).toInt();
    };
    for (int k = 0; k < 3; ++k) {
        const Data d = c.giorno_relativo(k);
        const bool legale = c.legale[static_cast<size_t>(k)];
        SCOPED_TRACE(data_breve(d) + (legale ? " summer time" : " standard time"));
        std::map<QString, std::array<QString, 9>> righe;
        for (const char* opzione : {"Si", "No"}) {
            w<Commutatore>("Label20")->imposta_parola(QString::fromLatin1(opzione));
            clicca_giorno(*f, QDate(d.anno, d.mese, d.giorno));
            righe[QString::fromLatin1(opzione)] = righe_mostrate(*f);
        }
        const auto& si = righe[QStringLiteral("Si")];
        const auto& no = righe[QStringLiteral("No")];
        EXPECT_EQ(si[7], QString::fromStdString(data_breve(d)));
        EXPECT_EQ(si[5], legale ? QStringLiteral("Orario legale (estivo) in vigore") : QString());
        EXPECT_EQ(no[5], QString());
        for (size_t riga = 1; riga <= 3; ++riga)
            EXPECT_EQ(minuti(si[riga]) - minuti(no[riga]), legale ? 60 : 0) << si[riga].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Italia, CambiOraLegale,
                         ::testing::Combine(::testing::ValuesIn(cambi_ora_legale), ::testing::Bool()),
                         [](const auto& caso) {
                             return std::string(std::get<0>(caso.param).nome)
                                 + (std::get<1>(caso.param) ? "_Preciso" : "_Almanacco");
                         });

// The four days a user reported, in the window: the default site, "Si".
TEST_F(FinestraDiProva, GiorniSegnalatiDellOraLegale)
{
    const struct {
        QDate giorno;
        const char *alba, *legale;
    } casi[] = {
        {QDate(1950, 6, 15), "04:34", ""},  // no summer time in 1950
        {QDate(1990, 10, 15), "06:39", ""},  // it ended on 30/09/1990
        {QDate(1975, 4, 20), "05:30", ""},  // it began on 01/06/1975
        {QDate(1941, 1, 15), "08:59", "Orario legale (estivo) in vigore"},  // 1940 to 1942 without a break
    };
    ASSERT_EQ(w<QLabel>("Label20")->text(), QStringLiteral("Si"));
    for (const auto& c : casi) {
        clicca_giorno(*f, c.giorno);
        EXPECT_EQ(w<QLabel>("Label1")->text(), QStringLiteral("Alba            ") + c.alba) << breve(c.giorno).toStdString();
        EXPECT_EQ(w<QLabel>("Label5")->text(), c.legale) << breve(c.giorno).toStdString();
    }
}

// ---------------------------------------------------------------- zone question

// A message port that also notes what the window showed when the question came.
class PortaCheGuarda : public PortaFinta {
public:
    std::function<void()> alla_domanda;
    bool domanda(const QString& testo, const QString& titolo, Icona icona) override
    {
        if (alla_domanda)
            alla_domanda();
        return PortaFinta::domanda(testo, titolo, icona);
    }
};

class DomandaFuso : public FinestraCon<PortaCheGuarda, ::testing::TestWithParam<bool>> {};

TEST_P(DomandaFuso, PaeseFuoriFuso)
{
    const bool si = GetParam();
    // 6 deg 42' E in zone +1: the correction is 0.553 hour, beyond the tolerance.
    scegli_paese_nel_pannello(*f, QStringLiteral("BARDONECCHIA"));
    const auto prima = righe_mostrate(*f);
    const QDate giorno(2003, 1, 1);
    const RigheRapporto attese = righe_del_motore(*f, giorno);
    QString stato_alla_domanda, data_alla_domanda;
    int beep_alla_domanda = -1;
    porta.alla_domanda = [&] {
        stato_alla_domanda = w<QLabel>("Label8")->text();
        data_alla_domanda = w<QLabel>("Label7")->text();
        beep_alla_domanda = porta.beep_suonati;
    };
    porta.risposte = {si};

    clicca_giorno(*f, giorno);

    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::domanda);
    EXPECT_EQ(porta.box[0].testo, "Sei sicuro del valore del fuso orario o della longitudine ? ");
    EXPECT_EQ(porta.box[0].titolo, "Fuso orario  & Longitudine ");
    EXPECT_EQ(porta.box[0].icona, Icona::critica);
    EXPECT_EQ(stato_alla_domanda, " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati");
    EXPECT_EQ(data_alla_domanda, "01/01/2003");
    // The beep comes after the box, whatever the answer.
    EXPECT_EQ(beep_alla_domanda, 0);
    EXPECT_EQ(porta.beep_suonati, 1);
    EXPECT_EQ(f->windowTitle(), " Almanacco del sole a BARDONECCHIA  nel giorno  01/01/2003");
    EXPECT_EQ(w<QLabel>("Label7")->text(), "01/01/2003");

    const auto dopo = righe_mostrate(*f);
    if (si) {
        EXPECT_EQ(w<QLabel>("Label8")->text(), " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati");
        for (size_t n = 1; n <= 6; ++n)
            EXPECT_EQ(dopo[n].toStdString(), *attese[n]) << "Label" << n;
        // 23 minutes more of correction than at 9 deg 15': sunrise moves from 08:03.
        EXPECT_EQ(w<QLabel>("Label1")->text(), "Alba            08:12");
    } else {
        EXPECT_EQ(w<QLabel>("Label8")->text(), " controllare il valore del fuso oratio o della longitudine");
        for (size_t n = 1; n <= 6; ++n)
            EXPECT_EQ(dopo[n], prima[n]) << "Label" << n;
    }
    // Only the lines of this run are current: all after Yes, the date after No.
    for (QLabel* l : {w<QLabel>("Label1"), w<QLabel>("Label2"), w<QLabel>("Label3"), w<QLabel>("Label4"), w<QLabel>("Label5"), w<QLabel>("Label6")})
        EXPECT_EQ(l->isEnabled(), si) << l->objectName().toStdString();
    EXPECT_TRUE(w<QLabel>("Label7")->isEnabled());
}

// No with the manual panel open moves the focus to the zone box.
TEST_P(DomandaFuso, PannelloManualeAperto)
{
    const bool si = GetParam();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    w<QPushButton>("seleziona")->click();
    w<QLineEdit>("Text6")->setText(QStringLiteral("Aosta"));
    w<QLineEdit>("Text1")->setText(QStringLiteral("45"));
    w<QLineEdit>("Text2")->setText(QStringLiteral("44"));
    w<QLineEdit>("Text3")->setText(QStringLiteral("6"));
    w<QLineEdit>("Text4")->setText(QStringLiteral("42"));
    w<QLineEdit>("Text5")->setText(QStringLiteral("1"));
    w<QLineEdit>("Text2")->setFocus();
    const auto prima = righe_mostrate(*f);
    porta.azzera();
    porta.risposte = {si};

    clicca_giorno(*f, QDate(2003, 1, 1));

    ASSERT_EQ(porta.box.size(), 1u);
    EXPECT_EQ(porta.box[0].tipo, Box::Tipo::domanda);
    EXPECT_EQ(porta.beep_suonati, 1);
    // The manual confirmation sets its caption however the report ended.
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Aosta nel giorno 01/01/2003");
    if (si) {
        EXPECT_EQ(f->focusWidget(), w<QLineEdit>("Text2"));
        EXPECT_NE(w<QLabel>("Label1")->text(), prima[1]);
    } else {
        EXPECT_EQ(f->focusWidget(), w<QLineEdit>("Text5"));
        EXPECT_EQ(w<QLabel>("Label8")->text(), " controllare il valore del fuso oratio o della longitudine");
        for (size_t n = 1; n <= 6; ++n)
            EXPECT_EQ(righe_mostrate(*f)[n], prima[n]) << "Label" << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Risposta, DomandaFuso, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& caso) { return caso.param ? "Si" : "No"; });

// The tolerance is 0.55 hour, strictly, on either side of the zone meridian.
TEST_F(FinestraDiProva, DomandaFusoSoloOltreLaTolleranza)
{
    struct Caso {
        Sessagesimale longitudine;
        bool chiesta;
    };
    const Caso casi[] = {
        {{6, 45, 0}, false},   // exactly 0.55 hour
        {{6, 42, 0}, true},    // 0.5533
        {{23, 15, 0}, false},  // -0.55
        {{23, 18, 0}, true},   // -0.5533
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.longitudine[0] * 100 + c.longitudine[1]);
        sito_manuale(*f, "Altrove", lat_predefinita, c.longitudine);
        porta.azzera();
        clicca_giorno(*f, QDate(2003, 1, 1));
        EXPECT_EQ(porta.box.size(), c.chiesta ? 1u : 0u);
        EXPECT_EQ(porta.beep_suonati, c.chiesta ? 1 : 0);
    }
}

// ---------------------------------------------------------------- refused days

struct CasoRifiuto {
    const char* nome;
    Sessagesimale latitudine;
    Sessagesimale longitudine;
    QDate giorno;
    EsitoRapporto esito;
    std::array<bool, 8> scritte;  // Label0..7: which lines the run writes
    bool domanda;
};

void PrintTo(const CasoRifiuto& c, std::ostream* os) { *os << c.nome; }

class GiornoRifiutato : public FinestraDiProva, public ::testing::WithParamInterface<CasoRifiuto> {};

TEST_P(GiornoRifiutato, MessaggioUnaVoltaERigheRimaste)
{
    const CasoRifiuto& c = GetParam();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    sito_manuale(*f, "Polo", c.latitudine, c.longitudine);
    const auto prima = righe_mostrate(*f);
    porta.risposte = {true};

    // What the window shows, and has painted, when the message comes: every
    // line the run wrote up to then, current.
    struct Pittura : QObject {
        std::array<bool, 8> dipinta{};
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                dipinta[static_cast<size_t>(o->objectName().mid(5).toInt())] = true;
            return false;
        }
    } pittura;
    QLabel* const etichette[] = {nullptr, w<QLabel>("Label1"), w<QLabel>("Label2"), w<QLabel>("Label3"), w<QLabel>("Label4"), w<QLabel>("Label5"), w<QLabel>("Label6"), w<QLabel>("Label7")};
    for (int n = 1; n <= 7; ++n)
        etichette[n]->installEventFilter(&pittura);
    std::array<QString, 9> al_messaggio;
    std::array<bool, 8> correnti_al_messaggio{}, dipinte_al_messaggio{};
    porta.al_box = [&](const Box& b) {
        if (b.tipo != Box::Tipo::messaggio)
            return;
        al_messaggio = righe_mostrate(*f);
        for (size_t n = 1; n <= 7; ++n)
            correnti_al_messaggio[n] = etichette[n]->isEnabled();
        dipinte_al_messaggio = pittura.dipinta;
    };

    clicca_giorno(*f, c.giorno);

    // The same report apart from the window, for the site the click confirmed.
    EsitoRapporto esito_motore{};
    const RigheRapporto attese = righe_del_motore(*f, c.giorno, &esito_motore);
    ASSERT_EQ(esito_motore, c.esito);
    std::vector<Box> messaggi;
    for (const Box& b : porta.box)
        if (b.tipo == Box::Tipo::messaggio)
            messaggi.push_back(b);
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_EQ(messaggi[0].testo, QString::fromLatin1(messaggio_sole_rifiutato));
    EXPECT_EQ(messaggi[0].titolo, " almanacco");
    EXPECT_EQ(messaggi[0].icona, Icona::nessuna);
    EXPECT_EQ(porta.box.size(), c.domanda ? 2u : 1u);
    EXPECT_EQ(f->windowTitle(), "almanacco del sole  a Polo nel giorno " + breve(c.giorno));
    EXPECT_EQ(w<Calendario>("Calendar1")->selectedDate(), c.giorno);

    const auto dopo = righe_mostrate(*f);
    for (size_t n = 1; n <= 7; ++n) {
        EXPECT_EQ(attese[n].has_value(), c.scritte[n]) << "Label" << n;
        if (c.scritte[n])
            EXPECT_EQ(dopo[n].toStdString(), *attese[n]) << "Label" << n;
        else
            EXPECT_EQ(dopo[n], prima[n]) << "Label" << n;
        // The texts a run did not come to stay, shown as no longer current.
        EXPECT_EQ(etichette[n]->isEnabled(), c.scritte[n]) << "Label" << n;
        EXPECT_EQ(al_messaggio[n], dopo[n]) << "Label" << n << " al messaggio";
        EXPECT_EQ(correnti_al_messaggio[n], c.scritte[n]) << "Label" << n << " al messaggio";
        if (c.scritte[n]) {
            EXPECT_TRUE(dipinte_al_messaggio[n]) << "Label" << n << " non dipinta prima del messaggio";
        }
    }
    EXPECT_EQ(w<QLabel>("Label7")->text(), breve(c.giorno));
    EXPECT_EQ(w<QLabel>("Label8")->text(), c.domanda ? QString::fromLatin1(testo_discordanza) : QString());

    // The next run that comes to the end makes every line current again.
    sito_manuale(*f, "Casa", lat_predefinita, long_predefinita);
    clicca_giorno(*f, QDate(2003, 1, 1));
    for (int n = 1; n <= 7; ++n)
        EXPECT_TRUE(etichette[n]->isEnabled()) << "Label" << n;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, GiornoRifiutato,
    ::testing::Values(
        CasoRifiuto{"SoleDiMezzanotte", {66, 0, 0}, long_predefinita, QDate(2003, 6, 21),
                    EsitoRapporto::giorno_rifiutato, {false, false, false, false, false, false, false, true}, false},
        CasoRifiuto{"GiornoSeguente", {65, 18, 0}, long_predefinita, QDate(2003, 6, 19),
                    EsitoRapporto::giorno_seguente_rifiutato, {false, true, true, true, true, true, false, true},
                    false},
        CasoRifiuto{"NottePolareDopoLaDomanda", {68, 0, 0}, {6, 42, 0}, QDate(2003, 12, 21),
                    EsitoRapporto::giorno_rifiutato, {false, false, false, false, false, false, false, true}, true}),
    [](const ::testing::TestParamInfo<CasoRifiuto>& caso) { return std::string(caso.param.nome); });

}  // namespace almanacco::prova

namespace almanacco::prova {

// ---------------------------------------------------------------- look

// Each switch shows every word it can hold whole, inside its border.
TEST_F(FinestraDiProva, GliInterruttoriMostranoLaParolaIntera)
{
    const std::pair<QLabel*, std::vector<QString>> interruttori[] = {
        {w<QLabel>("Label17"), {"Nord", "Sud"}}, {w<QLabel>("Label18"), {"Est", "Ovest"}}, {w<QLabel>("Label20"), {"Si", "No"}}};
    for (const auto& [l, parole] : interruttori)
        for (const QString& parola : parole) {
            l->setText(parola);
            EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString() << " " << parola.toStdString();
        }
}

// The report lines keep their text off the pictures to their right; the line
// about tomorrow, the longest, then takes its two lines' height.
TEST_F(FinestraDiProva, LeRigheNonToccanoLeImmagini)
{
    for (QLabel* l : {w<QLabel>("Label1"), w<QLabel>("Label2"), w<QLabel>("Label3"), w<QLabel>("Label4"), w<QLabel>("Label5"), w<QLabel>("Label6"), w<QLabel>("Label7")}) {
        SCOPED_TRACE(l->objectName().toStdString());
        const int fine_del_testo = l->x() + l->contentsRect().right();
        EXPECT_LT(fine_del_testo, w<QLabel>("Image1")->x() - 1);
    }
    for (const char* riga : {"Domani il giorno si allunga di circa 00:56     (m:s)",
                             "Domani il giorno si accorcia di circa 00:56    (m:s)"}) {
        w<QLabel>("Label6")->setText(QString::fromLatin1(riga));
        EXPECT_LE(w<QLabel>("Label6")->heightForWidth(w<QLabel>("Label6")->width()), w<QLabel>("Label6")->height()) << riga;
    }
}

// A screen reader finds a name on every table, field and button of the main
// window, the two panels' included, and no table cell offers an action.
TEST_F(FinestraDiProva, OgniControlloHaUnNomePerIlLettoreDiSchermo)
{
    const Esame e = esamina(f.get());
    EXPECT_TRUE(e.senza_nome.isEmpty()) << e.senza_nome.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.celle_con_azioni.isEmpty()) << e.celle_con_azioni.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(e.controlli, 30);
    EXPECT_GE(e.celle, 49);
    // The town box's field, by itself.
    QLineEdit* campo = w<QComboBox>("cmb_paesi")->lineEdit();
    ASSERT_NE(campo, nullptr);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(campo)->text(QAccessible::Name).isEmpty());
}

// The day names of the calendar: sans-serif 8.25 pt bold, black; the day
// numbers regular, dark blue, those of the months beside greyed.
TEST_F(FinestraDiProva, NomiDeiGiorniDelCalendario)
{
    w<Calendario>("Calendar1")->imposta_data(QDate(2026, 12, 15));
    auto* griglia = w<Calendario>("Calendar1")->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(griglia, nullptr);
    const QAbstractItemModel* m = griglia->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        SCOPED_TRACE(c);
        const QFont nome = m->data(m->index(0, c), Qt::FontRole).value<QFont>();
        EXPECT_TRUE(nome.bold());
        EXPECT_EQ(nome.pixelSize(), 11);  // 8.25 pt at 96 dots per inch
        EXPECT_EQ(m->data(m->index(0, c), Qt::ForegroundRole).value<QColor>().name(), "#000000");
        const QFont numero = m->data(m->index(3, c), Qt::FontRole).value<QFont>();
        EXPECT_FALSE(numero.bold());
        EXPECT_EQ(m->data(m->index(3, c), Qt::ForegroundRole).value<QColor>().name(), "#0000a0");
    }
    // 30 November and 1 January on the page of December 2026.
    for (const QModelIndex grigio : {m->index(1, 0), m->index(5, 4)})
        EXPECT_NE(m->data(grigio, Qt::ForegroundRole).value<QColor>().name(), "#0000a0") << grigio.data().toString().toStdString();
}

// The calendar's title: the month's name in dark blue, in the year's large
// bold font, wide enough for its name, and no arrow of its menu drawn over the
// end of the name: without its name the button shows nothing but the title's
// yellow.
TEST_F(FinestraDiProva, TitoloDelCalendario)
{
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    w<Calendario>("Calendar1")->imposta_data(QDate(2026, 12, 15));
    auto* barra = w<Calendario>("Calendar1")->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* mese = w<Calendario>("Calendar1")->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* anno = w<Calendario>("Calendar1")->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    ASSERT_TRUE(barra && mese && anno);
    EXPECT_EQ(QFontInfo(mese->font()).pixelSize(), 16);  // 12 pt
    EXPECT_TRUE(QFontInfo(mese->font()).bold());
    EXPECT_EQ(QFontInfo(anno->font()).pixelSize(), 16);
    EXPECT_TRUE(QFontInfo(anno->font()).bold());
    EXPECT_GE(mese->width(), QFontMetrics(mese->font()).horizontalAdvance(mese->text()));
    const QRect r = mese->geometry();
    const auto colori = [&] {
        const QImage titolo = barra->grab().toImage();
        std::map<QRgb, int> conta;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++conta[titolo.pixel(x, y) & 0xFFFFFF];
        return conta;
    };
    const auto con_nome = colori();
    EXPECT_GT(con_nome.count(0x0000A0), 0u);   // dark blue
    EXPECT_EQ(con_nome.count(0xFFFFFF), 0u);  // no white
    mese->setText(QString());
    const auto senza_nome = colori();
    EXPECT_EQ(senza_nome.size(), 1u);
    EXPECT_EQ(senza_nome.begin()->first, 0xFFFF80u);
}

}  // namespace almanacco::prova

namespace almanacco::prova {

// The precise method's times hold to the minute up to the year 3000: beyond
// it the line of the day's words says so; in range it stays empty, and the
// almanac method never says it.
TEST_F(FinestraDiProva, CalcoloPrecisoOltreIl3000)
{
    QLabel* cielo = w<QLabel>("riga_cielo");
    clic_giorno(QDate(3500, 6, 21));
    EXPECT_EQ(cielo->text(), "");
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    EXPECT_EQ(cielo->text(), "Anno oltre il 3000: orari precisi incerti di alcuni minuti");
    EXPECT_TRUE(cielo->isEnabled());
    clic_giorno(QDate(3000, 6, 21));
    EXPECT_EQ(cielo->text(), "");
    clic_giorno(QDate(9999, 12, 30));
    EXPECT_EQ(cielo->text(), "Anno oltre il 3000: orari precisi incerti di alcuni minuti");
}

}  // namespace almanacco::prova
