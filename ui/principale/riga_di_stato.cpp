#include "principale/riga_di_stato.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

namespace almanacco {

namespace {

// The text wrapped at word boundaries (anywhere in a word longer than the
// line) to `larghezza`, in the given font.
QStringList a_capo(const QString& testo, const QFont& carattere, qreal larghezza)
{
    QTextLayout impaginato(testo, carattere);
    QTextOption opzioni;
    opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    impaginato.setTextOption(opzioni);
    QStringList righe;
    impaginato.beginLayout();
    for (QTextLine riga = impaginato.createLine(); riga.isValid(); riga = impaginato.createLine()) {
        riga.setLineWidth(larghezza);
        righe << testo.mid(riga.textStart(), riga.textLength());
    }
    impaginato.endLayout();
    return righe;
}

}  // namespace

RigaDiStato::Impaginazione RigaDiStato::impagina() const
{
    const QString t = text();
    const QRectF spazio = contentsRect();
    Impaginazione esito;
    esito.carattere = font();
    if (QFontMetricsF(font()).horizontalAdvance(t) <= spazio.width()) {
        esito.righe = QStringList{t};
        return esito;
    }
    esito.proprio = false;
    QFont f = font();
    const int proprio = QFontInfo(f).pixelSize();
    const int minimo = std::min(pixel_minimi, proprio);  // a label's own font may be smaller still
    for (int pixel = std::max(proprio - 1, minimo); pixel >= minimo; --pixel) {
        f.setPixelSize(pixel);
        const QFontMetricsF metrica(f);
        const auto posto = std::max(1, static_cast<int>(spazio.height() / metrica.lineSpacing()));
        QStringList righe = a_capo(t, f, spazio.width());
        esito.carattere = f;
        if (righe.size() <= posto) {
            esito.righe = righe;
            return esito;
        }
        if (pixel == minimo) {
            // The floor reached: as many lines as fit, the last one cut short.
            const QString resto = righe.mid(posto - 1).join(QString());
            righe = righe.mid(0, posto - 1);
            righe << metrica.elidedText(resto, Qt::ElideRight, spazio.width());
            esito.righe = righe;
            esito.intero = false;
        }
    }
    return esito;
}

void RigaDiStato::paintEvent(QPaintEvent* evento)
{
    const Impaginazione i = impagina();
    if (i.proprio) {
        QLabel::paintEvent(evento);
        return;
    }
    QFrame::paintEvent(evento);
    QPainter p(this);
    p.setFont(i.carattere);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRectF spazio = contentsRect();
    const QFontMetricsF metrica(i.carattere);
    // The lines centred in the box's height, as the one line is.
    qreal y = spazio.top() + (spazio.height() - metrica.lineSpacing() * static_cast<qreal>(i.righe.size())) / 2;
    for (const QString& riga : i.righe) {
        p.drawText(QPointF(spazio.left(), y + metrica.ascent()), riga);
        y += metrica.lineSpacing();
    }
}

bool RigaDiStato::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        if (impagina().proprio) {
            QToolTip::hideText();
            evento->ignore();
        } else {
            // A rich text, which the tooltip wraps to the screen's width.
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(),
                               QStringLiteral("<p>%1</p>").arg(text().trimmed().toHtmlEscaped()), this, rect());
        }
        return true;
    }
    return QLabel::event(evento);
}

}  // namespace almanacco
