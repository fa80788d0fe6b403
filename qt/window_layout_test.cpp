/*
 * Opens the window and compares it with tables that give each control's place, colours, font and
 * starting text, then tries its focus, its texts and its resizing. The tables hold the expected
 * values on their own, so a change to the window's look has to be made here too. A row names its
 * colours by role, and the role is turned into a real colour with the system colours that the test
 * passes in; one walk over the rows thus serves both the standard scheme and a changed one. Each
 * test opens the window itself, after the files and palettes it needs at the start are ready.
 */
#include "window_test.h"

#include "window_layout.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

namespace {

// Tells where an expected colour comes from: a value in the table, one of the three system
// colours, or the platform, whose choice is left unchecked.
enum class Colour { fixed, buttonText, menuText, windowText, platform };

// rgb counts only when kind is fixed; the other kinds leave it 0 and expected() ignores it.
struct Paint {
    Colour kind;
    QRgb rgb = 0;
};

constexpr Paint rgb(QRgb value) { return {Colour::fixed, value}; }
constexpr Paint buttonText{Colour::buttonText};
constexpr Paint menuText{Colour::menuText};
constexpr Paint windowText{Colour::windowText};
constexpr Paint platform{Colour::platform};

// The point size is a double because body text uses a fraction, 9.75, which an integer size would
// lose.
struct Font {
    double pointSize;
    bool bold;
    bool underline;
};

constexpr Font standard{8, false, false};
constexpr Font title{18, true, false};
constexpr Font heading{12, true, true};
constexpr Font body{9.75, false, false};

// kind is tested with inherits(), so an object of a derived class passes too. geometry is relative
// to the parent: File1 at x 0 inside Pic1, which is at x 488, lies at x 488 of the client area.
// textAtStart is compared for labels and push buttons alone, so the other rows hold nullptr.
struct ControlRow {
    const char* name;
    const char* kind;
    const char* parent;
    QRect geometry;  // pixels
    Paint text;
    Paint background;
    Font font;
    const char* textAtStart;
};

// The top byte is the alpha value, FF for opaque, followed by one byte each of red, green and
// blue.
constexpr QRgb yellowish = 0xFFFFFFC0, magenta = 0xFFFF00FF, green = 0xFF00FF00, lilac = 0xFF8080FF,
               blue = 0xFF0000FF, black = 0xFF000000, white = 0xFFFFFFFF, grey = 0xFF404040, silver = 0xFFC0C0C0;

// Every control of the window, in pixels at 15 twips a pixel; labels front first.
const ControlRow controls[] = {
    {"Label38", "QLabel", "client", {56, 424, 121, 17}, rgb(yellowish), buttonText, standard, "For Aethervane pilots"},
    {"Label16", "QLabel", "client", {96, 232, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"lblVersion2", "QLabel", "client", {256, 424, 121, 17}, rgb(yellowish), menuText, standard, "Version 1.0.3"},
    {"Label23", "QLabel", "client", {96, 88, 89, 17}, rgb(lilac), buttonText, body, ""},
    {"Label22", "QLabel", "client", {16, 88, 73, 17}, rgb(green), buttonText, body, "Plane Type:"},
    {"Label21", "QLabel", "client", {16, 64, 121, 25}, rgb(magenta), buttonText, heading, "Plane"},
    {"Label45", "QLabel", "client", {312, 280, 49, 17}, rgb(blue), buttonText, body, ""},
    {"Label44", "QLabel", "client", {240, 328, 73, 17}, rgb(green), buttonText, body, "Right Wing:"},
    {"Label43", "QLabel", "client", {240, 312, 73, 17}, rgb(green), buttonText, body, "Left Wing:"},
    {"Label42", "QLabel", "client", {240, 296, 73, 17}, rgb(green), buttonText, body, "Rear:"},
    {"Label41", "QLabel", "client", {240, 280, 73, 17}, rgb(green), buttonText, body, "Front:"},
    {"Label40", "QLabel", "client", {240, 256, 113, 25}, rgb(magenta), buttonText, heading, "Armor"},
    {"Label37", "QLabel", "client", {312, 328, 41, 17}, rgb(blue), buttonText, body, ""},
    {"Label36", "QLabel", "client", {312, 312, 41, 17}, rgb(blue), buttonText, body, ""},
    {"Label35", "QLabel", "client", {312, 296, 41, 17}, rgb(blue), buttonText, body, ""},
    {"Label34", "QLabel", "client", {312, 224, 73, 17}, rgb(blue), buttonText, body, ""},
    {"Label33", "QLabel", "client", {344, 184, 121, 17}, rgb(blue), buttonText, standard, "N/A"},
    {"Label32", "QLabel", "client", {344, 152, 121, 17}, rgb(blue), buttonText, standard, "N/A"},
    {"Label31", "QLabel", "client", {344, 120, 121, 17}, rgb(blue), buttonText, standard, "N/A"},
    {"Label30", "QLabel", "client", {344, 88, 121, 17}, rgb(blue), buttonText, standard, "N/A"},
    {"Label29", "QLabel", "client", {240, 224, 73, 17}, rgb(green), buttonText, body, "Hardpoints:"},
    {"Label28", "QLabel", "client", {240, 184, 97, 33}, rgb(green), buttonText, standard, "Guns4"},
    {"Label27", "QLabel", "client", {240, 152, 97, 25}, rgb(green), buttonText, standard, "Guns3"},
    {"Label26", "QLabel", "client", {240, 120, 97, 25}, rgb(green), buttonText, standard, "Guns2"},
    {"Label25", "QLabel", "client", {240, 88, 97, 25}, rgb(green), buttonText, standard, "Guns1"},
    {"Label24", "QLabel", "client", {240, 64, 73, 25}, rgb(magenta), buttonText, heading, "Payloads"},
    {"Label20", "QLabel", "client", {96, 336, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"Label19", "QLabel", "client", {96, 320, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"Label18", "QLabel", "client", {96, 304, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"Label17", "QLabel", "client", {96, 288, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"Label15", "QLabel", "client", {96, 216, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"Label14", "QLabel", "client", {96, 160, 73, 17}, rgb(lilac), buttonText, body, ""},
    {"Label13", "QLabel", "client", {64, 144, 145, 17}, rgb(lilac), buttonText, body, ""},
    {"Label12", "QLabel", "client", {16, 264, 121, 25}, rgb(magenta), buttonText, heading, "Characteristics"},
    {"Label11", "QLabel", "client", {16, 192, 121, 25}, rgb(magenta), buttonText, heading, "Capacities"},
    {"Label10", "QLabel", "client", {16, 120, 121, 25}, rgb(magenta), buttonText, heading, "Power Plant"},
    {"Label9", "QLabel", "client", {16, 336, 73, 17}, rgb(green), buttonText, body, "Drag Factor:"},
    {"Label8", "QLabel", "client", {16, 320, 73, 17}, rgb(green), buttonText, body, "Rudder Torque:"},
    {"Label7", "QLabel", "client", {16, 304, 73, 17}, rgb(green), buttonText, body, "Pitch Torque:"},
    {"Label6", "QLabel", "client", {16, 288, 73, 17}, rgb(green), buttonText, body, "Roll Torque:"},
    {"Label5", "QLabel", "client", {16, 232, 73, 17}, rgb(green), buttonText, body, "Max Weight:"},
    {"Label4", "QLabel", "client", {16, 216, 73, 17}, rgb(green), buttonText, body, "Weight:"},
    {"Label3", "QLabel", "client", {16, 160, 73, 17}, rgb(green), buttonText, body, "Max Speed:"},
    {"Label2", "QLabel", "client", {16, 144, 73, 17}, rgb(green), buttonText, body, "Engine:"},
    {"Label1", "QLabel", "client", {48, 8, 249, 33}, rgb(yellowish), menuText, title, ""},
    {"Pic1", "QFrame", "client", {488, 8, 169, 425}, windowText, rgb(grey), standard, nullptr},
    {"File1", "FileList", "Pic1", {0, 8, 169, 223}, rgb(white), rgb(black), standard, nullptr},
    {"Dir1", "FolderList", "Pic1", {0, 240, 169, 111}, rgb(white), rgb(black), standard, nullptr},
    {"Drive1", "DriveList", "Pic1", {8, 360, 153, 21}, rgb(white), rgb(black), standard, nullptr},
    {"Command1", "QPushButton", "Pic1", {8, 392, 153, 25}, platform, platform, standard, "Exit"},
};

// Lines: 2 pixels thick, from their start to their end point.
const std::pair<const char*, QRect> lines[] = {
    {"Line1", {232, 56, 2, 314}}, {"Line2", {232, 56, 242, 2}}, {"Line3", {232, 368, 242, 2}},
    {"Line4", {472, 56, 2, 314}}, {"Line5", {8, 56, 2, 314}},   {"Line6", {8, 56, 210, 2}},
    {"Line7", {216, 56, 2, 314}}, {"Line8", {8, 368, 210, 2}},
};

// The user's three system colours.
struct SystemColours {
    // The members are filled by position, so their order must stay button, menu, window text: all
    // three have one type, and a swap would still compile.
    QColor buttonText, menuText, windowText;
};

// The colours of the platform's standard scheme; menus draw their text in Text.
SystemColours standardColours()
{
    return {QApplication::palette().color(QPalette::ButtonText), QApplication::palette("QMenu").color(QPalette::Text),
            QApplication::palette().color(QPalette::WindowText)};
}

// Gives the colour that a row demands under the given system colours, or nothing for platform, on
// which the caller skips its comparison.
std::optional<QColor> expected(const Paint& paint, const SystemColours& system)
{
    switch (paint.kind) {
    case Colour::fixed: return QColor(paint.rgb);
    case Colour::buttonText: return system.buttonText;
    case Colour::menuText: return system.menuText;
    case Colour::windowText: return system.windowText;
    case Colour::platform: return std::nullopt;
    }
    // Reached only by a value outside the enumerators; it keeps every path returning something.
    return std::nullopt;
}

// Reads the colour from the palette, not from drawn pixels, so the result does not depend on how
// the style paints. The caller checks separately that a label really fills its background.
QColor backgroundOf(QWidget* widget)
{
    // The two lists are looked up in Base, Qt's role for the area behind list items, not in the
    // role that the widget itself reports.
    if (qobject_cast<FileList*>(widget) || qobject_cast<FolderList*>(widget))
        return widget->palette().color(QPalette::Base);
    return widget->palette().color(widget->backgroundRole());
}

QColor textOf(QWidget* widget)
{
    if (qobject_cast<FileList*>(widget) || qobject_cast<FolderList*>(widget))
        return widget->palette().color(QPalette::Text);
    // A combo box is compared through ButtonText, whatever its foregroundRole() says; this branch
    // must come before the general case below.
    if (qobject_cast<QComboBox*>(widget))
        return widget->palette().color(QPalette::ButtonText);
    return widget->palette().color(widget->foregroundRole());
}

class WindowLayout : public WindowTest {
protected:
    void expectEveryControlAsDrawn(const SystemColours& system) const;
};

// Walks both tables against the open window, so openWindow() must have run. ASSERT_NE leaves this
// function at the first control that is missing, because the lines after it use the pointer; the
// test that called it still goes on.
void WindowLayout::expectEveryControlAsDrawn(const SystemColours& system) const
{
    for (const ControlRow& row : controls) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(row.name);
        ASSERT_NE(nullptr, widget);
        EXPECT_TRUE(widget->inherits(row.kind)) << widget->metaObject()->className();
        EXPECT_EQ(row.parent, widget->parentWidget()->objectName().toStdString());
        EXPECT_EQ(row.geometry, widget->geometry());
        // A row whose paint is platform, such as Command1, gives no colour here and skips the
        // check.
        if (auto colour = expected(row.text, system)) {
            EXPECT_EQ(*colour, textOf(widget));
        }
        if (auto colour = expected(row.background, system)) {
            EXPECT_EQ(*colour, backgroundOf(widget));
            // A QLabel does not fill its background unless told to, so the right palette colour
            // alone would not prove that it shows. Other kinds of widget are exempt.
            EXPECT_TRUE(widget->autoFillBackground() || !qobject_cast<QLabel*>(widget));
        }
        // family() returns the name that was asked for, even where another face stands in for it.
        // The face really used is checked by FixedTextsShowWholeOnOneLine through QFontInfo.
        EXPECT_EQ("MS Sans Serif", widget->font().family());
        EXPECT_DOUBLE_EQ(row.font.pointSize, widget->font().pointSizeF());
        EXPECT_EQ(row.font.bold, widget->font().bold());
        EXPECT_EQ(row.font.underline, widget->font().underline());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(row.textAtStart, label->text().toStdString());
            // Without a fixed plain format QLabel guesses from the text, and a plane name that
            // looks like markup would be rendered as such.
            EXPECT_EQ(Qt::PlainText, label->textFormat());
            EXPECT_TRUE(label->wordWrap());
            // Label1 alone has a frame and centred text; the other labels are frameless and start
            // at the left.
            const bool titleBox = std::string_view(row.name) == "Label1";
            EXPECT_EQ(titleBox ? QFrame::Box : QFrame::NoFrame, label->frameShape());
            EXPECT_EQ(titleBox ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop, label->alignment());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(row.textAtStart, button->text().toStdString());
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        }
    }
    for (const auto& [name, geometry] : lines) {
        QWidget* line = control(name);
        EXPECT_EQ(geometry, line->geometry()) << name;
        EXPECT_EQ(QColor(silver), line->palette().color(QPalette::Window)) << name;
        EXPECT_EQ(Qt::NoFocus, line->focusPolicy()) << name;
    }
}

// Every control has its kind, parent, place, colours, font and text at start.
TEST_F(WindowLayout, EveryControlAsDrawn)
{
    openWindow();
    expectEveryControlAsDrawn(standardColours());
}

// Where the user's button-text, menu-text and window-text colours differ, each
// control takes its own: the menu text from the palette that menus are drawn in.
TEST_F(WindowLayout, EveryControlTakesItsOwnSystemColour)
{
    // Both palettes belong to the whole application and outlive this test, so they are kept here
    // to put back or compare at the end.
    const QPalette standard = QApplication::palette();
    const QPalette standardMenu = QApplication::palette("QMenu");
    // The three colours differ from one another, so a control that takes the wrong role fails,
    // which equal colours in a standard scheme could hide.
    const SystemColours user{QColor(0xFF204060), QColor(0xFF608020), QColor(0xFF802040)};
    QPalette palette = standard;
    palette.setColor(QPalette::ButtonText, user.buttonText);
    palette.setColor(QPalette::WindowText, user.windowText);
    // The general palette has to be set before the one for QMenu: setting it without a class name
    // discards palettes set for single classes.
    QApplication::setPalette(palette);
    QPalette menu = palette;
    // Text changes for menus only, so a control that reads its menu colour from the general
    // palette gets a different colour and fails.
    menu.setColor(QPalette::Text, user.menuText);
    QApplication::setPalette(menu, "QMenu");

    // Opened only now, so that the window is built while the changed palettes are in force.
    openWindow();
    expectEveryControlAsDrawn(user);

    // The window goes first, so that it does not live through the change back.
    window.reset();
    // Setting the general palette also drops the one set for QMenu; the next line checks that
    // menus are back at their first palette and later tests start unchanged.
    QApplication::setPalette(standard);
    EXPECT_EQ(standardMenu, QApplication::palette("QMenu"));
}

// Every fixed text shows whole on one line of its box, as word wrap lays it
// out in the face that the system really uses.
TEST_F(WindowLayout, FixedTextsShowWholeOnOneLine)
{
    openWindow();
    std::vector<std::pair<QWidget*, QString>> fixedTexts;
    // A label with a field gets its text from a decoded plane, so only labels without one have
    // fixed text. The four guns captions are therefore left out, although they hold text at the
    // start.
    for (const LabelSpec& row : labelSpecs)
        if (!row.field)
            fixedTexts.emplace_back(control(row.name), labelText(row.name));
    // The button is no label and so is not in labelSpecs; it is added by hand.
    auto* exitButton = control<QPushButton>("Command1");
    fixedTexts.emplace_back(exitButton, exitButton->text());
    // The six headings, 14 captions, the credit line, the version text and "Exit".
    ASSERT_EQ(23u, fixedTexts.size());
    for (const auto& [widget, text] : fixedTexts) {
        SCOPED_TRACE(widget->objectName().toStdString() + " \"" + text.toStdString() + "\"");
        ASSERT_FALSE(text.isEmpty());
        // The widths measured below mean something only in the expected face, so with any other
        // face the test stops here and does not report misleading sizes.
        ASSERT_EQ(standInFaces.front(), QFontInfo(widget->font()).family().toStdString())
            << "the stand-in face is missing: install fonts-liberation";
        const QFontMetrics metrics(widget->font(), widget);
        const QRect box = widget->contentsRect();
        // The text is measured twice in the same box, without and with word wrap. If wrapping
        // breaks it at a space, the second rectangle is a line higher than the first.
        const QRect oneLine = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignTop, text);
        const QRect wrapped = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        EXPECT_EQ(oneLine.height(), wrapped.height());
        // The height cannot reveal a single word that is too wide, since wrapping finds no place
        // to break it; the width does. "Hardpoints:" must fit the 73 pixels of Label29, for
        // instance.
        EXPECT_LE(wrapped.width(), box.width());
    }
}

// The window: title, fixed client area below the menu bar, place on screen, menus.
TEST_F(WindowLayout, WindowMenusAndPlace)
{
    openWindow();
    EXPECT_EQ("frmMain", window->objectName());
    EXPECT_EQ("Aethervane Plane Viewer", window->windowTitle());
    EXPECT_FALSE(window->windowIcon().isNull());
    // value(0) gives an invalid size when the icon lists none, so the check fails without reading
    // past the end of the list.
    EXPECT_EQ(QSize(32, 32), window->windowIcon().availableSizes().value(0));
    QWidget* client = window->centralWidget();
    EXPECT_EQ(QSize(666, 448), client->size());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The place is that of the client area, not of the frame, so it does not include the title bar
    // or the menu bar.
    EXPECT_EQ(QPoint(133, 135), client->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(QColor(black), client->palette().color(QPalette::Window));
    EXPECT_EQ("MS Sans Serif", window->font().family());
    EXPECT_DOUBLE_EQ(8, window->font().pointSizeF());

    auto* fileMenu = control<QMenu>("filemenu");
    EXPECT_EQ("File", fileMenu->title());
    ASSERT_EQ(1, window->menuBar()->actions().size());
    EXPECT_EQ(fileMenu->menuAction(), window->menuBar()->actions().first());
    auto* exitAction = control<QAction>("exitmenu");
    EXPECT_EQ(QList<QAction*>{exitAction}, fileMenu->actions());
    EXPECT_EQ("Exit", exitAction->text());
    EXPECT_TRUE(exitAction->shortcut().isEmpty());
    EXPECT_FALSE(exitAction->isCheckable());
}

// Labels lie in table order, front first; lines behind them; the panel in front of all.
TEST_F(WindowLayout, StackingOrder)
{
    openWindow();
    QStringList backToFront;
    // Qt keeps sibling widgets in children() from back to front, and raise() and lower() move them
    // within that list, so its order is the stacking order.
    for (QObject* child : window->centralWidget()->children())
        if (child->isWidgetType())
            backToFront.append(child->objectName());
    QStringList expected;
    for (const auto& [name, geometry] : lines)
        expected.append(name);
    // The table is front first and the expected list back to front, hence the reverse walk:
    // Label1, the last label in the table, comes right after the lines, and Label38 comes last
    // before the panel. Controls inside Pic1 are no children of the client area and are skipped.
    for (auto row = std::rbegin(controls); row != std::rend(controls); ++row)
        if (std::string_view(row->parent) == "client" && std::string_view(row->name) != "Pic1")
            expected.append(row->name);
    // Pic1 is left out of the loop because its row follows the labels, and the reverse walk would
    // put it behind them.
    expected.append("Pic1");
    EXPECT_EQ(expected, backToFront);
}

// Pic1 has the focus at start; Tab walks Pic1, File1, Dir1, Drive1, Command1.
TEST_F(WindowLayout, FocusAndTabOrder)
{
    openWindow();
    EXPECT_EQ(control("Pic1"), QApplication::focusWidget());
    QStringList order;
    // Each round notes the focus before it presses Tab. Five controls need six rounds, the last of
    // which shows that Tab returns from Command1 to Pic1.
    for (int i = 0; i < 6; ++i) {
        order.append(QApplication::focusWidget()->objectName());
        press(Qt::Key_Tab);
    }
    EXPECT_EQ((QStringList{"Pic1", "File1", "Dir1", "Drive1", "Command1", "Pic1"}), order);
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(Qt::NoFocus, label->focusPolicy()) << label->objectName().toStdString();
}

// The pixels whose colour differs by at least a quarter of a channel's range.
int clearlyChangedPixels(const QImage& before, const QImage& after)
{
    // Both images must have the same size, which the caller asserts, because the loops run over
    // the size of before alone.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            // The largest difference among the three channels decides, and the comparison adds 1
            // or 0. A grey pixel going from 0x40 to 0xC0 differs by 128 and counts; a change of 63
            // in each channel does not.
            changed += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) >= 64;
        }
    }
    return changed;
}

// Each control that takes the focus shows it, as Tab reaches it: with the
// focus it looks different by at least a line of pixels along its longer side.
TEST_F(WindowLayout, FocusShowsInEachControl)
{
    // A plane is written and clicked so that the pictures are taken with a file listed and chosen,
    // not with an empty list.
    writePlane("a.pln", PlaneBuilder().name("Alpha").type(60));
    openWindow();
    clickFile("a.pln");
    // The click may leave the focus elsewhere, so the walk is started again from Pic1.
    control("Pic1")->setFocus();
    std::vector<std::pair<QWidget*, QImage>> focused;
    for (int i = 0; i < 5; ++i) {
        QWidget* widget = QApplication::focusWidget();
        // The picture is taken before Tab moves the focus on, while this control still has it.
        focused.emplace_back(widget, widget->grab().toImage());
        press(Qt::Key_Tab);
    }
    // After five tabs the focus is back on Pic1. It has to go, or Pic1 would be pictured with the
    // focus both times and show no difference.
    QApplication::focusWidget()->clearFocus();
    for (const auto& [widget, image] : focused) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const QImage unfocused = widget->grab().toImage();
        ASSERT_EQ(image.size(), unfocused.size());
        // The bound follows the control's longer side: Pic1, 169 by 425, needs 425 changed pixels,
        // and Command1, 153 by 25, needs 153.
        EXPECT_GE(clearlyChangedPixels(image, unfocused), std::max(widget->width(), widget->height()));
    }
}

// Each sheet field is the text of its label.
TEST_F(WindowLayout, SheetFieldsShowInTheirLabels)
{
    // The pairs are written out here and not taken from the window's own table, so that a wrong
    // binding there shows up.
    const std::pair<const char*, const char*> binding[] = {
        {"planeName", "Label1"},     {"planeType", "Label23"},    {"engine", "Label13"},
        {"maxSpeed", "Label14"},     {"weight", "Label15"},       {"maxWeight", "Label16"},
        {"rollTorque", "Label17"},   {"pitchTorque", "Label18"},  {"rudderTorque", "Label19"},
        {"dragFactor", "Label20"},   {"gunsCaption1", "Label25"}, {"gunsCaption2", "Label26"},
        {"gunsCaption3", "Label27"}, {"gunsCaption4", "Label28"}, {"guns1", "Label30"},
        {"guns2", "Label31"},        {"guns3", "Label32"},        {"guns4", "Label33"},
        {"hardpoints", "Label34"},   {"armorFront", "Label45"},   {"armorRear", "Label35"},
        {"armorLeftWing", "Label36"}, {"armorRightWing", "Label37"},
    };
    writePlane("vorrade.pln", PlaneBuilder().name("Storm Cantor").type(92).code(position::engineCode, 1)
                                  .word(position::armorFront, 640).word(position::armorRear, 1).code(168, 1));
    openWindow();
    clickFile("vorrade.pln");
    const PlaneSheet& sheet = window->sheet();
    // Proves that the file was decoded; otherwise the loop below could compare texts that no plane
    // has filled.
    EXPECT_EQ("Vorrade", sheet.planeType);
    for (const auto& [field, label] : binding) {
        // Searches the fields by name through a projection. The result is asserted before use,
        // since a name that is not found gives the end of the range.
        const auto bound = std::ranges::find(sheetFields, std::string_view(field), &SheetField::name);
        ASSERT_NE(sheetFields.end(), bound);
        // bound->text is a pointer to a member of the sheet, and -> binds before .*, so this reads
        // that member from the sheet on show.
        EXPECT_EQ(sheet.*bound->text, labelText(label).toStdString()) << field;
    }
}

// Texts are plain: markup and "&" show as they stand; no label changes its size.
TEST_F(WindowLayout, TextsArePlainAndLabelsKeepTheirSize)
{
    writePlane("a.pln", PlaneBuilder().name("<b>x</b> & <a href=y>z</a>").type(60));
    // A name of 1,500 wide letters is far too long for the 249 pixels of Label1, so a label that
    // grew with its text would fail below.
    writePlane("b.pln", PlaneBuilder(2000).name(std::string(1500, 'W')).type(76).code(position::engineCode, 0));
    openWindow();
    clickFile("a.pln");
    EXPECT_EQ("<b>x</b> & <a href=y>z</a>", labelText("Label1"));
    clickFile("b.pln");
    EXPECT_EQ("Gorran & Fennick R400", labelText("Label13"));
    EXPECT_EQ(QRect(48, 8, 249, 33), control("Label1")->geometry());
    EXPECT_EQ(QRect(64, 144, 145, 17), control("Label13")->geometry());
}

// Maximising and restoring leave every control where it was.
TEST_F(WindowLayout, MaximisingMovesNothing)
{
    openWindow();
    QList<QRect> before;
    // The list is taken once and used for both passes, so that index i means the same widget
    // before and after. findChildren() also goes into Pic1 and its controls.
    const auto widgets = window->centralWidget()->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        before.append(widget->geometry());
    window->showMaximized();
    // Events are handled after each change of state, so that resizes are delivered and any layout
    // has reacted before the places are compared.
    QApplication::processEvents();
    window->showNormal();
    QApplication::processEvents();
    for (qsizetype i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(before[i], widgets[i]->geometry()) << widgets[i]->objectName().toStdString();
    EXPECT_EQ(QSize(666, 448), window->centralWidget()->size());
}

}  // namespace
