/*
 * Presents the list to assistive tools as a table of one column, built on demand from the widget's
 * live state. The factory at the end makes the list's interface; that makes a row object when a
 * row is first asked for, and hands out the same object from then on. Row objects hold a file name
 * instead of a number and look the number up at each question, so rows coming or going elsewhere
 * need no renumbering. Selecting a row goes through the widget, so it acts as the keyboard does.
 * The list's interface owns the row objects and drops them on a reset, on removal of their file
 * and in its destructor.
 */
#include "file_list_accessible.h"

#include "file_list.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <string>
#include <unordered_map>
#include <utility>

namespace {

// One row of the list, known by its file's name, so that it stays the same
// row while other rows come and go.
class FileRow : public QAccessibleInterface,
                public QAccessibleTableCellInterface,
                public QAccessibleActionInterface {
public:
    FileRow(FileList* list, std::string name) : list(list), name(std::move(name)) {}

    // Looks the name up afresh at each call, so the answer follows the list: the row for f002.pln
    // is 2, and becomes 3 once a-first.pln comes in before it. It gives -1 when the list is
    // destroyed or the name is no longer in it, and the other methods take that as "not valid".
    int row() const
    {
        if (!list)
            return -1;
        const std::size_t row = list->names().find(name);
        return row < list->names().size() ? static_cast<int>(row) : -1;
    }

    bool isValid() const override { return row() >= 0; }
    // A row has no QObject of its own, so Qt cannot drop its interface along with one; the list's
    // interface has to delete it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list ? list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // The selected row, where a screen reader's focus stands in a list,
    // describes what selecting it showed, as the list does.
    QString text(QAccessible::Text text) const override
    {
        if (!isValid())
            return {};
        if (text == QAccessible::Name)
            return list->rowText(row());
        if (text == QAccessible::Description && list->isSelected(row()))
            return list->accessibleDescription();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect box = list->rowRect(row());
        // The row's place is relative to the viewport and may lie outside it: with row 40 at the
        // top, row 5 starts 35 row heights above.
        return {list->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const int at = row();
        if (at < 0)
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = list->isSelected(at);
        // This follows the keyboard's row even while the widget lacks focus; focusChild is what
        // checks for focus too.
        state.focused = at == list->currentRow();
        // A row partly in sight still counts as visible.
        state.invisible = !list->viewport()->rect().intersects(list->rowRect(at));
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A row whose file is gone asks about -1, which the list answers with false.
    bool isSelected() const override { return list && list->isSelected(row()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Toggling selects the row: no row of a list in single selection can be unselected.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() && isValid())
            list->selectRow(row());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the widget is destroyed, so a row that outlives it turns invalid instead
    // of reaching into freed memory.
    QPointer<FileList> list;
    std::string name;
};

// The list: one column of rows, as a list view reads.
class FileListInterface : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit FileListInterface(FileList* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~FileListInterface() override { forgetRows([](const QAccessibleInterface*) { return true; }); }

    FileList* list() const { return static_cast<FileList*>(widget()); }

    int childCount() const override { return list()->rowCount(); }
    // Finds the row object by the name now at index, making and registering it the first time.
    // Returning the known object matters because callers may hold and compare these pointers, and
    // a second one for the same name would not compare equal.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        std::string name(list()->names()[static_cast<std::size_t>(index)]);
        if (const auto known = rows.find(name); known != rows.end())
            return QAccessible::accessibleInterface(known->second);
        auto* row = new FileRow(list(), name);
        rows.emplace(std::move(name), QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->role() != QAccessible::ListItem)
            return -1;
        // tableCellInterface is not a const method, hence the cast; nothing is changed. Comparing
        // the table turns away list items that belong to another widget.
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell && cell->table() == this ? cell->rowIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int row = list()->rowAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            cells.append(child(row));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return list()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    // The one source for the selection counts and selectedCells: it holds one row or none.
    QList<int> selectedRows() const override
    {
        const int selected = list()->selectedRow();
        return selected >= 0 ? QList<int>{selected} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return list()->isSelected(row); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        // The widget raises fileClicked if the row was not selected yet, just as for an arrow key.
        list()->selectRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Qt calls this for the model change events the list sends. Inserted rows need nothing, since
    // row objects are kept by name. For a removal, the viewer's names must already lack the file
    // when the event arrives, or its row would still look valid and be kept.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            forgetRows([](const QAccessibleInterface*) { return true; });
        else if (event->modelChangeType() == QAccessibleTableModelChangeEvent::RowsRemoved)
            forgetRows([](const QAccessibleInterface* row) { return !row->isValid(); });
    }

private:
    template <typename Predicate>
    void forgetRows(Predicate forget)
    {
        // erase returns the next entry, so the loop steps on only when it keeps one. The predicate
        // runs before the deletion, as it may question the row.
        for (auto row = rows.begin(); row != rows.end();) {
            if (forget(QAccessible::accessibleInterface(row->second))) {
                QAccessible::deleteAccessibleInterface(row->second);
                row = rows.erase(row);
            } else {
                ++row;
            }
        }
    }

    // The rows asked for so far, by name.
    mutable std::unordered_map<std::string, QAccessible::Id> rows;
};

}  // namespace

QAccessibleInterface* accessibleFileList(const QString& className, QObject* object)
{
    auto* list = qobject_cast<FileList*>(object);
    // Qt asks factories for each class name from the object's own class up through its bases, so a
    // class derived from FileList is served when its base's name comes up. Null lets Qt go on
    // looking.
    return list && className == QLatin1String("FileList") ? new FileListInterface(list) : nullptr;
}
