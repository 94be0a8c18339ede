// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordkit/record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Melvara::Records {

// Reads a whole record file into memory and replaces one on disk, using POSIX calls directly.
// Neither function works on an existing path that is not a regular file, and both turn a failed
// call into a FileError with the system's reason in words. Writing never touches the old contents:
// the text goes into a new file beside it, and the rename that puts it in place comes last.
FileBytes readFile(const std::string &path)
{
    FileBytes out;
    // Non-blocking, so a FIFO with no writer cannot hang the open; it is
    // refused below with the devices and directories.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.error = FileError::CannotOpen;
        out.detail = std::strerror(errno);
        return out;
    }
    struct stat st;
    // Asked of the open descriptor, not the path, so the answer is about the very file that will
    // be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.error = FileError::NotAFile;
        out.detail = "not a regular file";
        return out;
    }
    // One byte past the cap tells a file that is too large, whatever its
    // size said (it may grow while read).
    constexpr std::size_t Most = MaxRecordBytes + 1;
    // The buffer has its full size before reading starts and is cut to the bytes received
    // afterwards.
    out.bytes.resize(Most);
    std::size_t got = 0;
    while (got < Most) {
        const ssize_t n = ::read(fd, &out.bytes[got], Most - got);
        // A signal interrupted the call before any data came; trying again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.error = FileError::CannotOpen;
            out.detail = std::strerror(errno);
            out.bytes.clear();
            ::close(fd);
            return out;
        }
        // Zero means the end of the file; a short read is no end, so the loop goes on after one.
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    out.bytes.resize(got);
    if (got > MaxRecordBytes) {
        out.error = FileError::TooLarge;
        out.detail = "over " + std::to_string(MaxRecordBytes) + " bytes";
        out.bytes.clear();
    }
    return out;
}

FileError writeFile(const std::string &path, const std::string &text, std::string *detail)
{
    auto fail = [detail](FileError e, const std::string &why) {
        if (detail)
            *detail = why;
        return e;
    };
    struct stat st;
    // A failing stat is no error here, since the file need not exist yet.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(FileError::NotAFile, "not a regular file");
    // A new file beside the old one, renamed over it once whole.
    std::string temporary;
    int fd = -1;
    // O_EXCL makes the open fail on a name already in use, and only that failure moves on to the
    // next number. Any other cause would fail again under every name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(FileError::CannotWrite, std::strerror(errno));
    }
    if (fd < 0)
        return fail(FileError::CannotWrite, "no temporary name free");
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The reason is copied before close and unlink, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return fail(FileError::CannotWrite, why);
        }
        // write may take only part of the text; the next call continues from here.
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return fail(FileError::CannotWrite, why);
    }
    return FileError::None;
}

} // namespace Melvara::Records
