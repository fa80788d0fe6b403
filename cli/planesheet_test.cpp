/*
 * Starts the planesheet program as a child process and checks its standard output, standard error
 * and exit status against golden files, literal messages or a decode made in this process. The
 * test programs are built on planesheet(), which redirects the child's streams to temporary files,
 * waits for it, and hands back what it wrote. Two fixtures fill a temporary folder with plane
 * files and odd entries before a test, and two guards build a very deep tree and lower the
 * descriptor limit. PLANESHEET must name the program and AETHERVANE_SOURCE_DIR the folder that
 * holds samples and cli/testdata, and both must be set before the tests start.
 */
#include "decode_pass.h"
#include "sheet_output.h"
#include "plane_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Handed to posix_spawn so that the child gets the same environment as the tests.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Read during static initialisation, before any test runs, so setting the variable from inside a
// test comes too late.
const fs::path sourceFolder = std::getenv("AETHERVANE_SOURCE_DIR");

// Reads in binary so that CSV line ends and odd bytes are compared exactly. A file that cannot be
// opened gives an empty string; planesheet() relies on this when the output goes to no capture
// file.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

struct ProcessResult {
    // The exit code, or -1 when the program could not be started or did not exit normally, for
    // instance when a signal ended it.
    int status;
    std::string out;
    std::string err;
};

// Where planesheet's standard output goes.
enum class Output { captured, full, closed };

// Runs planesheet in folder with the given arguments.
ProcessResult planesheet(const std::vector<std::string>& arguments, const fs::path& folder = sourceFolder,
                         Output output = Output::captured)
{
    // Together with the process id this gives a capture name of its own to each run, also when
    // several test processes share the temporary folder.
    static int runs = 0;
    const fs::path capture = fs::temp_directory_path() / ("planesheet-test-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(++runs));
    const std::string program = std::getenv("PLANESHEET");
    // posix_spawn wants pointers to non-const char. They point into program and arguments, so both
    // must stay alive and unchanged until the spawn has returned.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list has no count, so a null pointer has to end it.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its standard input sees the end of the file at once and cannot wait for a
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Writes to /dev/full fail with ENOSPC, which gives the "No space left on device" that
    // LostOutputIsAnError expects.
    const std::string outPath = output == Output::full ? "/dev/full" : capture.string() + ".out";
    // With descriptor 1 closed, writes to it fail with EBADF. The actions run in the order added,
    // and the later open for descriptor 2 moves its file to 2, so 1 stays closed in the child.
    if (output == Output::closed)
        posix_spawn_file_actions_addclose(&actions, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (capture.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const fs::path before = fs::current_path();
    // The child inherits the working directory, so the whole test process moves there for the
    // spawn and straight back. A relative program path would be looked up in folder.
    fs::current_path(folder);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    fs::current_path(before);
    posix_spawn_file_actions_destroy(&actions);
    // If the spawn fails this value stays, and it does not count as a normal exit, so the result's
    // status becomes -1.
    int status = -1;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    // The captures are complete only now that waitpid has returned. For Output::full and
    // Output::closed there is no ".out" file, and out is empty.
    ProcessResult run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(capture.string() + ".out"),
            readFile(capture.string() + ".err")};
    // Removing a file that does not exist is no error, so the runs without a ".out" file need no
    // case of their own.
    fs::remove(capture.string() + ".out");
    fs::remove(capture.string() + ".err");
    return run;
}

// Splits CSV text into rows of fields, undoing RFC 4180 quoting.
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    // Starts with one row of one empty field, so that there is always a last field to append to.
    // Empty text therefore gives one row, not none.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Must be tested before the single quote below: the pair would otherwise close and reopen
        // the field and its quote would be lost. Inside quotes, a""b gives a"b.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            rows.back().back() += '"';
            ++i;
        } else if (c == '"') {
            // An opening or closing quote only switches the state and is not part of the field.
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            rows.back().emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Skips the line feed of the pair. A carriage return or line feed on its own is kept
            // as text.
            ++i;
            // A line end at the end of the text opens no new row: for "a,b\r\n" i is now 4 and the
            // size 5, so the result is one row of two fields.
            if (i + 1 < text.size())
                rows.emplace_back(1);
        } else {
            // Commas and line ends inside quotes land here too, which keeps them in their field.
            rows.back().back() += c;
        }
    }
    return rows;
}

