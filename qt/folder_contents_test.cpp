#include "browser_lists.h"
#include "folder_contents.h"
#include "name_order.h"
#include "name_search.h"
#include "plane_builder.h"

#include <QDir>
#include <QString>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

namespace {

// Qt's key of a name: what QString::fromUtf8 makes of its bytes, lowered, as big-endian UTF-16.
std::string qtKeyOf(std::string_view name)
{
    std::string key;
    for (const QChar unit : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower()) {
        key += static_cast<char>(unit.unicode() >> 8);
        key += static_cast<char>(unit.unicode() & 0xFF);
    }
    return key;
}

std::string keyOf(std::string_view name)
{
    std::string key;
    appendOrderKey(key, name);
    return key;
}

// The order's key of every code point, alone and after a letter, is Qt's.
TEST(NameOrderKey, IsQtsForEveryCodePoint)
{
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const std::string alone = QString::fromUcs4(&code, 1).toStdString();
        const std::string name = code == 0xFEFF ? "\xef\xbb\xbf" : alone;
        ASSERT_EQ(qtKeyOf(name), keyOf(name)) << static_cast<unsigned>(code);
        ASSERT_EQ(qtKeyOf("A" + name), keyOf("A" + name)) << static_cast<unsigned>(code);
    }
}

// Bytes that are not UTF-8 read as Qt reads them.
TEST(NameOrderKey, IsQtsForBytesThatAreNotUtf8)
{
    const std::string pieces = "aZ\x80\xbf\xc0\xc2\xdf\xe0\xe2\xed\xef\xf0\xf4\xf5\xff\xa0\x9f\x90\xbb";
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        std::string name;
        for (int length = 1 + random() % 6; length > 0; --length)
            name += pieces[random() % pieces.size()];
        ASSERT_EQ(qtKeyOf(name), keyOf(name)) << name;
    }
}

std::vector<std::string> rowsOf(const NameList& names)
{
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < names.size(); ++row)
        rows.emplace_back(names[row]);
    return rows;
}

class FolderContentsRead : public testing::Test {
protected:
    std::string pathOf(const std::string& name) const { return folder.text() + '/' + name; }
    void write(const std::string& name) const { std::ofstream(pathOf(name)) << "x"; }

    FolderContents read() const
    {
        platform::HeldFolder held;
        FolderContents contents;
        EXPECT_FALSE(held.open(folder.text()));
        EXPECT_FALSE(readFolder(held, contents));
        return contents;
    }

    TemporaryFolder folder;
};

// Files and links to files are listed, folders and links to folders apart;
// hidden entries, FIFOs and broken links are left out; every name as its bytes.
TEST_F(FolderContentsRead, ListsFilesAndFoldersApart)
{
    write("plane.pln");
    write(".hidden.pln");
    write("latin\xff.pln");
    std::filesystem::create_directory(folder.path() / "hangar");
    std::filesystem::create_directory(folder.path() / ".cache");
    ASSERT_EQ(0, mkfifo(pathOf("fifo").c_str(), 0600));
    ASSERT_EQ(0, symlink("plane.pln", pathOf("to-file").c_str()));
    ASSERT_EQ(0, symlink("hangar", pathOf("to-folder").c_str()));
    ASSERT_EQ(0, symlink("missing", pathOf("broken").c_str()));

    const FolderContents contents = read();
    EXPECT_EQ((std::vector<std::string>{"latin\xff.pln", "plane.pln", "to-file"}), rowsOf(contents.files));
    EXPECT_EQ((std::vector<std::string>{"hangar", "to-folder"}), rowsOf(contents.folders));
}

