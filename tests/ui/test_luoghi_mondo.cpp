// The places of the world in the main window: the dialog found through its
// button, a search typed into it (accents and case aside, the most populous
// first, each place with its country and zone), a pick by the keyboard or the
// mouse and a cancel; the pick made the site in force on its zone's clock, as
// almanacco-cli --luogo computes it, and remembered for the next start with
// its zone. And the manual panel's offer of the zone that holds at typed
// coordinates where the zone box with Italy's summer time cannot give it.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "comune/testi.h"
#include "legale.h"
#include "luoghi.h"
#include "pannelli_di_prova.h"
#include "anno/finestra_anno.h"
#include "giorno/finestra_giorno.h"
#include "luna/luna_del_giorno.h"
#include "principale/dialogo_mondo.h"
#include "principale/luogo_ricordato.h"

namespace almanacco::prova {

namespace {

QTreeWidget* elenco(QDialog* d) { return d->findChild<QTreeWidget*>(QStringLiteral("elenco_luoghi")); }
QLineEdit* casella(QDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("cerca_luogo")); }

QString qs(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

}  // namespace

class LuoghiDelMondo : public PannelloDiProva {
protected:
    void SetUp() override
    {
        // A settings folder of the test's own, where the program looks.
        ASSERT_TRUE(cartella.isValid());
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            prima_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(cartella.path()));
        PannelloDiProva::SetUp();
    }
    void TearDown() override
    {
        PannelloDiProva::TearDown();
        if (prima_)
            qputenv("XDG_CONFIG_HOME", *prima_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // Opens the dialog with its button and runs `azione` on it from inside
    // its modal loop, once it is the active modal window; should it never
    // appear, the test fails instead of waiting for ever.
    void nel_dialogo(std::function<void(DialogoMondo*)> azione)
    {
        bool eseguita = false;
        quando_aperto([&](DialogoMondo* d) {
            eseguita = true;
            azione(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "il dialogo resta aperto";
                d->reject();
            }
        });
        QTest::mouseClick(w<QPushButton>("luoghi_mondo"), Qt::LeftButton);
        EXPECT_TRUE(eseguita);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // A place picked as a user picks it: its name typed, Enter on the first found.
    void scegli(const QString& nome)
    {
        nel_dialogo([&](DialogoMondo* d) {
            QTest::keyClicks(casella(d), nome);
            QTest::keyClick(casella(d), Qt::Key_Return);
        });
    }

    // The zone's offer under the manual panel's buttons.
    QPushButton* offerta() const { return w<QPushButton>("usa_zona"); }

    QTemporaryDir cartella;

private:
    void quando_aperto(std::function<void(DialogoMondo*)> azione, int tentativi = 400)
    {
        QTimer::singleShot(5, f.get(), [this, azione, tentativi] {
            auto* d = qobject_cast<DialogoMondo*>(QApplication::activeModalWidget());
            if (d && d->isVisible()) {
                azione(d);
                return;
            }
            if (tentativi > 0) {
                quando_aperto(azione, tentativi - 1);
                return;
            }
            ADD_FAILURE() << "il dialogo dei luoghi del mondo non si e' aperto";
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* aperto = qobject_cast<QDialog*>(t); aperto && aperto->isVisible())
                    aperto->reject();
        });
    }

    std::optional<QByteArray> prima_;
};

// "san", Down, Enter: the second place found becomes the site, with its
// name and country, its coordinates to the second and its zone; the caption
// names it. Esc afterwards changes nothing.
TEST_F(LuoghiDelMondo, SceltaDaTastieraEdEscNonCambiaNulla)
{
    QString luogo, paese, zona;
    std::size_t indice = 0;
    nel_dialogo([&](DialogoMondo* d) {
        EXPECT_EQ(d->focusWidget(), casella(d));
        QTest::keyClicks(casella(d), QStringLiteral("san"));
        ASSERT_GE(elenco(d)->topLevelItemCount(), 2);
        QTest::keyClick(casella(d), Qt::Key_Down);
        const QTreeWidgetItem* riga = elenco(d)->currentItem();
        ASSERT_EQ(riga, elenco(d)->topLevelItem(1));
        luogo = riga->text(0);
        paese = riga->text(1);
        zona = riga->text(2);
        indice = d->mostrati()[1];
        QTest::keyClick(casella(d), Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    const Luogo l = luoghi_del_mondo()[indice];
    EXPECT_EQ(qs(l.nome), luogo);
    EXPECT_EQ(qs(l.nome_paese), paese);
    EXPECT_EQ(qs(l.zona), zona);
    EXPECT_EQ(f->scelta().luogo, luogo + QStringLiteral(", ") + paese);
    EXPECT_EQ(f->sito().sito_lat, sessagesimale_al_secondo(l.lat));
    EXPECT_EQ(f->sito().sito_long, sessagesimale_al_secondo(l.lon));
    EXPECT_EQ(f->sito().zona, &storia_della_zona(l.zona));
    EXPECT_TRUE(f->windowTitle().contains(f->scelta().luogo)) << f->windowTitle().toStdString();
    EXPECT_FALSE(f->modo_manuale());
    EXPECT_FALSE(f->modo_paese());

    const Scelta prima = f->scelta();
    const QString didascalia = f->windowTitle();
    const QStringList righe = righe_rapporto();
    nel_dialogo([&](DialogoMondo* d) {
        // The last search again, selected: what is typed replaces it.
        EXPECT_EQ(casella(d)->text(), QStringLiteral("san"));
        EXPECT_EQ(casella(d)->selectedText(), QStringLiteral("san"));
        QTest::keyClicks(casella(d), QStringLiteral("kolkata"));
        EXPECT_EQ(casella(d)->text(), QStringLiteral("kolkata"));
        QTest::keyClick(casella(d), Qt::Key_Escape);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->scelto());
    });
    EXPECT_EQ(f->scelta(), prima);
    EXPECT_EQ(f->windowTitle(), didascalia);
    EXPECT_EQ(righe_rapporto(), righe);
}

// A double click on a row, and "Scegli", pick as Enter does; a search that
// finds nothing leaves "Scegli" disabled and says so.
TEST_F(LuoghiDelMondo, DoppioClicEPulsanteScegli)
{
    nel_dialogo([&](DialogoMondo* d) {
        QTest::keyClicks(casella(d), QStringLiteral("zzqx"));
        EXPECT_EQ(elenco(d)->topLevelItemCount(), 0);
        EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("scegli_luogo"))->isEnabled());
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("esito_ricerca"))->text(), testi::mondo_nessuno);
        casella(d)->setText(QStringLiteral("reykjavik"));
        ASSERT_GE(elenco(d)->topLevelItemCount(), 1);
        QTreeWidget* t = elenco(d);
        t->doItemsLayout();
        const QRect r = t->visualItemRect(t->topLevelItem(0));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
    });
    EXPECT_EQ(f->scelta().luogo, QStringLiteral("Reykjavík, Islanda"));
    EXPECT_EQ(f->sito().zona, &storia_della_zona("Atlantic/Reykjavik"));

