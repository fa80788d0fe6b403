#include "file_list.h"

#include "display_name.h"
#include "file_list_accessible.h"
#include "name_search.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>
#include <utility>

QString shownText(std::string_view bytes)
{
    return QString::fromStdString(escapedName(bytes));
}

FileList::FileList(const Viewer& viewer, QWidget* parent) : QAbstractScrollArea(parent), viewer(viewer)
{
    static const bool accessible = (QAccessible::installFactory(accessibleFileList), true);
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    // A name wider than the list is cut short with an ellipsis.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dragScroll.setInterval(50);
    connect(&dragScroll, &QTimer::timeout, this, &FileList::scrollWhileDragging);
    // A row clicked in part out of sight comes into sight once no double click can follow.
    bringPressedIntoSight.setSingleShot(true);
    connect(&bringPressedIntoSight, &QTimer::timeout, this, [this] {
        if (cursor >= 0)
            scrollTo(cursor);
    });
    measureRows();
}

std::string FileList::fileName() const
{
    const std::optional<std::size_t> row = viewer.selectedFile();
    return row ? std::string(viewer.files()[*row]) : std::string();
}

int FileList::rowCount() const
{
    return static_cast<int>(viewer.files().size());
}

QString FileList::rowText(int row) const
{
    return QString::fromStdString(viewer.fileText(static_cast<std::size_t>(row)));
}

bool FileList::isSelected(int row) const
{
    return row >= 0 && viewer.selectedFile() == static_cast<std::size_t>(row);
}

int FileList::selectedRow() const
{
    const std::optional<std::size_t> row = viewer.selectedFile();
    return row ? static_cast<int>(*row) : -1;
}

int FileList::topRow() const
{
    return verticalScrollBar()->value();
}

QRect FileList::rowRect(int row) const
{
    return {0, (row - topRow()) * rowHeight, viewport()->width(), rowHeight};
}

int FileList::rowAt(QPoint point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return -1;
    const int row = topRow() + point.y() / rowHeight;
    return row < rowCount() ? row : -1;
}

void FileList::showFiles(bool sameFolder)
{
    const int top = topRow();
    cursor = -1;
    typed.clear();
    fitScrollBar();
    verticalScrollBar()->setValue(0);
    showSelection();
    if (sameFolder)
        verticalScrollBar()->setValue(top);
    viewport()->update();
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    tellAccessibility(reset);
}

void FileList::showSelection()
{
    if (const std::optional<std::size_t> row = viewer.selectedFile()) {
        cursor = static_cast<int>(*row);
        scrollTo(cursor);
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(cursor);
        tellAccessibility(selection);
    }
    viewport()->update();
}

void FileList::showFileAdded(std::size_t row)
{
    const int added = static_cast<int>(row);
    for (int* shifted : {&cursor, &pressedRow})
        if (*shifted >= added)
            ++*shifted;
    const int top = topRow();
    fitScrollBar();
    if (added < top)
        scrollKeepingRows(top + 1);
    else
        moveRowsInSight(added, 1);
    QAccessibleTableModelChangeEvent inserted(this, QAccessibleTableModelChangeEvent::RowsInserted);
    inserted.setFirstRow(added);
    inserted.setLastRow(added);
    inserted.setFirstColumn(0);
    inserted.setLastColumn(0);
    tellAccessibility(inserted);
}

void FileList::showFileRemoved(std::size_t row)
{
    const int removed = static_cast<int>(row);
    // The keyboard's row on the file that went stays where it was, on the next file.
    if (cursor > removed || cursor == rowCount())
        --cursor;
    if (pressedRow == removed)
        pressedRow = -1;
    else if (pressedRow > removed)
        --pressedRow;
    const int top = topRow();
    fitScrollBar();
    if (removed < top)
        scrollKeepingRows(top - 1);
    else
        moveRowsInSight(removed, -1);
    QAccessibleTableModelChangeEvent gone(this, QAccessibleTableModelChangeEvent::RowsRemoved);
    gone.setFirstRow(removed);
    gone.setLastRow(removed);
    gone.setFirstColumn(0);
    gone.setLastColumn(0);
    tellAccessibility(gone);
}

void FileList::selectRow(int row)
{
    moveTo(row);
}

// A row's option as a list view in list mode makes it, and its style draws it.
QStyleOptionViewItem FileList::rowOption() const
{
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.palette.setCurrentColorGroup(isEnabled() ? QPalette::Normal : QPalette::Disabled);
    option.font = font();
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    option.features = QStyleOptionViewItem::HasDisplay;
    return option;
}

// Every row is as high as one line of the font, whatever its name.
void FileList::measureRows()
{
    QStyleOptionViewItem option = rowOption();
    option.text = QStringLiteral("W");
    rowHeight = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    fitScrollBar();
}

int FileList::rowsInSight() const
{
    return std::max(1, viewport()->height() / rowHeight);
}

// The scroll bar counts rows: its page is the rows wholly in sight, its end
// shows the last row at the bottom.
void FileList::fitScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int rows = rowCount();
    const int inSight = rowsInSight();
    bar->setSingleStep(1);
    bar->setPageStep(rows * rowHeight <= viewport()->height() ? rows : inSight);
    bar->setRange(0, std::max(0, rows - inSight));
}

void FileList::scrollTo(int row)
{
    const int top = topRow();
    const int inSight = rowsInSight();
    if (row < top)
        verticalScrollBar()->setValue(row);
    else if (row >= top + inSight)
        verticalScrollBar()->setValue(row - inSight + 1);
}

// Moves the rows' numbering under the names in sight, which stay as they are.
void FileList::scrollKeepingRows(int top)
{
    keepingRows = true;
    verticalScrollBar()->setValue(top);
    keepingRows = false;
}