// Valid UTF-8 names come in the order of QDir::Name | QDir::IgnoreCase.
TEST_F(FolderContentsRead, OrderIsQtsNameOrderIgnoringCase)
{
    const std::vector<std::string> pieces{"a", "B", "c", "Z", "_", "~", "1", "10", "é", "É", "ß", "ẞ", "İ", "ı",
                                          "I", "Σ", "ς", "ǅ", "K", "ｱ", "\xf0\x9f\x98\x80", "\xef\xbf\xbd", "-", " "};
    std::mt19937 random(7);
    std::set<QString> keys;
    for (int i = 0; keys.size() < 3000; ++i) {
        std::string name;
        for (int length = 1 + random() % 5; length > 0; --length)
            name += pieces[random() % pieces.size()];
        name += ".pln";
        // Names equal but for case may come in either order from Qt: one of each.
        if (keys.insert(QString::fromStdString(name).toLower()).second)
            write(name);
    }

    std::vector<std::string> reference;
    for (const QString& name : QDir(QString::fromStdString(folder.text())).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        reference.push_back(name.toStdString());
    ASSERT_EQ(3000u, reference.size());
    EXPECT_EQ(reference, rowsOf(read().files));
}

// Names that the rule makes equal, and names that are not UTF-8, follow their bytes.
TEST_F(FolderContentsRead, TiesAndUndecodableNamesFollowTheirBytes)
{
    for (const char* name : {"b", "a\xff", "A\xef\xbf\xbd", "a\xfe", "a.pln", "A.pln", "\xe9t\xe9"})
        write(name);
    EXPECT_EQ((std::vector<std::string>{"A.pln", "a.pln", "A\xef\xbf\xbd", "a\xfe", "a\xff", "b", "\xe9t\xe9"}),
              rowsOf(read().files));
}

// A folder read twice unchanged gives the same listing; an added file makes it differ.
TEST_F(FolderContentsRead, SameListingTellsAChange)
{
    write("a.pln");
    const FolderContents before = read();
    EXPECT_TRUE(before.sameListing(read()));
    write("b.pln");
    EXPECT_FALSE(before.sameListing(read()));
}

// find gives the row of exactly the name, or size().
TEST_F(FolderContentsRead, FindTakesExactBytes)
{
    write("twin\xff");
    write("twin\xef\xbf\xbd");
    const NameList files = read().files;
    EXPECT_EQ("twin\xff", files[files.find("twin\xff")]);
    EXPECT_EQ("twin\xef\xbf\xbd", files[files.find("twin\xef\xbf\xbd")]);
    EXPECT_EQ(files.size(), files.find("twin"));
}

// Names put in and taken out one at a time stand where a sort of the same names puts them.
TEST(NameListEdit, InsertAndEraseKeepTheSortsOrder)
{
    const std::vector<std::string> pieces{"a", "A", "b", "\xc3\xa9", "\xc3\x89", "\xff", "\xef\xbf\xbd", "1", "_", "~"};
    std::mt19937 random(5);
    std::set<std::string> names;
    while (names.size() < 20000) {
        std::string name;
        for (int length = 1 + random() % 8; length > 0; --length)
            name += pieces[random() % pieces.size()];
        names.insert(name);
    }
    std::vector<std::string> shuffled(names.begin(), names.end());
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    const auto sortedList = [](const auto& from) {
        NameList list;
        for (const std::string& name : from)
            list.add(name);
        list.sort();
        return list;
    };

    NameList edited = sortedList(std::vector<std::string>(shuffled.begin(), shuffled.begin() + 100));
    for (auto name = shuffled.begin() + 100; name != shuffled.end(); ++name) {
        const std::size_t row = edited.insert(*name);
        ASSERT_EQ(*name, edited[row]);
    }
    EXPECT_EQ(rowsOf(sortedList(names)), rowsOf(edited));

    std::set<std::string> kept = names;
    for (std::size_t i = 0; i < shuffled.size(); i += 2) {
        const std::size_t row = edited.find(shuffled[i]);
        ASSERT_EQ(shuffled[i], edited[row]);
        edited.erase(row);
        kept.erase(shuffled[i]);
        ASSERT_EQ(edited.size(), edited.find(shuffled[i]));
    }
    EXPECT_EQ(rowsOf(sortedList(kept)), rowsOf(edited));
    EXPECT_TRUE(sortedList(kept).sameListing(edited));

    for (const std::string& name : kept)
        edited.erase(edited.find(name));
    EXPECT_EQ(0u, edited.size());
    EXPECT_EQ(0u, edited.insert("again"));
    EXPECT_EQ((std::vector<std::string>{"again"}), rowsOf(edited));
}

// File1's search by a typed prefix finds what Qt's own search of the shown texts finds.
TEST(FileListSearch, TypedPrefixFindsWhatQtsSearchFinds)
{
    NameList names;
    for (const char* name : {"alpha.pln", "Beta.pln", "\xe2\x84\xaa" "elvin.pln", "kilo.pln", "caf\xe9.pln", "cafe.pln",
                             "tab\there.pln", "n", "\xc5\xbfierra.pln", "Zulu.pln", "zz\x01.pln", "x\\y.pln"})
        names.add(name);
    names.sort();
    QStringList texts;
    for (std::size_t row = 0; row < names.size(); ++row)
        texts.append(shownText(names[row]));
    QStringListModel shown(texts);
    for (const char* typed : {"a", "B", "k", "K", "ka", "caf", "cafe", "tab", "n", "no", "s", "zz", "x", "x\\", "q"}) {
        for (int from = 0; from < shown.rowCount(); ++from) {
            for (const bool wrap : {true, false}) {
                const QModelIndexList found = shown.match(shown.index(from), Qt::DisplayRole, typed, 1,
                                                          Qt::MatchStartsWith | (wrap ? Qt::MatchWrap : Qt::MatchFlags()));
                const std::size_t row = findByPrefix(names, typed, static_cast<std::size_t>(from), wrap);
                EXPECT_EQ(found.isEmpty() ? names.size() : static_cast<std::size_t>(found.front().row()), row)
                    << typed << " from " << from;
            }
        }
    }
}

}  // namespace