// Golden outputs of the samples, one per format.
TEST(Planesheet, GoldenOutputs)
{
    // The paths are relative and appear in the output as given, so these runs need sourceFolder as
    // the working directory to match the goldens.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"samples"}, "samples.txt"},
        {{"--format", "json", "samples"}, "samples.jsonl"},
        {{"--format", "csv", "samples"}, "samples.csv"},
        {{"--explain", "samples/vorrade.pln"}, "vorrade-explain.txt"},
    };
    for (const auto& [arguments, golden] : cases) {
        const ProcessResult run = planesheet(arguments);
        EXPECT_EQ(0, run.status) << golden;
        EXPECT_EQ("", run.err) << golden;
        EXPECT_EQ(readFile(sourceFolder / "cli/testdata" / golden), run.out) << golden;
    }
}

// A fresh folder for each test, with two files that are no planes, an empty one and several made
// by PlaneBuilder. The names begin with a to f, so that their order is plain and a test can add
// entries around them.
class PlanesheetFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // Quotes, commas and a line break in these texts and names make the CSV and JSON writers
        // quote and escape.
        const fs::path& path = folder.path();
        std::ofstream(path / "a-text.txt") << "Some notes, with \"quotes\"\nand a second line\n";
        std::ofstream(path / "b-empty");
        PlaneBuilder(100).name("Short, \"quoted\" plane").writeTo(path / "c-short.pln");
        PlaneBuilder().byteAt(0, 0x89).name("NG").byteAt(6, '\r').byteAt(7, '\n').type(64).writeTo(path / "d-image.png");
        // The program under test serves as a large binary file that is not a plane.
        fs::copy_file(std::getenv("PLANESHEET"), path / "e-program");
        PlaneBuilder().name("Ty,pe 96").code(position::engineCode, 3).type(96).writeTo(path / "f-plane.pln");
    }

    // Has to list what SetUp writes, in name order, since the tests step through this list and the
    // output side by side.
    std::vector<std::string> files() const
    {
        return {"a-text.txt", "b-empty", "c-short.pln", "d-image.png", "e-program", "f-plane.pln"};
    }

    // Decodes in this process, without the program, to get the texts that the program's output is
    // compared with. A true result from decodePlaneFile counts as a failure, but the sheet is
    // still returned.
    PlaneSheet decoded(const std::string& name) const
    {
        PlaneSheet sheet;
        EXPECT_FALSE(decodePlaneFile(folder.text(), name, sheet)) << name;
        return sheet;
    }

    TemporaryFolder folder;
};

