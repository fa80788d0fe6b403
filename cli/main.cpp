// planesheet: decodes plane files on the command line, as the viewer would show them.
#include "diff.h"
#include "explain.h"
#include "file_system.h"
#include "program_output.h"
#include "sheet_batch.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* usage =
    "usage: planesheet [--format text|json|csv] [--recursive] [--jobs N] PATH...\n"
    "       planesheet --explain FILE [--format text|json]\n"
    "       planesheet --diff A B [--format text|json]\n";

// Threads beyond this would only wait: the runs in flight are bounded anyway.
constexpr unsigned maxJobs = 256;

// --diff says 1 when the files differ, so trouble, as with diff and cmp, is 2.
constexpr int diffTroubleStatus = 2;

SheetFormat formatNamed(const std::string& name)
{
    return name == "json" ? SheetFormat::json : name == "csv" ? SheetFormat::csv : SheetFormat::text;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::useBinaryStandardStreams();
    CLI::App app("Decodes Aethervane plane files into the texts the viewer shows.", "planesheet");
    std::vector<std::string> paths;
    bool explain = false;
    bool diff = false;
    std::string format = "text";
    bool recursive = false;
    unsigned jobs = std::min(platform::usableProcessors(), maxJobs);
    app.add_option("PATH", paths, "plane files, or folders of them");
    app.add_option("--format", format, "text (the default), json (JSON Lines) or csv")
        ->check(CLI::IsMember({"text", "json", "csv"}));
    app.add_flag("-r,--recursive", recursive, "also decode the files in subfolders");
    app.add_option("-j,--jobs", jobs, "decode on N threads (default: the processors this process may use)")
        ->type_name("N")->check(CLI::Range(1u, maxJobs));
    // The files of --explain and --diff are the paths, so that they may follow
    // "--" as any path may, and start with "-".
    app.add_flag("--explain", explain, "show where each value of one FILE comes from")->excludes("--recursive");
    app.add_flag("--diff", diff, "show the fields whose texts differ between two files A and B")
        ->excludes("--recursive")->excludes("--explain");
    app.set_version_flag("--version", std::string("planesheet ") + programVersionText);

    // Every mode writes standard output through this and ends through its
    // finish(), which reports output that could not be written.
    ProgramOutput output;
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> arguments = platform::programArguments(argc, argv);
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
        if (explain && paths.size() != 1)
            throw CLI::ValidationError("--explain", "takes one FILE");
        if (diff && paths.size() != 2)
            throw CLI::ValidationError("--diff", "takes two files, A and B");
        if (paths.empty())
            throw CLI::RequiredError("PATH");
        if ((explain || diff) && format == "csv")
            throw CLI::ValidationError("--format", "--explain and --diff write text or json");
    } catch (const CLI::CallForHelp& help) {
        return output.finish(app.exit(help, output.stream()));
    } catch (const CLI::CallForVersion& version) {
        return output.finish(app.exit(version, output.stream()));
    } catch (const CLI::ParseError& error) {
        std::cerr << "planesheet: " << error.what() << '\n' << usage;
        return 2;
    }

    if (explain)
        return output.finish(explainPlaneFile(paths.front(), format == "json" ? ExplainFormat::json : ExplainFormat::text,
                                              output.stream(), std::cerr));
    if (diff)
        return output.finish(diffPlaneFiles(paths[0], paths[1],
                                            format == "json" ? DiffFormat::json : DiffFormat::text, output.stream(),
                                            std::cerr),
                             diffTroubleStatus);
    SheetBatch batch(formatNamed(format), recursive, jobs, output);
    for (const std::string& path : paths)
        batch.visit(path);
    batch.finish();
    return output.finish(batch.failed() ? 1 : 0);
}
