// The one way the windows talk to the user in modal boxes: messages, Yes/No
// questions and the beep. The program uses QMessageBox; tests use a stand-in
// that records every box and gives scripted answers.
#pragma once

#include <QString>

#include "messaggio.h"

class QWidget;

namespace almanacco {

inline const QString titolo_applicazione = QStringLiteral("Almanacco del sole");

class PortaMessaggi {
public:
    virtual ~PortaMessaggi() = default;
    // OK button alone. An empty title shows the application's title.
    virtual void messaggio(const QString& testo, const QString& titolo, Icona icona) = 0;
    // Yes and No buttons; true for Yes.
    virtual bool domanda(const QString& testo, const QString& titolo, Icona icona) = 0;
    virtual void beep() = 0;
};

// A message box that the rules decided (OK button alone).
void mostra(PortaMessaggi& porta, const Messaggio& m);

class PortaQMessageBox : public PortaMessaggi {
public:
    explicit PortaQMessageBox(QWidget* genitore = nullptr) : genitore_(genitore) {}
    void imposta_genitore(QWidget* genitore) { genitore_ = genitore; }
    void messaggio(const QString& testo, const QString& titolo, Icona icona) override;
    bool domanda(const QString& testo, const QString& titolo, Icona icona) override;
    void beep() override;

private:
    QWidget* genitore_;
};

}  // namespace almanacco
