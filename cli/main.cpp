// planesheet: decodes plane files on the command line, as the viewer would show them.
#include "decode_pass.h"
#include "diff.h"
#include "explain.h"
#include "file_system.h"
#include "sheet_output.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* usage =
    "usage: planesheet [--format text|json|csv] [--recursive] PATH...\n"
    "       planesheet --explain FILE [--format text|json]\n"
    "       planesheet --diff A B [--format text|json]\n";

enum class Format { text, json, csv };

class SheetWriter {
public:
    SheetWriter(Format format, bool recursive) : format_(format), recursive_(recursive)
    {
        if (format_ == Format::csv)
            writeCsvHeader(std::cout);
    }

    // Decodes a file, or a folder's files, in name order.
    void visit(const fs::path& path)
    {
        std::error_code error;
        if (fs::is_directory(path, error))
            visitFolder(path);
        else
            decode(path);
    }

    bool failed() const { return failed_; }

private:
    void visitFolder(const fs::path& folder)
    {
        std::error_code error;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (!it->path().filename().string().starts_with('.'))
                entries.push_back(*it);
        if (error)
            return report(folder, error);
        std::ranges::sort(entries, {}, [](const fs::directory_entry& entry) { return entry.path().filename(); });
        for (const fs::directory_entry& entry : entries) {
            std::error_code ignored;
            if (entry.is_directory(ignored)) {
                // Linked folders are not followed, so that a loop cannot recurse forever.
                if (recursive_ && !entry.is_symlink(ignored))
                    visitFolder(entry.path());
            } else if (entry.is_regular_file(ignored)) {
                decode(entry.path());
            }
        }
    }

    void decode(const fs::path& path)
    {
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        PlaneSheet sheet;
        if (std::error_code error = decodePlaneFile(folder.string(), path.filename().string(), sheet))
            return report(path, error);
        const std::string file = path.string();
        switch (format_) {
        case Format::text: writeTextSheet(std::cout, file, sheet); break;
        case Format::json: writeJsonSheet(std::cout, file, sheet); break;
        case Format::csv: writeCsvSheet(std::cout, file, sheet); break;
        }
    }

    void report(const fs::path& path, const std::error_code& error)
    {
        std::cerr << "planesheet: " << path.string() << ": " << error.message() << '\n';
        failed_ = true;
    }

    Format format_;
    bool recursive_;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::useBinaryStandardStreams();
    CLI::App app("Decodes Aethervane plane files into the texts the viewer shows.", "planesheet");
    std::vector<std::string> paths;
    std::string explainPath;
    std::vector<std::string> diffPaths;
    std::string format = "text";
    bool recursive = false;
    app.add_option("PATH", paths, "plane files, or folders of them");
    app.add_option("--format", format, "text (the default), json (JSON Lines) or csv")
        ->check(CLI::IsMember({"text", "json", "csv"}));
    app.add_flag("-r,--recursive", recursive, "also decode the files in subfolders");
    app.add_option("--explain", explainPath, "show where each value of one file comes from")
        ->excludes("PATH")->excludes("--recursive");
    app.add_option("--diff", diffPaths, "show the fields whose texts differ between two files")
        ->expected(2)->excludes("PATH")->excludes("--recursive")->excludes("--explain");
    app.set_version_flag("--version", std::string("planesheet ") + programVersionText);

    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> arguments = platform::programArguments(argc, argv);
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
        if (paths.empty() && explainPath.empty() && diffPaths.empty())
            throw CLI::RequiredError("PATH");
        if ((!explainPath.empty() || !diffPaths.empty()) && format == "csv")
            throw CLI::ValidationError("--format", "--explain and --diff write text or json");
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::cerr << "planesheet: " << error.what() << '\n' << usage;
        return 2;
    }

    std::ios::sync_with_stdio(false);
    if (!explainPath.empty())
        return explainPlaneFile(explainPath, format == "json" ? ExplainFormat::json : ExplainFormat::text, std::cout,
                                std::cerr);
    if (!diffPaths.empty())
        return diffPlaneFiles(diffPaths[0], diffPaths[1], format == "json" ? DiffFormat::json : DiffFormat::text,
                              std::cout, std::cerr);
    SheetWriter writer(format == "json" ? Format::json : format == "csv" ? Format::csv : Format::text, recursive);
    for (const std::string& path : paths)
        writer.visit(path);
    std::cout.flush();
    return writer.failed() ? 1 : 0;
}
