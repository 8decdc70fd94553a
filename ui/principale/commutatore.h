// A switch of the manual panel: a bordered label that shows its choice as a
// word ("Nord"/"Sud", "Est"/"Ovest", "Si"/"No"). The choice is the switch's
// own state, on or off, and the caption is drawn from it. A click flips it,
// and so does the Space bar once the Tab key has brought the focus to it; a
// screen reader sees a check box with its name and its on/off state, which it
// can press. The click does not take the focus, as a label's never did.
#pragma once

#include <QLabel>
#include <QString>

namespace almanacco {

class Commutatore : public QLabel {
    Q_OBJECT
public:
    // `parola_accesa` is the caption of the "on" state (for a screen reader
    // too), `parola_spenta` that of the other one; `acceso` the state at first.
    Commutatore(const QString& parola_accesa, const QString& parola_spenta, bool acceso, QWidget* genitore);

    bool acceso() const { return acceso_; }
    // The state, its caption drawn and the change told to a screen reader
    // and by `cambiato`.
    void imposta(bool acceso);
    void commuta() { imposta(!acceso_); }
    // The state a caption written as `parola` stands for: on only for the
    // "on" word exactly, case included; any other word is off.
    void imposta_parola(const QString& parola) { imposta(parola == parola_accesa_); }

signals:
    // A left click, the Space bar or a screen reader's press: flip me.
    void premuto();
    // The state has changed.
    void cambiato(bool acceso);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    QString parola_accesa_;
    QString parola_spenta_;
    bool acceso_;
};

}  // namespace almanacco
