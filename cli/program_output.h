#pragma once

#include <array>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <system_error>

// planesheet's standard output, written in blocks of 64 KiB. Every mode writes
// through it and main ends through finish(), so that output lost to a full
// disk, a closed descriptor or a broken pipe is never reported as success.
// After the first failed write the rest of the output is dropped.
class ProgramOutput : private std::streambuf {
public:
    explicit ProgramOutput(std::FILE* file = stdout);
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;

    // For modes that write through a stream.
    std::ostream& stream() { return stream_; }

    void append(std::string_view text);

    bool failed() const { return static_cast<bool>(error_); }

    // Writes what is left and checks it. On a write error says
    // "planesheet: write error: REASON" on standard error and gives
    // writeErrorStatus; otherwise gives status.
    int finish(int status, int writeErrorStatus = 1);

private:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

    void writeOut(const char* data, std::size_t count);
    void writeBlock();

    std::FILE* file_;
    std::array<char, 64 * 1024> block_;
    std::error_code error_;
    std::ostream stream_;
};
