#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The window's modal boxes. A test sets the answer that the next box gets
// without being shown; every other box is shown and waits for the user.
class MessageBox {
public:
    static QMessageBox::StandardButton askYesNo(QWidget* parent, const QString& text);
    static void warn(QWidget* parent, const QString& text);

    static void setNextAnswer(QMessageBox::StandardButton answer);

private:
    static QMessageBox::StandardButton show(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

    static QMessageBox::StandardButton nextAnswer;
};
