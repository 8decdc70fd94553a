// The world map of time zones, shown modally from the manual panel's "?"
// button; destroyed when closed and created again, centred, when next opened.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace almanacco {

class FinestraFusi : public QDialog {
    Q_OBJECT
public:
    explicit FinestraFusi(QWidget* genitore = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QFrame* Picture1;
    QLabel* Image1;
    QPushButton* chiudi;
};

}  // namespace almanacco
