// The world map of time zones, shown modally from the manual panel's "?"
// button: made when first asked for, destroyed when closed (by "esci", the
// close button, Escape or Enter) and made again, centred, when next opened.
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
