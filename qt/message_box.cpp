#include "message_box.h"

#include "window_style.h"
#include "window_title.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPushButton>

namespace {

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
    widenForTitle(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
