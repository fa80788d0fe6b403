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
        {"FILE://localhost/x%2Fy", "/x/y"},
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

}  // namespace
