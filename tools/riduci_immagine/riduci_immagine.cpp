// Build helper: reduces a picture to a box's size in pixels the way a label
// with scaled contents does when it paints (the picture as a pixmap, then a
// smooth scaling of its image), and writes the result as PNG.
// Usage: riduci_immagine <picture.png> <width> <height> <out.png>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: riduci_immagine <immagine.png> <larghezza> <altezza> <uscita.png>\n");
        return 2;
    }
    // A pixmap wants a platform; this one needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QPixmap originale(QString::fromLocal8Bit(argv[1]));
    const int larghezza = std::atoi(argv[2]);
    const int altezza = std::atoi(argv[3]);
    if (originale.isNull() || larghezza <= 0 || altezza <= 0) {
        std::fprintf(stderr, "riduci_immagine: impossibile leggere %s o misure non valide\n", argv[1]);
        return 1;
    }
    const QImage ridotta =
        originale.toImage().scaled(larghezza, altezza, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!ridotta.save(QString::fromLocal8Bit(argv[4]), "PNG")) {
        std::fprintf(stderr, "riduci_immagine: impossibile scrivere %s\n", argv[4]);
        return 1;
    }
    return 0;
}
