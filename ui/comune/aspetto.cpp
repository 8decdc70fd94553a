/*
 * Builds the program's fonts in pixel sizes, colours widget backgrounds and paints a button whose
 * caption wraps. The font functions all end in a_pixel, which turns points into pixels.
 */
#include "comune/aspetto.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace almanacco {

namespace {
QFont a_pixel(QFont f, double punti)
{
    // At 96 dots per inch 8.25 points become 11 pixels and 12 points become 16; other sizes round
    // to the nearest whole pixel.
    f.setPixelSize(qRound(punti * 96.0 / 72.0));
    return f;
}
}  // namespace

QFont carattere_sans(double punti, bool grassetto)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(grassetto);
    return a_pixel(f, punti);
}

QFont carattere_corsivo(double punti)
{
    QFont f(QStringLiteral("Dancing Script"));
    f.setStyleHint(QFont::Cursive);
    f.setBold(true);
    f.setItalic(true);
    return a_pixel(f, punti);
}

QFont carattere_predefinito()
{
    return carattere_sans(8.25);
}

void sfondo(QWidget* w, const QColor& colore)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    p.setColor(QPalette::Button, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void PulsanteACapo::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const QString testo = opzione.text;
    // The style draws the button without its caption, which would otherwise show a second time
    // beneath the wrapped text.
    opzione.text.clear();
    p.drawControl(QStyle::CE_PushButton, opzione);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opzione, this).adjusted(1, 0, -1, 0);
    int flag = Qt::AlignCenter | Qt::TextWordWrap;
    // Either flag takes the & out of the caption; the style's hint decides whether the letter
    // after it is underlined.
    if (style()->styleHint(QStyle::SH_UnderlineShortcut, &opzione, this))
        flag |= Qt::TextShowMnemonic;
    else
        flag |= Qt::TextHideMnemonic;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(area, flag, testo);
}

}  // namespace almanacco
