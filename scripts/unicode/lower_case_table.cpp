// Writes core/lower_case_table.h: every code point that Qt's QString::toLower
// changes, with what it becomes, so that the viewer's core orders names as
// Qt does without Qt; and every code point that QChar::toCaseFolded changes,
// so that the core matches typed text as Qt's case-insensitive compare does. Built and run by scripts/unicode/make-lower-case-table.sh.
#include <QList>
#include <QString>

#include <cstdio>

int main()
{
    std::printf("#pragma once\n\n"
                "// Made by scripts/unicode/make-lower-case-table.sh from Qt %s's QString::toLower: each\n"
                "// code point that it changes and the one it becomes, by code point. U+0130\n"
                "// alone becomes two, U+0069 U+0307 (lowerCaseOfDottedCapitalI). Then the\n"
                "// same for QChar::toCaseFolded (caseFoldMappings).\n\n"
                "#include <array>\n\n"
                "struct LowerCaseMapping {\n    char32_t from;\n    char32_t to;\n};\n\n",
                qVersion());
    QList<std::pair<char32_t, char32_t>> single;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        // Not fromUcs4, which drops a U+FEFF at the start.
        const QString text = QStringView(QChar::fromUcs4(code)).toString();
        const QList<uint> lower = text.toLower().toUcs4();
        if (lower.size() == 1 && lower.front() != code)
            single.append({code, lower.front()});
        else if (lower.size() != 1 && code != 0x130)
            return std::fprintf(stderr, "U+%04X lowers to %lld code points\n", static_cast<unsigned>(code), static_cast<long long>(lower.size())), 1;
    }
    std::printf("inline constexpr std::array<LowerCaseMapping, %lld> lowerCaseMappings{{", static_cast<long long>(single.size()));
    for (qsizetype i = 0; i < single.size(); ++i)
        std::printf("%s{0x%04X, 0x%04X},", i % 6 == 0 ? "\n    " : " ", static_cast<unsigned>(single[i].first),
                    static_cast<unsigned>(single[i].second));
    std::printf("\n}};\n\ninline constexpr std::array<char32_t, 2> lowerCaseOfDottedCapitalI{0x0069, 0x0307};\n");

    QList<std::pair<char32_t, char32_t>> folded;
    for (char32_t code = 0; code <= 0x10FFFF; ++code)
        if (const char32_t fold = QChar::toCaseFolded(code); fold != code)
            folded.append({code, fold});
    std::printf("\n// QChar::toCaseFolded: each code point that it changes and the one it becomes.\n"
                "inline constexpr std::array<LowerCaseMapping, %lld> caseFoldMappings{{",
                static_cast<long long>(folded.size()));
    for (qsizetype i = 0; i < folded.size(); ++i)
        std::printf("%s{0x%04X, 0x%04X},", i % 6 == 0 ? "\n    " : " ", static_cast<unsigned>(folded[i].first),
                    static_cast<unsigned>(folded[i].second));
    std::printf("\n}};\n");
    return 0;
}
