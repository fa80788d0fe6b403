#include "sheet_batch.h"

#include "decode_pass.h"
#include "file_error.h"
#include "plane_file.h"

#include <algorithm>
#include <utility>

namespace {

// Files a run holds at most: enough that handing a run to a thread costs
// little beside its decodes, few enough that every thread gets work soon.
constexpr std::size_t runLength = 64;
// Name bytes a run holds at most, for runs of long paths.
constexpr std::size_t runNameBytes = 16 * 1024;

// Folders of the walk held open at once, the deepest ones: above them a
// folder is opened again, through its subfolder's "..", when the walk comes
// back to it. With the runs in flight and the files being read, the walk
// stays far below the usual limit of 1,024 descriptors at any depth.
constexpr std::size_t heldLevels = 64;
// Runs in flight at most, each holding its folder open.
constexpr std::size_t maxRunsInFlight = 128;

// True for "C:" on Windows: the drive's current folder, whose entries are
// "C:name"; "C:\\name" would be in the drive's root.
bool isDriveFolder(std::string_view folder)
{
    return platform::separator == '\\' && folder.size() == 2 && folder[1] == ':';
}

// The path of an entry of folder: a folder given with a separator at its end
// gets no second one; an empty folder adds nothing.
void appendName(std::string& folder, std::string_view name)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != platform::separator && !isDriveFolder(folder))
        folder += platform::separator;
    folder += name;
}

// Threads besides the one that walks, which decodes too.
std::size_t workersFor(unsigned jobs)
{
    return jobs > 1 ? jobs - 1 : 0;
}

}  // namespace

// What one thread decodes with, kept from run to run.
struct SheetBatch::Scratch {
    std::vector<PlanePrefix> prefixes = std::vector<PlanePrefix>(runLength);
    std::string path;
};

SheetBatch::SheetBatch(SheetFormat format, bool recursive, unsigned jobs, ProgramOutput& output)
    : format_(format),
      recursive_(recursive),
      output_(output),
      scratches_(workersFor(jobs) + 1),
      run_(std::make_unique<Run>()),
      pipeline_(workersFor(jobs), std::min<std::size_t>(4 * std::size_t{jobs}, maxRunsInFlight),
                [this](Run& run, std::size_t worker) { decodeRun(run, scratches_[worker]); },
                [this](Run& run) { writeRun(run); })
{
    std::string header;
    writeSheetHeader(header, format_);
    output_.append(header);
}

SheetBatch::~SheetBatch() = default;

void SheetBatch::visit(const std::string& path)
{
    // Opening as a folder first, and as a file only where that fails as "not
    // a folder", tells the two apart without a look by path that could be out
    // of date by the time of the open.
    auto folder = std::make_shared<platform::HeldFolder>();
    std::error_code error = folder->open(path);
    if (error == std::errc::not_a_directory)
        return add(nullptr, {}, path);
    FolderListing listing;
    if (!error)
        error = listing.read(*folder, recursive_);
    if (error)
        return add(nullptr, {}, path, error);
    walk(path, std::move(folder), std::move(listing));
}

void SheetBatch::visitListing(const std::string& folder, std::shared_ptr<const platform::HeldFolder> held,
                              FolderListing listing)
{
    walk(folder, std::move(held), std::move(listing));
}

void SheetBatch::finish()
{
    submitRun();
    pipeline_.drain();
}

void SheetBatch::walk(std::string path, std::shared_ptr<const platform::HeldFolder> folder, FolderListing listing)
{
    std::vector<Level> levels;
    const platform::FolderIdentity identity = folder->identity();
    levels.push_back({std::move(listing), 0, path.size(), std::move(folder), identity});
    while (!levels.empty() && !output_.failed()) {
        Level& level = levels.back();
        if (level.next == level.listing.size()) {
            leave(levels, path);
            continue;
        }
        const std::size_t index = level.next++;
        if (level.listing.isFolder(index))
            enter(levels, path, level.listing.name(index));
        else
            add(level.folder, std::string_view(path).substr(0, level.pathLength), level.listing.name(index));
    }
}

