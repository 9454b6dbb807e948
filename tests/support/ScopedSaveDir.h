#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace test_support {

/// A fresh save directory for one test: QUILLMOOR_SAVE_DIR points at it while the object lives,
/// then the variable is put back and the directory removed.
class ScopedSaveDir {
public:
    ScopedSaveDir() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("quillmoor-save-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        if (const char* old = std::getenv(kName)) old_ = old;
        ::setenv(kName, path_.c_str(), 1);
    }
    ~ScopedSaveDir() {
        if (old_)
            ::setenv(kName, old_->c_str(), 1);
        else
            ::unsetenv(kName);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScopedSaveDir(const ScopedSaveDir&) = delete;
    ScopedSaveDir& operator=(const ScopedSaveDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static constexpr const char* kName = "QUILLMOOR_SAVE_DIR";
    std::filesystem::path path_;
    std::optional<std::string> old_;
};

}  // namespace test_support
