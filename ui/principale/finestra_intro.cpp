#include "principale/finestra_intro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "comune/aspetto.h"
#include "comune/immagine.h"

namespace almanacco {

namespace {
// A picture stretched into its box; `nome_file` is both the picture's and its
// copy's reduced at build time to the box's size.
QLabel* immagine(QWidget* genitore, const char* nome, const QString& nome_file, const QRect& posto)
{
    auto* l = new Immagine(QStringLiteral(":/immagini/") + nome_file, QStringLiteral(":/immagini/ridotte/") + nome_file,
                           genitore);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    return l;
}
}  // namespace

FinestraIntro::FinestraIntro(int durata_ms)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_intro"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Almanacco del sole"));
    setFixedSize(px(7815), px(5295));
    setFont(carattere_predefinito());
    sfondo(this, colore_bgr(0x00FFFF80));

    Image2 = immagine(this, "Image2", QStringLiteral("sole.png"), twips(240, 120, 2175, 2415));
    Image2->setToolTip(QStringLiteral(
        "IL SOLE  Diametro=1.4 Milioni di Km,Distaanza media da noi= 150 Milioni di Km"));
    // A label lets its clicks through to its parent, where the window's own
    // background would close the intro: the Sun keeps its clicks.
    Image2->setAttribute(Qt::WA_NoMousePropagation);
    Image1 = immagine(this, "Image1", QStringLiteral("titolo.png"), twips(2640, 0, 5100, 2775));
    Image1->setToolTip(QStringLiteral("Clicca per continuare"));

    Label1 = new QLabel(QStringLiteral("Conoscere l'ora del sorgere e del tramontare del sole dove e quando vuoi tu"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(0, 3000, 7815, 2055));
    Label1->setFont(carattere_sans(24));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setToolTip(QStringLiteral("Clicca per   continuare"));
    sfondo(Label1, colore_bgr(0x00FFFF80));

    Lb_autore = new QLabel(QStringLiteral(" Almanacco del sole \u2014 software libero, licenza GPL-3.0-or-later"), this);
    Lb_autore->setObjectName(QStringLiteral("Lb_autore"));
    Lb_autore->setGeometry(twips(0, 5040, 4695, 375));
    sfondo(Lb_autore, colore_bgr(0x00FFFFC0));

    Command1 = new QPushButton(QStringLiteral("&Continua"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(6000, 4680, 1695, 495));
    Command1->setFont(carattere_sans(12, true));
    Command1->setToolTip(QStringLiteral("Clicca per continuare"));
    Command1->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(255,128,128); border: 2px outset rgb(255,170,170); }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { border-color: rgb(120,40,40); }"));
    Command1->setDefault(true);
    Command1->setFocus();
    Command1->raise();
    connect(Command1, &QPushButton::clicked, this, &FinestraIntro::chiudi);

    for (QWidget* superficie : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1),
                                static_cast<QWidget*>(Lb_autore)})
        superficie->installEventFilter(this);

    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(durata_ms);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        chiudi();
    });
    Timer1->start();
}

bool FinestraIntro::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        chiudi();
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraIntro::mouseReleaseEvent(QMouseEvent* evento)
{
    // The window's own background, between its controls.
    if (evento->button() == Qt::LeftButton)
        chiudi();
}

void FinestraIntro::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    // Closed by the window system rather than by a click or the timer (a window
    // manager can close even a window without a frame): the main window must
    // appear all the same, or the program would go on with no window at all.
    if (evento->spontaneous() && evento->isAccepted() && !chiusa_) {
        chiusa_ = true;
        Timer1->stop();
        emit chiusa();
    }
}

void FinestraIntro::chiudi()
{
    if (chiusa_)
        return;
    chiusa_ = true;
    Timer1->stop();
    close();
    emit chiusa();
}

}  // namespace almanacco
