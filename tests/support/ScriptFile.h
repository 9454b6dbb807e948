#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace test_support {

/// An input script written to a file of its own while the object lives: runs read their
/// scripts from files, and tests keep theirs beside the frames they check.
class ScriptFile {
public:
    explicit ScriptFile(const std::string& json) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("quillmoor-input-" + std::to_string(getpid()) + "-" + std::to_string(rd()) + ".json");
        std::ofstream(path_) << json;
    }
    ~ScriptFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