void SheetBatch::enter(std::vector<Level>& levels, std::string& path, std::string_view name)
{
    const Level& parent = levels.back();
    auto folder = std::make_shared<platform::HeldFolder>();
    FolderListing listing;
    // The subfolder itself, relative to the folder that listed it: a link
    // put in its place since the listing is refused, not followed.
    std::error_code error = folder->openSubfolder(*parent.folder, name);
    if (!error)
        error = listing.read(*folder, true);
    if (error)
        return add(parent.folder, std::string_view(path).substr(0, parent.pathLength), name, error);
    path.resize(parent.pathLength);
    appendName(path, name);
    if (levels.size() >= heldLevels)
        levels[levels.size() - heldLevels].folder.reset();
    const platform::FolderIdentity identity = folder->identity();
    levels.push_back({std::move(listing), 0, path.size(), std::move(folder), identity});
}

void SheetBatch::leave(std::vector<Level>& levels, const std::string& path)
{
    const Level done = std::move(levels.back());
    levels.pop_back();
    if (levels.empty() || levels.back().folder)
        return;
    // The folder was let go to spare descriptors: it is opened again through
    // the one just walked, and walked on only if it is still the same folder.
    auto parent = std::make_shared<platform::HeldFolder>();
    std::error_code error = parent->openParent(*done.folder);
    if (!error && parent->identity() == levels.back().identity) {
        levels.back().folder = std::move(parent);
        return;
    }
    // The tree was moved meanwhile: the rest of every folder let go is
    // skipped and reported, up to the nearest one still held.
    if (!error)
        error = make_error_code(platform::FileSystemError::movedAway);
    while (!levels.empty() && !levels.back().folder) {
        const Level& skipped = levels.back();
        if (skipped.next < skipped.listing.size())
            add(nullptr, {}, std::string_view(path).substr(0, skipped.pathLength), error);
        levels.pop_back();
    }
}

void SheetBatch::add(const std::shared_ptr<const platform::HeldFolder>& folder, std::string_view folderPath,
                     std::string_view name, std::error_code error)
{
    if (run_->folder != folder || run_->folderPath != folderPath || run_->entries.size() == runLength ||
        run_->names.size() + name.size() > std::max(runNameBytes, name.size()))
        submitRun();
    if (run_->entries.empty()) {
        run_->folder = folder;
        run_->folderPath = folderPath;
    }
    run_->entries.push_back({static_cast<std::uint32_t>(run_->names.size()), static_cast<std::uint32_t>(name.size()), error});
    run_->names += name;
}

void SheetBatch::submitRun()
{
    if (run_->entries.empty())
        return;
    pipeline_.submit(std::exchange(run_, std::make_unique<Run>()));
}

void SheetBatch::decodeRun(Run& run, Scratch& scratch) const
{
    const auto pathOf = [&run, &scratch](const Run::Entry& entry) -> const std::string& {
        scratch.path = run.folderPath;
        appendName(scratch.path, std::string_view(run.names).substr(entry.offset, entry.length));
        return scratch.path;
    };
    // Every file is read first and then decoded and written, so that the
    // decode and the output run with their code and tables still in the
    // caches rather than after every system call.
    for (std::size_t i = 0; i < run.entries.size(); ++i) {
        Run::Entry& entry = run.entries[i];
        if (entry.error)
            continue;
        platform::ReadOnlyFile file;
        const std::string_view name = std::string_view(run.names).substr(entry.offset, entry.length);
        entry.error = run.folder ? file.open(*run.folder, name) : file.open(std::string(name));
        if (!entry.error)
            entry.error = readPlanePrefix(file, scratch.prefixes[i]);
    }
    PlaneSheet sheet;
    for (std::size_t i = 0; i < run.entries.size(); ++i) {
        const Run::Entry& entry = run.entries[i];
        if (entry.error) {
            run.errorLines.emplace_back(run.records.size(), fileErrorLine(pathOf(entry), entry.error));
            continue;
        }
        sheet = PlaneSheet();
        decodePlaneBytes(scratch.prefixes[i].view(), sheet);
        writeSheet(run.records, format_, pathOf(entry), sheet);
    }
}

void SheetBatch::writeRun(const Run& run)
{
    std::size_t written = 0;
    for (const auto& [before, line] : run.errorLines) {
        output_.append(std::string_view(run.records).substr(written, before - written));
        written = before;
        std::fputs(line.c_str(), stderr);
        failed_ = true;
    }
    output_.append(std::string_view(run.records).substr(written));
}