// JSON, CSV and text hold exactly the texts of a fresh sheet after the decode.
TEST_F(PlanesheetFiles, EveryFormatHoldsTheDecodedTexts)
{
    // The folder is given as ".", which is why the paths in all three outputs begin with "./".
    const ProcessResult json = planesheet({"--format", "json", "."}, folder.path());
    const ProcessResult csv = planesheet({"--format", "csv", "."}, folder.path());
    const ProcessResult text = planesheet({"."}, folder.path());
    ASSERT_EQ(0, json.status);
    ASSERT_EQ(0, csv.status);
    ASSERT_EQ(0, text.status);

    std::istringstream jsonLines(json.out);
    const auto rows = parseCsv(csv.out);
    // One header row and one row per file: 7 rows for the 6 files. The loop below indexes the rows
    // without further checks of their number, so this has to be an assertion that stops the test.
    ASSERT_EQ(files().size() + 1, rows.size());
    EXPECT_EQ("file", rows[0][0]);
    // Row 0 is the header. This index, the JSON lines and files() advance together, one step per
    // file.
    std::size_t row = 1;
    for (const std::string& name : files()) {
        const PlaneSheet sheet = decoded(name);
        std::string line;
        ASSERT_TRUE(std::getline(jsonLines, line));
        const auto object = nlohmann::ordered_json::parse(line);
        EXPECT_EQ("./" + name, object["file"]);
        EXPECT_EQ("./" + name, rows[row][0]);
        ASSERT_EQ(sheetFields.size() + 1, rows[row].size()) << name;
        for (std::size_t i = 0; i < sheetFields.size(); ++i) {
            // Each entry pairs a name with a pointer to a member of PlaneSheet. The name is both
            // the JSON key and the CSV heading, so a field added to sheetFields is checked here
            // with no further change.
            const SheetField& field = sheetFields[i];
            EXPECT_EQ(sheet.*field.text, object[std::string(field.name)]) << name << " " << field.name;
            // Column 0 holds the path, so field i stands in column i + 1.
            EXPECT_EQ(field.name, rows[0][i + 1]);
            EXPECT_EQ(sheet.*field.text, rows[row][i + 1]) << name << " " << field.name;
        }
        EXPECT_NE(std::string::npos, text.out.find("./" + name + "\n  Name:")) << name;
        EXPECT_NE(std::string::npos, text.out.find(sheet.gunsCaption4 + ": ")) << name;
        ++row;
    }
}

// A folder stands for its visible files in name order, subfolders with --recursive.
TEST_F(PlanesheetFiles, FoldersListVisibleFilesInNameOrder)
{
    fs::create_directory(folder.path() / "sub");
    PlaneBuilder().name("Deep").writeTo(folder.path() / "sub" / "deep.pln");
    PlaneBuilder().name("Hidden").writeTo(folder.path() / ".hidden.pln");
    // Left out of both expected lists below: a walk passes over a FIFO, while one named as an
    // argument is an error, as the next test shows.
    ASSERT_EQ(0, mkfifo((folder.path() / "fifo").c_str(), 0600));

    // Gives the first CSV column, the header included, and looks at neither status nor standard
    // error.
    auto fileColumn = [this](const std::vector<std::string>& arguments) {
        std::vector<std::string> column;
        for (const auto& row : parseCsv(planesheet(arguments, folder.path()).out))
            column.push_back(row[0]);
        return column;
    };
    std::vector<std::string> expected{"file"};
    for (const std::string& name : files())
        expected.push_back("./" + name);
    EXPECT_EQ(expected, fileColumn({"--format", "csv", "."}));
    // "sub" sorts after "f-plane.pln", so its file comes last.
    expected.push_back("./sub/deep.pln");
    EXPECT_EQ(expected, fileColumn({"--format", "csv", "--recursive", "."}));
}

// Unreadable paths are reported on standard error; the rest are still decoded.
TEST_F(PlanesheetFiles, UnreadablePathsFailAtTheEnd)
{
    ASSERT_EQ(0, mkfifo((folder.path() / "fifo").c_str(), 0600));
    // The two bad paths come first, so the record for the third shows that an error does not end
    // the run. The error lines follow the order of the arguments.
    const ProcessResult run = planesheet({"--format", "json", "missing.pln", "fifo", "f-plane.pln"}, folder.path());
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("planesheet: missing.pln: No such file or directory\nplanesheet: fifo: not a regular file\n", run.err);
    // JSON output has one line per record, so a single line feed means a single record.
    EXPECT_EQ(1, std::count(run.out.begin(), run.out.end(), '\n'));
    EXPECT_NE(std::string::npos, run.out.find("\"planeType\":\"Gantrel\""));

    const ProcessResult explain = planesheet({"--explain", "missing.pln"}, folder.path());
    EXPECT_EQ(1, explain.status);
    EXPECT_EQ("", explain.out);
    EXPECT_EQ("planesheet: missing.pln: No such file or directory\n", explain.err);
}

