#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace test_support {

/// JSON text (an input script, a scene) in a file of its own while the object lives: the commands
/// read files, and tests keep their text beside what they check.
class TempJsonFile {
public:
    explicit TempJsonFile(const std::string& json) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("quillmoor-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()) + ".json");
        std::ofstream(path_) << json;
    }
    ~TempJsonFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TempJsonFile(const TempJsonFile&) = delete;
    TempJsonFile& operator=(const TempJsonFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
