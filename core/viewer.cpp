#include "viewer.h"

#include "accessible_texts.h"
#include "decode_pass.h"
#include "display_name.h"
#include "long_work.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A burst of changes is read once, this long after its first change plus the
// time the last reading took, so that a large folder that keeps changing
// still leaves the window time to answer.
constexpr auto settleTime = 300ms;
// How often the viewer looks whether the folder shown is still at its path,
// and, where no watch could be had, whether it changed.
constexpr auto lookEvery = 1s;
// While a modal box is open, how often the viewer looks whether it has closed.
constexpr auto whileAsking = 100ms;

std::string reasonOf(const std::error_code& error)
{
    return error.message();
}

std::string deletionFailure(const std::error_code& error)
{
    if (error == platform::FileSystemError::isFolder)
        return "it is a folder, not a file.";
    if (error == std::errc::no_such_file_or_directory)
        return "there is no such file.";
    return reasonOf(error);
}

// The name under which a start folder that cannot be read anew is known, if any.
std::string startFolderName(const std::string& current)
{
    if (!current.empty())
        return current;
    const char* shellFolder = std::getenv("PWD");
    return shellFolder && shellFolder[0] == '/' ? shellFolder : std::string();
}

// True when folder is root or lies under it.
bool holds(std::string_view root, std::string_view folder)
{
    if (!folder.starts_with(root))
        return false;
    return folder.size() == root.size() || root.ends_with(platform::separator) ||
           folder[root.size()] == platform::separator;
}

bool endsInSeparator(std::string_view path)
{
    return !path.empty() && (path.back() == platform::separator || path.back() == '/');
}

}  // namespace

Viewer::Viewer(ViewerView& view, std::string decimalSeparator, const std::vector<platform::Volume>& volumes)
    : view(view), decimalSeparator(std::move(decimalSeparator))
{
    for (const platform::Volume& volume : volumes) {
        std::string text = escapedName(volume.root);
        if (!volume.name.empty())
            text += " [" + escapedName(volume.name) + "]";
        driveList.push_back({volume.root, std::move(text)});
    }
}

void Viewer::start(const std::optional<std::string>& startPath)
{
    if (startPath && openPath(*startPath))
        return;
    LongWork work(view);
    std::string current;
    Listing listing;
    std::error_code error = platform::currentFolder(current);
    if (!error)
        error = list(current, listing, work);
    if (error)
        return startInFallback(current, error);
    show(current, std::move(listing));
    showDriveOf(current);
}

// The current folder cannot be listed: the lists start in the home folder,
// else the root, and one warning says so.
void Viewer::startInFallback(const std::string& current, const std::error_code& error)
{
    LongWork work(view);
    std::string fallback = platform::rootFolder();
    Listing listing;
    for (const std::string& candidate : {platform::homeFolder(), platform::rootFolder()}) {
        std::string absolute;
        if (!platform::absolutePath(candidate, absolute) && !list(absolute, listing, work)) {
            fallback = std::move(absolute);
            break;
        }
    }
    show(fallback, std::move(listing));
    showDriveOf(fallback);
    std::string text = "Cannot open the start folder";
    if (const std::string gone = startFolderName(current); !gone.empty())
        text.append(" ").append(escapedName(gone));
    text.append(": ").append(reasonOf(error)).append(". The lists show ").append(escapedName(fallback)).append(".");
    warn(text);
}

void Viewer::windowShown()
{
    if (std::exchange(shown, true))
        return;
    for (const std::string& text : std::exchange(startWarnings, {}))
        warn(text);
}

std::string Viewer::labelName(std::string PlaneSheet::*field) const
{
    return ::labelName(field, planeSheet);
}

std::string Viewer::planeDescription() const
{
    return ::planeDescription(planeSheet, origins);
}

std::string Viewer::fileText(std::size_t row) const
{
    return escapedName(files()[row]);
}

std::string Viewer::selectedPath() const
{
    return platform::joinPath(shownFolder, selectedRow ? files()[*selectedRow] : std::string_view());
}

bool Viewer::openPath(const std::string& path)
{
    // The path's kind as the system reads the path itself, so that "a.pln/"
    // is no file and a link's ".." is what the system makes of it.
    auto kind = platform::EntryKind::other;
    std::string absolute;
    std::error_code error = platform::entryKind(path, kind);
    if (!error)
        error = platform::absolutePath(path, absolute);
    if (!error && kind == platform::EntryKind::other)
        error = platform::FileSystemError::notRegularFile;
    const bool isFile = kind == platform::EntryKind::file;
    if (!error && isFile && endsInSeparator(path))
        error = std::make_error_code(std::errc::not_a_directory);
    const std::string folder(isFile ? platform::parentFolder(absolute) : std::string_view(absolute));
    const std::string_view name = isFile ? platform::lastName(absolute) : std::string_view();

    LongWork work(view);
    Listing listing;
    if (!error)
        error = list(folder, listing, work);
    std::string failure = error ? reasonOf(error) : std::string();
    const std::size_t row = listing.contents.files.find(name);
    if (!error && isFile && row == listing.contents.files.size())
        failure = "the file list leaves hidden and system files out.";
    if (!failure.empty()) {
        warn("Cannot open " + escapedName(path) + ": " + failure);
        return false;
    }
    show(folder, std::move(listing));
    showDriveOf(folder);
    if (isFile) {
        selectedRow = row;
        view.showFileSelection();
        decodeSelectedFile();
    }
    return true;
}

