/*
 * Marks a table view as read-only for assistive technology and supplies its accessible interface.
 * tabella_in_sola_lettura attaches a Marca to the view; the factory fabbrica looks for that mark
 * and answers with a Tabella. Tabella builds its Cella children on demand, by a child number that
 * encodes row and column, and keeps their ids until the table's shape changes. A Cella stores only
 * its kind and position and reads the model and the view whenever it is asked. The mark has to be
 * in place before the view's interface is requested, or Qt's own table is made instead.
 */
#include "comune/tabella_accessibile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <utility>

namespace almanacco {

namespace {

// The constructor of Marca sets this object name and marca_di searches by it, so the two have to
// agree.
const QString nome_marca = QStringLiteral("tabella_in_sola_lettura");

// The mark that a view is read-only for a screen reader, with its cells' names.
class Marca : public QObject {
public:
    // The view is the mark's QObject parent, so the mark is deleted with it and needs no other
    // owner.
    Marca(QTableView* vista, NomeCella nome) : QObject(vista), nome_cella(std::move(nome))
    {
        setObjectName(nome_marca);
    }
    // May be an empty function, so text() tests it before calling.
    NomeCella nome_cella;
};

// Marca has no Q_OBJECT of its own, so the search is for a plain QObject by name and dynamic_cast
// then confirms the type. Looking at direct children only keeps the mark of a table nested deeper
// from being taken for this one's. Null means the view is not marked.
const Marca* marca_di(const QTableView* vista)
{
    return dynamic_cast<const Marca*>(vista->findChild<QObject*>(nome_marca, Qt::FindDirectChildrenOnly));
}

// Qt's table view numbers the children as Qt's table has them, both headers
// counted whether shown or not: one row for the corner and the column
// headers, then for each row its header and its cells.
int numero_figlio(const QAbstractItemModel& modello, int riga, int colonna)
{
    // With 3 columns each row takes 4 numbers: the corner is 0, the column headers 1 to 3, the
    // header of row 0 is 4, cell (0, 0) is 5 and cell (1, 2) is 2 * 4 + 2 + 1 = 11.
    return (riga + 1) * (modello.columnCount() + 1) + colonna + 1;
}

// Accessibility wants screen coordinates, while views and headers give their own. A null rectangle
// is passed on unmoved, so that it still means "no place".
QRect globale(const QWidget* w, QRect r)
{
    return r.isNull() ? r : r.translated(w->mapToGlobal(QPoint(0, 0)));
}

// A child of the table: the corner, a header, or a cell.
class Cella : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    enum class Tipo { angolo, colonna, riga, cella };

    Cella(QTableView* vista, Tipo tipo, int riga, int colonna)
        : vista_(vista)
        , tipo_(tipo)
        , riga_(riga)
        , colonna_(colonna)
    {
    }

    Tipo tipo() const { return tipo_; }