// The rows in sight from row on move by shift rows with their pixels, so that
// only the row that came, or the one uncovered at the bottom, is painted.
void FileList::moveRowsInSight(int from, int shift)
{
    const int y = std::max(0, (from - topRow()) * rowHeight);
    if (y < viewport()->height())
        viewport()->scroll(0, shift * rowHeight, QRect(0, y, viewport()->width(), viewport()->height() - y));
}

void FileList::scrollContentsBy(int, int)
{
    if (!keepingRows)
        viewport()->update();
}

void FileList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QStyleOptionViewItem option = rowOption();
    const QRect area = event->rect();
    const int top = topRow();
    const int last = std::min(rowCount() - 1, top + area.bottom() / rowHeight);
    for (int row = top + std::max(0, area.top()) / rowHeight; row <= last; ++row) {
        QStyleOptionViewItem item = option;
        item.rect = rowRect(row);
        item.text = rowText(row);
        if (isSelected(row))
            item.state |= QStyle::State_Selected;
        if (row == cursor && hasFocus())
            item.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &item, &painter, this);
    }
}

void FileList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    fitScrollBar();
}

void FileList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureRows();
}

void FileList::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    cursor = row;
    scrollTo(row);
    viewport()->update();
    if (!isSelected(row))
        select(row);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        tellAccessibility(focus);
    }
}

void FileList::select(int row)
{
    emit fileClicked(static_cast<std::size_t>(row));
    if (isSelected(row)) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(row);
        tellAccessibility(selection);
    }
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    const int rows = rowCount();
    // Page Up and Down move by the rows in sight less one, so that one row stays in sight.
    const int page = std::max(1, rowsInSight() - 1);
    const auto by = [&](int step) { return cursor < 0 ? 0 : std::clamp(cursor + step, 0, rows - 1); };
    switch (event->key()) {
    case Qt::Key_Up: moveTo(by(-1)); break;
    case Qt::Key_Down: moveTo(by(1)); break;
    case Qt::Key_PageUp: moveTo(by(-page)); break;
    case Qt::Key_PageDown: moveTo(by(page)); break;
    case Qt::Key_Home: moveTo(0); break;
    case Qt::Key_End: moveTo(rows - 1); break;
    case Qt::Key_Left:
    case Qt::Key_Right: break;
    // Space selects the keyboard's row, and then searches as a typed character does.
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (cursor >= 0)
            moveTo(cursor);
        if (event->key() == Qt::Key_Space)
            search(event->text());
        break;
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Delete:
    case Qt::Key_Backspace: event->ignore(); break;
    default:
        if (!event->text().isEmpty() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            search(event->text());
        else
            event->ignore();
    }
}

// Characters typed within the keyboard's input interval add up to one prefix;
// a new prefix is looked for from the row after the keyboard's, wrapping
// round, and so is one of one character typed over and over.
void FileList::search(const QString& text)
{
    if (rowCount() == 0)
        return;
    const bool fresh = text.isEmpty() || !typedAt.isValid() || typedAt.elapsed() > QApplication::keyboardInputInterval();
    typedAt.start();
    bool skip = false;
    if (fresh) {
        typed = text;
        skip = cursor >= 0;
    } else {
        typed += text;
    }
    if (typed.size() > 1 && typed.count(typed.back()) == typed.size())
        skip = true;
    int start = std::max(cursor, 0);
    if (skip)
        start = start + 1 < rowCount() ? start + 1 : 0;
    const std::size_t row = findByPrefix(viewer.files(), typed.toStdString(), static_cast<std::size_t>(start), true);
    if (row < viewer.files().size())
        moveTo(static_cast<int>(row));
}

void FileList::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    pressedRow = row;
    pressedOnSelected = isSelected(row);
    if (row < 0)
        return;
    cursor = row;
    viewport()->update();
    if (!pressedOnSelected)
        select(row);
    bringPressedIntoSight.start(QApplication::doubleClickInterval() + 100);
}

// Dragging with the button held selects the row under the pointer, scrolling
// while the pointer is above or below the list.
void FileList::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || pressedRow < 0)
        return;
    const QPoint point = event->position().toPoint();
    dragTo(point);
    if (point.y() < 0 || point.y() >= viewport()->height())
        dragScroll.start();
    else
        dragScroll.stop();
}

void FileList::dragTo(QPoint point)
{
    dragPoint = point;
    const QPoint inside(std::clamp(point.x(), 0, viewport()->width() - 1),
                        std::clamp(point.y(), 0, viewport()->height() - 1));
    const int row = rowAt(inside);
    if (row >= 0 && row != cursor)
        moveTo(row);
}

void FileList::scrollWhileDragging()
{
    verticalScrollBar()->setValue(topRow() + (dragPoint.y() < 0 ? -1 : 1));
    dragTo(dragPoint);
}

void FileList::mouseReleaseEvent(QMouseEvent* event)
{
    dragScroll.stop();
    // A click that did not change the selection decodes the entry once more.
    const int row = rowAt(event->position().toPoint());
    if (std::exchange(pressedOnSelected, false) && isSelected(row))
        emit fileClicked(static_cast<std::size_t>(row));
}

// The second press of a double click on the row pressed first does nothing more.
void FileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row < 0 || row != pressedRow)
        mousePressEvent(event);
}

// Focus from the keyboard puts the keyboard's row on the first row, unselected.
void FileList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (cursor < 0 && rowCount() > 0 && event->reason() != Qt::MouseFocusReason)
        cursor = 0;
    viewport()->update();
}

void FileList::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void FileList::tellAccessibility(QAccessibleEvent& event)
{
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}
