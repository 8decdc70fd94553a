// Shared helpers of the site-panel tests: the main window shown and active as
// after the intro window, the pointer moved as a user moves it, the report lines
// read in the order of the window, and the same report from almanacco-cli.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "finestra_di_prova.h"
#include "riga_di_comando.h"

namespace almanacco::prova {

class PannelloDiProva : public FinestraDiProva {
protected:
    void SetUp() override
    {
        // The intro window goes at a click, as the user sends it away, and
        // shows the main window.
        f = std::make_unique<FinestraPrincipale>(porta);
        f->avvia(OpzioniAvvio{60'000});
        ASSERT_TRUE(f->intro());
        QTest::mouseClick(f->intro(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(f->isVisible());
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }

    // Moves the pointer onto `w` (at `dove`, its centre by default), through the
    // platform as a real move: the event reaches the widget under the pointer and
    // travels up to its parents as the toolkit decides.
    void passa_sopra(QWidget* w, QPoint dove = QPoint(-1, -1))
    {
        if (dove == QPoint(-1, -1))
            dove = w->rect().center();
        const QPoint globale = w->mapToGlobal(dove);
        // The cursor ignores a move to where it already is: step aside first.
        if (QCursor::pos() == globale)
            QCursor::setPos(globale + QPoint(1, 0));
        QCursor::setPos(globale);
        QApplication::processEvents();
    }

    // Clicks into a box, puts the cursor at the end and types, key by key.
    static void digita(QLineEdit* t, const QString& testo)
    {
        QTest::mouseClick(t, Qt::LeftButton);
        QTest::keyClick(t, Qt::Key_End);
        QTest::keyClicks(t, testo);
    }

    // Empties a box with Backspace, as the user would.
    static void svuota(QLineEdit* t)
    {
        QTest::mouseClick(t, Qt::LeftButton);
        QTest::keyClick(t, Qt::Key_End);
        for (qsizetype n = t->text().size(); n > 0; --n)
            QTest::keyClick(t, Qt::Key_Backspace);
    }

    static QColor fondo(const QLineEdit* t) { return t->palette().color(QPalette::Base); }

    QStringList righe_rapporto() const
    {
        QStringList r;
        for (const char* riga : {"Label7", "Label1", "Label2", "Label3", "Label5", "Label4", "Label6"})
            r << w<QLabel>(riga)->text();
        return r;
    }

    // almanacco-cli's report lines for the same request (the same order as
    // righe_rapporto); its warnings go to *avvisi when asked.
    static QStringList righe_cli(const std::vector<std::string>& argomenti, int* esito = nullptr,
                                 std::string* avvisi = nullptr)
    {
        std::ostringstream out, err;
        const int e = esegui_cli(argomenti, out, err, Data{2003, 1, 1});
        if (esito)
            *esito = e;
        if (avvisi)
            *avvisi = err.str();
        QStringList r;
        std::istringstream in(out.str());
        for (std::string riga; std::getline(in, riga);)
            r << QString::fromStdString(riga);
        return r;
    }

    static QString nome_fuoco()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(nessuno)");
    }
};

}  // namespace almanacco::prova
