#include "platform/save/SaveStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/core/DataFile.h"
#include "platform/core/JsonReader.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// ordered_json keeps a file's entries in the order they were first written.
using Json = nlohmann::ordered_json;
using Entries = std::vector<SaveStore::Entry>;

// Keys and names in messages: quoted, with control bytes escaped so a report stays one line.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// As Quoted, cut so that one long key cannot swamp the report.
std::string QuotedShort(std::string_view text) {
    const std::string_view kept = CutAt(text, 60);
    return Quoted(kept) + (kept.size() < text.size() ? "..." : "");
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void Warn(const std::string& line) { std::fprintf(stderr, "save store: %s\n", OneLine(line).c_str()); }

// A value from the file, short enough for one line.
std::string Shown(const Json& value) { return Excerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace), 80); }

void CheckPlainName(const std::string& file) {
    const char* problem = nullptr;
    if (file.empty())
        problem = "it is empty";
    else if (file.find('\0') != std::string::npos)
        problem = "it contains a NUL character";
    else if (file.find('/') != std::string::npos)
        problem = "it contains '/'";
    else if (file.find('\\') != std::string::npos)
        problem = "it contains '\\'";
    else if (file.find("..") != std::string::npos)
        problem = "it contains \"..\"";
    else if (fs::path(file).has_root_path())
        problem = "it is absolute";
    if (problem)
        throw std::invalid_argument(
            "save store: file name " + Quoted(file) + " is refused (" + problem +
            "); a save file name is a plain name such as \"Settings\", without folder or extension");
}

// "an array", "a number", ... for reports.
std::string Kind(const Json& value) {
    if (value.is_null()) return "null";
    const std::string name = value.type_name();
    return (name == "array" || name == "object" ? "an " : "a ") + name;
}

const SaveStore::Entry* Find(const Entries& entries, const std::string& key) {
    for (const auto& entry : entries)
        if (entry.first == key) return &entry;
    return nullptr;
}

void Set(Entries& entries, const SaveStore::Entry& entry) {
    for (auto& existing : entries)
        if (existing.first == entry.first) {
            existing.second = entry.second;
            return;
        }
    entries.push_back(entry);
}

// The JSON number that reads back as exactly `value` and prints short ("0.1", not
// "0.10000000149011612"): the float's shortest decimal form, parsed as a double.
double JsonNumberFor(float value) {
    // to_chars/from_chars ignore the C locale, which may use a decimal comma.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    if (written.ec == std::errc() && std::from_chars(buffer, written.ptr, shortest).ec == std::errc() &&
        static_cast<float>(shortest) == value)
        return shortest;
    return static_cast<double>(value);
}

// Converts a parsed document into entries; answers what is wrong with it, or an empty string.
std::string ReadDocument(const Json& document, Entries& out) {
    if (!document.is_object()) return "the top level is " + Kind(document) + ", not an object of entries";
    for (const auto& [key, entry] : document.items()) {
        const std::string where = "entry " + QuotedShort(key) + " ";
        if (!entry.is_object()) return where + "is " + Kind(entry) + ", not {\"type\": ..., \"value\": ...}";
        for (const auto& member : entry.items())
            if (member.key() != "type" && member.key() != "value")
                return where + "has an unexpected member " + QuotedShort(member.key());
        auto type = entry.find("type");
        auto value = entry.find("value");
        if (type == entry.end() || !type->is_string()) return where + "has no string \"type\"";
        if (value == entry.end()) return where + "has no \"value\"";
        const std::string& typeName = type->get_ref<const std::string&>();
        if (typeName == "int") {
            if (value->is_number_unsigned() &&
                value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                return where + "holds " + Shown(*value) + ", out of range for an int";
            if (!value->is_number_integer())
                return where + "is an int but holds " + Shown(*value) + ", not a whole number";
            int64_t number = value->get<int64_t>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                return where + "holds " + Shown(*value) + ", out of range for an int";
            out.emplace_back(key, static_cast<int>(number));
        } else if (typeName == "float") {
            if (!value->is_number()) return where + "is a float but holds " + Shown(*value) + ", not a number";
            // Up to half a step past the largest float still rounds to it (as its shortest decimal
            // form "3.4028235e+38" does); beyond that there is no float to read.
            constexpr double kFloatMax = std::numeric_limits<float>::max();
            constexpr double kRoundsToFloatMax = 0x1.ffffffp127;
            const double number = value->get<double>();
            if (!(std::fabs(number) < kRoundsToFloatMax))
                return where + "holds " + Shown(*value) + ", out of range for a float";
            out.emplace_back(key, static_cast<float>(std::clamp(number, -kFloatMax, kFloatMax)));
        } else {
            return where + "has type " + QuotedShort(typeName) + ", not \"int\" or \"float\"";
        }
    }
    return {};
}

std::string Serialise(const Entries& entries) {
    Json document = Json::object();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value))
            document[key] = {{"type", "int"}, {"value", *i}};
        else
            document[key] = {{"type", "float"}, {"value", JsonNumberFor(std::get<float>(value))}};
    }
    return document.dump(2) + "\n";
}