bool Viewer::openFolder(const std::string& folder)
{
    if (folder == shownFolder && shownListing.folder.isAt(folder)) {
        rereadFolder();
        return true;
    }
    LongWork work(view);
    Listing listing;
    if (const std::error_code error = list(folder, listing, work)) {
        warn("Cannot open " + escapedName(folder) + ": " + reasonOf(error));
        return false;
    }
    show(folder, std::move(listing));
    return true;
}

std::error_code Viewer::list(const std::string& folder, Listing& listing, LongWork& work)
{
    listing = {};
    std::error_code error = listing.folder.open(folder);
    if (!error) {
        listing.watchError = listing.watch.watch(listing.folder);
        error = readFolder(listing.folder, listing.contents, [&work] { work.tick(); });
    }
    if (error)
        listing = {};
    return error;
}

void Viewer::show(const std::string& folder, Listing listing)
{
    shownFolder = folder;
    shownListing = std::move(listing);
    selectedRow.reset();
    rereadDue.reset();
    showFolderRows();
    view.showFiles(false);
    view.showFolders(false);

    const bool polling = shownListing.folder.isOpen() && shownListing.watchError;
    if (polling) {
        (void)platform::folderStamp(shownListing.folder, stamp);
        if (!std::exchange(toldPolling, true))
            warn("The lists cannot follow " + escapedName(shownFolder) + " as it changes (" +
                 reasonOf(shownListing.watchError) + "); they look for changes once a second.");
    }
    view.waitOn(shownListing.watch.waitHandle());
    nextLook = Clock::now() + lookEvery;
    scheduleWake();
}

void Viewer::showFolderRows()
{
    std::vector<std::string_view> chain{shownFolder};
    while (!platform::lastName(chain.back()).empty())
        chain.push_back(platform::parentFolder(chain.back()));
    const NameList& subfolders = shownListing.contents.folders;
    folderList.clear();
    folderList.reserve(chain.size() + subfolders.size());
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        const std::string_view name = platform::lastName(*step);
        folderList.push_back({std::string(*step), escapedName(name.empty() ? *step : name), folderList.size(), true});
    }
    cursorRow = folderList.size() - 1;
    for (std::size_t row = 0; row < subfolders.size(); ++row)
        folderList.push_back(
            {platform::joinPath(shownFolder, subfolders[row]), escapedName(subfolders[row]), chain.size(), false});
}

void Viewer::showDriveOf(std::string_view folder)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < driveList.size(); ++i)
        if (holds(driveList[i].root, folder) && (!best || driveList[i].root.size() > driveList[*best].root.size()))
            best = i;
    driveRow = best;
    view.showDrive();
}

void Viewer::selectFile(std::size_t row)
{
    if (row >= files().size())
        return;
    selectedRow = row;
    decodeSelectedFile();
}

void Viewer::moveFolderCursor(std::size_t row)
{
    if (row < folderList.size())
        cursorRow = row;
}

void Viewer::openFolderRow(std::size_t row)
{
    if (row < folderList.size())
        (void)openFolder(std::string(folderList[row].path));
}

void Viewer::chooseDrive(std::size_t index)
{
    if (index >= driveList.size())
        return;
    if (openFolder(platform::volumeFolder(driveList[index].root))) {
        driveRow = index;
        view.showDrive();
    } else {
        showDriveOf(shownFolder);
    }
}

void Viewer::typeCharacter(std::string_view character)
{
    if (character == "n" || character == ".")
        deleteSelectedFile();
}

// A file that cannot be read shows no plane; the title box's tooltip gives the reason.
void Viewer::decodeSelectedFile()
{
    if (!selectedRow || !folderStillShown("Nothing was read"))
        return;
    const std::string name(files()[*selectedRow]);
    PlaneReading reading;
    (void)decodePlaneFile(shownListing.folder, name, planeSheet, reading, decimalSeparator);
    origins.record(selectedPath(), name, reading, decimalSeparator);
    view.showSheet();
}

