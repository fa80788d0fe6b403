/*
 * Checks the file layer from single words up to real files. Word and name tests run on byte
 * vectors in memory, while the prefix tests write files into a temporary folder and read them back
 * through readPlanePrefix. The sizes used sit on either side of the limits that matter: the end of
 * the file, the 201-byte header and the name cut at 1,024 bytes.
 */
#include "plane_builder.h"
#include "file_system.h"
#include "plane_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

struct WordCase {
    std::size_t position;
    std::uint8_t low;
    std::uint8_t high;
    std::int16_t word;
    double scaledValue;
};

// A word is low + 256 * high in two's complement; its scaled value is exact.
TEST(ReadWord, LittleEndianSignedAtAnyPosition)
{
    // Position 61 with bytes 232 and 3 gives 232 + 3 * 256 = 1000, and 1000 / 256 = 3.90625. The
    // rows with high byte 127, 128 and 255 cover the largest word, the smallest and the negative
    // ones near 0.
    const WordCase cases[] = {
        {200, 0, 60, 15360, 60},      {200, 1, 60, 15361, 60.00390625}, {116, 0, 255, -256, -1},
        {61, 232, 3, 1000, 3.90625},  {61, 255, 255, -1, -0.00390625},  {168, 0, 1, 256, 1},
        {48, 128, 1, 384, 1.5},       {132, 0, 128, -32768, -128},      {132, 255, 127, 32767, 127.99609375},
    };
    for (const WordCase& c : cases) {
        const auto bytes = PlaneBuilder().word(c.position, c.low, c.high).bytes();
        EXPECT_EQ(c.word, readWord(bytes, c.position)) << "position " << c.position;
        // Plain equality is right for these doubles: dividing a 16-bit word by 256 only shifts the
        // binary point, so nothing is rounded.
        EXPECT_EQ(c.scaledValue, scaled(readWord(bytes, c.position))) << "position " << c.position;
    }
}

// Bytes past the end of the file read as 0.
TEST(ReadWord, BytesPastTheEndReadAsZero)
{
    // Offset 199 is the last byte of this file and the low byte of position 200. The high byte
    // would be at offset 200, so it counts as 0 and the word is 0x34; at position 201 both bytes
    // are missing.
    const auto bytes = PlaneBuilder(200).byteAt(199, 0x34).bytes();
    EXPECT_EQ(0x34, readWord(bytes, 200));
    EXPECT_EQ(0, readWord(bytes, 201));
    EXPECT_EQ(0, readWord(PlaneBytes{}, 1));
}

// Both bounds of both character tests are inclusive.
TEST(CharacterTests, Bounds)
{
    EXPECT_FALSE(big('A' - 1));
    EXPECT_TRUE(big('A'));
    EXPECT_TRUE(big('Z'));
    EXPECT_FALSE(big('Z' + 1));
    EXPECT_FALSE(small(31));
    EXPECT_TRUE(small(32));
    EXPECT_TRUE(small(122));
    EXPECT_FALSE(small(123));
    EXPECT_FALSE(small(255));
}

struct NameCase {
    const char* rule;
    std::vector<std::uint8_t> bytes;
    // Only present and length are compared here; what ended the run has its own test below.
    NameRun expected;
};

TEST(FindNameRun, RunOfPrintableBytesFromPositionFive)
{
    const NameCase cases[] = {
        {"four bytes hold no position 5", {'a', 'b', 'c', 'd'}, {false, 0}},
        {"a fifth byte of 0 starts no name", {'a', 'b', 'c', 'd', 0, 'x'}, {false, 0}},
        {"a fifth byte of 123 starts no name", {0, 0, 0, 0, 123, 'x'}, {false, 0}},
        {"a lone space is a name", {0, 0, 0, 0, 32, 0}, {true, 1}},
        {"122 and 32 belong to the name", {0, 0, 0, 0, 'z', ' ', 'z', 123}, {true, 3}},
        {"a tilde ends the name", {0, 0, 0, 0, 'A', 'b', '~', 'c'}, {true, 2}},
        {"a line break ends the name", {0, 0, 0, 0, 'A', '\n', 'c'}, {true, 1}},
        {"a byte above 127 ends the name", {0, 0, 0, 0, 'A', 200}, {true, 1}},
        {"the end of the file ends the name", {0, 0, 0, 0, 'A', 'b', 'c'}, {true, 3}},
    };
    for (const NameCase& c : cases) {
        const NameRun run = findNameRun(c.bytes);
        EXPECT_EQ(c.expected.present, run.present) << c.rule;
        EXPECT_EQ(c.expected.length, run.length) << c.rule;
    }
}

// A name is cut at 1,024 characters.
TEST(FindNameRun, LongRunIsCut)
{
    const std::vector<std::uint8_t> bytes(5000, 'x');
    EXPECT_EQ(maxNameLength, findNameRun(bytes).length);
}

