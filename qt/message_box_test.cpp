#include "window_test.h"

#include <QScreen>

namespace {

// The widget of box that shows its text: a label, or a widget named by it.
QWidget* shownText(QMessageBox& box)
{
    for (QWidget* widget : box.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (widget->isVisible() && (widget->accessibleName() == box.text() || (label && label->text() == box.text())))
            return widget;
    }
    return nullptr;
}

// A word longer than the box can hold (a 255-byte name) wraps anywhere within
// it: the box fits the screen and its text all shows inside it, still the
// whole text, with Yes the default and no icon.
TEST(MessageBox, LongWordWrapsInsideTheScreen)
{
    const QString text = "Delete: /home/pilot/planes/" + QString(251, 'a') + ".pln";
    answerShownBox(QMessageBox::No, [&text](QMessageBox& box) {
        EXPECT_EQ(text, box.text());
        EXPECT_EQ(Qt::PlainText, box.textFormat());
        EXPECT_EQ(box.button(QMessageBox::Yes), static_cast<QAbstractButton*>(box.defaultButton()));
        EXPECT_EQ(QMessageBox::NoIcon, box.icon());
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_LE(box.frameGeometry().width(), screen.width());
        QWidget* shown = shownText(box);
        ASSERT_NE(nullptr, shown);
        EXPECT_TRUE(box.rect().contains(shown->geometry()));
        EXPECT_LE(shown->minimumSizeHint().width(), shown->width());
        EXPECT_LE(shown->heightForWidth(shown->width()), shown->height());
        EXPECT_LE(3 * QFontMetrics(shown->font()).height(), shown->height());
    });
    EXPECT_EQ(QMessageBox::No, MessageBox::askYesNo(nullptr, text));
}

// A short text is one line, and the box as wide as the text needs.
TEST(MessageBox, ShortTextIsOneLine)
{
    const QString text = "Delete: /home/pilot/planes/quorrin.pln";
    answerShownBox(QMessageBox::Yes, [&text](QMessageBox& box) {
        QWidget* shown = shownText(box);
        ASSERT_NE(nullptr, shown);
        EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(text), shown->width());
        EXPECT_GT(2 * QFontMetrics(shown->font()).height(), shown->height());
    });
    EXPECT_EQ(QMessageBox::Yes, MessageBox::askYesNo(nullptr, text));
}

}  // namespace
