// The intro window as the program opens it, in front of the hidden main window.
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "finestra_di_prova.h"
#include "comune/immagine.h"

namespace almanacco::prova {

namespace {

class IntroAllAvvio : public ::testing::Test {
protected:
    void SetUp() override { avvia(60'000); }
    void TearDown() override { f.reset(); }

    void avvia(int durata_ms)
    {
        f.reset();
        f = std::make_unique<FinestraPrincipale>(porta);
        f->avvia(OpzioniAvvio{durata_ms});
        intro = f->intro();
    }

    bool intro_chiusa()
    {
        return QTest::qWaitFor([this] { return intro.isNull() && f->isVisible(); }, 30'000);
    }

    // Only the intro is on screen.
    void intro_ancora_aperta()
    {
        QApplication::processEvents();
        ASSERT_FALSE(intro.isNull());
        EXPECT_TRUE(intro->isVisible());
        EXPECT_FALSE(f->isVisible());
    }

    PortaFinta porta;
    template <class T = QWidget>
    T* w(const char* nome) const
    {
        return prova::w<T>(*f, nome);
    }

    std::unique_ptr<FinestraPrincipale> f;
    QPointer<FinestraIntro> intro;
};

QWidget* parte(FinestraIntro* intro, const char* nome)
{
    return intro->findChild<QWidget*>(QString::fromLatin1(nome));
}

// A point of the window's own background, between its controls.
QPoint punto_di_sfondo(FinestraIntro* intro)
{
    for (int y = 1; y < intro->height(); y += 4)
        for (int x = 1; x < intro->width(); x += 4)
            if (!intro->childAt(x, y))
                return {x, y};
    return {-1, -1};
}

}  // namespace

TEST_F(IntroAllAvvio, AspettoEFinestra)
{
    ASSERT_FALSE(intro.isNull());
    EXPECT_EQ(intro->objectName(), "frm_intro");
    EXPECT_EQ(intro->windowType(), Qt::Tool);
    EXPECT_TRUE(intro->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(intro->windowFlags() & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(intro->minimumSize(), intro->maximumSize());
    EXPECT_EQ(intro->size(), QSize(7815 / 15, 5295 / 15));
    const QScreen* schermo = QGuiApplication::primaryScreen();
    ASSERT_NE(schermo, nullptr);
    EXPECT_LE((intro->geometry().center() - schermo->availableGeometry().center()).manhattanLength(), 2);

    // While the intro is up the main window is hidden: no window for the task bar.
    EXPECT_TRUE(intro->isVisible());
    EXPECT_FALSE(f->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            EXPECT_EQ(w->windowType(), Qt::Tool) << w->objectName().toStdString();
        }
    }

    // The start-up has already computed the report the main window will show.
    EXPECT_EQ(w<QLabel>("Label7")->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(w<QLabel>("Label1")->text().isEmpty());

    // The program's intro waits eight seconds.
    EXPECT_EQ(OpzioniAvvio{}.durata_intro_ms, 8000);
    FinestraIntro predefinita;
    auto* timer = predefinita.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 8000);
    EXPECT_TRUE(timer->isActive());
}

// ---------------------------------------------------------------- clicks

class ClicIntro : public IntroAllAvvio, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClicIntro, ChiudeEMostraLaFinestra)
{
    const std::string nome = GetParam();
    ASSERT_FALSE(intro.isNull());
    QSignalSpy chiusa(intro.data(), &FinestraIntro::chiusa);
    if (nome == "sfondo") {
        const QPoint p = punto_di_sfondo(intro);
        ASSERT_NE(p, QPoint(-1, -1));
        QTest::mouseClick(intro, Qt::LeftButton, Qt::NoModifier, p);
    } else {
        QWidget* w = parte(intro, nome.c_str());
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    EXPECT_EQ(chiusa.count(), 1);
    ASSERT_TRUE(intro_chiusa());
    EXPECT_TRUE(f->isMaximized() || f->geometry() == f->screen()->availableGeometry());
    EXPECT_EQ(f->windowTitle(), "Almanacco del sole  a  VER  ODERUD  AVIVOVUV");
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    EXPECT_TRUE(w<Calendario>("Calendar1") == f->focusWidget() || w<Calendario>("Calendar1")->isAncestorOf(f->focusWidget()));
}

// Restored from maximized, the window has its own client area, 792 x 573, with
// its frame on the screen: its size for a maximized window is the screen's.
TEST_F(IntroAllAvvio, RipristinataDaIngranditaHaLaSuaMisura)
{
    QTest::mouseClick(parte(intro, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(intro_chiusa());
    ASSERT_TRUE(f->isMaximized());
    f->showNormal();
    QApplication::processEvents();  // the platform's answer, queued by the call
    EXPECT_FALSE(f->isMaximized());
    EXPECT_EQ(f->geometry().size(), QSize(792, 573));
    EXPECT_TRUE(f->screen()->availableGeometry().contains(f->frameGeometry()))
        << f->frameGeometry().x() << "," << f->frameGeometry().y();
}

INSTANTIATE_TEST_SUITE_P(Superfici, ClicIntro, ::testing::Values("Image1", "Label1", "Lb_autore", "sfondo", "Command1"),
                         [](const ::testing::TestParamInfo<const char*>& caso) { return std::string(caso.param); });

// The picture of the Sun is the one surface that does not close the intro,
// nor do the other buttons of the mouse.
TEST_F(IntroAllAvvio, ClicSenzaEffetto)
{
    QSignalSpy chiusa(intro.data(), &FinestraIntro::chiusa);
    QWidget* sole = parte(intro, "Image2");
    ASSERT_NE(sole, nullptr);
    QTest::mouseClick(sole, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(intro_ancora_aperta());
    for (const char* nome : {"Image1", "Label1", "Lb_autore"}) {
        QTest::mouseClick(parte(intro, nome), Qt::RightButton);
        ASSERT_NO_FATAL_FAILURE(intro_ancora_aperta()) << nome;
    }
    QTest::mouseClick(intro.data(), Qt::RightButton, Qt::NoModifier, punto_di_sfondo(intro));
    ASSERT_NO_FATAL_FAILURE(intro_ancora_aperta());
    EXPECT_EQ(chiusa.count(), 0);
}

// Closed by the window system (a window manager can close even a window without
// a frame): the main window still appears.
TEST_F(IntroAllAvvio, ChiusaDalSistema)
{
    QSignalSpy chiusa(intro.data(), &FinestraIntro::chiusa);
    ASSERT_NE(intro->windowHandle(), nullptr);
    // What the platform delivers when the window manager closes the window.
    QCloseEvent chiudi;
    QSpontaneKeyEvent::setSpontaneous(&chiudi);
    QCoreApplication::sendEvent(intro->windowHandle(), &chiudi);
    EXPECT_TRUE(intro_chiusa());
    EXPECT_EQ(chiusa.count(), 1);
}

// ---------------------------------------------------------------- keys

struct CasoTasto {
    const char* nome;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    bool chiude;
};

void PrintTo(const CasoTasto& c, std::ostream* os) { *os << c.nome; }

class TastoIntro : public IntroAllAvvio, public ::testing::WithParamInterface<CasoTasto> {};

TEST_P(TastoIntro, SoloAttraversoIlPulsante)
{
    const CasoTasto& c = GetParam();
    intro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(intro.data()));
    // The button is the one control that takes the focus.
    QWidget* pulsante = parte(intro, "Command1");
    ASSERT_EQ(QApplication::focusWidget(), pulsante);
    QSignalSpy chiusa(intro.data(), &FinestraIntro::chiusa);
    QSignalSpy premuto(static_cast<QPushButton*>(pulsante), &QPushButton::clicked);

    QTest::keyClick(QApplication::focusWidget(), c.tasto, c.modificatori);

    // A key that clicks the button does it at once (Return, Space) or holds
    // it down at once and clicks it a moment later, as Qt animates an access
    // key: either shows now, whatever the machine's speed.
    const QPointer<QPushButton> b = static_cast<QPushButton*>(pulsante);
    const bool preso = b.isNull() || b->isDown() || premuto.count() > 0;
    EXPECT_EQ(preso, c.chiude);
    if (c.chiude) {
        EXPECT_TRUE(intro_chiusa());
        EXPECT_EQ(premuto.count(), 1);
        EXPECT_EQ(chiusa.count(), 1);
    } else {
        // Nothing pending either: the events that the key posted are handled.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_FALSE(b->isDown());
        EXPECT_EQ(premuto.count(), 0);
        EXPECT_EQ(chiusa.count(), 0);
        ASSERT_NO_FATAL_FAILURE(intro_ancora_aperta());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, TastoIntro,
    ::testing::Values(CasoTasto{"Invio", Qt::Key_Return, Qt::NoModifier, true},
                      CasoTasto{"InvioTastierino", Qt::Key_Enter, Qt::KeypadModifier, true},
                      CasoTasto{"Spazio", Qt::Key_Space, Qt::NoModifier, true},
                      CasoTasto{"AltC", Qt::Key_C, Qt::AltModifier, true},
                      CasoTasto{"CSenzaAlt", Qt::Key_C, Qt::NoModifier, false},
                      CasoTasto{"Esc", Qt::Key_Escape, Qt::NoModifier, false},
                      CasoTasto{"Tab", Qt::Key_Tab, Qt::NoModifier, false},
                      CasoTasto{"AltF", Qt::Key_F, Qt::AltModifier, false}),
    [](const ::testing::TestParamInfo<CasoTasto>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------- timer

TEST_F(IntroAllAvvio, IlTimerChiudeUnaVolta)
{
    avvia(30);
    // The start-up lets no event run, so the tick comes after it however long
    // it takes; had the main window been shown by then, the intro would only
    // wait to be deleted. Either way it closes once; once deleted it can say
    // nothing more.
    int chiusure = f->isVisible() ? 1 : 0;
    if (!intro.isNull())
        QObject::connect(intro.data(), &FinestraIntro::chiusa, [&] { ++chiusure; });
    ASSERT_TRUE(intro_chiusa());
    EXPECT_EQ(chiusure, 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(w<QLabel>("Label8")->text(), "");
    EXPECT_EQ(f->windowTitle(), "Almanacco del sole  a  VER  ODERUD  AVIVOVUV");
}

// The intro alone: the tick closes it once and reports it once.
TEST(FinestraIntroSola, TimerBreve)
{
    QPointer<FinestraIntro> intro = new FinestraIntro(20);
    intro->show();
    QSignalSpy chiusa(intro.data(), &FinestraIntro::chiusa);
    EXPECT_TRUE(QTest::qWaitFor([&] { return intro.isNull(); }, 30'000));
    EXPECT_EQ(chiusa.count(), 1);
}

// ---------------------------------------------------------------- pictures

// Each picture of the intro and of the main window, as the start-up shows it:
// the same pixels as a label stretching the whole picture into the same box
// (the screen's device pixels, whatever their ratio), and on a screen of one
// device pixel per pixel without scaling anything, from the copy that the
// build reduced to the box's size.
struct Figura {
    const char* finestra;  // "intro" or "principale"
    const char* nome;
};

class FiguraAllAvvio : public IntroAllAvvio, public ::testing::WithParamInterface<Figura> {};

TEST_P(FiguraAllAvvio, ComeUnaEtichettaCheLaStira)
{
    QWidget* finestra = std::string(GetParam().finestra) == "intro" ? static_cast<QWidget*>(intro.data()) : f.get();
    ASSERT_TRUE(finestra);
    auto* figura = finestra->findChild<Immagine*>(QString::fromLatin1(GetParam().nome));
    ASSERT_TRUE(figura);
    EXPECT_EQ(QPixmap(figura->ridotta()).size(), figura->contentsRect().size());
    if (figura->devicePixelRatio() == 1.0) {
        EXPECT_EQ(figura->disegno().cacheKey(), figura->disegno().cacheKey());  // made once
    }

    // The label that showed the picture before, a sibling in the same box.
    QLabel etichetta(figura->parentWidget());
    etichetta.setGeometry(figura->geometry());
    etichetta.setPixmap(QPixmap(figura->originale()));
    etichetta.setScaledContents(true);
    const QImage attesa = etichetta.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage vista = figura->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(vista.size(), attesa.size());
    EXPECT_TRUE(vista == attesa) << GetParam().finestra << " " << GetParam().nome;
    EXPECT_EQ(figura->disegno().size(), figura->contentsRect().size() * figura->devicePixelRatio());
}

INSTANTIATE_TEST_SUITE_P(Figure, FiguraAllAvvio,
                         ::testing::Values(Figura{"intro", "Image1"}, Figura{"intro", "Image2"},
                                           Figura{"principale", "Image1"}, Figura{"principale", "Image2"},
                                           Figura{"principale", "Image3"}),
                         [](const auto& caso) {
                             return std::string(caso.param.finestra) + "_" + caso.param.nome;
                         });

}  // namespace almanacco::prova
