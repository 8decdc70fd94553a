// The day's Moon on the main window: the chosen day's and site's Moon after
// every report, drawn lit on the side the Moon is lit from that site, read
// by a screen reader, greyed when the almanac on screen is no longer
// current; and its box clear of every other control, the site panels open
// or closed.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "legale.h"
#include "luna.h"
#include "luna/luna_del_giorno.h"
#include "orario.h"
#include "pannelli_di_prova.h"
#include "sito.h"
#include "testi_luna.h"

namespace almanacco::prova {

namespace {

struct CasoLuna {
    const char* nome;
    bool sud;      // Sydney typed in the manual panel, else the default site
    QDate giorno;
    const char* fase;
    const char* luce;
    // Which half of the drawn disc is the brighter: +1 the right, -1 the
    // left, 0 both lit alike (full moon).
    int lato_chiaro;
};

void PrintTo(const CasoLuna& c, std::ostream* os) { *os << c.nome; }

// The mean grey of the disc's left and right limbs, around its middle, in
// the widget's picture: a thin crescent lights only a few pixels there.
std::pair<double, double> luce_dei_lati(QWidget* luna)
{
    const QImage im = luna->grab().toImage();
    const double lato = 30, x0 = (luna->width() - lato) / 2.0;
    double somma[2] = {0, 0};
    int n[2] = {0, 0};
    for (int y = 11; y < 21; ++y)
        for (int k = 0; k < 2; ++k)
            for (int x = 0; x < 3; ++x) {
                const int px = static_cast<int>(k == 0 ? x0 + 2 + x : x0 + lato - 5 + x);
                somma[k] += qGray(im.pixel(px, y));
                ++n[k];
            }
    return {somma[0] / n[0], somma[1] / n[1]};
}

}  // namespace

class LunaDellaFinestra : public PannelloDiProva, public ::testing::WithParamInterface<CasoLuna> {};

TEST_P(LunaDellaFinestra, DopoIlClicSulGiorno)
{
    const CasoLuna& c = GetParam();
    if (c.sud)
        sito_manuale(QStringLiteral("Sydney"), QStringLiteral("33"), QStringLiteral("52"), true, QStringLiteral("151"),
                     QStringLiteral("13"), false, QStringLiteral("10"), false);
    clic_giorno(c.giorno);
    ASSERT_TRUE(f->almanacco_attuale());
    auto* luna = w<LunaDelGiorno>("luna_del_giorno");
    ASSERT_TRUE(luna->isVisible());
    EXPECT_TRUE(luna->isEnabled());

    // The Moon of the chosen site and day on the report's clock.
    const Scelta& s = f->scelta();
    const Data d{c.giorno.year(), c.giorno.month(), c.giorno.day()};
    const bool con_legale = s.legale == OpzioneLegale::si;
    const std::vector<GiornoLuna> due = giorni_luna(d, 2, luogo_preciso(s.sito), con_legale, storia_legale());
    const LunaFinestra attesa =
        luna_finestra(due[0], orologio_giorno(d, con_legale, storia_legale()), due[1],
                      orologio_giorno(aggiungi_giorni(d, 1), con_legale, storia_legale()));
    EXPECT_EQ(luna->testi().fase, c.fase);
    EXPECT_EQ(luna->testi().luce, c.luce);
    EXPECT_EQ(luna->testi().sorge, attesa.sorge);
    EXPECT_EQ(luna->testi().tramonta, attesa.tramonta);
    EXPECT_EQ(luna->aspetto().emisfero_sud, c.sud);

    // What a screen reader says of it.
    EXPECT_EQ(luna->accessibleName(), QStringLiteral("Luna del giorno"));
    EXPECT_EQ(luna->accessibleDescription(), QString::fromStdString(attesa.descrizione));
    EXPECT_TRUE(luna->accessibleDescription().startsWith(QStringLiteral("Luna del giorno: ")));

    // The lit side as drawn.
    const auto [sinistra, destra] = luce_dei_lati(luna);
    if (c.lato_chiaro == 0) {
        EXPECT_GT(sinistra, 180);
        EXPECT_GT(destra, 180);
    } else {
        EXPECT_GT(c.lato_chiaro > 0 ? destra - sinistra : sinistra - destra, 60) << sinistra << " " << destra;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Giorni, LunaDellaFinestra,
    ::testing::Values(CasoLuna{"PienaANord", false, QDate(2025, 3, 14), "Luna piena", "illuminata al 100 %", 0},
                      CasoLuna{"FalceANord", false, QDate(2025, 4, 1), "Falce crescente", "illuminata al 13 %", +1},
                      CasoLuna{"FalceASud", true, QDate(2025, 4, 1), "Falce crescente", "illuminata al 10 %", -1},
                      CasoLuna{"CalanteANord", false, QDate(2025, 3, 24), "Falce calante", "illuminata al 30 %",
                               -1}),
    [](const ::testing::TestParamInfo<CasoLuna>& i) { return std::string(i.param.nome); });

// A panel's cancel leaves the almanac on screen no longer current: the Moon is
// greyed like the lines and says why; the next day's click makes it current.
TEST_F(PannelloDiProva, LunaNonPiuAttualeDopoLAnnullamento)
{
    w<Calendario>("Calendar1")->setSelectedDate(QDate(2027, 6, 10));
    paese(QStringLiteral("PALERMO"));
    auto* luna = w<LunaDelGiorno>("luna_del_giorno");
    const std::string prima = luna->testi().descrizione;
    QTest::mouseClick(w<QPushButton>("Command5"), Qt::LeftButton);
    ASSERT_FALSE(f->almanacco_attuale());
    EXPECT_FALSE(luna->isEnabled());
    EXPECT_EQ(luna->testi().descrizione, prima);
    EXPECT_EQ(luna->toolTip(), w<QLabel>("Label1")->toolTip());
    EXPECT_FALSE(luna->toolTip().isEmpty());
    EXPECT_EQ(luna->accessibleDescription(), QString::fromStdString(prima) + ". " + luna->toolTip());

    clic_giorno(QDate(2027, 6, 11));
    EXPECT_TRUE(luna->isEnabled());
    EXPECT_TRUE(luna->toolTip().isEmpty());
    EXPECT_NE(luna->testi().descrizione, prima);
    EXPECT_EQ(luna->accessibleDescription(), QString::fromStdString(luna->testi().descrizione));
}

// The Moon's box, the button of the month's Moon and that of the places of
// the world overlap no other control of the window, with either panel open or
// both closed, whatever the captions of the pictures have grown to.
TEST_F(PannelloDiProva, LunaNonCopreNulla)
{
    auto* luna = w<LunaDelGiorno>("luna_del_giorno");
    auto* mese = w<QPushButton>("luna_mese");
    auto* mondo = w<QPushButton>("luoghi_mondo");
    const auto nessuno_sotto = [&](const char* quando) {
        for (QWidget* controllo :
             {static_cast<QWidget*>(luna), static_cast<QWidget*>(mese), static_cast<QWidget*>(mondo)}) {
            EXPECT_TRUE(controllo->isVisible()) << quando << ": " << controllo->objectName().toStdString();
            for (QWidget* altro : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (altro != controllo && altro->isVisible()) {
                    EXPECT_FALSE(altro->geometry().intersects(controllo->geometry()))
                        << quando << ": " << controllo->objectName().toStdString() << " and "
                        << altro->objectName().toStdString();
                }
        }
    };
    nessuno_sotto("senza pannelli");
    QTest::mouseClick(w<QPushButton>("seleziona"), Qt::LeftButton);
    ASSERT_TRUE(w<QWidget>("Fraseleziona")->isVisible());
    nessuno_sotto("pannello manuale");
    QTest::mouseClick(w<QPushButton>("Command2"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
    ASSERT_TRUE(w<QWidget>("fra_paesi")->isVisible());
    nessuno_sotto("pannello dei paesi");
    EXPECT_TRUE(luna->isVisible());
}

}  // namespace almanacco::prova
