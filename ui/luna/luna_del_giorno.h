// The day's Moon on the main window: a small disc lit as the Moon is that
// day (mirrored for a southern site), its phase and lit part, moonrise and
// moonset, painted in one box of its own. Its accessible name is "Luna del
// giorno", its description the same in words.
#pragma once

#include <QString>
#include <QWidget>

#include "luna/disegno_luna.h"
#include "legale.h"
#include "comune/scelta.h"
#include "testi_luna.h"

namespace almanacco {

class LunaDelGiorno : public QWidget {
    Q_OBJECT
public:
    explicit LunaDelGiorno(QWidget* genitore);

    // The Moon of the choice's day and site, on the report's clock.
    void mostra(const Scelta& s, const StoriaLegale& storia);
    // No longer current (greyed, as the report lines), and why: `perche`
    // becomes its tooltip and follows its description.
    void segna(bool attuale, const QString& perche);

    const LunaFinestra& testi() const { return testi_; }
    const AspettoLuna& aspetto() const { return aspetto_; }
    bool vuota() const { return vuota_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void descrivi();

    LunaFinestra testi_;
    AspettoLuna aspetto_;
    QString perche_;
    bool vuota_ = true;
};

}  // namespace almanacco
