#include "name_search.h"

#include "display_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

NameList namesOf(const std::vector<std::string>& names)
{
    NameList list;
    for (const std::string& name : names)
        list.add(name);
    return list;  // in the order given: the search takes rows as they stand
}

struct Search {
    std::string typed;
    std::size_t start;
    bool wrap;
    std::size_t row;  // 99: none
};

// The first row from start on whose shown text starts with the typed text, either case alike.
TEST(NameSearch, FindsTheNextRowThatStartsWithTheTypedText)
{
    const NameList names = namesOf({
        "alpha.pln",             // 0
        "Beta.pln",              // 1
        "\xe2\x84\xaa" "elvin",  // 2: KELVIN SIGN, which folds to k
        "kilo.pln",              // 3
        "caf\xc3\xa9.pln",       // 4: café
        "tab\there",             // 5: shown as tab\there (on Windows tab<09>here)
        "\xc5\xbfierra",         // 6: LONG S, which folds to s
        "\xd0\x9f\xd0\xb8\xd0\xbb\xd0\xbe\xd1\x82",  // 7: Пилот
        "x\xff.pln",             // 8: shown as x\xff.pln (on Windows x<ff>.pln)
        "ab",                    // 9
    });
    constexpr std::size_t none = 99;
    for (const Search& search : std::vector<Search>{
             {"a", 0, false, 0},
             {"A", 1, false, 9},
             {"a", 1, true, 9},
             {"b", 2, false, none},
             {"b", 2, true, 1},
             {"k", 0, false, 2},
             {"K", 3, false, 3},
             {"ke", 0, false, 2},
             {"CAF\xc3\x89", 0, false, 4},
             {"cafe", 0, false, none},
             {escapedName("tab\t"), 0, false, 5},
             {"tab", 0, false, 5},
             {"S", 0, false, 6},
             {"\xd0\xbf\xd0\x98", 0, false, 7},  // пИ
             {escapedName("x\xff").substr(0, 4), 0, false, 8},
             {"x\xff", 0, false, none},
             {"alpha.pln and more", 0, true, none},
             {"", 0, true, none},
             {"q", 0, true, none},
         }) {
        const std::size_t found = findByPrefix(names, search.typed, search.start, search.wrap);
        EXPECT_EQ(search.row == none ? names.size() : search.row, found)
            << '"' << search.typed << "\" from " << search.start << (search.wrap ? " wrapping" : "");
    }
}

}  // namespace
