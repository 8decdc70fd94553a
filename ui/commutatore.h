// A switch of the manual panel: a bordered label whose caption is its choice
// ("Nord"/"Sud", "Est"/"Ovest", "Si"/"No"). A click flips it, and so does the
// Space bar once the Tab key has brought the focus to it; a screen reader
// sees a check box with its name and its on/off state, which it can press.
// The click does not take the focus, as a label's never did.
#pragma once

#include <QLabel>
#include <QString>

namespace almanacco {

class Commutatore : public QLabel {
    Q_OBJECT
public:
    // `acceso` is the caption that reads as "on" (for a screen reader too),
    // `spento` the other word of the pair.
    Commutatore(const QString& testo, const QString& acceso, const QString& spento, QWidget* genitore);

    // The caption, with the change told to a screen reader.
    void imposta(const QString& testo);
    // On while the caption is exactly the "on" word, case included.
    bool acceso() const { return text() == acceso_; }
    // Flipped: the "on" word becomes the other one, any other caption the "on" word.
    void commuta() { imposta(acceso() ? spento_ : acceso_); }

signals:
    // A left click, the Space bar or a screen reader's press: flip me.
    void premuto();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    QString acceso_;
    QString spento_;
};

}  // namespace almanacco
