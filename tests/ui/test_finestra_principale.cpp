#include <QComboBox>
#include <QFrame>
#include <QPushButton>

#include "effemeridi.h"
#include "finestra_di_prova.h"

namespace almanacco::prova {

TEST_F(FinestraDiProva, StatoDopoLAvvio)
{
    const stato_almanacco& s = f->stato();
    EXPECT_EQ(s.sito_lat, lat_predefinita);
    EXPECT_EQ(s.sito_long, long_predefinita);
    EXPECT_EQ(s.meridiano_fuso, 15.0);
    EXPECT_TRUE(s.ok_gradi_lat && s.ok_primi_lat && s.ok_gradi_long && s.ok_primi_long);
    EXPECT_FALSE(s.coord_vuote || s.modo_manuale || s.modo_paese);
    EXPECT_EQ(s.coord_paesi[0].lat, 0.0f);
    EXPECT_EQ(s.coord_paesi[0].lon, 0.0f);
    EXPECT_EQ(f->Calendar1->selectedDate(), QDate::currentDate());
    EXPECT_EQ(f->windowTitle(), "Almanacco del sole  a  VER  ODERUD  AVIVOVUV");
    EXPECT_EQ(f->Label8->text(), "");
    EXPECT_TRUE(f->Label1->text().startsWith("Alba            "));
    EXPECT_EQ(f->Label7->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_FALSE(f->Fraseleziona->isVisibleTo(f.get()));
    EXPECT_FALSE(f->fra_paesi->isVisibleTo(f.get()));
    EXPECT_TRUE(f->seleziona->isEnabled() && f->animazione->isEnabled());
    EXPECT_TRUE(porta.box.empty());
    EXPECT_EQ(f->cmb_paesi->count(), 4542);
}

}  // namespace almanacco::prova
