// One current place: after a panel's cancel the main window keeps its caption
// and report lines, marked as no longer current; the day and year windows,
// open already or opened then, show the same almanac and say so in their
// title; "Ricorda questo luogo" says why there is nothing to remember. A site
// that no report took is shown by no window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <tuple>

#include "anno/finestra_anno.h"
#include "giorno/finestra_giorno.h"
#include "pannelli_di_prova.h"

namespace almanacco::prova {

namespace {

enum class Pannello { paesi, manuale };
enum class Finestra { giorno, anno };
enum class Quando { aperta_prima, aperta_dopo };

using CasoAnnulla = std::tuple<Pannello, Finestra, Quando>;

std::string nome_caso(const CasoAnnulla& caso)
{
    const auto [pannello, finestra, quando] = caso;
    return std::string(pannello == Pannello::paesi ? "Paesi" : "Manuale")
           + (finestra == Finestra::giorno ? "Giorno" : "Anno")
           + (quando == Quando::aperta_prima ? "ApertaPrima" : "ApertaDopo");
}

void PrintTo(const CasoAnnulla& caso, std::ostream* os) { *os << nome_caso(caso); }

const QString predefinito = QStringLiteral("Ver Oderud Avivovuv");

}  // namespace

class AnnullaNonPiuAttuale : public PannelloDiProva, public ::testing::WithParamInterface<CasoAnnulla> {
protected:
    // The window of the case, opened with its button; nullptr if it did not show.
    QWidget* apri(Finestra finestra)
    {
        QTest::mouseClick(w<QPushButton>(finestra == Finestra::giorno ? "giorno_sole" : "anno_sole"), Qt::LeftButton);
        QWidget* aperta = finestra == Finestra::giorno ? static_cast<QWidget*>(f->finestra_giorno())
                                                       : static_cast<QWidget*>(f->finestra_anno());
        return aperta && aperta->isVisible() ? aperta : nullptr;
    }

    bool attuale(Finestra finestra) const
    {
        return finestra == Finestra::giorno ? f->finestra_giorno()->attuale() : f->finestra_anno()->attuale();
    }

    // The site (the first words of the picture's subtitle) and the day the window shows.
    std::pair<QString, Data> mostrato(Finestra finestra) const
    {
        if (finestra == Finestra::giorno)
            return {f->finestra_giorno()->dati().sottotitolo.section(QLatin1Char(','), 0, 0),
                    f->finestra_giorno()->giorno()};
        const FinestraAnno* a = f->finestra_anno();
        return {a->dati_grafico().sottotitolo.section(QLatin1Char(','), 0, 0),
                a->dati_grafico().giorno_scelto.value_or(Data{})};
    }

