#pragma once

#include "sheet_batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

struct BatchRun {
    int status;
    std::vector<std::string> files;  // the file column of the CSV records
    std::string errors;
    std::string output;
};

// Runs a CSV batch on jobs threads through walk and gives what it wrote.
inline BatchRun runBatch(bool recursive, const std::function<void(SheetBatch&)>& walk, unsigned jobs = 1)
{
    std::FILE* file = std::tmpfile();
    BatchRun run{};
    {
        ProgramOutput output(file);
        SheetBatch batch(SheetFormat::csv, recursive, jobs, output);
        testing::internal::CaptureStderr();
        walk(batch);
        batch.finish();
        run.errors = testing::internal::GetCapturedStderr();
        run.status = output.finish(batch.failed() ? 1 : 0);
    }
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    run.output = text;
    std::istringstream lines(text);
    std::getline(lines, text);  // the header
    while (std::getline(lines, text))
        run.files.push_back(text.substr(0, text.find(',')));
    return run;
}