enum class Move { Done, TargetExists, Failed };

// Renames without ever replacing an existing file, so no older evidence is destroyed.
Move MoveNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Move::Done;
    if (errno == EEXIST) return Move::TargetExists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Move::Failed;
#endif
    // A file system without the flag: test, then rename (one process writes the save folder).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return Move::TargetExists;
    return std::rename(from.c_str(), to.c_str()) == 0 ? Move::Done : Move::Failed;
}

// "Settings.sav" -> "Settings.sav.corrupt", or the first free "Settings.sav.corrupt.N".
void SetAside(const fs::path& path, const std::string& problem, const std::function<void(const std::string&)>& warn) {
    const std::string report = Quoted(path.string()) + " is damaged (" + problem + ")";
    for (int n = 0; n < 1000; ++n) {
        fs::path target = path;
        target += ".corrupt";
        if (n > 0) target += "." + std::to_string(n);
        switch (MoveNoReplace(path, target)) {
            case Move::Done:
                warn(report + "; moved it to " + Quoted(target.filename().string()) + " and reading it as empty");
                return;
            case Move::TargetExists:
                continue;
            case Move::Failed:
                warn(report + "; could not move it aside (" + std::strerror(errno) + "); reading it as empty");
                return;
        }
    }
    warn(report + "; could not move it aside (1000 corrupt copies exist already); reading it as empty");
}

