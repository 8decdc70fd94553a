// A site in the words the year and day windows give it, and the notice of a
// window whose site is no longer the main window's.
#pragma once

#include <QString>

#include "sito.h"

class QLabel;
class QWidget;

namespace almanacco {

// A site's latitude or longitude as the two windows write it: "45°24' N",
// seconds only when there are some; `positivo` or `negativo` after it.
QString testo_angolo(const Sessagesimale& a, const char* positivo, const char* negativo);
// A zone meridian as its hours with their sign: "+1", "-4", "+5,5".
QString testo_fuso(double meridiano);
// The zone of a site as the two windows write it: testo_fuso of its zone
// meridian, or for a site on a zone of the database the zone's standard
// offset of `data` and the zone's name ("+5,5 (Asia/Kolkata)").
QString testo_fuso_del_sito(const Sito& s, const Data& data);
// The name a window gives a site: the place's name, or for a site without
// one its coordinates ("45°24' N, 9°15' E").
QString nome_del_luogo(const Sito& s, const QString& luogo);

// What the title of a window that follows the main window's reports ends
// with once its site is no longer the main window's.
extern const QString suffisso_non_attuale;

// Such a window told that the main window's site is now `luogo`: the notice
// says that the next report will show its `cosa` ("giorno", "anno"), and the
// title ends with suffisso_non_attuale (once).
void segna_non_attuale(QWidget& finestra, QLabel& avviso, const QString& luogo, const QString& cosa);

}  // namespace almanacco
