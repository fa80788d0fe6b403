#include "message_box.h"

#include "window_style.h"
#include "window_title.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A plain text that wraps at spaces and, where a word is longer than a line
// (a long file name), anywhere within it, so that all of it shows however long
// it is. It asks for its own width up to widest, and for the lines' height at
// the width it gets. A label still, so that screen readers read it as the
// box's text.
class WrappedText : public QLabel {
public:
    WrappedText(const QString& text, int widest, QWidget* parent) : QLabel(parent), text(text), widest(widest)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override
    {
        const int width = std::min(widest, oneLineWidth());
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        QTextLayout layout;
        return layOut(layout, width);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QTextLayout layout;
        layOut(layout, width());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, {0, 0});
    }

private:
    int oneLineWidth() const
    {
        QTextLayout layout;
        layOut(layout, QWIDGETSIZE_MAX);
        return layout.lineCount() == 0 ? 0 : static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth()));
    }

    // Lays the text out in lines of width and gives their height.
    int layOut(QTextLayout& layout, int width) const
    {
        QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        layout.setText(text);
        layout.setFont(font());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition({0, height});
            height += line.height();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(height));
    }

    QString text;
    int widest;
};

// Shows the box's text wrapped, in the place of the box's own label, which
// breaks lines only at spaces and so would push the end of a long name out of
// the box and off the screen. The label keeps the text, hidden.
void wrapText(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!grid || !label || grid->indexOf(label) < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    // As wide as the box's own label grows before it wraps: half the screen, at most 500 pixels.
    const QScreen* screen = box.screen();
    const int widest = std::min(screen->availableGeometry().width() / 2, 500);
    label->hide();
    grid->addWidget(new WrappedText(box.text(), widest, &box), row, column, rows, columns);
}

// Wide enough that a window manager shows the whole title beside its window
// icon and its three buttons: the title in the bold of the platform's title
// font, and two squares of the font's height for each of the four.
void widenForTitle(QMessageBox& box)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int width = title.horizontalAdvance(box.windowTitle()) + 4 * 2 * title.height();
    // The box sizes itself to its layout, so a strut in the layout widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace
QMessageBox::StandardButton MessageBox::nextAnswer = QMessageBox::NoButton;

QMessageBox::StandardButton MessageBox::askYesNo(QWidget* parent, const QString& text)
{
    return show(QMessageBox::NoIcon, parent, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
}

void MessageBox::warn(QWidget* parent, const QString& text)
{
    show(QMessageBox::Warning, parent, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    nextAnswer = answer;
}

QMessageBox::StandardButton MessageBox::show(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    if (nextAnswer != QMessageBox::NoButton)
        return std::exchange(nextAnswer, QMessageBox::NoButton);
    QMessageBox box(icon, applicationTitle, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);  // file names are shown as they are, never as markup
    box.setDefaultButton(defaultButton);
    // A box is a window of its own and takes no font from its parent.
    box.setFont(windowFont());
    // Some platforms put icons on the buttons; the window's buttons have none.
    for (QAbstractButton* button : box.buttons())
        button->setIcon({});
    wrapText(box);
    widenForTitle(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
