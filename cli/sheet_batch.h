#pragma once

#include "folder_listing.h"
#include "plane_file.h"
#include "program_output.h"
#include "sheet_output.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Decodes the paths of the command line in turn: a folder stands for its
// files in name order (and, with recursive, its subfolders at their place in
// that order), anything else is decoded as a file. Each decoded file is one
// record of the output; a path that cannot be read is reported and the walk
// goes on.
class SheetBatch {
public:
    SheetBatch(SheetFormat format, bool recursive, ProgramOutput& output);

    void visit(const std::string& path);

    // Decodes what listing holds, a listing of folder, as visit does.
    void visitListing(const std::string& folder, FolderListing listing);

    bool failed() const { return failed_; }

private:
    // Files are read a block at a time and then decoded and written a block
    // at a time, so that the decode and the output run with their code and
    // tables still in the caches rather than after every system call.
    struct ReadFile {
        std::string path;
        PlanePrefix prefix;
        std::error_code error;
    };
    void readFile(const std::string& path);
    void writeFiles();

    void report(std::string_view path, const std::error_code& error);

    SheetFormat format_;
    bool recursive_;
    ProgramOutput& output_;
    std::vector<ReadFile> files_ = std::vector<ReadFile>(32);
    std::size_t fileCount_ = 0;
    std::string record_;
    bool failed_ = false;
};
