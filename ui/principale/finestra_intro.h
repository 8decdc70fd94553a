// The opening screen: no title bar, not in the task bar, centred; it gives way
// to the main window after eight seconds or at a click on it.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace almanacco {

class FinestraIntro : public QWidget {
    Q_OBJECT
public:
    // `durata_ms`: how long the window stays without input (8000 in the program).
    explicit FinestraIntro(int durata_ms = 8000);

signals:
    // The window has closed (and is being destroyed): show the main window.
    void chiusa();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void chiudi();

    QTimer* Timer1;
    QPushButton* Command1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QLabel* Lb_autore;
    bool chiusa_ = false;
};

}  // namespace almanacco
