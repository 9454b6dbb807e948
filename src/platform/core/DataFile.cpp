/*
 * Reads whole regular files under a size limit and prepares text for one-line messages. Read opens
 * the file, checks its kind and size on the open descriptor, then reads to the end, turning each
 * failure into a DataFileError with a reason. Excerpt relies on CutAt to shorten text and then
 * masks control characters.
 */
#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Whole megabytes, rounded down: 8388608 bytes give "8 MB", and 1.5 MB would show as "1 MB".
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Closes the descriptor on every way out of Read, the throws included.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, perhaps after the number was given to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

DataFileError::DataFileError(Reason reason, const std::string& path, const std::string& what)
    : std::runtime_error(path + ": " + what), reason_(reason), problem_(what) {}

std::string DataFile::Read(const std::string& path, std::size_t maxBytes) {
    using Reason = DataFileError::Reason;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // Saved first, because the string work below may change errno.
        const int error = errno;
        throw DataFileError(error == ENOENT || error == ENOTDIR ? Reason::Missing : Reason::Unreadable, path,
                            std::string("cannot be read (") + std::strerror(error) + ")");
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        throw DataFileError(Reason::Unreadable, path, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode))
        throw DataFileError(
            Reason::NotRegular, path,
            S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file (a device or pipe)");
    // A file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        throw DataFileError(Reason::TooLarge, path, "is larger than " + Megabytes(maxBytes));

    std::string bytes;
    // Only a hint for the allocation; the loop runs until read returns 0, whatever size was
    // reported.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            // A file that grows while it is read is held to the same limit.
            if (bytes.size() > maxBytes)
                throw DataFileError(Reason::TooLarge, path, "is larger than " + Megabytes(maxBytes));
        } else if (n == 0) {
            return bytes;
        } else if (errno != EINTR) {
            // EINTR means a signal interrupted the read before any data came, so that case falls
            // through and the loop tries again.
            throw DataFileError(Reason::Unreadable, path, std::string("cannot be read (") + std::strerror(errno) + ")");
        }
    }
}

std::string_view CutAt(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return text;
    // text[end] is the first byte left out, and it exists because text is longer than maxChars.
    // With "aé" (61 C3 A9) cut at 2, it is A9, a continuation byte, so end drops to 1 and "a"
    // remains.
    std::size_t end = maxChars;
    // Back off to the start of a UTF-8 sequence so the cut never splits a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string Excerpt(std::string_view text, std::size_t maxChars) {
    const std::string_view kept = CutAt(text, maxChars);
    std::string out;
    out.reserve(kept.size() + 3);
    // Unsigned matters: as signed chars, UTF-8 bytes from 0x80 up would be negative, fall below
    // 0x20 and turn into '?'.
    for (unsigned char c : kept) out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    if (kept.size() < text.size()) out += "...";
    return out;
}

}  // namespace platform