    nel_dialogo([&](DialogoMondo* d) {
        QTest::keyClicks(casella(d), QStringLiteral("wellington, nuova"));
        ASSERT_GE(elenco(d)->topLevelItemCount(), 1);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("scegli_luogo")), Qt::LeftButton);
    });
    EXPECT_EQ(f->scelta().luogo, QStringLiteral("Wellington, Nuova Zelanda"));
    EXPECT_EQ(f->sito().zona, &storia_della_zona("Pacific/Auckland"));
}

// The order of the search, held against the whole list: among the names that
// begin with what was typed the most populous comes first, and each row gives
// the place's country in Italian and its zone; accents and case are folded.
struct CasoRicerca {
    const char* scritto;
    const char* primo;  // the first row, name and country
};

class OrdineDellaRicerca : public LuoghiDelMondo, public ::testing::WithParamInterface<CasoRicerca> {};

TEST_P(OrdineDellaRicerca, PiuPopolosoPrimaConPaeseEFuso)
{
    const CasoRicerca c = GetParam();
    const Luoghi& luoghi = luoghi_del_mondo();
    nel_dialogo([&](DialogoMondo* d) {
        // Typed key by key; a letter the test keyboard has not, put in as an
        // input method puts it.
        const QString scritto = QString::fromUtf8(c.scritto);
        for (const QChar ch : scritto) {
            if (ch.unicode() < 0x80)
                QTest::keyClicks(casella(d), QString(ch));
            else
                casella(d)->insert(QString(ch));
        }
        QTreeWidget* t = elenco(d);
        ASSERT_GE(t->topLevelItemCount(), 1);
        EXPECT_EQ(t->topLevelItem(0)->text(0) + QStringLiteral(", ") + t->topLevelItem(0)->text(1),
                  QString::fromUtf8(c.primo));
        // Each row as the list holds the place.
        for (int k = 0; k < t->topLevelItemCount(); ++k) {
            const Luogo l = luoghi[d->mostrati()[static_cast<std::size_t>(k)]];
            ASSERT_EQ(t->topLevelItem(k)->text(0), qs(l.nome));
            ASSERT_EQ(t->topLevelItem(k)->text(1), qs(l.nome_paese));
            ASSERT_EQ(t->topLevelItem(k)->text(2), qs(l.zona));
        }
        // The most populous of the places named so in full, else of those
        // whose names begin so, counted here.
        const std::string cercato = piega_per_cercare(c.scritto);
        std::int64_t intero = -1, inizio = -1;
        for (std::size_t k = 0; k < luoghi.size(); ++k) {
            const std::string nome = piega_per_cercare(luoghi[k].nome);
            if (nome == cercato)
                intero = std::max(intero, luoghi[k].popolazione);
            else if (nome.rfind(cercato, 0) == 0)
                inizio = std::max(inizio, luoghi[k].popolazione);
        }
        EXPECT_EQ(luoghi[d->mostrati()[0]].popolazione, intero >= 0 ? intero : inizio);
        QTest::keyClick(casella(d), Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Ricerche, OrdineDellaRicerca,
                         ::testing::Values(CasoRicerca{"san", "San, Mali"},
                                           CasoRicerca{"san ", "San Antonio, Stati Uniti"},
                                           CasoRicerca{"SAO PAULO", "São Paulo, Brasile"},
                                           CasoRicerca{"KOLN", "Köln, Germania"},
                                           CasoRicerca{"são", "São Paulo, Brasile"},
                                           CasoRicerca{"sydney", "Sydney, Australia"}));

// Kolkata picked: the report's lines on its clock (+5:30, no summer time),
// as almanacco-cli --luogo Kolkata gives them, for both methods; the day
// window names the zone.
TEST_F(LuoghiDelMondo, KolkataComeLaRigaDiComando)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    scegli(QStringLiteral("kolkata"));
    EXPECT_EQ(f->scelta().luogo, QStringLiteral("Kolkata, India"));
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(righe_rapporto(), righe_cli({"--luogo", "Kolkata", "--data", "21/06/2027"}));
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    EXPECT_EQ(righe_rapporto(), righe_cli({"--luogo", "Kolkata", "--data", "21/06/2027", "--preciso"}));
    clic_giorno(QDate(2027, 12, 21));
    EXPECT_EQ(righe_rapporto(), righe_cli({"--luogo", "Kolkata", "--data", "21/12/2027", "--preciso"}));
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Almanacco del sole a Kolkata, India  nel giorno  21/12/2027"));
}

// The day and year windows keep the place's zone: Kolkata's day on +5:30,
// with its sunrise as the report's precise one; Sydney's year with its clock
// changes in April and October, none in Italy's March.
TEST_F(LuoghiDelMondo, FinestreDelGiornoEDellAnnoSulFuso)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 1, 5));
    scegli(QStringLiteral("kolkata"));
    QTest::mouseClick(w<QPushButton>("calcolo_preciso"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("giorno_sole"), Qt::LeftButton);
    FinestraGiorno* g = f->finestra_giorno();
    ASSERT_TRUE(g && g->isVisible());
    EXPECT_DOUBLE_EQ(g->dati().luogo.fuso, 5.5);
    EXPECT_EQ(g->dati().scarto, 0.0);
    EXPECT_TRUE(g->dati().sottotitolo.contains(QStringLiteral("fuso orario +5,5 (Asia/Kolkata)")))
        << g->dati().sottotitolo.toStdString();
    const QStringList cli = righe_cli({"--luogo", "Kolkata", "--data", "05/01/2027", "--preciso"});
    ASSERT_GE(cli.size(), 2);
    const QString alba = cli[1].section(QLatin1Char(' '), -1);
    // The day's table, as the window shows it: the sunrise's row.
    auto* tabella = g->findChild<QTableWidget*>(QStringLiteral("tabella_giorno"));
    ASSERT_NE(tabella, nullptr);
    QString nella_tabella;
    for (int r = 0; r < tabella->rowCount(); ++r)
        if (tabella->item(r, 0) && tabella->item(r, 0)->text() == QStringLiteral("Alba"))
            nella_tabella = tabella->item(r, 1)->text();
    EXPECT_EQ(nella_tabella, alba);
    g->close();

    scegli(QStringLiteral("sydney"));
    QTest::mouseClick(w<QPushButton>("anno_sole"), Qt::LeftButton);
    FinestraAnno* a = f->finestra_anno();
    ASSERT_TRUE(a && a->isVisible());
    std::vector<int> mesi;
    for (const int giorno : a->anno().cambi_ora)
        mesi.push_back(a->anno().giorni[static_cast<std::size_t>(giorno)].data.mese);
    EXPECT_EQ(mesi, (std::vector<int>{4, 10}));
}