// The last fault reported for each file. Several parts of the game read the same file at start
// (the settings and the translation both read the default file), and each asks for several keys:
// a fault that stays (a folder in the file's place) is reported once, not once per read.
class FaultMemory {
public:
    void Report(const fs::path& path, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string& last = last_[path.string()];
        if (last == line) return;
        last = line;
        Warn(line);
    }
    void Forget(const fs::path& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        last_.erase(path.string());
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> last_;
};

FaultMemory& Faults() {
    static FaultMemory memory;
    return memory;
}

// The file's entries; a missing file is empty, a damaged one is set aside and empty.
Entries ReadEntries(const fs::path& path) {
    const auto warn = [&path](const std::string& line) { Faults().Report(path, line); };
    std::string bytes;
    try {
        bytes = DataFile::Read(path.string());
    } catch (const DataFileError& e) {
        using Reason = DataFileError::Reason;
        switch (e.reason()) {
            case Reason::Missing:
                Faults().Forget(path);
                break;
            case Reason::TooLarge:
                SetAside(path, e.problem(), warn);
                break;
            case Reason::NotRegular:
            case Reason::Unreadable:
                // Not moved: it is not a save the game wrote, or it may read fine later.
                warn(Quoted(path.string()) + " " + e.problem() + "; reading it as empty");
                break;
        }
        return {};
    }

    Json document;
    try {
        document = JsonReader::ParseOrdered(bytes);
    } catch (const JsonReadError& e) {
        SetAside(path, std::string("not JSON: ") + e.what(), warn);
        return {};
    }
    Entries entries;
    std::string problem = ReadDocument(document, entries);
    if (!problem.empty()) {
        SetAside(path, problem, warn);
        return {};
    }
    Faults().Forget(path);
    return entries;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temp file, fsync, rename over the target, fsync the folder. Answers the failure, or an empty string.
std::string ReplaceAtomically(const fs::path& target, const fs::path& temp, const std::string& bytes) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create the folder: " + ec.message();

    // A temp file left by a crash is removed first; O_EXCL then never follows a planted link.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return std::string("cannot remove the old temp file: ") + std::strerror(errno);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("cannot create the temp file: ") + std::strerror(errno);

    std::string failure;
    if (!WriteAll(fd, bytes))
        failure = std::string("cannot write the temp file: ") + std::strerror(errno);
    else if (::fsync(fd) != 0)
        failure = std::string("cannot flush the temp file: ") + std::strerror(errno);
    if (::close(fd) != 0 && failure.empty())
        failure = std::string("cannot close the temp file: ") + std::strerror(errno);
    if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
        failure = std::string("cannot rename the temp file over the file: ") + std::strerror(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }

    // Makes the rename itself durable; the data is already safe, so a failure here is not reported.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace

SaveStore::SaveStore(fs::path directory) : directory_(std::move(directory)) {}

fs::path SaveStore::DefaultDirectory() {
    if (const char* dir = std::getenv("QUILLMOOR_SAVE_DIR"); dir && *dir) return fs::path(dir);
    // Relative XDG paths are invalid by the XDG base-directory rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "quillmoor";
    fs::path home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        home = user->pw_dir;
    return home / ".local" / "share" / "quillmoor";
}

fs::path SaveStore::PathOf(const std::string& file) const {
    CheckPlainName(file);
    return directory_ / (file + Extension);
}

fs::path SaveStore::TempPathOf(const std::string& file) const {
    fs::path path = PathOf(file);
    path += ".tmp";
    return path;
}

std::vector<SaveStore::Entry> SaveStore::LoadEntries(const std::string& file) const {
    return ReadEntries(PathOf(file));
}

bool SaveStore::HasKey(const std::string& key, const std::string& file) const {
    return Find(ReadEntries(PathOf(file)), key) != nullptr;
}

int SaveStore::LoadInt(const std::string& key, const std::string& file, int fallback) const {
    const Entries entries = ReadEntries(PathOf(file));
    const Entry* entry = Find(entries, key);
    const int* value = entry ? std::get_if<int>(&entry->second) : nullptr;
    return value ? *value : fallback;
}

float SaveStore::LoadFloat(const std::string& key, const std::string& file, float fallback) const {
    const Entries entries = ReadEntries(PathOf(file));
    const Entry* entry = Find(entries, key);
    const float* value = entry ? std::get_if<float>(&entry->second) : nullptr;
    return value ? *value : fallback;
}

bool SaveStore::SaveInt(const std::string& key, int value, const std::string& file) {
    return SaveEntries(file, {{key, value}});
}

bool SaveStore::SaveFloat(const std::string& key, float value, const std::string& file) {
    return SaveEntries(file, {{key, value}});
}

bool SaveStore::SaveEntries(const std::string& file, const std::vector<Entry>& entries) {
    const fs::path path = PathOf(file);
    // Checked before the file is read, so a refused save changes nothing.
    for (const auto& [key, value] : entries) {
        if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f))
            throw std::invalid_argument("save store: key " + Quoted(key) + " cannot hold " + std::to_string(*f) +
                                        " (a saved float must be finite)");
        try {
            (void)Json(key).dump();
        } catch (const Json::type_error&) {
            throw std::invalid_argument("save store: key " + Quoted(key) + " is not valid UTF-8");
        }
    }

    Entries merged = ReadEntries(path);
    for (const auto& entry : entries) Set(merged, entry);
    const std::string failure = ReplaceAtomically(path, TempPathOf(file), Serialise(merged));
    if (!failure.empty()) {
        Warn("could not save " + Quoted(path.string()) + " (" + failure + "); the old file is unchanged");
        return false;
    }
    return true;
}

}  // namespace platform
