// planesheet.exe run as a process on Windows: what it prints, the paths in
// its messages, and its exit statuses, as on Linux.
#include "file_system_fixture.h"
#include "owned_handle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path sourceFolder = fs::absolute(std::getenv("AETHERVANE_SOURCE_DIR"));
const fs::path program = fs::absolute(std::getenv("PLANESHEET"));

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// An argument quoted so that the command line gives it back exactly: quotes
// are escaped, and so are the backslashes before a quote or the end.
std::wstring quoted(const std::wstring& argument)
{
    std::wstring text = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        for (; i < argument.size() && argument[i] == L'\\'; ++i)
            ++backslashes;
        if (i == argument.size()) {
            text.append(backslashes * 2, L'\\');
            break;
        }
        text.append(argument[i] == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        text.push_back(argument[i]);
    }
    return text + L"\"";
}

struct ProcessResult {
    DWORD status;
    std::string out;
    std::string err;
};

// A file that the child writes to as its standard output or error.
OwnedHandle captureFile(const fs::path& path)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return owned(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Runs planesheet.exe in folder with the given arguments, given as WTF-8.
ProcessResult planesheet(const std::vector<std::string>& arguments, const fs::path& folder = sourceFolder)
{
    static int runs = 0;
    const fs::path capture =
        fs::temp_directory_path() / ("planesheet-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                     std::to_string(++runs));
    std::wstring commandLine = quoted(program.native());
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(streamPath(argument).native());

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const OwnedHandle in = owned(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ProcessResult run{static_cast<DWORD>(-1), {}, {}};
    {
        const OwnedHandle out = captureFile(capture.native() + L".out");
        const OwnedHandle err = captureFile(capture.native() + L".err");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        PROCESS_INFORMATION process{};
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                           &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            GetExitCodeProcess(process.hProcess, &run.status);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    run.out = readFile(capture.native() + L".out");
    run.err = readFile(capture.native() + L".err");
    fs::remove(capture.native() + L".out");
    fs::remove(capture.native() + L".err");
    return run;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string windowsReason(DWORD error)
{
    return std::system_category().message(static_cast<int>(error));
}

// On the samples planesheet.exe prints what the Linux build prints, byte for
// byte, but for its paths, which are Windows paths: the goldens get their
// separators mapped, and JSON escapes the backslash.
TEST(PlanesheetOnWindows, PrintsWhatLinuxPrints)
{
    const struct {
        std::vector<std::string> arguments;
        const char* golden;
        const char* separator;
    } cases[] = {
        {{"samples"}, "samples.txt", "\\"},
        {{"--format", "json", "samples"}, "samples.jsonl", "\\\\"},
        {{"--format", "csv", "samples"}, "samples.csv", "\\"},
        {{"--explain", "samples\\vorrade.pln"}, "vorrade-explain.txt", "\\"},
    };
    for (const auto& [arguments, golden, separator] : cases) {
        const ProcessResult run = planesheet(arguments);
        EXPECT_EQ(0u, run.status) << golden;
        EXPECT_EQ("", run.err) << golden;
        EXPECT_EQ(replaced(readFile(sourceFolder / "cli" / "testdata" / golden), "samples/", "samples" + std::string(separator)),
                  run.out)
            << golden;
    }
}

class PlanesheetOnWindowsFiles : public FileSystem {
protected:
    void writePlane(const std::string& path, const char* name) const
    {
        PlaneBuilder().name(name).type(96).writeTo(streamPath(path));
    }
};

// A file in a drive's root decodes as one in a folder does; planesheet names it with one separator, as a folder
// given with a separator at its end gets no second one.
TEST_F(PlanesheetOnWindowsFiles, DecodesFilesInADriveRootAndInAFolder)
{
    const std::string name = "aethervane-root-" + std::to_string(std::random_device()()) + ".pln";
    try {
        writePlane("C:\\" + name, "Root Gantrel");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "C:\\ is not writable here";
    }
    writePlane(pathOf(name), "Folder Gantrel");
    const ProcessResult root = planesheet({"--format", "csv", "C:\\"});
    const ProcessResult inFolder = planesheet({"--format", "csv", folder.text()});
    fs::remove(streamPath("C:\\" + name));

    EXPECT_NE(std::string::npos, root.out.find("\r\nC:\\" + name + ",Root Gantrel,Gantrel,")) << root.out;
    EXPECT_EQ(0u, inFolder.status);
    EXPECT_NE(std::string::npos, inFolder.out.find("\r\n" + folder.text() + "\\" + name + ",Folder Gantrel,Gantrel,"))
        << inFolder.out;
}

// A drive alone stands for the drive's current folder, and its files are named as Windows names them there.
TEST_F(PlanesheetOnWindowsFiles, NamesTheFilesOfADrivesCurrentFolderAsWindowsDoes)
{
    writePlane(pathOf("here.pln"), "Here");
    const std::string drive = folder.text().substr(0, 2);
    ASSERT_EQ(':', drive[1]) << folder.text();
    const ProcessResult run = planesheet({"--format", "csv", drive}, folder.path());
    EXPECT_EQ(0u, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("\r\n" + drive + "here.pln,Here,")) << run.out;
}

// A folder, a missing file and a file that another program holds without sharing each give one line
// "planesheet: PATH: reason" with Windows' own reason; the rest is still decoded, and the status is 1.
TEST_F(PlanesheetOnWindowsFiles, UnreadablePathsGiveOneLineEach)
{
    writePlane(pathOf("held.pln"), "Held");
    writePlane(pathOf("free.pln"), "Free");
    fs::create_directory(streamPath(pathOf("sub")));
    const OwnedHandle held = owned(CreateFileW(streamPath(pathOf("held.pln")).c_str(), GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);

    const ProcessResult run = planesheet({"--format", "csv", "missing.pln", "held.pln", "free.pln"}, folder.path());
    EXPECT_EQ(1u, run.status);
    EXPECT_EQ("planesheet: missing.pln: " + windowsReason(ERROR_FILE_NOT_FOUND) +
                  "\nplanesheet: held.pln: " + windowsReason(ERROR_SHARING_VIOLATION) + "\n",
              run.err);
    EXPECT_NE(std::string::npos, run.out.find("\r\nfree.pln,Free,"));
    EXPECT_EQ(std::string::npos, run.out.find("held.pln"));

    const ProcessResult listed = planesheet({"--format", "csv", "."}, folder.path());
    EXPECT_EQ(1u, listed.status);
    EXPECT_EQ("planesheet: .\\held.pln: " + windowsReason(ERROR_SHARING_VIOLATION) + "\n", listed.err);

    const ProcessResult explained = planesheet({"--explain", "sub"}, folder.path());
    EXPECT_EQ(1u, explained.status);
    EXPECT_EQ("", explained.out);
    EXPECT_EQ("planesheet: sub: not a regular file\n", explained.err);
}

// Arguments reach planesheet exactly, whatever their characters, quotes and backslashes.
TEST_F(PlanesheetOnWindowsFiles, ArgumentsArriveExactly)
{
    const std::string name = "Kr\xc3\xa4he \xe2\x9c\x88 \xf0\x9f\x9b\xa9.pln";
    writePlane(pathOf(name), "Unicode");
    const ProcessResult run = planesheet({"--format", "json", name}, folder.path());
    EXPECT_EQ(0u, run.status) << run.err;
    EXPECT_EQ(0u, run.out.find("{\"file\":\"" + name + "\",\"planeName\":\"Unicode\"")) << run.out;

    const std::string odd = "a \"quoted\" \\\"name\\ \xc3\xa4\\";
    const ProcessResult missing = planesheet({odd}, folder.path());
    EXPECT_EQ(1u, missing.status);
    EXPECT_EQ("planesheet: " + odd + ": " + windowsReason(ERROR_INVALID_NAME) + "\n", missing.err);
}

// A tree of many files, with files held without sharing at two levels and a
// chain of folders whose paths pass MAX_PATH, deeper than the walk holds
// open at once, prints the same bytes on one thread and on eight, in every
// format; the deepest file is decoded.
TEST_F(PlanesheetOnWindowsFiles, EveryThreadCountPrintsTheSameBytes)
{
    // The chain, made and removed step by step: the folder's own removal
    // takes no paths that long.
    std::vector<std::string> chain{"\\\\?\\" + pathOf("deep")};
    for (int level = 0; level < 70; ++level)
        chain.push_back(chain.back() + "\\a-step-of-the-chain");
    const struct ChainRemover {
        const std::vector<std::string>& chain;
        ~ChainRemover()
        {
            DeleteFileW(streamPath(chain.back() + "\\bottom.pln").c_str());
            for (auto step = chain.rbegin(); step != chain.rend(); ++step)
                RemoveDirectoryW(streamPath(*step).c_str());
        }
    } remover{chain};
    for (const std::string& step : chain)
        ASSERT_TRUE(CreateDirectoryW(streamPath(step).c_str(), nullptr)) << step;
    fs::create_directories(streamPath(pathOf("a\\b")));
    for (const char* sub : {"", "a\\", "a\\b\\"})
        for (int i = 0; i < 120; ++i)
            writePlane(pathOf(std::string(sub) + "plane-" + std::to_string(i) + ".pln"), "Tree");
    writePlane(pathOf("Kr\xc3\xa4he, 'quoted' \xf0\x9f\x9b\xa9.pln"), "Odd");
    writePlane(chain.back() + "\\bottom.pln", "Bottom");
    std::vector<OwnedHandle> held;
    for (const char* name : {"plane-5.pln", "a\\b\\plane-70.pln"})
        held.push_back(owned(CreateFileW(streamPath(pathOf(name)).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr)));
    ASSERT_TRUE(held[0] && held[1]);

    for (const char* format : {"text", "json", "csv"}) {
        const ProcessResult one = planesheet({"-r", "--format", format, "-j", "1", ".", "missing.pln"}, folder.path());
        const ProcessResult eight = planesheet({"-r", "--format", format, "-j", "8", ".", "missing.pln"}, folder.path());
        EXPECT_EQ(1u, one.status) << format;
        EXPECT_EQ(1u, eight.status) << format;
        EXPECT_EQ(one.out, eight.out) << format;
        EXPECT_EQ(one.err, eight.err) << format;
        EXPECT_EQ("planesheet: .\\a\\b\\plane-70.pln: " + windowsReason(ERROR_SHARING_VIOLATION) +
                      "\nplanesheet: .\\plane-5.pln: " + windowsReason(ERROR_SHARING_VIOLATION) +
                      "\nplanesheet: missing.pln: " + windowsReason(ERROR_FILE_NOT_FOUND) + "\n",
                  one.err)
            << format;
        EXPECT_NE(std::string::npos, one.out.find("Bottom")) << format;
    }
}

// Usage errors exit 2 with a usage line; --help and --version exit 0 and write "\n" as it stands.
TEST(PlanesheetOnWindows, UsageHelpAndVersion)
{
    const ProcessResult usage = planesheet({"--bogus", "samples"});
    EXPECT_EQ(2u, usage.status);
    EXPECT_NE(std::string::npos, usage.err.find("usage: planesheet [--format text|json|csv]"));
    const ProcessResult help = planesheet({"--help"});
    EXPECT_EQ(0u, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--explain"));
    EXPECT_EQ(std::string::npos, help.out.find('\r'));
    const ProcessResult version = planesheet({"--version"});
    EXPECT_EQ(0u, version.status);
    EXPECT_EQ("planesheet 1.0.3\n", version.out);
}

}  // namespace
