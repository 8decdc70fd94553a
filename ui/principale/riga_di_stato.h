// The status line: a label whose text is always the whole message (what a
// screen reader reads as its name) and which shows it whole wherever it can
// within its fixed box: on one line at its own font while it fits; else
// wrapped at word boundaries onto as many lines as the box holds, at the
// largest smaller size that takes the whole text, down to a floor; beyond
// that the last line ends in "…". A text not shown on one line at the label's
// own font is also its tooltip.
#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

namespace almanacco {

class RigaDiStato : public QLabel {
public:
    using QLabel::QLabel;

    // The text as it is painted: the font, the lines, and whether it is the
    // whole text at the label's own font on one line (`proprio`) or at least
    // the whole text (`intero`).
    struct Impaginazione {
        QFont carattere;
        QStringList righe;
        bool intero = true;
        bool proprio = true;
    };
    Impaginazione impagina() const;

    // The smallest font, in pixels, a long text is shrunk to.
    static constexpr int pixel_minimi = 10;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool event(QEvent* evento) override;
};

}  // namespace almanacco
