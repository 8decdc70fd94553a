// The program's tables as a screen reader meets them: read-only tables whose
// cells are read, not acted on.
//
// Qt's own accessible table gives every cell a "Toggle" action, which selects
// the cell in the view's selection model and nothing else: on the calendar it
// highlights a day that is not the chosen one, on the year table a row that
// is not the chosen day. Here a cell offers no action at all; a screen reader
// reads its name (the model's text, or the name that the table's owner gives
// it), its place in the table and whether it is selected. The children keep
// the order of Qt's table (corner, column headers, then each row's header and
// cells), which is the order in which the view numbers the cell that takes the
// focus when it tells a screen reader so.
#pragma once

#include <QModelIndex>
#include <QString>
#include <functional>

class QTableView;

namespace almanacco {

// A cell's name for a screen reader; an empty text leaves the model's own.
using NomeCella = std::function<QString(const QModelIndex&)>;

// From now on `vista` is read as a read-only table, with `nome_cella` (when
// given) naming its cells.
void tabella_in_sola_lettura(QTableView* vista, NomeCella nome_cella = {});

}  // namespace almanacco
