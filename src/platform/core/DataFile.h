#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A data file that could not be read; the message is one line, "<path>: <what>".
class DataFileError : public std::runtime_error {
public:
    enum class Reason { Missing, NotRegular, TooLarge, Unreadable };
    DataFileError(Reason reason, const std::string& path, const std::string& what);
    Reason reason() const { return reason_; }
    /// The message without the path ("is not a regular file ...").
    const std::string& problem() const { return problem_; }

private:
    Reason reason_;
    std::string problem_;
};

/// The one way outside data (scenes, input scripts, tables, saves, the build list) comes off the disk.
class DataFile {
public:
    /// bytes; 50 times the largest shipped scene, yet a file of small numbers this size parses to about 0.5 GB
    static constexpr std::size_t MaxBytes = 8u << 20;

    /// The whole file. Only regular files are read: a device, pipe or folder is refused at once
    /// without blocking (so /dev/zero or a FIFO cannot hang or grow memory), and so is a file
    /// larger than `maxBytes`. Throws DataFileError.
    static std::string Read(const std::string& path, std::size_t maxBytes = MaxBytes);
};

/// `text` fit for one line of a report: control characters shown as '?', cut to about `maxChars`
/// bytes (at a UTF-8 boundary) with "..." when longer.
std::string Excerpt(std::string_view text, std::size_t maxChars = 80);
/// The first bytes of `text`, at most `maxChars`, ending at a UTF-8 boundary.
std::string_view CutAt(std::string_view text, std::size_t maxChars);

}  // namespace platform