// The day's Moon keeps the place's clock: Kolkata's zone (+5:30 all year)
// gives the Moon of the same site on a plain +5:30 without summer time, and
// Sydney's summer time shows an hour later than its standard time would.
TEST_F(LuoghiDelMondo, LunaSulFusoDelLuogo)
{
    const auto luna_di = [](const Sito& sito, OpzioneLegale legale, const Data& d) {
        LunaDelGiorno luna(nullptr);
        Scelta s;
        s.sito = sito;
        s.giorno = d;
        s.legale = legale;
        luna.mostra(s, storia_legale());
        return luna.testi();
    };
    for (const auto& [nome, data] : {std::pair{"kolkata", QDate(2027, 6, 21)}, std::pair{"sydney", QDate(2027, 1, 15)}}) {
        w<Calendario>("Calendar1")->setSelectedDate(data);
        scegli(QString::fromLatin1(nome));
        const Data d{data.year(), data.month(), data.day()};
        const LunaFinestra mostrata = w<LunaDelGiorno>("luna_del_giorno")->testi();
        const std::optional<OraZona> ora = f->sito().zona->ora_zona(d);
        ASSERT_TRUE(ora);
        // The same site without its zone, on the zone's offset of the day,
        // and the summer hour apart.
        Sito senza = f->sito();
        senza.zona = nullptr;
        senza.meridiano_fuso = ora->scarto / 3600.0 * 15.0;
        EXPECT_EQ(mostrata.sorge, luna_di(senza, OpzioneLegale::no, d).sorge) << nome;
        EXPECT_EQ(mostrata.tramonta, luna_di(senza, OpzioneLegale::no, d).tramonta) << nome;
    }
}

