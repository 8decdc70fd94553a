// A picture stretched into its label's box, as a label with scaled contents
// shows it, at less cost: on a screen of one device pixel per pixel it draws
// the copy that the build reduced to the box's size by the same smooth scaling
// (no decoding of the larger picture, no scaling at start-up); on any other
// screen, or when the box has another size, it scales the picture itself to
// the device pixels, once per size.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace almanacco {

class Immagine : public QLabel {
    Q_OBJECT

public:
    // `originale`: the picture; `ridotta`: its copy reduced to the box's size.
    Immagine(const QString& originale, const QString& ridotta, QWidget* genitore);

    const QString& originale() const { return originale_; }
    const QString& ridotta() const { return ridotta_; }

    // What a paint draws now, in device pixels: for the tests.
    QPixmap disegno();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString originale_;
    QString ridotta_;
    QPixmap disegno_;  // at the box's size in device pixels
};

}  // namespace almanacco