    // A screen reader can hold a cell after the view has gone or the model has shrunk, so the
    // other methods ask here first. Each kind checks only the dimension it depends on: a column
    // header stays valid in a table with no rows.
    bool isValid() const override
    {
        if (!vista_ || !vista_->model())
            return false;
        const QAbstractItemModel* m = vista_->model();
        const bool riga = riga_ < m->rowCount(vista_->rootIndex());
        const bool colonna = colonna_ < m->columnCount(vista_->rootIndex());
        switch (tipo_) {
        case Tipo::angolo:
            return true;
        case Tipo::colonna:
            return colonna;
        case Tipo::riga:
            return riga;
        case Tipo::cella:
            break;
        }
        return riga && colonna;
    }
    // No QObject stands behind a cell; Qt knows it by the id that Tabella::child gets when it
    // registers it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return vista_ ? vista_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(vista_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // A header has only a name; a cell also has a description, from the model. The cell's name is
    // taken from the owner's function first, then from the accessible text, then from the
    // displayed text, the first that is not empty winning.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel* m = vista_->model();
        switch (tipo_) {
        case Tipo::angolo:
            return {};
        case Tipo::colonna:
            // simplified() turns line breaks and runs of blanks in a caption into single blanks,
            // so it is read as one phrase.
            return t == QAccessible::Name ? m->headerData(colonna_, Qt::Horizontal).toString().simplified() : QString();
        case Tipo::riga:
            return t == QAccessible::Name ? m->headerData(riga_, Qt::Vertical).toString().simplified() : QString();
        case Tipo::cella:
            break;
        }
        const QModelIndex i = indice();
        if (t == QAccessible::Description)
            return m->data(i, Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return {};
        if (const Marca* marca = marca_di(vista_); marca && marca->nome_cella)
            if (QString nome = marca->nome_cella(i); !nome.isEmpty())
                return nome;
        const QString testo = m->data(i, Qt::AccessibleTextRole).toString();
        return testo.isEmpty() ? m->data(i, Qt::DisplayRole).toString() : testo;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        switch (tipo_) {
        case Tipo::angolo:
            return {};
        case Tipo::colonna: {
            const QHeaderView* h = vista_->horizontalHeader();
            // The section's position already allows for scrolling, but it is relative to the
            // header's viewport, hence the mapping from that widget and not from the table.
            return globale(h->viewport(),
                           QRect(h->sectionViewportPosition(colonna_), 0, h->sectionSize(colonna_), h->height()));
        }
        case Tipo::riga: {
            const QHeaderView* h = vista_->verticalHeader();
            return globale(h->viewport(),
                           QRect(0, h->sectionViewportPosition(riga_), h->width(), h->sectionSize(riga_)));
        }
        case Tipo::cella:
            break;
        }
        return globale(vista_->viewport(), vista_->visualRect(indice()));
    }