// A place of the world remembered: the next start opens on it, with its zone.
TEST_F(LuoghiDelMondo, LuogoDelMondoRicordatoConLaSuaZona)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 10, 1));
    scegli(QStringLiteral("sydney"));
    QTest::mouseClick(w<QPushButton>("ricorda_luogo"), Qt::LeftButton);
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::luogo_ricordato + QStringLiteral("Sydney, Australia"));
    QFile file(file_impostazioni());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray scritto = file.readAll();
    EXPECT_TRUE(scritto.contains("tipo=mondo\n")) << scritto.toStdString();
    EXPECT_TRUE(scritto.contains("zona=Australia/Sydney\n")) << scritto.toStdString();

    PortaFinta porta_dopo;
    FinestraPrincipale dopo(porta_dopo);
    dopo.avvia(OpzioniAvvio{60'000});
    EXPECT_EQ(dopo.sito(), f->sito());
    EXPECT_EQ(dopo.scelta().luogo, QStringLiteral("Sydney, Australia"));
    EXPECT_TRUE(porta_dopo.box.empty());
    const QString data = prova::w<QLabel>(dopo, "Label7")->text();
    const QStringList cli = righe_cli({"--luogo", "Sydney", "--data", data.toStdString()});
    EXPECT_EQ(prova::w<QLabel>(dopo, "Label1")->text(), cli[1]);
    EXPECT_EQ(prova::w<QLabel>(dopo, "Label3")->text(), cli[3]);
    EXPECT_EQ(prova::w<QLabel>(dopo, "Label5")->text(), cli[4]);
}

// Without the zone database (an empty zone folder), a place keeps the whole
// hours nearest its longitude and Italy's summer time, as almanacco-cli does,
// and the status line says so in words.
TEST_F(LuoghiDelMondo, SenzaBancaDatiOreIntereEAvviso)
{
    QTemporaryDir vuota;
    ASSERT_TRUE(vuota.isValid());
    const std::optional<QByteArray> prima =
        qEnvironmentVariableIsSet("TZDIR") ? std::optional<QByteArray>(qgetenv("TZDIR")) : std::nullopt;
    qputenv("TZDIR", QFile::encodeName(vuota.path()));
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 21));
    QString esito;
    nel_dialogo([&](DialogoMondo* d) {
        QTest::keyClicks(casella(d), QStringLiteral("nuuk"));
        ASSERT_GE(elenco(d)->topLevelItemCount(), 1);
        EXPECT_EQ(elenco(d)->topLevelItem(0)->text(3), QString());  // no offset known
        esito = d->findChild<QLabel*>(QStringLiteral("esito_ricerca"))->text();
        QTest::keyClick(casella(d), Qt::Key_Return);
    });
    EXPECT_TRUE(esito.endsWith(testi::mondo_senza_banca_dati)) << esito.toStdString();
    ASSERT_NE(f->sito().zona, nullptr);
    EXPECT_FALSE(con_zona(f->sito()));
    EXPECT_EQ(f->sito().meridiano_fuso, -45.0);  // 51 43' W: 3 hours
    EXPECT_EQ(w<QLabel>("Label8")->text(),
              testi::zona_non_leggibile.arg(QString::fromStdString(f->sito().zona->percorso())).arg(-3));
    EXPECT_EQ(righe_rapporto(), righe_cli({"--luogo", "Nuuk", "--data", "21/06/2027"}));
    if (prima)
        qputenv("TZDIR", *prima);
    else
        qunsetenv("TZDIR");
}

