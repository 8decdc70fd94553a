// Shared helpers of the site-panel tests: the main window shown and active as
// after the intro window, the pointer moved as a user moves it, the report lines
// read in the order of the window, and the same report from almanacco-cli.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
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

public:
    // A site typed into the manual panel and confirmed, for the calendar's date
    // (public: the tables of cases set their sites through them).
    void sito_manuale(const QString& nome, const QString& lat_g, const QString& lat_p, bool sud, const QString& lon_g,
                      const QString& lon_p, bool ovest, const QString& fuso, bool legale)
    {
        QTest::mouseClick(w<QPushButton>("seleziona"), Qt::LeftButton);
        for (QLineEdit* t : {w<QLineEdit>("Text6"), w<QLineEdit>("Text1"), w<QLineEdit>("Text2"),
                             w<QLineEdit>("Text3"), w<QLineEdit>("Text4"), w<QLineEdit>("Text5")})
            svuota(t);
        digita(w<QLineEdit>("Text6"), nome);
        digita(w<QLineEdit>("Text1"), lat_g);
        digita(w<QLineEdit>("Text2"), lat_p);
        if ((w<QLabel>("Label17")->text() == QStringLiteral("Sud")) != sud)
            QTest::mouseClick(w<QLabel>("Label17"), Qt::LeftButton);
        digita(w<QLineEdit>("Text3"), lon_g);
        digita(w<QLineEdit>("Text4"), lon_p);
        if ((w<QLabel>("Label18")->text() == QStringLiteral("Ovest")) != ovest)
            QTest::mouseClick(w<QLabel>("Label18"), Qt::LeftButton);
        digita(w<QLineEdit>("Text5"), fuso);
        if ((w<QLabel>("Label20")->text() == QStringLiteral("Si")) != legale)
            QTest::mouseClick(w<QLabel>("Label20"), Qt::LeftButton);
        QTest::mouseClick(w<QPushButton>("Command1"), Qt::LeftButton);
    }

    // A town picked from the list and confirmed.
    void paese(const QString& nome)
    {
        QTest::mouseClick(w<QPushButton>("animazione"), Qt::LeftButton);
        const int i = w<QComboBox>("cmb_paesi")->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(i, 0) << nome.toStdString();
        w<QComboBox>("cmb_paesi")->setCurrentIndex(i);
        emit w<QComboBox>("cmb_paesi")->activated(i);
        QTest::mouseClick(w<QPushButton>("Command6"), Qt::LeftButton);
    }

protected:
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
        const int e = esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale());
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
