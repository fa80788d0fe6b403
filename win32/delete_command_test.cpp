#include "window_test.h"

#include <cstdlib>

namespace {

class DeleteCommandTest : public WindowTest {
protected:
    void openWith(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            writePlane(name, "Plane " + name);
        openWindow();
    }
    void select(const std::string& name) { clickRow(static_cast<int>(window->viewer().files().find(name))); }
};

// "n" and Yes delete exactly the selected file; the list reads it anew and the sheet keeps its texts.
TEST_F(DeleteCommandTest, YesDeletesExactlyTheSelectedFile)
{
    openWith({"a.pln", "b.pln", "c.pln"});
    select("b.pln");
    ModalBox::setNextAnswer(ModalBox::Answer::yes);
    type(L'n');
    EXPECT_FALSE(exists("b.pln"));
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_TRUE(exists("c.pln"));
    EXPECT_EQ((std::vector<std::string>{"a.pln", "c.pln"}), listRows(fileList()));
    EXPECT_EQ("Plane b.pln", labelText("Label1"));
}

// No keeps the file; "N", the Delete key and other characters ask nothing.
TEST_F(DeleteCommandTest, NoAndOtherKeysKeepTheFile)
{
    openWith({"a.pln"});
    select("a.pln");
    ModalBox::setNextAnswer(ModalBox::Answer::no);
    type(L'.');
    EXPECT_TRUE(exists("a.pln"));
    ModalBox::setNextAnswer(ModalBox::Answer::yes);
    type(L'N');
    press(VK_DELETE);
    type(L'x');
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_EQ(std::vector<std::string>{"a.pln"}, listRows(fileList()));
    ModalBox::setNextAnswer(ModalBox::Answer::none);
}

// The real box: owned by the window, with the title, "Delete: PATH", Yes the default; after it the focus is back.
TEST_F(DeleteCommandTest, TheBoxAsksOverTheWindowAndGivesTheFocusBack)
{
    openWith({"a.pln"});
    SetFocus(fileList());
    select("a.pln");
    {
        BoxAnswerer user(IDNO);
        type(L'n');
        ASSERT_TRUE(user.seen);
        EXPECT_EQ("Aethervane Plane Viewer", user.seen->title);
        EXPECT_EQ("Delete: " + pathOf("a.pln"), user.seen->text);
        EXPECT_EQ(window->handle(), user.seen->owner);
        EXPECT_TRUE(user.seen->yesIsDefault);
    }
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_EQ(fileList(), GetFocus());
    {
        BoxAnswerer user(IDYES);
        type(L'n');
        ASSERT_TRUE(user.seen);
    }
    EXPECT_FALSE(exists("a.pln"));
    EXPECT_EQ(fileList(), GetFocus());
}

// In a drive's root the box shows two backslashes, and Yes deletes that file.
TEST_F(DeleteCommandTest, DeletesInADrivesRoot)
{
    const char* drive = std::getenv("AETHERVANE_TEST_DRIVE");
    if (!drive)
        GTEST_SKIP() << "no drive of the tests' own (AETHERVANE_TEST_DRIVE) whose root may be written";
    const std::string root = drive;
    const std::string name = "root-" + std::to_string(GetCurrentProcessId()) + ".pln";
    PlaneBuilder().name("Rooted").type(60).writeTo(std::filesystem::path(wideText(root + name)));
    PlaneBuilder().name("Kept").type(60).writeTo(std::filesystem::path(wideText(root + "kept-" + name)));
    openWindow(root + name);
    EXPECT_EQ("Rooted", labelText("Label1"));
    {
        BoxAnswerer user(IDYES);
        type(L'.');
        ASSERT_TRUE(user.seen);
        EXPECT_EQ("Delete: " + root + "\\" + name, user.seen->text);
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(wideText(root + name).c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(wideText(root + "kept-" + name).c_str()));
    DeleteFileW(wideText(root + "kept-" + name).c_str());
}

// A name in Cyrillic with an emoji is listed, decoded and deleted exactly.
TEST_F(DeleteCommandTest, NonAsciiNameIsListedDecodedAndDeleted)
{
    const std::string name = "\xd0\x9f\xd0\xb8\xd0\xbb\xd0\xbe\xd1\x82 \xe2\x9c\x88\xef\xb8\x8f\xf0\x9f\x9b\xa9.pln";
    writePlane(name, "Sokol");
    writePlane("a.pln", "Alpha");
    openWindow();
    const std::vector<std::string> rows = listRows(fileList());
    ASSERT_EQ((std::vector<std::string>{"a.pln", name}), rows);
    clickRow(1);
    EXPECT_EQ("Sokol", labelText("Label1"));
    {
        BoxAnswerer user(IDYES);
        type(L'n');
        ASSERT_TRUE(user.seen);
        EXPECT_EQ("Delete: " + pathOf(name), user.seen->text);
    }
    EXPECT_FALSE(exists(name));
    EXPECT_TRUE(exists("a.pln"));
    EXPECT_EQ(std::vector<std::string>{"a.pln"}, listRows(fileList()));
}

}  // namespace
