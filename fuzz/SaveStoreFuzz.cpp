// A save file from the fuzzer: every key it holds must load as its type, a damaged file must be
// moved aside, and what the store rewrites must read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/save/SaveStore.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    // tmpfs where there is one: every save syncs to disk, and the fuzzer saves thousands of times a second.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path folder = base / ("quillmoor-save-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = Folder();
    const fs::path file = folder / "Fuzz.sav";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::SaveStore store(folder);
    const auto entries = store.LoadEntries("Fuzz");
    if (!fs::exists(file)) {
        // Damaged: moved aside whole, and read as empty from then on.
        if (!entries.empty() || fs::file_size(folder / "Fuzz.sav.corrupt") != size) std::abort();
        fs::remove(folder / "Fuzz.sav.corrupt");
        return 0;
    }
    for (const auto& [key, value] : entries) {
        if (!store.HasKey(key, "Fuzz")) std::abort();
        if (const int* i = std::get_if<int>(&value)) {
            // The fallback differs from the value, so answering it would show.
            if (store.LoadInt(key, "Fuzz", ~*i) != *i) std::abort();
            if (store.LoadFloat(key, "Fuzz", 0.5f) != 0.5f) std::abort();
        } else {
            const float f = std::get<float>(value);
            if (store.LoadFloat(key, "Fuzz", f == 0.5f ? 0.25f : 0.5f) != f) std::abort();
            if (store.LoadInt(key, "Fuzz", 7) != 7) std::abort();
        }
    }
    // What the store writes reads back as the same entries.
    if (!store.SaveEntries("Fuzz", entries)) std::abort();
    if (store.LoadEntries("Fuzz") != entries) std::abort();
    fs::remove(file);
    return 0;
}
