// The main window on a real X server, a virtual one that this program starts
// for itself: without a window manager and with one (openbox), what the
// offscreen platform of the other window tests does not show. Each case needs
// a process of its own, with its own server (Qt learns once, as it connects,
// what the window manager offers): ctest runs them so; run by hand, the cases
// after the first are skipped. Skipped where Xvfb is not installed; the
// window-manager case also where openbox is not.
//
// The waits are for the server and the window manager to answer, with a
// bound for one that never does: a slow machine only takes longer (beside a
// CPU hog, under nice, a case takes a minute where it takes two seconds).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "principale/calendario.h"
#include "principale/finestra_principale.h"
#include "porta_finta.h"
#include "comune/sistema_finestre.h"

namespace almanacco::prova {
namespace {

constexpr int attesa_massima_ms = 300'000;

// A program started in the background, ended with its test.
class Processo {
public:
    // Starts `programma` with `argomenti`; with `uscita`, its standard output
    // comes through a pipe, read by leggi_riga.
    bool avvia(const QString& programma, const std::vector<std::string>& argomenti, bool uscita = false)
    {
        int tubo[2] = {-1, -1};
        if (uscita && pipe(tubo) != 0)
            return false;
        std::vector<std::string> tutti{programma.toStdString()};
        tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
        std::vector<char*> argv;
        for (std::string& a : tutti)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t genitore = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // Ends with this test however it ends, even killed or stopped by a
            // sanitizer; and holds none of the test's output, which ctest
            // reads to its end: a server left alive would keep ctest waiting.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != genitore)
                _exit(127);
            const int nulla = open("/dev/null", O_RDWR);
            dup2(nulla, STDIN_FILENO);
            dup2(uscita ? tubo[1] : nulla, STDOUT_FILENO);
            dup2(nulla, STDERR_FILENO);
            if (uscita) {
                close(tubo[0]);
                close(tubo[1]);
            }
            close(nulla);
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (uscita) {
            close(tubo[1]);
            lettura_ = tubo[0];
        }
        return pid_ > 0;
    }

    // A line of the program's output, waiting for it.
    std::string leggi_riga()
    {
        std::string riga;
        char c;
        while (lettura_ >= 0 && read(lettura_, &c, 1) == 1 && c != '\n')
            riga += c;
        return riga;
    }

    ~Processo()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (lettura_ >= 0)
            close(lettura_);
    }

private:
    pid_t pid_ = -1;
    int lettura_ = -1;
};

std::unique_ptr<Processo> server;
bool server_avviato = false;
bool server_usato = false;

// The server takes a free display by itself and writes its number once it
// accepts clients.
void avvia_server()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    server = std::make_unique<Processo>();
    if (!server->avvia(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, true))
        return;
    const std::string numero = server->leggi_riga();
    if (numero.empty())
        return;
    setenv("DISPLAY", (":" + numero).c_str(), 1);
    server_avviato = true;
}

// The window that holds the keyboard focus of the X server.
xcb_window_t fuoco_di_x()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t w = r ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(r);
    return w;
}

class SuX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server_avviato)
            GTEST_SKIP() << "Xvfb non e' installato";
        if (server_usato)
            GTEST_SKIP() << "un caso per processo, con un server nuovo: --gtest_filter=" << nome_del_caso();
        server_usato = true;
    }

    static std::string nome_del_caso()
    {
        const auto* c = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(c->test_suite_name()) + "." + c->name();
    }
    void TearDown() override { f.reset(); }

    // The program's start, up to the intro window sent away by a click.
    void avvia_e_chiudi_intro()
    {
        // An intro that never gives way by itself: the click does it.
        f = std::make_unique<FinestraPrincipale>(porta);
        f->avvia(OpzioniAvvio{attesa_massima_ms * 2});
        const QPointer<FinestraIntro> intro = f->intro();
        ASSERT_TRUE(intro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !intro || (intro->windowHandle() && intro->windowHandle()->isExposed()); },
                                    attesa_massima_ms));
        ASSERT_TRUE(intro) << "l'introduzione si e' chiusa da se'";
        QTest::mouseClick(intro->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), attesa_massima_ms));
    }

    PortaFinta porta;
    std::unique_ptr<FinestraPrincipale> f;
};

// Without a window manager nobody hands the keyboard to a new window: the main
// window takes it itself, with the calendar focused, and fills the screen.
TEST_F(SuX, SenzaGestoreLaFinestraPrendeLaTastiera)
{
    ASSERT_FALSE(gestore_di_finestre_presente());
    avvia_e_chiudi_intro();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == f.get(); }, attesa_massima_ms));
    EXPECT_EQ(fuoco_di_x(), static_cast<xcb_window_t>(f->winId()));
    QWidget* fuoco = QApplication::focusWidget();
    EXPECT_TRUE(fuoco && (fuoco == f->findChild<Calendario*>(QStringLiteral("Calendar1")) || f->findChild<Calendario*>(QStringLiteral("Calendar1"))->isAncestorOf(fuoco)));
    EXPECT_EQ(f->geometry(), f->screen()->availableGeometry());
}

// With a window manager the window opens maximized, active, and goes back to
// its own size, 792 x 573 inside its frame, with the frame on the screen.
TEST_F(SuX, ConGestoreSiRipristinaAllaSuaMisura)
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        GTEST_SKIP() << "openbox non e' installato";
    Processo gestore;
    ASSERT_TRUE(gestore.avvia(openbox, {}));
    ASSERT_TRUE(QTest::qWaitFor([] { return gestore_di_finestre_presente(); }, attesa_massima_ms));

    avvia_e_chiudi_intro();
    const QRect schermo = f->screen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->geometry().width() == schermo.width(); }, attesa_massima_ms))
        << "non ingrandita: " << f->geometry().width() << "x" << f->geometry().height();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == f.get(); }, attesa_massima_ms));

    f->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([this] { return f->geometry().size() == QSize(792, 573); }, attesa_massima_ms))
        << f->geometry().width() << "x" << f->geometry().height();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f->frameGeometry() != f->geometry() && schermo.contains(f->frameGeometry()); },
                        attesa_massima_ms))
        << "cornice a " << f->frameGeometry().x() << "," << f->frameGeometry().y();
}

}  // namespace
}  // namespace almanacco::prova

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (at build time) needs no server.
    if (!::testing::GTEST_FLAG(list_tests))
        almanacco::prova::avvia_server();
    qputenv("QT_QPA_PLATFORM", almanacco::prova::server_avviato ? "xcb" : "offscreen");
    int esito = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // Settings in a folder of the run's own, never the user's.
        QApplication::setOrganizationName(QStringLiteral("almanacco"));
        QTemporaryDir impostazioni;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(impostazioni.path()));
        esito = RUN_ALL_TESTS();
    }
    almanacco::prova::server.reset();
    return esito;
}