// A name with a line break or an escape character stays one record and one error line; JSON keeps it exact.
TEST_F(PlanesheetFiles, ControlCharactersInNamesAreEscaped)
{
    // Printed raw, the line break would start what looks like an error line of planesheet's own,
    // and the escape character would begin a terminal colour sequence.
    const std::string forged = "x\nplanesheet: forged\x1b[31m.pln";
    PlaneBuilder().name("Forger").type(64).writeTo(folder.path() / forged);
    const std::string missing = "gone\rplanesheet: forged\t\x7f.pln";

    const ProcessResult text = planesheet({".", missing}, folder.path());
    EXPECT_EQ(1, text.status);
    EXPECT_EQ("planesheet: gone\\rplanesheet: forged\\t\\x7f.pln: No such file or directory\n", text.err);
    // The leading "\n" checks that the path starts a line of its own; the files of the fixture
    // sort before it and so come first.
    EXPECT_NE(std::string::npos, text.out.find("\n./x\\nplanesheet: forged\\x1b[31m.pln\n  Name:"));
    EXPECT_EQ(std::string::npos, text.out.find('\x1b'));

    const ProcessResult json = planesheet({"--format", "json", forged}, folder.path());
    EXPECT_EQ(0, json.status);
    EXPECT_EQ(1, std::count(json.out.begin(), json.out.end(), '\n'));
    const auto object = nlohmann::json::parse(json.out);
    EXPECT_EQ(forged, object["file"]);
    // Control characters are valid UTF-8, so "file" is already exact and the extra key is left
    // out.
    EXPECT_FALSE(object.contains("fileBytes"));
}

// Names that differ only in bytes that are not UTF-8 share "file" but not "fileBytes", the exact path in base64.
TEST_F(PlanesheetFiles, FileBytesTellNonUtf8TwinsApart)
{
    // The bytes ff and fe never occur in UTF-8. Both are replaced by U+FFFD, the bytes ef bf bd,
    // so the two names look alike in "file".
    PlaneBuilder().writeTo(folder.path() / "twin\xff.pln");
    PlaneBuilder().writeTo(folder.path() / "twin\xfe.pln");
    const ProcessResult run = planesheet({"--format", "json", "twin\xfe.pln", "./twin\xff.pln"}, folder.path());
    ASSERT_EQ(0, run.status);
    std::istringstream lines(run.out);
    std::string fe, ff;
    ASSERT_TRUE(std::getline(lines, fe) && std::getline(lines, ff));
    EXPECT_EQ("twin\xef\xbf\xbd.pln", nlohmann::json::parse(fe)["file"]);
    // The path "twin\xfe.pln" has 9 bytes and gives 12 characters without padding; the 11 bytes of
    // "./twin\xff.pln" give 16 with one "=".
    EXPECT_EQ("dHdpbv4ucGxu", nlohmann::json::parse(fe)["fileBytes"]);
    EXPECT_EQ("./twin\xef\xbf\xbd.pln", nlohmann::json::parse(ff)["file"]);
    EXPECT_EQ("Li90d2lu/y5wbG4=", nlohmann::json::parse(ff)["fileBytes"]);
}

// --explain's JSON has "fileBytes" for a name that is not UTF-8, as the records
// do; its text quotes the plane name with quotes and backslashes escaped.
TEST_F(PlanesheetFiles, ExplainKeepsTheExactNameAndQuotesThePlaneName)
{
    // The name imitates the wording of the reason that quotes it, so without escapes nobody could
    // tell where it ends. It has 14 characters from offset 4 on, hence offsets 4-17 and the ending
    // byte at 18.
    PlaneBuilder().name("A\"; ended by \\").type(64).writeTo(folder.path() / "twin\xff.pln");
    const ProcessResult json = planesheet({"--explain", "twin\xff.pln", "--format", "json"}, folder.path());
    ASSERT_EQ(0, json.status);
    const auto object = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ("twin\xef\xbf\xbd.pln", object["file"]);
    EXPECT_EQ("dHdpbv8ucGxu", object["fileBytes"]);
    // Parsing has already undone JSON's own escapes. The backslashes that remain belong to the
    // reason itself, which reads the same in the text output.
    EXPECT_EQ("offsets 4-17, 14 characters \"A\\\"; ended by \\\\\"; ended by the byte 00 at offset 18",
              object["name"]["reason"]);
    const ProcessResult text = planesheet({"--explain", "twin\xff.pln"}, folder.path());
    EXPECT_NE(std::string::npos,
              text.out.find("\nname: offsets 4-17, 14 characters \"A\\\"; ended by \\\\\"; ended by the byte 00 at offset 18\n"))
        << text.out;
    const ProcessResult utf8 = planesheet({"--explain", "f-plane.pln", "--format", "json"}, folder.path());
    EXPECT_FALSE(nlohmann::ordered_json::parse(utf8.out).contains("fileBytes"));
}

