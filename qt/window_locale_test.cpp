#include "window_test.h"

#include <QClipboard>
#include <QLocale>

namespace {

using WindowLocale = WindowTest;

// The window shows armour with the decimal separator of the user's locale.
TEST_F(WindowLocale, ArmourUsesTheSystemDecimalSeparator)
{
    ASSERT_EQ(",", QLocale::system().decimalPoint()) << "run with LC_ALL=de_DE.UTF-8";
    writePlane("plane.pln", PlaneBuilder().type(60).word(position::armorFront, 384).word(position::armorRear, -1));
    openWindow();
    clickFile("plane.pln");
    EXPECT_EQ("1,5", labelText("Label45"));
    EXPECT_EQ("-0,00390625", labelText("Label35"));
}

// Copy puts the armour texts on the clipboard as shown, with the locale's separator.
TEST_F(WindowLocale, CopyKeepsTheShownSeparator)
{
    writePlane("plane.pln", PlaneBuilder().type(60).word(position::armorFront, 384));
    openWindow();
    clickFile("plane.pln");
    type('c', Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\n  Front:             1,5\n"))
        << QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace
