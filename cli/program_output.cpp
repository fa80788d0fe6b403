/*
 * Text gathers in block_, the put area of the stream buffer, until something does not fit or a
 * flush is asked for; stream() and append() both end up there. Bytes then leave through writeOut,
 * which keeps the first failure in error_ and turns later writes into no-ops. The writing calls
 * still report success, so a failure shows only through failed(), sync or finish.
 */
#include "program_output.h"

#include <cerrno>
#include <cstring>
#include <string>

ProgramOutput::ProgramOutput(std::FILE* file) : file_(file), stream_(this)
{
    // The blocks are the buffer: stdio would only copy them once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    setp(block_.data(), block_.data() + block_.size());
}

void ProgramOutput::append(std::string_view text)
{
    xsputn(text.data(), static_cast<std::streamsize>(text.size()));
}

int ProgramOutput::finish(int status, int writeErrorStatus)
{
    writeBlock();
    if (!error_ && std::fflush(file_) != 0)
        error_ = {errno ? errno : EIO, std::generic_category()};
    if (!error_)
        return status;
    const std::string line = "planesheet: write error: " + error_.message() + "\n";
    std::fputs(line.c_str(), stderr);
    return writeErrorStatus;
}

ProgramOutput::int_type ProgramOutput::overflow(int_type c)
{
    // Emptying the block first makes room for c, even after a failed write, because writeBlock
    // resets the put area either way.
    writeBlock();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize ProgramOutput::xsputn(const char* text, std::streamsize count)
{
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
        return count;
    }
    writeBlock();
    // Pending bytes have gone out by now, so order is kept. With 65,000 bytes pending, 1,000 more
    // exceed the 536 free and start the emptied block; 65,536 or more skip it.
    if (size >= block_.size()) {
        writeOut(text, size);
    } else {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
    }
    return count;
}

int ProgramOutput::sync()
{
    writeBlock();
    return failed() ? -1 : 0;
}

void ProgramOutput::writeBlock()
{
    writeOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(block_.data(), block_.data() + block_.size());
}

void ProgramOutput::writeOut(const char* data, std::size_t count)
{
    if (error_ || count == 0)
        return;
    // A short fwrite need not set errno, so it is cleared to keep an older value from being taken
    // for the reason; EIO stands in when it stays 0.
    errno = 0;
    if (std::fwrite(data, 1, count, file_) != count)
        error_ = {errno ? errno : EIO, std::generic_category()};
}