// Files whose names start with "-" follow "--", for --explain and --diff as for every path.
TEST_F(PlanesheetFiles, FilesAfterTheMarkerMayStartWithADash)
{
    fs::copy_file(folder.path() / "f-plane.pln", folder.path() / "-x.pln");
    fs::copy_file(folder.path() / "c-short.pln", folder.path() / "-y.pln");
    const ProcessResult explain = planesheet({"--explain", "--", "-x.pln"}, folder.path());
    EXPECT_EQ(0, explain.status) << explain.err;
    EXPECT_TRUE(explain.out.starts_with("file: -x.pln\nname: ")) << explain.out;
    const ProcessResult diff = planesheet({"--diff", "--format", "json", "--", "-x.pln", "-y.pln"}, folder.path());
    // Status 1 means that the files differ, not that the dash was misread; a usage error would
    // give 2.
    EXPECT_EQ(1, diff.status) << diff.err;
    EXPECT_NE(std::string::npos, diff.out.find("{\"field\":\"planeName\",\"a\":\"Ty,pe 96\",")) << diff.out;
    const ProcessResult records = planesheet({"--format", "csv", "--", "-x.pln"}, folder.path());
    EXPECT_EQ(0, records.status) << records.err;
    EXPECT_EQ(2u, parseCsv(records.out).size());
}

// Base64 as RFC 4648 gives it, with padding.
TEST(Planesheet, Base64MatchesTheStandardVectors)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte in the last case. Taken as a C string it would end after
    // two bytes and give "//4=" instead of "//4A".
    const std::pair<std::string_view, const char*> cases[] = {
        {""sv, ""}, {"f"sv, "Zg=="}, {"fo"sv, "Zm8="}, {"foo"sv, "Zm9v"}, {"foobar"sv, "Zm9vYmFy"}, {"\xff\xfe\x00"sv, "//4A"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(text, base64(bytes));
}

// Output that cannot be written is an error in every mode: a message on standard error and status 1,
// or 2 for --diff, whose 1 means that the files differ.
TEST(Planesheet, LostOutputIsAnError)
{
    struct LostOutputCase {
        std::vector<std::string> arguments;
        Output output;
        int status;
    };
    const LostOutputCase cases[] = {
        {{"samples"}, Output::full, 1},
        {{"--format", "json", "samples"}, Output::full, 1},
        {{"--format", "csv", "samples"}, Output::full, 1},
        {{"--explain", "samples/vorrade.pln"}, Output::full, 1},
        {{"--explain", "samples/vorrade.pln", "--format", "json"}, Output::full, 1},
        {{"--diff", "samples/vorrade.pln", "samples/corvane.pln"}, Output::full, 2},
        {{"--version"}, Output::full, 1},
        {{"samples"}, Output::closed, 1},
        {{"--explain", "samples/vorrade.pln"}, Output::closed, 1},
        {{"--diff", "samples/vorrade.pln", "samples/corvane.pln"}, Output::closed, 2},
    };
    for (const auto& [arguments, output, status] : cases) {
        const ProcessResult run = planesheet(arguments, sourceFolder, output);
        EXPECT_EQ(status, run.status) << arguments.front();
        // The reason depends on how the output was lost, not on the mode, so one pair of messages
        // serves all the cases.
        EXPECT_EQ(output == Output::full ? "planesheet: write error: No space left on device\n"
                                         : "planesheet: write error: Bad file descriptor\n",
                  run.err)
            << arguments.front();
    }
}

// Usage errors exit 2 with a usage line; --help and --version exit 0.
TEST(Planesheet, UsageHelpAndVersion)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--format", "xml", "samples"}, {"--bogus", "samples"},
          {"--explain", "samples/corvane.pln", "samples"}, {"--explain"}, {"--diff", "samples/corvane.pln"},
          {"--explain", "-r", "samples/corvane.pln"}}) {
        const ProcessResult run = planesheet(arguments);
        // Names the case by its size, as the first list is empty and has no front().
        EXPECT_EQ(2, run.status) << arguments.size();
        EXPECT_EQ("", run.out);
        EXPECT_NE(std::string::npos, run.err.find("usage: planesheet [--format text|json|csv]"));
    }
    const ProcessResult help = planesheet({"--help"});
    EXPECT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--explain"));
    const ProcessResult version = planesheet({"--version"});
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("planesheet 1.0.3\n", version.out);
}

