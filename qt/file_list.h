#pragma once

#include "viewer.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <string>

class QAccessibleEvent;

// A name or path as people read it (see escapedName), for rows, boxes and warnings.
QString shownText(std::string_view bytes);

// File1: the files of the folder shown, one row each, by name. It paints
// only the rows in sight, turning only their names into text, so that a row
// that comes or goes costs the same in any folder, and it looks and answers as
// a list view in single selection does: rows drawn by the style, a click, an
// arrow key, Page Up or Down, Home, End, Space or a typed prefix selects a row
// and raises fileClicked, as does every click on the row already selected.
// Focus alone selects nothing. Its accessible interface reads as a list of
// rows with their names and selection.
class FileList : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit FileList(const Viewer& viewer, QWidget* parent = nullptr);

    // The folder as the system writes it: only a root ends in a separator.
    const std::string& folder() const { return viewer.folder(); }
    // The selected entry's name, or empty.
    std::string fileName() const;

    // Shows the viewer's rows and selection anew; for the same folder read
    // anew the scrolling stays.
    void showFiles(bool sameFolder);
    // Shows the viewer's selection, which raises no fileClicked.
    void showSelection();
    // A row came in at row, or went: the rows in sight stay in sight where they can.
    void showFileAdded(std::size_t row);
    void showFileRemoved(std::size_t row);

    const NameList& names() const { return viewer.files(); }
    int rowCount() const;
    QString rowText(int row) const;
    bool isSelected(int row) const;
    // The selected row, or -1.
    int selectedRow() const;
    // The keyboard's row, where it stands (selected or not), or -1.
    int currentRow() const { return cursor; }
    // The first row in sight.
    int topRow() const;
    // Where row lies in the viewport, in sight or not.
    QRect rowRect(int row) const;
    // The row at a point of the viewport, or -1.
    int rowAt(QPoint point) const;
    // Selects row as the keyboard does, and brings it into sight.
    void selectRow(int row);

signals:
    void fileClicked(std::size_t row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QStyleOptionViewItem rowOption() const;
    void measureRows();
    void fitScrollBar();
    // Whole rows in sight.
    int rowsInSight() const;
    void scrollTo(int row);
    void scrollKeepingRows(int top);
    void moveRowsInSight(int from, int shift);
    // The keyboard's row moves to row, which is selected (raising fileClicked
    // where it was not) and brought into sight.
    void moveTo(int row);
    // Asks for row to be selected, as a click does.
    void select(int row);
    void search(const QString& text);
    void dragTo(QPoint point);
    void scrollWhileDragging();
    void tellAccessibility(QAccessibleEvent& event);

    const Viewer& viewer;
    int rowHeight = 1;
    int cursor = -1;
    bool keepingRows = false;

    int pressedRow = -1;
    bool pressedOnSelected = false;
    QPoint dragPoint;
    QTimer dragScroll;
    QTimer bringPressedIntoSight;

    QString typed;
    QElapsedTimer typedAt;
};
