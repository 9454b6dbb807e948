#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// Key-value save files in one directory: "<directory>/<file>.sav", each a JSON object of typed
/// entries, `{"valQuality": {"type": "int", "value": 1}, "valVolumeMaster": {"type": "float", "value": 1.0}}`.
///
/// - Nothing is cached: every call reads or rewrites the file, so a second store on the same
///   directory (a later run of the game) sees what the first saved. Calls are few (start-up and the
///   settings pass), never per frame.
/// - Every save rewrites the whole file atomically: it writes `<file>.sav.tmp` in the same folder,
///   flushes and fsyncs it, then renames it over `<file>.sav` (and fsyncs the folder). A crash
///   before the rename leaves the old file whole; loads never read the temp file and the next save
///   replaces it.
/// - A damaged file (not JSON, not an object, an entry of the wrong shape) is renamed to
///   `<file>.sav.corrupt` (or `.corrupt.1`, `.corrupt.2`, ... when older ones exist; none is
///   overwritten), reported in one line on stderr, and read as empty. A file that cannot be moved
///   aside (read-only folder) or is no regular file (a folder in its place) is read as empty and
///   reported once while it lasts, however many keys and stores ask for it. Files are read whole, up to
///   DataFile::MaxBytes; a larger one is damaged. A JSON fault of any kind (too deep, a number
///   beyond a double) is damage too. A save to a damaged file
///   therefore starts from an empty file and loses nothing: the old bytes are in the corrupt copy.
/// - Loads are typed: `LoadInt` of a float entry (or `LoadFloat` of an int entry) answers the
///   fallback, as if the key were missing; `HasKey` answers true for either type.
/// - `file` is a plain name without the extension ("Settings"). An empty name, or one that holds
///   '/', '\\', "..", a NUL, or is absolute, throws std::invalid_argument before any file is touched.
/// - The directory is created on the first save; loads from a missing directory read as empty.
/// - A save that cannot be written (read-only folder, disk full) reports one line on stderr,
///   leaves the old file as it was and returns false.
class SaveStore {
public:
    using EntryValue = std::variant<int, float>;
    /// One key and its typed value, for `SaveEntries`.
    using Entry = std::pair<std::string, EntryValue>;

    /// The file that calls without a file name use ("Settings.sav"): the game's settings file, so
    /// that the language the settings screen saves is the one read as the game starts, and the
    /// settings players already have on disk keep being read.
    static inline const std::string DefaultFile = "Settings";
    static inline const std::string Extension = ".sav";

    explicit SaveStore(std::filesystem::path directory);

    /// `$QUILLMOOR_SAVE_DIR` when set and non-empty; else `$XDG_DATA_HOME/quillmoor` when that is
    /// an absolute path; else `$HOME/.local/share/quillmoor` (the passwd entry's home when HOME is
    /// unset). Read from the environment at each call.
    static std::filesystem::path DefaultDirectory();

    const std::filesystem::path& Directory() const { return directory_; }

    bool HasKey(const std::string& key, const std::string& file = DefaultFile) const;
    /// Every entry of the file, in file order.
    std::vector<Entry> LoadEntries(const std::string& file = DefaultFile) const;
    int LoadInt(const std::string& key, const std::string& file = DefaultFile, int fallback = 0) const;
    float LoadFloat(const std::string& key, const std::string& file = DefaultFile, float fallback = 0.0f) const;

    /// Sets one entry, keeping the file's other entries. Returns false when the file could not be written.
    bool SaveInt(const std::string& key, int value, const std::string& file = DefaultFile);
    /// As SaveInt. A NaN or infinite value has no JSON form and throws std::invalid_argument.
    bool SaveFloat(const std::string& key, float value, const std::string& file = DefaultFile);
    /// Sets every entry (later ones win on a repeated key), keeping the file's other entries, in one
    /// atomic rewrite: either all of them reach the disk or none does. The settings save their seven
    /// keys this way. A key that is not UTF-8, or a float that is not finite, throws
    /// std::invalid_argument before the file is read or written.
    bool SaveEntries(const std::string& file, const std::vector<Entry>& entries);

    /// "<directory>/<file>.sav"; throws std::invalid_argument for a name that is not plain.
    std::filesystem::path PathOf(const std::string& file) const;
    /// Where a save of `file` writes before its rename.
    std::filesystem::path TempPathOf(const std::string& file) const;

private:
    std::filesystem::path directory_;
};

}  // namespace platform
