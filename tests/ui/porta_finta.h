// A scripted stand-in for the message port: records every box and answers the
// Yes/No questions from a queue set by the test (Yes when the queue is empty).
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "comune/porta_messaggi.h"

namespace almanacco::prova {

struct Box {
    enum class Tipo { messaggio, domanda } tipo;
    QString testo;
    QString titolo;  // as asked: empty means the application's title
    Icona icona;
};

class PortaFinta : public PortaMessaggi {
public:
    std::vector<Box> box;
    std::deque<bool> risposte;  // answers to the next questions
    int beep_suonati = 0;
    std::function<void(const Box&)> al_box;  // called as each box opens, to look at the window

    void messaggio(const QString& testo, const QString& titolo, Icona icona) override
    {
        box.push_back({Box::Tipo::messaggio, testo, titolo, icona});
        if (al_box)
            al_box(box.back());
    }
    bool domanda(const QString& testo, const QString& titolo, Icona icona) override
    {
        box.push_back({Box::Tipo::domanda, testo, titolo, icona});
        if (al_box)
            al_box(box.back());
        if (risposte.empty())
            return true;
        const bool r = risposte.front();
        risposte.pop_front();
        return r;
    }
    void beep() override { ++beep_suonati; }

    void azzera()
    {
        box.clear();
        risposte.clear();
        beep_suonati = 0;
    }
};

}  // namespace almanacco::prova
