#pragma once

#include "folder_listing.h"
#include "program_output.h"
#include "sheet_output.h"

#include <string>
#include <string_view>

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
    void decode(const std::string& path);
    void report(std::string_view path, const std::error_code& error);

    SheetFormat format_;
    bool recursive_;
    ProgramOutput& output_;
    std::string record_;
    bool failed_ = false;
};
