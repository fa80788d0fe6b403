#pragma once

#include "file_system.h"
#include "folder_contents.h"
#include "folder_watch.h"
#include "plane_sheet.h"
#include "sheet_origins.h"
#include "viewer_view.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The viewer's behaviour, whatever window shows it: the three lists from drive
// to folder to file, the decode of a selected file into the sheet, the delete
// command, the start and its fallbacks, the tooltips' and Copy's texts, and
// lists that follow the disk. A window (a ViewerView) shows its state and
// passes it the user's events.
//
// The folder shown is held open from its listing on: files are decoded and
// removed in that folder, and only while its path still leads to it. Where the
// path leads elsewhere, or nowhere, the viewer says so and reads the path anew.
class LongWork;

class Viewer {
public:
    // Dir1: the folders from the root down to the one shown, then its subfolders.
    struct FolderRow {
        std::string path;   // exact bytes
        std::string text;   // as shown: the folder's name, or a root as it stands
        std::size_t depth;  // 0 for the root; subfolders one deeper than the folder shown
        bool open;          // a folder on the way down (an open folder's icon), or a subfolder
    };

    // Drive1: the drives, or elsewhere the mounted volumes with the root first.
    struct DriveRow {
        std::string root;  // exact bytes
        std::string text;  // as shown: the root, and its label in brackets
    };

    // Numbers in the sheet take decimalSeparator; Drive1 offers volumes.
    Viewer(ViewerView& view, std::string decimalSeparator,
           const std::vector<platform::Volume>& volumes = platform::mountedVolumes());

    // Starts in startPath as openPath opens it; without it, or when it cannot
    // be opened, in the current folder (or, when that cannot be listed, in the
    // home folder, else the root, with a warning).
    void start(const std::optional<std::string>& startPath);
    // The window shows for the first time: what went wrong at the start is told now.
    void windowShown();

    const PlaneSheet& sheet() const { return planeSheet; }
    // Where a field's shown text came from, in one to three plain lines.
    std::string toolTip(std::string PlaneSheet::*field) const { return origins.originOf(field); }
    // The sheet as shown, in planesheet's text format.
    std::string copyText() const { return origins.copyText(planeSheet); }
    // What a screen reader reads for field's label: its caption and its text.
    std::string labelName(std::string PlaneSheet::*field) const;
    // File1's accessible description: the plane decoded last, in plain words.
    std::string planeDescription() const;

    // File1's folder as the system writes folders (only a root ends in a separator).
    const std::string& folder() const { return shownFolder; }
    const NameList& files() const { return shownListing.contents.files; }
    std::string fileText(std::size_t row) const;
    std::optional<std::size_t> selectedFile() const { return selectedRow; }
    // The folder of File1, the platform's separator and the selected name: exact bytes.
    std::string selectedPath() const;

    const std::vector<FolderRow>& folderRows() const { return folderList; }
    // Dir1's current row: where its keyboard cursor stands.
    std::size_t folderCursor() const { return cursorRow; }

    const std::vector<DriveRow>& drives() const { return driveList; }
    std::optional<std::size_t> currentDrive() const { return driveRow; }

    // File1's Click: the user selected row, or clicked it again; it is decoded.
    void selectFile(std::size_t row);
    // Dir1's cursor moved to row; nothing opens.
    void moveFolderCursor(std::size_t row);
    // Dir1's row was opened (a double click, or Enter).
    void openFolderRow(std::size_t row);
    // Drive1's entry index was picked.
    void chooseDrive(std::size_t index);
    // Key preview: a character typed anywhere in the window, before the
    // focused control gets it. "n" and "." ask to delete the selected file.
    void typeCharacter(std::string_view character);
    void deleteSelectedFile();
    // A folder opens the three lists there; a file opens its folder with that
    // file selected and decoded, as a click does. Anything else, or what
    // cannot be opened, changes nothing and is named in one warning.
    bool openPath(const std::string& path);
    // Moves Dir1 and File1 to folder, or warns and stays.
    bool openFolder(const std::string& folder);

    // The folder watch's handle is ready: each entry told changed is looked
    // at and shown as it is now, its row put in or taken out at its place;
    // where changes were lost, the folder is read anew.
    void takeFolderChanges();
    // A wait asked for with wakeAfter is over.
    void wake();
    // Reads the shown folder anew, keeping File1's selection; decodes nothing.
    void rereadFolder();

private:
    using Clock = std::chrono::steady_clock;

    // A folder as the lists show it: held open, listed, and watched from
    // before its listing began, so that no change after the listing goes untold.
    struct Listing {
        platform::HeldFolder folder;
        FolderContents contents;
        platform::FolderWatch watch;
        std::error_code watchError;  // no watch could be had
    };

    std::error_code list(const std::string& folder, Listing& listing, LongWork& work);
    void startInFallback(const std::string& current, const std::error_code& error);
    void show(const std::string& folder, Listing listing);
    void showFolderRows();
    void showDriveOf(std::string_view folder);
    void decodeSelectedFile();
    // Looks at the entries told changed and shows each as it is now.
    void followChanges();
    // False where the entry cannot be looked at, so that only a reading can tell.
    bool followEntry(const std::string& name);
    void followFile(const std::string& name, bool listed);
    void followFolder(const std::string& name, bool listed);
    void takeChangesBeforeReading();
    void readAnewSoon(Clock::time_point now);
    // False, after saying so and listing the path anew, when the folder shown
    // is no longer at its path.
    bool folderStillShown(std::string_view refused);
    void listPathAnew(const std::string& notice);
    // Once a second: is the folder shown still at its path, and, where no
    // watch could be had, has it changed?
    void lookAtFolder();
    void scheduleWake();
    void warn(const std::string& text);

    ViewerView& view;
    std::string decimalSeparator;
    PlaneSheet planeSheet;
    SheetOrigins origins;

    std::string shownFolder;
    Listing shownListing;
    std::optional<std::size_t> selectedRow;
    std::vector<FolderRow> folderList;
    std::size_t cursorRow = 0;
    std::vector<DriveRow> driveList;
    std::optional<std::size_t> driveRow;

    bool shown = false;
    std::vector<std::string> startWarnings;
    bool asking = false;  // a modal box is open: changes wait until it closes

    bool toldPolling = false;
    platform::FolderStamp stamp;
    std::optional<Clock::time_point> rereadDue;
    std::vector<std::string> changedNames;  // entries told changed, still to look at
    std::optional<Clock::time_point> followDue;
    Clock::time_point lastFollowed;
    Clock::time_point nextLook;
    Clock::duration lastReadTime{};
};