    QAccessible::Role role() const override
    {
        switch (tipo_) {
        case Tipo::angolo:
            return QAccessible::Pane;
        case Tipo::colonna:
            return QAccessible::ColumnHeader;
        case Tipo::riga:
            return QAccessible::RowHeader;
        case Tipo::cella:
            break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Past this point the model and the view are dereferenced, so a stale cell reports itself
        // invisible and stops here.
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        s.readOnly = true;
        if (tipo_ != Tipo::cella) {
            // A header is numbered even when its strip is hidden, so it has to say that it is not
            // on screen. The corner counts as hidden in every case, and rect() gives it no area.
            const bool nascosta = tipo_ == Tipo::riga ? vista_->verticalHeader()->isHidden()
                                : tipo_ == Tipo::colonna ? vista_->horizontalHeader()->isHidden()
                                                         : true;
            s.invisible = nascosta || !vista_->isVisible();
            return s;
        }
        const QModelIndex i = indice();
        const QRect r = rect();
        // Both rectangles are in screen coordinates. A cell scrolled out of the view does not meet
        // the table's rectangle and is reported invisible, though it remains a child.
        s.invisible = !vista_->isVisible() || r.isNull() || !globale(vista_, vista_->rect()).intersects(r);
        const Qt::ItemFlags f = i.flags();
        s.disabled = !(f & Qt::ItemIsEnabled);
        s.selectable = s.focusable = (f & Qt::ItemIsSelectable) != 0;
        s.selected = isSelected();
        // The current cell has the keyboard's focus while its table has it.
        s.focused = vista_->hasFocus() && vista_->currentIndex() == i;
        return s;
    }

    // A table's cell reads as one; the corner and the headers as what they are.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Any other interface asked for, the one for actions included, yields null, and that is
        // what leaves a cell without actions.
        return t == QAccessible::TableCellInterface && tipo_ == Tipo::cella
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override
    {
        // isValid() comes first because indice() dereferences both the view and the model.
        return isValid() && vista_->selectionModel() && vista_->selectionModel()->isSelected(indice());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return intestazione(0, colonna_ + 1); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return intestazione(riga_ + 1, 0); }
    int columnIndex() const override { return colonna_; }
    int rowIndex() const override { return riga_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // The inverse of Tabella::child: it gives back the number from which the cell was made, or -1
    // once its row or column no longer exists.
    int numero() const
    {
        if (!isValid())
            return -1;
        const QAbstractItemModel& m = *vista_->model();
        switch (tipo_) {
        case Tipo::angolo:
            return 0;
        case Tipo::colonna:
            return colonna_ + 1;
        case Tipo::riga:
            return (riga_ + 1) * (m.columnCount() + 1);
        case Tipo::cella:
            break;
        }
        return numero_figlio(m, riga_, colonna_);
    }

private:
    // Requires a live view with a model; the callers check isValid() beforehand.
    QModelIndex indice() const { return vista_->model()->index(riga_, colonna_, vista_->rootIndex()); }

    // The arguments are a place in the grid of children, where row 0 and column 0 are the headers.
    // With 3 columns, cell (1, 2) finds its column header at 0 * 4 + 3 = 3 and its row header at 2
    // * 4 + 0 = 8. The list is empty when there is no such child.
    QList<QAccessibleInterface*> intestazione(int riga, int colonna) const
    {
        QAccessibleInterface* t = parent();
        if (!isValid() || !t || !vista_->model())
            return {};
        if (QAccessibleInterface* h = t->child(riga * (vista_->model()->columnCount() + 1) + colonna))
            return {h};
        return {};
    }

    // Becomes null by itself when the view is destroyed, which isValid() detects.
    QPointer<QTableView> vista_;
    Tipo tipo_;
    // Row and column count from 0 in the model, without headers; the one that a header or the
    // corner has no use for is 0.
    int riga_;
    int colonna_;
};

// The interface of a marked view. It leaves the widget side to QAccessibleWidget and replaces the
// table side, owning the cells it hands out through their registered ids.
class Tabella : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Tabella(QTableView* vista) : QAccessibleWidget(vista, QAccessible::Table) {}
    ~Tabella() override { dimentica_figli(); }

    // The cast holds because the constructor accepts nothing but a QTableView.
    QTableView* vista() const { return static_cast<QTableView*>(object()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Headers add one row and one column: 2 rows by 3 columns give 3 * 4 = 12 children. Without a
    // model there are none, so child() refuses any number.
    int childCount() const override
    {
        const QAbstractItemModel* m = vista()->model();
        return m ? (rowCount() + 1) * (m->columnCount(vista()->rootIndex()) + 1) : 0;
    }

    QAccessibleInterface* child(int n) const override
    {
        if (n < 0 || n >= childCount())
            return nullptr;
        // The same number has to give the same object while the shape lasts, so a child already
        // made is looked up by its id.
        if (const auto id = figli_.constFind(n); id != figli_.constEnd())
            return QAccessible::accessibleInterface(*id);
        // Division undoes numero_figlio: with 3 columns, child 11 is grid row 2, column 3, hence
        // cell (1, 2); child 8 is grid row 2, column 0, the header of row 1.
        const int colonne = columnCount() + 1;
        const int riga = n / colonne;
        const int colonna = n % colonne;
        const Cella::Tipo tipo = riga == 0 && colonna == 0 ? Cella::Tipo::angolo
                               : riga == 0                 ? Cella::Tipo::colonna
                               : colonna == 0              ? Cella::Tipo::riga
                                                           : Cella::Tipo::cella;
        // Taking off 1 skips the header row or column; max keeps the headers themselves from
        // getting -1.
        auto* c = new Cella(vista(), tipo, std::max(riga - 1, 0), std::max(colonna - 1, 0));
        // Registering puts the object in Qt's cache, which holds it until dimentica_figli deletes
        // it by id.
        figli_.insert(n, QAccessible::registerAccessibleInterface(c));
        return c;
    }

    int indexOfChild(const QAccessibleInterface* figlio) const override
    {
        const auto* c = dynamic_cast<const Cella*>(figlio);
        // A cell of another table is refused by comparing its parent, since its number would mean
        // a different place here.
        return c && figlio->parent() == this ? c->numero() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while indexAt expects those of the viewport.
        const QPoint dove = vista()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex i = vista()->indexAt(dove);
        return i.isValid() ? child(numero_figlio(*vista()->model(), i.row(), i.column())) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex i = vista()->currentIndex();
        return i.isValid() ? child(numero_figlio(*vista()->model(), i.row(), i.column())) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int riga, int colonna) const override
    {
        // Without this check a bad column would slide onto another child: with 3 columns, (0, 3)
        // would give 4 + 3 + 1 = 8, the header of row 1.
        if (riga < 0 || colonna < 0 || riga >= rowCount() || colonna >= columnCount())
            return nullptr;
        return child(numero_figlio(*vista()->model(), riga, colonna));
    }
    int selectedCellCount() const override { return static_cast<int>(selezionati().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> celle;
        for (const QModelIndex& i : selezionati())
            celle << cellAt(i.row(), i.column());
        return celle;
    }
    QString columnDescription(int colonna) const override
    {
        return vista()->model() ? vista()->model()->headerData(colonna, Qt::Horizontal).toString().simplified()
                                : QString();
    }
    QString rowDescription(int riga) const override
    {
        return vista()->model() ? vista()->model()->headerData(riga, Qt::Vertical).toString().simplified()
                                : QString();
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override
    {
        return vista()->model() ? vista()->model()->columnCount(vista()->rootIndex()) : 0;
    }
    int rowCount() const override { return vista()->model() ? vista()->model()->rowCount(vista()->rootIndex()) : 0; }
    // The selection model lists a column here only when all its rows are selected; single selected
    // cells do not count. selectedRows() works likewise for rows.
    QList<int> selectedColumns() const override
    {
        QList<int> c;
        if (const QItemSelectionModel* s = vista()->selectionModel())
            for (const QModelIndex& i : s->selectedColumns())
                c << i.column();
        return c;
    }
    QList<int> selectedRows() const override
    {
        QList<int> r;
        if (const QItemSelectionModel* s = vista()->selectionModel())
            for (const QModelIndex& i : s->selectedRows())
                r << i.row();
        return r;
    }
    bool isColumnSelected(int colonna) const override
    {
        const QItemSelectionModel* s = vista()->selectionModel();
        return s && s->isColumnSelected(colonna, vista()->rootIndex());
    }
    bool isRowSelected(int riga) const override
    {
        const QItemSelectionModel* s = vista()->selectionModel();
        return s && s->isRowSelected(riga, vista()->rootIndex());
    }
    // What is selected follows the user's choice through the window's own
    // keys and clicks, which also do what the choice means: a selection made
    // from outside would do nothing else.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Rows or columns came or went: the children are numbered anew. A change
    // of the cells' data keeps them, as they read the model when asked.
    void modelChange(QAccessibleTableModelChangeEvent* evento) override
    {
        // Numbers depend on the column count: going from 3 to 4 columns, cell (1, 2) moves from 11
        // to 13 and 11 becomes cell (1, 0), so a kept child would answer for the wrong place.
        if (evento->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            dimentica_figli();
    }

private:
    // A view without a selection model counts as having nothing selected.
    QModelIndexList selezionati() const
    {
        const QItemSelectionModel* s = vista()->selectionModel();
        return s ? s->selectedIndexes() : QModelIndexList();
    }

    void dimentica_figli()
    {
        // The table is emptied before the deletions start, so figli_ holds no id of a child
        // already deleted.
        const auto figli = std::exchange(figli_, {});
        for (const QAccessible::Id id : figli)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Child number to registered id. Mutable because child() is const and yet fills it on demand.
    mutable QHash<int, QAccessible::Id> figli_;
};

// The class name is ignored in favour of the cast, so classes derived from QTableView are served
// too. Null for an unmarked view or another object lets Qt go on to its other factories.
QAccessibleInterface* fabbrica(const QString&, QObject* oggetto)
{
    auto* vista = qobject_cast<QTableView*>(oggetto);
    return vista && marca_di(vista) ? new Tabella(vista) : nullptr;
}

}  // namespace

void tabella_in_sola_lettura(QTableView* vista, NomeCella nome_cella)
{
    // A static's initializer runs once, so the factory is installed at the first table and serves
    // the later ones.
    static const bool installata = [] {
        QAccessible::installFactory(fabbrica);
        return true;
    }();
    (void)installata;
    // Owned by the view. It has to exist before the query below, because fabbrica decides by it.
    new Marca(vista, std::move(nome_cella));
    // Any change of a widget's name asks for its interface, even before a
    // screen reader does: one that Qt made before the mark goes, and the next
    // question finds the mark.
    QAccessibleInterface* prima = QAccessible::queryAccessibleInterface(vista);
    // If nothing was cached, the query has just built a Tabella through fabbrica, and that one is
    // kept. Deleting by id also takes the old interface out of Qt's cache, so that the next query
    // builds a new one.
    if (prima && !dynamic_cast<Tabella*>(prima))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(prima));
}

}  // namespace almanacco
