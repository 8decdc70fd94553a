// A fixture with the real main window, built headless with a stand-in for the
// message boxes and an intro window that the test closes at once.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "calendario.h"
#include "finestra_principale.h"
#include "porta_finta.h"

namespace almanacco::prova {

class FinestraDiProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A long intro: the tests decide when it closes.
        f = std::make_unique<FinestraPrincipale>(porta, OpzioniAvvio{60'000});
        if (f->intro())
            f->intro()->close();
        QApplication::processEvents();
    }
    void TearDown() override { f.reset(); }

    // Selects a date, then reports the click on it as the calendar does after
    // a click on a cell (a page change of its own is no month change).
    void clic_giorno(QDate data)
    {
        f->Calendar1->imposta_data(data);
        emit f->Calendar1->giorno_cliccato();
    }

    QString testo(QLabel* l) const { return l->text(); }

    PortaFinta porta;
    std::unique_ptr<FinestraPrincipale> f;
};

}  // namespace almanacco::prova
