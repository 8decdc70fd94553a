#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "principale/finestra_principale.h"
#include "comune/porta_messaggi.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The settings (the site to open with) go under these names, in the
    // desktop's usual folder: ~/.config/almanacco/almanacco.conf on Linux.
    QApplication::setOrganizationName(QStringLiteral("almanacco"));
    QApplication::setApplicationName(QStringLiteral("almanacco"));
    QApplication::setDesktopFileName(QStringLiteral("almanacco"));
    // Every text is Italian, whatever the machine's language: also those that
    // Qt itself writes, such as the entry boxes' context menu.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTranslator traduzione_qt;
    if (traduzione_qt.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzione_qt);
    almanacco::PortaQMessageBox porta;
    almanacco::FinestraPrincipale finestra(porta);
    // A box of the start-up (the zone question of a remembered site) opens on
    // its own, centred on the screen: the main window is still hidden.
    finestra.avvia();
    porta.imposta_genitore(&finestra);
    return app.exec();
}
