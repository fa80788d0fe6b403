#include "command_line.h"
#include "file_system.h"
#include "main_window.h"
#include "wide_text.h"
#include "window_title.h"

#include <commctrl.h>

#include <sstream>

namespace {

// A program of the Windows subsystem has a standard stream only where its
// caller gave it one (a pipe, a file, Wine's terminal); elsewhere what it has
// to say shows in a box.
void tell(const std::string& text, HANDLE stream, UINT icon)
{
    DWORD written = 0;
    if (stream && stream != INVALID_HANDLE_VALUE && GetFileType(stream) != FILE_TYPE_UNKNOWN &&
        WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return;
    MessageBoxW(nullptr, wideText(text).c_str(), wideText(applicationTitle).c_str(), MB_OK | icon);
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments = platform::programArguments(argc, argv);
    std::ostringstream said;
    if (const std::optional<int> status = answerHelpOrVersion(arguments, said)) {
        tell(said.str(), GetStdHandle(STD_OUTPUT_HANDLE), MB_ICONINFORMATION);
        return *status;
    }
    const CommandLine commandLine = readCommandLine(arguments, said);
    if (commandLine.exitStatus) {
        tell(said.str(), GetStdHandle(STD_ERROR_HANDLE), MB_ICONERROR);
        return *commandLine.exitStatus;
    }
    // A drive with no medium fails the call that reads it, with no "no disk" box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                             ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    MainWindow window(commandLine.path);
    return window.run();
}
