/*
 * Shows questions and warnings as modal boxes, all through one function. An answer set beforehand
 * takes the place of the next box, which is then not shown.
 */
#include "message_box.h"

#include "window_title.h"

// NoButton means that no answer is waiting.
QMessageBox::StandardButton MessageBox::nextAnswer = QMessageBox::NoButton;

QMessageBox::StandardButton MessageBox::askYesNo(QWidget* parent, const QString& text)
{
    // Yes is the default, so Enter confirms, while Escape or closing the box gives No.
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
    // The exchange uses the answer up, so it serves a single call; a warning takes it just as a
    // question does.
    if (nextAnswer != QMessageBox::NoButton)
        return std::exchange(nextAnswer, QMessageBox::NoButton);
    QMessageBox box(icon, applicationTitle, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);  // file names are shown as they are, never as markup
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
