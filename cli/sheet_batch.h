#pragma once

#include "file_system.h"
#include "folder_listing.h"
#include "ordered_pipeline.h"
#include "program_output.h"
#include "sheet_output.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// Decodes the paths of the command line in turn: a folder stands for its
// files in name order (and, with recursive, its subfolders at their place in
// that order), anything else is decoded as a file. Each decoded file is one
// record of the output; a path that cannot be read is reported and the walk
// goes on.
//
// Folders are held open while they are walked, and their files and
// subfolders are opened relative to them: a subfolder replaced by a link
// during the walk is never followed. The files are decoded on jobs threads,
// a run of files at a time, and written in the order of the walk, so that the
// output and the error lines are those of one thread.
class SheetBatch {
public:
    SheetBatch(SheetFormat format, bool recursive, unsigned jobs, ProgramOutput& output);
    ~SheetBatch();

    void visit(const std::string& path);

    // Decodes what listing holds, a listing of folder, held open, as visit does.
    void visitListing(const std::string& folder, std::shared_ptr<const platform::HeldFolder> held,
                      FolderListing listing);

    // Writes out every file visited; failed() holds after it.
    void finish();

    bool failed() const { return failed_; }

private:
    // A run of entries of one folder, decoded together on one thread, and
    // what they came to.
    struct Run {
        // Null for paths that are opened as they stand.
        std::shared_ptr<const platform::HeldFolder> folder;
        std::string folderPath;  // empty where folder is null: the names are then the paths
        std::string names;
        struct Entry {
            std::uint32_t offset;
            std::uint32_t length;
            std::error_code error;  // known before the decode: the entry is only reported
        };
        std::vector<Entry> entries;
        std::string records;
        // Each error line, with the length of records written before it.
        std::vector<std::pair<std::size_t, std::string>> errorLines;
    };
    struct Scratch;

    // One folder of the walk, depth first: its listing, where the walk is in
    // it, the length of its path in the walk's one path string, and the
    // folder, held while the walk is in it or below it by a few levels.
    struct Level {
        FolderListing listing;
        std::size_t next;
        std::size_t pathLength;
        std::shared_ptr<const platform::HeldFolder> folder;
        platform::FolderIdentity identity;
    };

    void walk(std::string path, std::shared_ptr<const platform::HeldFolder> folder, FolderListing listing);
    void enter(std::vector<Level>& levels, std::string& path, std::string_view name);
    void leave(std::vector<Level>& levels, const std::string& path);

    void add(const std::shared_ptr<const platform::HeldFolder>& folder, std::string_view folderPath,
             std::string_view name, std::error_code error = {});
    void submitRun();
    void decodeRun(Run& run, Scratch& scratch) const;
    void writeRun(const Run& run);

    SheetFormat format_;
    bool recursive_;
    ProgramOutput& output_;
    std::vector<Scratch> scratches_;  // one a thread
    std::unique_ptr<Run> run_;
    OrderedPipeline<Run> pipeline_;
    bool failed_ = false;
};
