// Every input in fuzz/corpus (seeds, and each input that once crashed a fuzz target) goes through
// the same readers as in its fuzz target, so a crash that comes back fails the normal suite too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "localisation/TranslationData.h"
#include "platform/input/InputScript.h"
#include "platform/save/CsvReader.h"
#include "platform/save/SaveStore.h"
#include "platform/scenes/SceneLoadError.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Binary mode keeps every byte as stored, which the comparison of the set-aside file relies on.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzCorpusTests : public test_support::EngineFixture {
protected:
    // Visits the entries directly in the target's folder, in no fixed order, so read must not
    // depend on an earlier input.
    void ForEachInput(const char* target, const std::function<void(const fs::path&)>& read) {
        const fs::path folder = fs::path(test_support::SourceDir()) / "fuzz" / "corpus" / target;
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().filename().string());
            read(entry.path());
            ++count;
        }
        // Without this an empty folder would pass with nothing read.
        EXPECT_GT(count, 0) << "no inputs in " << folder;
    }
};

// SceneLoadError is the one accepted refusal; another exception escapes the catch and fails the
// test.
TEST_F(FuzzCorpusTests, SceneInputsLoadOrFailCleanly) {
    ForEachInput("scene", [&](const fs::path& path) {
        try {
            LoadJson(Slurp(path));
            // A few frames let the loaded components run, since a bad scene may load and fail only
            // in use.
            Frames(4);
        } catch (const SceneLoadError&) {
        }
    });
}

TEST_F(FuzzCorpusTests, InputScriptInputsParseOrFailCleanly) {
    ForEachInput("input", [](const fs::path& path) {
        try {
            InputScript script = InputScript::Parse(Slurp(path), path.string());
            // A script that parses must also come back from its own JSON, so ToJson may not write
            // what Parse refuses.
            EXPECT_NO_THROW(InputScript::Parse(script.ToJson()));
        } catch (const InputScriptError&) {
        }
    });
}

TEST_F(FuzzCorpusTests, CsvInputsParseOrFailCleanly) {
    ForEachInput("csv", [](const fs::path& path) {
        try {
            (void)TranslationData::FromCsvText(Slurp(path), path.string());
        } catch (const CsvError&) {
        }
    });
}

TEST_F(FuzzCorpusTests, SaveInputsReadOrAreSetAside) {
    ForEachInput("save", [&](const fs::path& path) {
        // An input that was readable leaves Fuzz.sav behind, so the next copy has to overwrite it.
        fs::copy_file(path, saveDir.path() / "Fuzz.sav", fs::copy_options::overwrite_existing);
        SaveStore store(saveDir.path());
        const auto entries = store.LoadEntries("Fuzz");
        if (fs::exists(saveDir.path() / "Fuzz.sav")) {
            EXPECT_FALSE(entries.empty());
        } else {
            // With Fuzz.sav gone, the store must have set it aside: no entries come back and the
            // bytes are kept unchanged.
            EXPECT_TRUE(entries.empty());
            EXPECT_EQ(Slurp(saveDir.path() / "Fuzz.sav.corrupt"), Slurp(path));
            fs::remove(saveDir.path() / "Fuzz.sav.corrupt");
        }
    });
}

}  // namespace
