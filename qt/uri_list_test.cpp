#include "uri_list.h"

#include <gtest/gtest.h>

namespace {

// The first local file: URL of a list gives its path, percent-decoded to exact bytes.
TEST(UriList, FirstLocalPathIsDecodedToBytes)
{
    const struct {
        const char* list;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///home/u/x.pln\r\n", "/home/u/x.pln"},
        {"file:///home/u/caf%E9%20one.pln\r\n", "/home/u/caf\xe9 one.pln"},
        {"file:///D%EF%BF%BD/x.pln", "/D\xef\xbf\xbd/x.pln"},
        {"# a comment\r\nfile:///first\r\nfile:///second\r\n", "/first"},
        {"FILE://localhost/x%25y", "/x%y"},
        {"file:/x", "/x"},
        {"http://host/x\r\nfile:///local\r\n", "/local"},
        {"file://other-host/x\r\n", std::nullopt},
        {"file:///a%00b\r\n", std::nullopt},
        {"file:relative", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.path, firstLocalPath(row.list)) << row.list;
}

// A percent-encoded separator cannot be a byte of a name, so such a URL names
// no file and the next one is taken.
TEST(UriList, EncodedSeparatorNamesNoFile)
{
    for (const char* list : {"file:///home/u/a%2Fb.pln", "file:///home/u/a%2fb.pln", "file:///%2F", "file:///a%2F/b"})
        EXPECT_EQ(std::nullopt, firstLocalPath(list)) << list;
    EXPECT_EQ("/home/u/a%2Fb.pln", firstLocalPath("file:///home/u/a%2Fb.pln\r\nfile:///home/u/a%252Fb.pln\r\n"));
}

// A path longer than Linux takes (4,096 bytes with its NUL, counted once
// decoded) is refused unread, however long: the next URL is taken.
TEST(UriList, PathLongerThanTheSystemTakesIsRefused)
{
    const QByteArray longest = "file:///" + QByteArray(4094, 'a');
    EXPECT_EQ("/" + std::string(4094, 'a'), firstLocalPath(longest));
    EXPECT_EQ(std::nullopt, firstLocalPath(longest + "a"));
    EXPECT_EQ("/" + std::string(4094, 'a'), firstLocalPath("file:///" + QByteArray(4094, 'a').replace("a", "%61")));
    EXPECT_EQ("/next", firstLocalPath("file:///" + QByteArray(10'000'000, 'a') + "\r\nfile:///next\r\n"));
}

}  // namespace
