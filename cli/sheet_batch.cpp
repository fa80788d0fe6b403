#include "sheet_batch.h"

#include "decode_pass.h"
#include "file_system.h"

#include <utility>
#include <vector>

namespace {

// The path of an entry of folder: a folder given with a separator at its end
// gets no second one.
void appendName(std::string& folder, std::string_view name)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != platform::separator)
        folder += platform::separator;
    folder += name;
}

}  // namespace

SheetBatch::SheetBatch(SheetFormat format, bool recursive, ProgramOutput& output)
    : format_(format), recursive_(recursive), output_(output)
{
    writeSheetHeader(record_, format_);
    output_.append(record_);
}

void SheetBatch::visit(const std::string& path)
{
    // Listing first and opening as a file only where that fails as "not a
    // folder" tells the two apart without a look by path that could be out of
    // date by the time of the open.
    FolderListing listing;
    const std::error_code error = listing.read(path, recursive_);
    if (error == std::errc::not_a_directory) {
        readFile(path);
        return writeFiles();
    }
    if (error)
        return report(path, error);
    visitListing(path, std::move(listing));
}

void SheetBatch::visitListing(const std::string& folder, FolderListing listing)
{
    // Depth first, one level a folder still being walked: its listing, where
    // the walk is in it, and the length of its path in the one path string.
    struct Level {
        FolderListing listing;
        std::size_t next;
        std::size_t pathLength;
    };
    std::vector<Level> levels;
    levels.push_back({std::move(listing), 0, folder.size()});
    std::string path = folder;
    while (!levels.empty() && !output_.failed()) {
        Level& level = levels.back();
        if (level.next == level.listing.size()) {
            levels.pop_back();
            continue;
        }
        const std::size_t index = level.next++;
        path.resize(level.pathLength);
        appendName(path, level.listing.name(index));
        if (!level.listing.isFolder(index)) {
            readFile(path);
            continue;
        }
        writeFiles();
        FolderListing subfolder;
        if (const std::error_code error = subfolder.read(path, true)) {
            report(path, error);
            continue;
        }
        levels.push_back({std::move(subfolder), 0, path.size()});
    }
    writeFiles();
}

void SheetBatch::readFile(const std::string& path)
{
    ReadFile& file = files_[fileCount_++];
    file.path = path;
    file.error = readPlanePrefix(path, file.prefix);
    if (fileCount_ == files_.size())
        writeFiles();
}

void SheetBatch::writeFiles()
{
    for (std::size_t i = 0; i < fileCount_; ++i) {
        const ReadFile& file = files_[i];
        if (file.error) {
            report(file.path, file.error);
            continue;
        }
        PlaneSheet sheet;
        decodePlaneBytes(file.prefix.view(), sheet);
        record_.clear();
        writeSheet(record_, format_, file.path, sheet);
        output_.append(record_);
    }
    fileCount_ = 0;
}

void SheetBatch::report(std::string_view path, const std::error_code& error)
{
    reportPathError(path, error);
    failed_ = true;
}