// ---------------------------------------------------------------- the manual panel's zone

// Typed coordinates and zone box: where the box and Italy's summer time give
// the clock of the zone that holds there (or Italy's own, where the panel's
// rules have always held) nothing is offered; elsewhere the zone of the
// places near them is.
struct CasoZona {
    const char* nome;
    const char *lat_g, *lat_p;
    bool sud;
    const char *lon_g, *lon_p;
    bool ovest;
    const char* fuso;
    bool legale;
    const char* offerta;  // empty: none
};

class ZonaDelManuale : public LuoghiDelMondo, public ::testing::WithParamInterface<CasoZona> {};

TEST_P(ZonaDelManuale, OffertaSoloDoveLOrologioNonTorna)
{
    const CasoZona c = GetParam();
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 15));
    sito_manuale(QString::fromLatin1(c.nome), c.lat_g, c.lat_p, c.sud, c.lon_g, c.lon_p, c.ovest, c.fuso, c.legale);
    ASSERT_TRUE(f->modo_manuale());
    // The panel's own messages are those it always gave: none but the zone question.
    for (const Box& b : porta.box)
        EXPECT_EQ(b.tipo, Box::Tipo::domanda) << b.testo.toStdString();
    EXPECT_EQ(f->sito().zona, nullptr);
    if (*c.offerta == '\0') {
        EXPECT_TRUE(offerta()->isHidden()) << offerta()->text().toStdString();
        return;
    }
    ASSERT_FALSE(offerta()->isHidden());
    EXPECT_EQ(offerta()->text(), QStringLiteral("&Usa il fuso ") + QString::fromLatin1(c.offerta));
    EXPECT_FALSE(offerta()->accessibleDescription().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Siti, ZonaDelManuale,
    ::testing::Values(CasoZona{"Roma", "41", "54", false, "12", "29", false, "1", true, ""},
                      CasoZona{"Roma", "41", "54", false, "12", "29", false, "1", false, ""},
                      // a wrong box in Italy: the zone question's, as always
                      CasoZona{"Roma", "41", "54", false, "12", "29", false, "0", true, ""},
                      CasoZona{"Londra", "51", "30", false, "0", "7", true, "0", true, ""},
                      CasoZona{"Berlino", "52", "31", false, "13", "24", false, "1", true, ""},
                      CasoZona{"Mare", "30", "0", false, "40", "0", true, "-3", true, ""},
                      CasoZona{"New York", "40", "43", false, "74", "0", true, "-5", false, ""},
                      CasoZona{"New York", "40", "43", false, "74", "0", true, "-5", true, "America/New_York"},
                      CasoZona{"Londra", "51", "30", false, "0", "7", true, "1", true, "Europe/London"},
                      CasoZona{"Calcutta", "22", "34", false, "88", "22", false, "5", true, "Asia/Kolkata"},
                      CasoZona{"Sydney", "33", "52", true, "151", "12", false, "10", true, "Australia/Sydney"}));

