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

// Where changes were lost, the folder is read once, this long after the loss
// plus the time the last reading took, so that a large folder that keeps
// changing still leaves the window time to answer.
constexpr auto settleTime = 300ms;
// Entries told changed are shown at once, then at most once a frame, so that
// a burst of changes is shown in one paint a frame.
constexpr auto frameTime = std::chrono::microseconds(16'667);
// Looking at one entry costs a few times what reading one costs: past this
// many entries waiting to be looked at, one reading of the folder is cheaper.
constexpr std::size_t readingIsCheaperPast(std::size_t entries)
{
    return 1024 + entries / 4;
}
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
    changedNames.clear();
    followDue.reset();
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
    const std::string name = selectedRow ? std::string(files()[*selectedRow]) : std::string();
    const std::error_code error = selectedRow ? platform::removeFile(shownListing.folder, name)
                                              : make_error_code(platform::FileSystemError::isFolder);
    // The window's own change shows at once; the watch's word of it later
    // finds the lists as the folder is.
    if (selectedRow && !followEntry(name))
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
    takeChangesBeforeReading();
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
    for (platform::FolderChange& change : shownListing.watch.takeChanges()) {
        switch (change.kind) {
        case platform::FolderChange::Kind::folderMoved: nextLook = now; break;
        case platform::FolderChange::Kind::overflow: readAnewSoon(now); break;
        default:
            // A change without a name is the folder's own, which shows in neither list.
            if (!rereadDue && !change.name.empty())
                changedNames.push_back(std::move(change.name));
        }
    }
    const FolderContents& contents = shownListing.contents;
    if (changedNames.size() > readingIsCheaperPast(contents.files.size() + contents.folders.size()))
        readAnewSoon(now);
    if (!changedNames.empty() && !followDue)
        followDue = std::max(now, lastFollowed + frameTime);
    if (followDue && now >= *followDue && !asking)
        followChanges();
    scheduleWake();
}

// Changes were lost, or are too many to look at one by one: the folder is
// read anew once they settle, which answers every change told until then.
void Viewer::readAnewSoon(Clock::time_point now)
{
    changedNames.clear();
    followDue.reset();
    if (!rereadDue)
        rereadDue = now + settleTime + lastReadTime;
}

// The changes told until a reading begins are answered by it.
void Viewer::takeChangesBeforeReading()
{
    changedNames.clear();
    followDue.reset();
    for (const platform::FolderChange& change : shownListing.watch.takeChanges())
        if (change.kind == platform::FolderChange::Kind::folderMoved)
            nextLook = Clock::now();
}

void Viewer::followChanges()
{
    followDue.reset();
    lastFollowed = Clock::now();
    std::vector<std::string> names = std::exchange(changedNames, {});
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        if (!followEntry(name)) {
            rereadFolder();
            return;
        }
    }
}

// The entry as the folder holds it now goes into the list it belongs in and
// leaves the other, whatever was told of it and in whatever order.
bool Viewer::followEntry(const std::string& name)
{
    platform::FolderEntry entry{};
    ListOf list = ListOf::neither;
    if (const std::error_code error = platform::lookAtEntry(shownListing.folder, name, entry)) {
        if (error != std::errc::no_such_file_or_directory)
            return false;
    } else {
        list = listOf(entry);
    }
    followFile(name, list == ListOf::files);
    followFolder(name, list == ListOf::folders);
    return true;
}

void Viewer::followFile(const std::string& name, bool listed)
{
    NameList& files = shownListing.contents.files;
    const std::size_t row = files.find(name);
    const bool shown = row < files.size();
    if (listed && !shown) {
        const std::size_t added = files.insert(name);
        if (selectedRow && *selectedRow >= added)
            ++*selectedRow;
        view.showFileAdded(added);
    } else if (!listed && shown) {
        files.erase(row);
        if (selectedRow == row)
            selectedRow.reset();
        else if (selectedRow && *selectedRow > row)
            --*selectedRow;
        view.showFileRemoved(row);
    }
}

// Dir1's subfolder rows follow the folders of its chain from the root.
void Viewer::followFolder(const std::string& name, bool listed)
{
    NameList& folders = shownListing.contents.folders;
    const std::size_t found = folders.find(name);
    const bool shown = found < folders.size();
    const std::size_t chainRows = folderList.size() - folders.size();
    if (listed && !shown) {
        const std::size_t row = chainRows + folders.insert(name);
        folderList.insert(folderList.begin() + static_cast<std::ptrdiff_t>(row),
                          {platform::joinPath(shownFolder, name), escapedName(name), chainRows, false});
        if (cursorRow >= row)
            ++cursorRow;
        view.showFolderAdded(row);
    } else if (!listed && shown) {
        const std::size_t row = chainRows + found;
        folders.erase(found);
        folderList.erase(folderList.begin() + static_cast<std::ptrdiff_t>(row));
        // A cursor on the folder that went goes back to the folder shown.
        if (cursorRow == row)
            cursorRow = chainRows - 1;
        else if (cursorRow > row)
            --cursorRow;
        view.showFolderRemoved(row);
    }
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
    if (followDue && Clock::now() >= *followDue)
        followChanges();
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
    for (const std::optional<Clock::time_point>& work : {rereadDue, followDue})
        if (work)
            due = std::min(due, *work);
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