// --explain and --diff take text or json; --diff exits as diff does.
TEST(Planesheet, ExplainAndDiffExitStatuses)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // Status 2 covers a file that cannot be read, a format the mode does not take, and a wrong
    // number of paths. Status 1 is left for files that differ.
    const Case cases[] = {
        {{"--explain", "samples/vorrade.pln", "--format", "json"}, 0},
        {{"--diff", "samples/vorrade.pln", "samples/vorrade.pln"}, 0},
        {{"--diff", "samples/vorrade.pln", "samples/ashgrel.pln", "--format", "json"}, 1},
        {{"--diff", "samples/vorrade.pln", "missing.pln"}, 2},
        {{"--explain", "samples/vorrade.pln", "--format", "csv"}, 2},
        {{"--diff", "samples/vorrade.pln", "samples/ashgrel.pln", "--format", "csv"}, 2},
        {{"--diff", "samples/vorrade.pln"}, 2},
        {{"--diff", "samples/vorrade.pln", "samples/ashgrel.pln", "samples"}, 2},
    };
    for (const Case& c : cases) {
        const ProcessResult run = planesheet(c.arguments);
        EXPECT_EQ(c.status, run.status) << c.arguments.back();
        // Something on standard error exactly when the status is 2: a difference found by --diff
        // is a result and gives no message there.
        EXPECT_EQ(c.status == 2, !run.err.empty()) << c.arguments.back();
    }
    EXPECT_EQ("planesheet: missing.pln: No such file or directory\n",
              planesheet({"--diff", "samples/vorrade.pln", "missing.pln"}).err);
    EXPECT_NE(std::string::npos, planesheet({"--explain", "x", "--format", "csv"}).err.find("usage: planesheet"));
}

// A tree of many files in subfolders, with odd names and entries that cannot be read.
class PlanesheetTree : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path& root = folder.path();
        // Parents come before their subfolders, since create_directory makes one level only.
        for (const char* sub : {"a", "a/deep", "m", "z"})
            fs::create_directory(root / sub);
        // Runs on across the folders, from 0 to 749, so that every plane has its own name. Types
        // go from 60 to 100 in steps of 4 and codes from 0 to 5: file 749 gets type 64 and code 5.
        int file = 0;
        for (const char* sub : {".", "a", "a/deep", "m", "z"}) {
            for (int i = 0; i < 150; ++i, ++file)
                PlaneBuilder()
                    .name("Plane " + std::to_string(file))
                    .type(static_cast<std::uint8_t>(60 + 4 * (file % 11)))
                    .code(position::engineCode, static_cast<std::uint8_t>(file % 6))
                    .writeTo(root / sub / ("plane-" + std::to_string(i) + ".pln"));
            // Listed as a regular file, and failing as it is read: the walk reports it and goes on.
            fs::create_symlink("/proc/self/mem", root / sub / "plane-7x.pln");
        }
        // A line break, a byte that is not UTF-8, CSV quoting and a letter outside ASCII. The test
        // below names none of them, so only its recursive runs print them.
        for (const char* odd : {"line\nbreak.pln", "twin\xff.pln", "comma, \"quoted\".pln", "Pl\xc3\xa4ne.pln"})
            PlaneBuilder().name("Odd").type(64).writeTo(root / "m" / odd);
        ASSERT_EQ(0, mkfifo((root / "a" / "fifo").c_str(), 0600));
    }

    TemporaryFolder folder;
};

