#include <QApplication>
#include <QStyleFactory>

#include "finestra_principale.h"
#include "porta_messaggi.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("almanacco"));
    QApplication::setDesktopFileName(QStringLiteral("almanacco"));
    almanacco::PortaQMessageBox porta;
    almanacco::FinestraPrincipale finestra(porta);
    porta.imposta_genitore(&finestra);
    return app.exec();
}