void Viewer::deleteSelectedFile()
{
    const std::string path = selectedPath();
    asking = true;
    const bool yes = view.askYesNo("Delete: " + escapedName(path));
    asking = false;
    if (!yes || !folderStillShown("Nothing was deleted"))
        return;
    // Exactly the entry that the box names, in the folder that the lists
    // show: never a folder, never what a link leads to.
    const std::error_code error = selectedRow
                                      ? platform::removeFile(shownListing.folder, files()[*selectedRow])
                                      : make_error_code(platform::FileSystemError::isFolder);
    // The window's own change, which the reading right after shows.
    (void)shownListing.watch.takeChanges();
    rereadFolder();
    if (error)
        warn("Cannot delete " + escapedName(path) + ": " + deletionFailure(error));
}

bool Viewer::folderStillShown(std::string_view refused)
{
    if (shownListing.folder.isOpen() && shownListing.folder.isAt(shownFolder))
        return true;
    listPathAnew(std::string(refused) + ": the folder ");
    return false;
}

// The folder shown has gone from its path: the lists show what the path
// leads to now, or nothing, and say so.
void Viewer::listPathAnew(const std::string& notice)
{
    const std::string path = shownFolder;
    LongWork work(view);
    Listing listing;
    const std::error_code error = list(path, listing, work);
    show(path, std::move(listing));
    const std::string folderText = escapedName(path);
    if (error)
        warn(notice + folderText + " was moved or removed since the lists showed it (" + reasonOf(error) +
             "); the lists are empty.");
    else
        warn(notice + folderText + " was moved or replaced since the lists showed it; they now show what " +
             folderText + " holds.");
}

void Viewer::rereadFolder()
{
    rereadDue.reset();
    LongWork work(view);
    const Clock::time_point started = Clock::now();
    FolderContents read;
    // A held folder that was removed lists nothing.
    if (shownListing.folder.isOpen())
        (void)readFolder(shownListing.folder, read, [&work] { work.tick(); });
    FolderContents& contents = shownListing.contents;
    const bool filesChanged = !read.files.sameListing(contents.files);
    const bool foldersChanged = !read.folders.sameListing(contents.folders);
    const std::string selectedName = selectedRow ? std::string(contents.files[*selectedRow]) : std::string();
    const std::string cursorPath = cursorRow < folderList.size() ? folderList[cursorRow].path : std::string();
    contents = std::move(read);
    if (filesChanged) {
        const std::size_t row = contents.files.find(selectedName);
        selectedRow = selectedRow && row < contents.files.size() ? std::optional(row) : std::nullopt;
        view.showFiles(true);
    }
    if (foldersChanged) {
        showFolderRows();
        const auto kept = std::ranges::find(folderList, cursorPath, &FolderRow::path);
        if (kept != folderList.end())
            cursorRow = static_cast<std::size_t>(kept - folderList.begin());
        view.showFolders(true);
    }
    lastReadTime = Clock::now() - started;
    if (shownListing.watchError)
        (void)platform::folderStamp(shownListing.folder, stamp);
}

void Viewer::takeFolderChanges()
{
    const Clock::time_point now = Clock::now();
    for (const platform::FolderChange& change : shownListing.watch.takeChanges()) {
        if (change.kind == platform::FolderChange::Kind::folderMoved)
            nextLook = now;
        else if (!rereadDue)
            rereadDue = now + settleTime + lastReadTime;
    }
    scheduleWake();
}

void Viewer::wake()
{
    if (asking) {
        view.wakeAfter(whileAsking);
        return;
    }
    if (Clock::now() >= nextLook)
        lookAtFolder();
    if (rereadDue && Clock::now() >= *rereadDue)
        rereadFolder();
    scheduleWake();
}

void Viewer::lookAtFolder()
{
    nextLook = Clock::now() + lookEvery;
    platform::HeldFolder& held = shownListing.folder;
    if (!held.isOpen()) {
        // A folder that comes back to its path is shown without a word.
        LongWork work(view);
        if (Listing listing; !list(shownFolder, listing, work))
            show(shownFolder, std::move(listing));
        return;
    }
    if (!held.isAt(shownFolder))
        return listPathAnew("The folder ");
    platform::FolderStamp current;
    if (shownListing.watchError && !platform::folderStamp(held, current) && current != stamp && !rereadDue)
        rereadDue = Clock::now();
}

void Viewer::scheduleWake()
{
    Clock::time_point due = nextLook;
    if (rereadDue)
        due = std::min(due, *rereadDue);
    view.wakeAfter(std::chrono::ceil<std::chrono::milliseconds>(std::max(due - Clock::now(), Clock::duration::zero())));
}

void Viewer::warn(const std::string& text)
{
    if (!shown) {
        startWarnings.push_back(text);
        return;
    }
    // Changes that come while the box is open wait until it closes.
    const bool wasAsking = std::exchange(asking, true);
    view.warn(text);
    asking = wasAsking;
}