// Every format and mode prints the same bytes, and the same error lines in the same order, on one thread and on
// eight; a FIFO is refused, never waited on.
TEST_F(PlanesheetTree, EveryThreadCountPrintsTheSameBytes)
{
    for (const char* format : {"text", "json", "csv"}) {
        for (const bool recursive : {false, true}) {
            // Folders, good files and bad paths alternate, and some files are reached twice, so
            // output that depended on which thread ended first would show. The count goes in last,
            // so that back() can replace it.
            std::vector<std::string> arguments{"--format", format, ".", "missing.pln", "m/plane-3.pln", "a", "m/gone",
                                               "a/fifo", "z/plane-7x.pln"};
            if (recursive)
                arguments.push_back("-r");
            arguments.push_back("-j");
            arguments.push_back("1");
            const ProcessResult one = planesheet(arguments, folder.path());
            arguments.back() = "8";
            const ProcessResult eight = planesheet(arguments, folder.path());
            EXPECT_EQ(1, one.status) << format;
            EXPECT_EQ(one.status, eight.status) << format;
            EXPECT_EQ(one.out, eight.out) << format << recursive;
            EXPECT_EQ(one.err, eight.err) << format << recursive;
            // Without -r: plane-7x.pln in "." and in "a", and the four bad paths named, which
            // makes 6. With -r, "." meets the link in 5 folders and "a" in 2, so 5 + 2 + 4 = 11.
            // The FIFO adds a line only where it is named.
            EXPECT_EQ(recursive ? 11 : 6, std::count(one.err.begin(), one.err.end(), '\n')) << one.err;
            EXPECT_NE(std::string::npos, one.err.find("planesheet: a/fifo: not a regular file\n")) << one.err;
            EXPECT_NE(std::string::npos, one.err.find("planesheet: z/plane-7x.pln: Input/output error\n")) << one.err;
        }
    }
}

// -j takes a count of threads from 1 on.
TEST(Planesheet, JobsAreACount)
{
    // Zero, a negative number, a word and a number too large are refused before anything is
    // printed.
    for (const char* jobs : {"0", "-2", "many", "100000"}) {
        const ProcessResult run = planesheet({"-j", jobs, "samples"});
        EXPECT_EQ(2, run.status) << jobs;
        EXPECT_EQ("", run.out) << jobs;
    }
    EXPECT_EQ(readFile(sourceFolder / "cli/testdata/samples.csv"),
              planesheet({"--jobs", "3", "--format", "csv", "samples"}).out);
}

// Makes and removes a chain of folders deeper than any path the system takes,
// each step relative to the one before. Each folder holds the next one
// between two files, so that a walk comes back to every folder.
class DeepTree {
public:
    // Goes down one folder at a time through descriptors, as a full path would soon be too long
    // for the system. A step that fails throws nothing: it ends the loop and leaves made too low,
    // so the caller must check made.
    DeepTree(const fs::path& root, int depth, const std::string& step) : root(root), depth(depth), step(step)
    {
        int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < depth && folder >= 0; ++level) {
            mkdirat(folder, step.c_str(), 0700);
            const int next = openat(folder, step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // The parent is closed as soon as its child is open, so building takes only a few
            // descriptors at any depth.
            close(folder);
            folder = next;
            for (const char* name : files) {
                const std::vector<std::uint8_t> bytes =
                    PlaneBuilder().name(std::string(name) + " " + std::to_string(level)).type(72).bytes();
                const int file = openat(folder, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                // Counts a file only when all its bytes were written. If the folder could not be
                // opened, the openat before fails as well and nothing is added.
                made += file >= 0 && write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
                close(file);
            }
        }
        close(folder);
    }
    ~DeepTree() { removeSteps(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), depth); }
    // The destructor removes the tree, so a copy would remove it while the other still stands for
    // it.
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    // Before and after the step in name order, for steps that start with "z-".
    static constexpr std::array<const char*, 2> files{"f.pln", "zz.pln"};
    int made = 0;  // files written

private:
    // Takes over the descriptor and closes it. steps is the number of levels below this folder.
    // Removal runs from the bottom up, since a folder must be empty to be removed, and a
    // descriptor stays open for each level on the way down.
    void removeSteps(int folder, int steps) const
    {
        if (folder < 0)
            return;
        if (steps > 0) {
            removeSteps(openat(folder, step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), steps - 1);
            unlinkat(folder, step.c_str(), AT_REMOVEDIR);
        }
        for (const char* name : files)
            unlinkat(folder, name, 0);
        close(folder);
    }