    QList<QLabel*> righe() const
    {
        QList<QLabel*> r;
        for (const char* riga : {"Label7", "Label1", "Label2", "Label3", "Label5", "Label4", "Label6", "riga_cielo"})
            r << w<QLabel>(riga);
        return r;
    }
};

TEST_P(AnnullaNonPiuAttuale, FinestraPrincipaleEFinestraDicono)
{
    const auto [pannello, finestra, quando] = GetParam();
    const QString titolo = finestra == Finestra::giorno ? QStringLiteral("Il giorno del sole a ")
                                                        : QStringLiteral("L'anno del sole a ");
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    QString luogo;
    if (pannello == Pannello::paesi) {
        luogo = QStringLiteral("PALERMO");
        paese(luogo);
    } else {
        luogo = QStringLiteral("Palermo");
        sito_manuale(luogo, QStringLiteral("38"), QStringLiteral("8"), false, QStringLiteral("13"),
                     QStringLiteral("20"), false, QStringLiteral("1"), true);
    }
    ASSERT_TRUE(f->almanacco_attuale());
    if (quando == Quando::aperta_prima) {
        QWidget* aperta = apri(finestra);
        ASSERT_NE(aperta, nullptr);
        ASSERT_EQ(aperta->windowTitle(), titolo + luogo);
    }
    const QStringList testi_prima = righe_rapporto();
    const QString didascalia = f->windowTitle();
    const auto sito_palermo = f->sito();

    // The cancel button pressed with Space: what follows is checked at once,
    // before any other event, as a key typed next would find it.
    QPushButton* annulla = w<QPushButton>(pannello == Pannello::paesi ? "Command5" : "Command2");
    f->activateWindow();
    annulla->setFocus();
    QTest::keyClick(annulla, Qt::Key_Space);
    ASSERT_FALSE(w<QWidget>(pannello == Pannello::paesi ? "fra_paesi" : "Fraseleziona")->isVisible());
    ASSERT_EQ(f->sito(), sito_predefinito);
    ASSERT_NE(sito_palermo, sito_predefinito);

    // The main window: caption and lines as they were, greyed, with the words
    // why on each line and on the window, for a screen reader and the pointer.
    EXPECT_FALSE(f->almanacco_attuale());
    EXPECT_EQ(f->almanacco_mostrato().sito, sito_palermo);
    EXPECT_EQ(f->almanacco_mostrato().luogo, luogo);
    EXPECT_EQ(f->windowTitle(), didascalia);
    EXPECT_EQ(righe_rapporto(), testi_prima);
    const QString perche = QStringLiteral("Non piu' attuale: la scelta di %1 e' stata annullata e il luogo ora e' "
                                          "Ver Oderud Avivovuv. Cliccare su un giorno del calendario per calcolare "
                                          "l'almanacco di Ver Oderud Avivovuv")
                               .arg(luogo);
    EXPECT_EQ(f->accessibleDescription(), perche);
    for (QLabel* l : righe()) {
        EXPECT_FALSE(l->isEnabled()) << l->objectName().toStdString();
        EXPECT_EQ(l->accessibleDescription(), perche) << l->objectName().toStdString();
        EXPECT_EQ(l->toolTip(), perche) << l->objectName().toStdString();
    }

    // The window, open already or opened now: Palermo's almanac on 10/06/2027,
    // as the main window still shows it, no longer current in its title.
    if (quando == Quando::aperta_dopo) {
        ASSERT_NE(apri(finestra), nullptr);
    }
    QWidget* altra = finestra == Finestra::giorno ? static_cast<QWidget*>(f->finestra_giorno())
                                                  : static_cast<QWidget*>(f->finestra_anno());
    EXPECT_FALSE(attuale(finestra));
    EXPECT_EQ(altra->windowTitle(), titolo + luogo + " (non piu' attuale)");
    EXPECT_EQ(mostrato(finestra).second, (Data{2027, 6, 10}));
    EXPECT_EQ(mostrato(finestra).first, QStringLiteral("Latitudine 38\u00B008' N"));
    auto* avviso = altra->findChild<QLabel*>(QStringLiteral("avviso"));
    ASSERT_NE(avviso, nullptr);
    EXPECT_TRUE(avviso->isVisible());
    EXPECT_TRUE(avviso->text().contains(predefinito)) << avviso->text().toStdString();

    // Nothing to remember, and the status line says why and what to do.
    QTest::mouseClick(w<QPushButton>("ricorda_luogo"), Qt::LeftButton);
    EXPECT_EQ(w<QLabel>("Label8")->text(),
              QStringLiteral(" Nessun luogo da ricordare: la scelta di %1 e' stata annullata; per ricordarlo "
                             "confermarlo di nuovo")
                  .arg(luogo));

    // The next day click computes the default site: everything current again.
    f->activateWindow();
    clic_giorno(QDate(2027, 6, 11));
    EXPECT_TRUE(f->almanacco_attuale());
    EXPECT_TRUE(attuale(finestra));
    EXPECT_EQ(altra->windowTitle(), titolo + predefinito);
    EXPECT_EQ(mostrato(finestra), std::make_pair(QStringLiteral("Latitudine 45\u00B024' N"), Data{2027, 6, 11}));
    EXPECT_TRUE(f->accessibleDescription().isEmpty());
    for (QLabel* l : righe()) {
        EXPECT_TRUE(l->accessibleDescription().isEmpty()) << l->objectName().toStdString();
        EXPECT_TRUE(l->toolTip().isEmpty()) << l->objectName().toStdString();
    }
    EXPECT_TRUE(w<QLabel>("Label1")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(PannelliEFinestre, AnnullaNonPiuAttuale,
                         ::testing::Combine(::testing::Values(Pannello::paesi, Pannello::manuale),
                                            ::testing::Values(Finestra::giorno, Finestra::anno),
                                            ::testing::Values(Quando::aperta_prima, Quando::aperta_dopo)),
                         [](const ::testing::TestParamInfo<CasoAnnulla>& caso) { return nome_caso(caso.param); });

// A cancel that leaves the site of the almanac on screen as it was (the town
// panel opened and closed without a pick) changes nothing: still current.
TEST_F(PannelloDiProva, AnnullaSenzaCambiareIlLuogoResta)
{
    QTest::mouseClick(w<QPushButton>("giorno_sole"), Qt::LeftButton);
    FinestraGiorno* g = f->finestra_giorno();
    ASSERT_TRUE(g && g->isVisible());
    f->activateWindow();
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    EXPECT_TRUE(f->almanacco_attuale());
    EXPECT_TRUE(g->attuale());
    EXPECT_TRUE(w<QLabel>("Label1")->isEnabled());
    EXPECT_TRUE(w<QLabel>("Label1")->accessibleDescription().isEmpty());
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a " + predefinito);
}

// A site that the panels set but no report took (a town picked and not
// confirmed, a zone typed, a confirmation refused by a check or at the zone
// question): a day or year window opened then shows the almanac that the
// caption and the lines show, current, not that site.
enum class NonPreso { paese_scelto, fuso_digitato, conferma_rifiutata, fuso_rifiutato_alla_domanda };

class SitoNonPreso : public PannelloDiProva, public ::testing::WithParamInterface<NonPreso> {
protected:
    void palermo()
    {
        sito_manuale(QStringLiteral("Palermo"), QStringLiteral("38"), QStringLiteral("8"), false, QStringLiteral("13"),
                     QStringLiteral("20"), false, QStringLiteral("1"), true);
    }
    void scrivi(const char* casella, const QString& testo)
    {
        svuota(w<QLineEdit>(casella));
        digita(w<QLineEdit>(casella), testo);
    }
    // From the almanac of Palermo on screen, a site that no report takes.
    void prepara(NonPreso caso)
    {
        if (caso == NonPreso::paese_scelto) {
            paese(QStringLiteral("PALERMO"));
            QComboBox* elenco = w<QComboBox>("cmb_paesi");
            const int i = elenco->findText(QStringLiteral("BARDONECCHIA"));
            elenco->setCurrentIndex(i);
            emit elenco->activated(i);
            return;
        }
        palermo();
        if (caso == NonPreso::fuso_digitato) {
            scrivi("Text5", QStringLiteral("3"));
        } else if (caso == NonPreso::conferma_rifiutata) {
            scrivi("Text1", QStringLiteral("95"));
            QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
        } else {
            porta.risposte = {false};
            scrivi("Text5", QStringLiteral("-5"));
            QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
        }
    }
};

TEST_P(SitoNonPreso, LeFinestreAperteMostranoLAlmanaccoSulloSchermo)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    prepara(GetParam());
    ASSERT_NE(f->sito(), f->almanacco_mostrato().sito);
    ASSERT_EQ(f->almanacco_mostrato().luogo.toUpper(), "PALERMO");
    const QString luogo = f->almanacco_mostrato().luogo;
    EXPECT_TRUE(f->almanacco_attuale());

    f->activateWindow();
    QTest::mouseClick(w<QPushButton>("giorno_sole"), Qt::LeftButton);
    FinestraGiorno* g = f->finestra_giorno();
    ASSERT_TRUE(g && g->isVisible());
    EXPECT_EQ(g->windowTitle(), "Il giorno del sole a " + luogo);
    EXPECT_TRUE(g->attuale());
    const QString sito = QStringLiteral("Latitudine 38\u00B008' N, longitudine 13\u00B020' E, fuso orario +1;");
    EXPECT_TRUE(g->dati().sottotitolo.startsWith(sito)) << g->dati().sottotitolo.toStdString();
    EXPECT_EQ(g->giorno(), (Data{2027, 6, 10}));

    f->activateWindow();
    QTest::mouseClick(w<QPushButton>("anno_sole"), Qt::LeftButton);
    FinestraAnno* a = f->finestra_anno();
    ASSERT_TRUE(a && a->isVisible());
    EXPECT_EQ(a->windowTitle(), "L'anno del sole a " + luogo);
    EXPECT_TRUE(a->attuale());
    EXPECT_TRUE(a->dati_grafico().sottotitolo.startsWith(sito)) << a->dati_grafico().sottotitolo.toStdString();
}

std::string nome_non_preso(NonPreso caso)
{
    const char* nomi[] = {"PaeseSceltoNonConfermato", "FusoDigitato", "ConfermaRifiutata", "FusoRifiutatoAllaDomanda"};
    return nomi[static_cast<int>(caso)];
}

void PrintTo(NonPreso caso, std::ostream* os) { *os << nome_non_preso(caso); }

INSTANTIATE_TEST_SUITE_P(Siti, SitoNonPreso,
                         ::testing::Values(NonPreso::paese_scelto, NonPreso::fuso_digitato,
                                           NonPreso::conferma_rifiutata, NonPreso::fuso_rifiutato_alla_domanda),
                         [](const ::testing::TestParamInfo<NonPreso>& caso) { return nome_non_preso(caso.param); });

}  // namespace almanacco::prova