struct NameEndCase {
    const char* rule;
    std::vector<std::uint8_t> bytes;
    NameEnd end;
    std::uint8_t endByte;
};

// The run tells what ended it; without a name, what stands at offset 4.
TEST(FindNameRun, SaysWhatEndedTheRun)
{
    const std::vector<std::uint8_t> cut(2000, 'x');
    std::vector<std::uint8_t> endsAtTheCut = cut;
    // Offset 1028 is the first byte after the longest name, which fills offsets 4 to 1027. The
    // length is the same as in the cut case, so only the byte that follows separates the two
    // endings.
    endsAtTheCut[position::name - 1 + maxNameLength] = 0;
    const NameEndCase cases[] = {
        {"a byte outside 32 to 122", {0, 0, 0, 0, 'A', 'b', '~'}, NameEnd::byte, '~'},
        {"the end of the file", {0, 0, 0, 0, 'A', 'b'}, NameEnd::endOfFile, 0},
        {"the cut", cut, NameEnd::lengthCut, 0},
        {"a byte right after the longest name", endsAtTheCut, NameEnd::byte, 0},
        {"no name: the byte at offset 4", {0, 0, 0, 0, 200, 'x'}, NameEnd::byte, 200},
        {"no name: no byte at offset 4", {'a', 'b', 'c', 'd'}, NameEnd::endOfFile, 0},
    };
    for (const NameEndCase& c : cases) {
        const NameRun run = findNameRun(c.bytes);
        EXPECT_EQ(c.end, run.end) << c.rule;
        EXPECT_EQ(c.endByte, run.endByte) << c.rule;
    }
}

class ReadPlanePrefix : public testing::Test {
protected:
    std::string pathOf(const char* name) const { return (folder.path() / name).string(); }

    // The test framework constructs the fixture anew for each test, so no test sees another's
    // files.
    TemporaryFolder folder;
};

// The header is read whole; a short file gives what it holds.
TEST_F(ReadPlanePrefix, ReadsHeaderOfRegularFile)
{
    PlaneBuilder(300).name("Kestrel").type(60).writeTo(folder.path() / "long");
    PlaneBuilder(10).name("Kes").writeTo(folder.path() / "short");
    PlanePrefix prefix;
    ASSERT_FALSE(readPlanePrefix(pathOf("long"), prefix));
    EXPECT_EQ(headerSize, prefix.size);
    // The type code takes offsets 199 and 200, the last two bytes of the header, so this fails if
    // the first read is even one byte short.
    EXPECT_EQ(60 * 256, readWord(prefix.view(), position::typeCode));
    // The same prefix is used again on purpose: its size must start over from 0, not add to the
    // 201 bytes of the file before.
    ASSERT_FALSE(readPlanePrefix(pathOf("short"), prefix));
    EXPECT_EQ(10u, prefix.size);
}

// A name that runs past the header is read on, up to the cut.
TEST_F(ReadPlanePrefix, ReadsNameBeyondHeaderUpToTheCut)
{
    // The header holds 197 of the 250 name bytes, so the run touches its end and a second read
    // follows. That read finds only the remaining 99 bytes, which gives 300.
    PlaneBuilder(300).name(std::string(250, 'q')).writeTo(folder.path() / "named");
    std::ofstream(folder.path() / "text") << std::string(100000, 'w');
    PlanePrefix prefix;
    ASSERT_FALSE(readPlanePrefix(pathOf("named"), prefix));
    EXPECT_EQ(300u, prefix.size);
    EXPECT_EQ(250u, findNameRun(prefix.view()).length);
    ASSERT_FALSE(readPlanePrefix(pathOf("text"), prefix));
    // The text file is all name bytes and far longer than the buffer, so reading stops at 4 + 1024
    // = 1028 bytes.
    EXPECT_EQ(position::name - 1 + maxNameLength, prefix.size);
}

// Anything but a regular file is refused without waiting on it; the reason comes back.
TEST_F(ReadPlanePrefix, RefusesWhatIsNotAReadableRegularFile)
{
    // Nothing ever opens this fifo for writing, so an open that waits for a writer would hang the
    // test instead of failing it.
    ASSERT_EQ(0, mkfifo((folder.path() / "fifo").c_str(), 0600));
    std::filesystem::create_directory(folder.path() / "folder");
    PlanePrefix prefix;
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), readPlanePrefix(pathOf("fifo"), prefix));
    EXPECT_EQ(make_error_code(platform::FileSystemError::notRegularFile), readPlanePrefix(pathOf("folder"), prefix));
    EXPECT_EQ("not a regular file", readPlanePrefix(pathOf("folder"), prefix).message());
    // std::errc converts to a portable error condition, so this compares by meaning and not by the
    // category of the code returned.
    EXPECT_EQ(std::errc::no_such_file_or_directory, readPlanePrefix(pathOf("missing"), prefix));
}

}  // namespace