    fs::path root;
    int depth;
    std::string step;
};

// Lowers the limit of open descriptors for the programs started while it lives.
class DescriptorLimit {
public:
    // Only the soft limit changes, so the destructor can raise it again without special rights. It
    // is capped at the hard limit, as setrlimit refuses a soft limit above that. Child processes
    // inherit the value.
    explicit DescriptorLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_NOFILE, &before);
        rlimit lowered = before;
        lowered.rlim_cur = std::min(limit, before.rlim_max);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &before); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit before{};
};

// A tree 2,000 folders deep, its paths far longer than PATH_MAX, is walked
// whole within 1,024 descriptors, coming back up to every folder.
TEST(Planesheet, WalksATreeDeeperThanAnyPathWithinTheDescriptorLimit)
{
    TemporaryFolder folder;
    constexpr int depth = 2'000;
    const std::string step = "z-d";
    const DeepTree tree(folder.path(), depth, step);
    // Two files in each of the 2,000 folders make 4,000; any fewer means that the tree is not
    // whole.
    ASSERT_EQ(2 * depth, tree.made);
    // Each path extends the one before: "./z-d", then "./z-d/z-d". The last has 1 + 4 * 2,000 =
    // 8,001 characters.
    std::vector<std::string> paths(depth, ".");
    for (int level = 0; level < depth; ++level)
        paths[level] = (level ? paths[level - 1] : std::string(".")) + "/" + step;
    ASSERT_LT(PATH_MAX, static_cast<int>(paths.back().size()));
    std::vector<std::pair<std::string, std::string>> expected;  // path and plane name, in walk order
    // On the way down the walk meets f.pln before the next step, and on the way up zz.pln after
    // it. With two levels: ./z-d/f.pln, ./z-d/z-d/f.pln, ./z-d/z-d/zz.pln, ./z-d/zz.pln.
    for (int level = 0; level < depth; ++level)
        expected.emplace_back(paths[level] + "/f.pln", "f.pln " + std::to_string(level));
    for (int level = depth - 1; level >= 0; --level)
        expected.emplace_back(paths[level] + "/zz.pln", "zz.pln " + std::to_string(level));

    // Lower than the depth, so a walk that kept a descriptor open for each level would fail.
    // Declared after tree, it is destroyed first, and the old limit is back when the tree is
    // removed.
    const DescriptorLimit limit(1'024);
    for (const char* jobs : {"1", "8"}) {
        const ProcessResult run = planesheet({"-r", "--format", "csv", "-j", jobs, "."}, folder.path());
        EXPECT_EQ(0, run.status) << jobs;
        EXPECT_EQ("", run.err) << jobs;
        // The path and the plane's name of each record: no path here needs quotes.
        std::vector<std::pair<std::string, std::string>> records;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);  // the header
        while (std::getline(lines, line)) {
            const std::size_t comma = line.find(',');
            // The name lies between the first two commas. In "./z-d/f.pln,f.pln 0," they stand at
            // 11 and 19, so 19 - 11 - 1 = 7 characters are taken from 12 on.
            records.emplace_back(line.substr(0, comma), line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
        }
        EXPECT_EQ(expected, records) << jobs;
    }
}

}  // namespace
