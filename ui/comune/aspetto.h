// Small helpers for the look of the windows: places and sizes in twips,
// colours written as &H00BBGGRR, fonts by pixel size, a button whose caption
// wraps like a label's.
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>

class QWidget;

namespace almanacco {

// 15 twips make one pixel at 96 dots per inch.
constexpr int px(int twips) { return twips / 15; }
inline QRect twips(int sinistra, int alto, int larghezza, int altezza)
{
    return QRect(px(sinistra), px(alto), px(larghezza), px(altezza));
}

// A colour written &H00BBGGRR.
inline QColor colore_bgr(unsigned valore)
{
    return QColor(valore & 0xFF, (valore >> 8) & 0xFF, (valore >> 16) & 0xFF);
}

// Fonts by point size at 96 dpi, so that the layout in pixels holds whatever the
// screen's reported resolution.
QFont carattere_sans(double punti, bool grassetto = false);
QFont carattere_corsivo(double punti);  // the script font of the credit line
QFont carattere_predefinito();          // the windows' default font

// Paints a widget's background in a fixed colour.
void sfondo(QWidget* w, const QColor& colore);

// A push button whose caption wraps at word boundaries within the button.
class PulsanteACapo : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace almanacco
