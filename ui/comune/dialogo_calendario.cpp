/*
 * Builds the dialog that asks which of a year's events go into a calendar and how long before them
 * a reminder comes. The constructor fills the widgets from the proposed EventiCalendario; aggiorna
 * then runs at its end and at each change of a check box, to enable the minutes and the export
 * button. scelti reads the widgets back into a new EventiCalendario, and no calendar is written
 * here.
 */
#include "comune/dialogo_calendario.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace almanacco {

DialogoCalendario::DialogoCalendario(int anno, const QString& luogo, const EventiCalendario& proposti,
                                     QWidget* genitore)
    : QDialog(genitore)
{
    setObjectName(QStringLiteral("dialogo_calendario"));
    setWindowTitle(QStringLiteral("Esporta calendario"));
    auto* colonna = new QVBoxLayout(this);
    // The year is padded with zeros to four digits, so the year 33 reads "0033".
    auto* intro = new QLabel(QStringLiteral("Gli eventi dell'anno %1 a %2 da mettere nel calendario, con gli orari "
                                            "della finestra principale:")
                                 .arg(anno, 4, 10, QLatin1Char('0'))
                                 .arg(luogo));
    intro->setWordWrap(true);
    colonna->addWidget(intro);

    struct Voce {
        TipoEventoCalendario tipo;
        const char* testo;
        const char* nome;
        const char* suggerimento;
    };
    static constexpr Voce voci[] = {
        {TipoEventoCalendario::alba, "&Alba", "evento_alba", "l'alba di ogni giorno"},
        {TipoEventoCalendario::tramonto, "&Tramonto", "evento_tramonto", "il tramonto di ogni giorno"},
        {TipoEventoCalendario::mezzodi, "&Mezzodi", "evento_mezzodi", "il mezzodi vero di ogni giorno"},
        {TipoEventoCalendario::crepuscoli, "&Crepuscoli", "evento_crepuscoli",
         "i crepuscoli civile, nautico e astronomico del mattino e della sera, dal calcolo preciso"},
        {TipoEventoCalendario::ora_doro, "Ora d'&oro", "evento_ora_doro",
         "l'ora d'oro del mattino e della sera, dal calcolo preciso"},
        {TipoEventoCalendario::ora_blu, "Ora &blu", "evento_ora_blu",
         "l'ora blu del mattino e della sera, dal calcolo preciso"},
        {TipoEventoCalendario::fasi_lunari, "&Fasi lunari", "evento_fasi_lunari",
         "luna nuova, primo quarto, luna piena e ultimo quarto"},
    };
    auto* griglia = new QGridLayout;
    int k = 0;
    for (const Voce& v : voci) {
        auto* c = new QCheckBox(QString::fromUtf8(v.testo));
        c->setObjectName(QString::fromLatin1(v.nome));
        c->setToolTip(QString::fromUtf8(v.suggerimento));
        c->setAccessibleDescription(QString::fromUtf8(v.suggerimento));
        // Ticked before the signal is connected: aggiorna uses the reminder box, the minutes and
        // the export button, which are not made yet at this point.
        c->setChecked(std::find(proposti.eventi.begin(), proposti.eventi.end(), v.tipo) != proposti.eventi.end());
        connect(c, &QCheckBox::toggled, this, &DialogoCalendario::aggiorna);
        // Four boxes to a column, filled downwards: the sixth, with k = 5, lands in row 1 of
        // column 1.
        griglia->addWidget(c, k % 4, k / 4);
        // The order of the table is kept here, and scelti returns the chosen events in that same
        // order.
        eventi_.emplace_back(v.tipo, c);
        ++k;
    }
    // The boxes were made without a parent; adding the grid to the dialog's own layout makes them
    // the dialog's children, deleted with it.
    colonna->addLayout(griglia);

    auto* riga = new QHBoxLayout;
    promemoria_ = new QCheckBox(QStringLiteral("&Promemoria"));
    promemoria_->setObjectName(QStringLiteral("promemoria"));
    promemoria_->setToolTip(QStringLiteral("un avviso del calendario prima di ogni evento"));
    promemoria_->setChecked(proposti.avviso.has_value());
    minuti_ = new QSpinBox;
    minuti_->setObjectName(QStringLiteral("minuti_promemoria"));
    // The range must come before the value: a spin box starts with 0 to 99 and would cut a
    // proposed 120 down to 99. A proposal above 1440 minutes, one day, is cut to 1440.
    minuti_->setRange(0, static_cast<int>(1440));
    // With no reminder proposed the box shows 15, greyed until the reminder is ticked.
    minuti_->setValue(proposti.avviso.value_or(15));
    minuti_->setSuffix(QStringLiteral(" minuti prima"));
    minuti_->setAccessibleName(QStringLiteral("Minuti del promemoria prima dell'evento"));
    connect(promemoria_, &QCheckBox::toggled, this, &DialogoCalendario::aggiorna);
    riga->addWidget(promemoria_);
    riga->addWidget(minuti_);
    riga->addStretch(1);
    colonna->addLayout(riga);

    auto* pulsanti = new QDialogButtonBox;
    esporta_ = pulsanti->addButton(QStringLiteral("&Esporta\u2026"), QDialogButtonBox::AcceptRole);
    esporta_->setObjectName(QStringLiteral("esporta"));
    QPushButton* annulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    annulla->setObjectName(QStringLiteral("annulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    colonna->addWidget(pulsanti);
    // Sets the first state of the minutes and the export button, now that every widget aggiorna
    // reads exists.
    aggiorna();
}

EventiCalendario DialogoCalendario::scelti() const
{
    EventiCalendario e;
    // Whatever list a new EventiCalendario starts with is dropped, so that only the ticked events
    // are returned.
    e.eventi.clear();
    for (const auto& [tipo, c] : eventi_)
        if (c->isChecked())
            e.eventi.push_back(tipo);
    // Zero minutes still counts as a reminder, set at the event's own time; without the tick the
    // minutes shown are ignored.
    if (promemoria_->isChecked())
        e.avviso = minuti_->value();
    return e;
}

// Nothing to export without an event; the minutes only with a reminder.
void DialogoCalendario::aggiorna()
{
    minuti_->setEnabled(promemoria_->isChecked());
    esporta_->setEnabled(std::any_of(eventi_.begin(), eventi_.end(), [](const auto& e) { return e.second->isChecked(); }));
}

}  // namespace almanacco
