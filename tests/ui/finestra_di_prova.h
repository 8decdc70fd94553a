// A fixture with the real main window, built headless with a stand-in for the
// message boxes and an intro window that the test closes at once.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QtGlobal>
#include <QTest>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "principale/calendario.h"
#include "principale/finestra_principale.h"
#include "porta_finta.h"

// Readable QStrings in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace almanacco::prova {

// A control of the window (or of any widget) by its object name, as the
// user knows it by its place: the tests reach no widget through the window's
// members. A name that is not there ends the run at once, with the name.
template <class T = QWidget>
T* w(const QWidget& finestra, const char* nome)
{
    T* controllo = finestra.findChild<T*>(QString::fromLatin1(nome));
    if (!controllo)
        qFatal("nessun controllo \"%s\" del tipo richiesto", nome);
    return controllo;
}

// A report's texts by the number of the label that shows them (1 to 8, Label8
// being the status line); a line the run did not reach is nullopt.
using RigheRapporto = std::array<std::optional<std::string>, 9>;

inline RigheRapporto righe_per_etichetta(const Rapporto& r)
{
    return {std::nullopt, r.alba, r.mezzodi, r.tramonto, r.durate, r.orario_legale, r.variazione, r.data, r.stato};
}

// The window with a message port of type Porta; Base is the GoogleTest base
// (a parameterized one for tables of cases).
template <class Porta, class Base = ::testing::Test>
class FinestraCon : public Base {
protected:
    void SetUp() override
    {
        // A long intro: the tests decide when it closes.
        f = std::make_unique<FinestraPrincipale>(porta);
        f->avvia(OpzioniAvvio{60'000});
        if (f->intro())
            f->intro()->close();
        QApplication::processEvents();
    }
    void TearDown() override { f.reset(); }

    // Selects a date, then reports the click on it as the calendar does after
    // a click on a cell (a page change of its own is no month change).
    void clic_giorno(QDate data)
    {
        Calendario* calendario = prova::w<Calendario>(*f, "Calendar1");
        calendario->imposta_data(data);
        emit calendario->giorno_cliccato(data);
    }

    // A control of the window by its object name.
    template <class T = QWidget>
    T* w(const char* nome) const
    {
        return prova::w<T>(*f, nome);
    }

    QString testo(QLabel* l) const { return l->text(); }

    Porta porta;
    std::unique_ptr<FinestraPrincipale> f;
};

using FinestraDiProva = FinestraCon<PortaFinta>;

}  // namespace almanacco::prova