// New York typed with zone -5 and summer time: Italy's change days are not
// America's; the zone taken, the report keeps New York's clock, as
// almanacco-cli --zona computes it, and the site remembered keeps its zone.
TEST_F(LuoghiDelMondo, ZonaPresaCambiaLOrologioEResta)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 3, 15));
    sito_manuale(QStringLiteral("New York"), "40", "43", false, "74", "0", true, "-5", true);
    const std::vector<std::string> a_new_york{"--data", "15/03/2027", "--lat", "40:43N", "--lon", "74:00O"};
    std::vector<std::string> con_fuso = a_new_york;
    con_fuso.insert(con_fuso.end(), {"--fuso", "-5"});
    EXPECT_EQ(righe_rapporto(), righe_cli(con_fuso));
    ASSERT_FALSE(offerta()->isHidden());
    QTest::mouseClick(offerta(), Qt::LeftButton);
    EXPECT_TRUE(offerta()->isHidden());
    EXPECT_EQ(f->sito().zona, &storia_della_zona("America/New_York"));
    std::vector<std::string> con_zona = a_new_york;
    con_zona.insert(con_zona.end(), {"--zona", "America/New_York"});
    const QStringList attese = righe_cli(con_zona);
    EXPECT_EQ(righe_rapporto(), attese);
    EXPECT_NE(attese, righe_cli(con_fuso));  // 15 March: summer time in New York, not yet in Italy
    EXPECT_EQ(w<QLabel>("Label8")->text(), testi::zona_presa.arg(QStringLiteral("America/New_York")));
    // Another day keeps it; so does the next start.
    clic_giorno(QDate(2027, 3, 16));
    EXPECT_EQ(f->sito().zona, &storia_della_zona("America/New_York"));
    QTest::mouseClick(w<QPushButton>("ricorda_luogo"), Qt::LeftButton);
    EXPECT_TRUE(w<QLabel>("Label8")->text().startsWith(testi::luogo_ricordato));

    PortaFinta porta_dopo;
    FinestraPrincipale dopo(porta_dopo);
    dopo.avvia(OpzioniAvvio{60'000});
    EXPECT_TRUE(dopo.modo_manuale());
    EXPECT_EQ(dopo.sito().zona, &storia_della_zona("America/New_York"));
    EXPECT_EQ(dopo.sito().sito_long, (Sessagesimale{-74, 0, 0}));
    EXPECT_TRUE(prova::w<QPushButton>(dopo, "usa_zona")->isHidden());
    EXPECT_TRUE(porta_dopo.box.empty());

    // A box changed: the zone goes, and is offered again at the confirmation.
    sito_manuale(QStringLiteral("New York"), "40", "43", false, "74", "1", true, "-5", true);
    EXPECT_EQ(f->sito().zona, nullptr);
    EXPECT_FALSE(offerta()->isHidden());
}

}  // namespace almanacco::prova
