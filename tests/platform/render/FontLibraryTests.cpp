/*
 * Checks where a font library gets its faces and in what order it searches them: a list in the
 * settings wins over the environment variable, which wins over discovery through fontconfig. The
 * fixture builds one library by discovery alone, and the list tests borrow real file paths from it
 * to pass back in. The variable belongs to the whole process, so tests change it only through the
 * scoped guard.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/render/FontLibrary.h"

namespace platform {
namespace {

constexpr char32_t kLatin = U'A';
constexpr char32_t kCyrillic = U'\u0416';
constexpr char32_t kArabic = U'\u0639';
constexpr char32_t kHan = U'\u5929';

/// Sets or clears QUILLMOOR_FONTS for one test and puts the old value back.
class ScopedFontsVariable {
public:
    explicit ScopedFontsVariable(const std::optional<std::string>& value) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(kName)) old_ = old;
        if (value) {
            ::setenv(kName, value->c_str(), 1);
        } else {
            ::unsetenv(kName);
        }
    }
    ~ScopedFontsVariable() {
        if (old_) {
            ::setenv(kName, old_->c_str(), 1);
        } else {
            ::unsetenv(kName);
        }
    }

private:
    static constexpr const char* kName = "QUILLMOOR_FONTS";
    std::optional<std::string> old_;
};

/// Font files found the way the game finds them, so explicit-list tests use real files.
class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The guard ends with SetUp, so discovery runs without the variable and the caller's value
        // is back before the test body starts.
        ScopedFontsVariable none(std::nullopt);
        system_ = std::make_unique<FontLibrary>();
        if (system_->Empty()) GTEST_SKIP() << "no font installed that fontconfig can find";
    }

    std::string PathCovering(char32_t codepoint) const {
        const int face = system_->FaceFor(codepoint);
        return face >= 0 ? system_->Face(face).Path() : std::string();
    }

    std::unique_ptr<FontLibrary> system_;
};

TEST_F(FontLibraryTest, SystemFontsCoverEveryHudScript) {
    for (char32_t sample : {kLatin, kCyrillic, kArabic, kHan}) {
        EXPECT_GE(system_->FaceFor(sample), 0) << "no face for U+" << std::hex << static_cast<unsigned>(sample);
    }
    // No installed font is expected to cover this private-use code point, so the lookup must give
    // exactly -1.
    EXPECT_EQ(system_->FaceFor(U'\U0010FFFD'), -1);
}

TEST_F(FontLibraryTest, ExplicitListIsTheWholeFallbackChainInOrder) {
    const std::string latin = PathCovering(kLatin);
    const std::string han = PathCovering(kHan);
    ASSERT_FALSE(latin.empty());
    ASSERT_FALSE(han.empty());
    // If one file covered both samples, the Latin-only list below would find the Han letter too.
    ASSERT_NE(latin, han) << "expected separate Latin and CJK fonts";

    FontLibrary onlyLatin(FontLibrarySettings{{latin}});
    ASSERT_EQ(onlyLatin.FaceCount(), 1);
    EXPECT_EQ(onlyLatin.FaceFor(kLatin), 0);
    EXPECT_EQ(onlyLatin.FaceFor(kHan), -1);

    FontLibrary hanFirst(FontLibrarySettings{{han, latin}});
    EXPECT_EQ(hanFirst.FaceFor(kHan), 0);
    EXPECT_EQ(hanFirst.FaceFor(kLatin), 1);
    EXPECT_EQ(hanFirst.Face(1).Path(), latin);
}

TEST_F(FontLibraryTest, EnvironmentListReplacesDiscoveryUnlessSettingsGiveOne) {
    const std::string latin = PathCovering(kLatin);
    const std::string han = PathCovering(kHan);
    // The extra colons make empty entries around the one path, and these must be dropped for the
    // count to be 1.
    ScopedFontsVariable fonts(":" + latin + "::");

    FontLibrary fromEnvironment;
    ASSERT_EQ(fromEnvironment.FaceCount(), 1);
    EXPECT_EQ(fromEnvironment.Face(0).Path(), latin);

    FontLibrary fromSettings(FontLibrarySettings{{han}});
    ASSERT_EQ(fromSettings.FaceCount(), 1);
    EXPECT_EQ(fromSettings.Face(0).Path(), han);

    // The variable still lists only the Latin file, so finding a Han face shows that discovery ran
    // instead.
    FontLibrarySettings ignoreEnvironment;
    ignoreEnvironment.readEnvironment = false;
    FontLibrary discovered(ignoreEnvironment);
    EXPECT_GE(discovered.FaceFor(kHan), 0);
}

TEST_F(FontLibraryTest, UnusableExplicitFontFailsNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string notFont = (dir / ("quillmoor-not-a-font-" + std::to_string(::getpid()) + ".ttf")).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library opens it.
    std::ofstream(notFont) << "plain text";
    const std::string missing = (dir / "quillmoor-no-such-font.ttf").string();

    for (const std::string& bad : {missing, notFont}) {
        try {
            // A good font comes first: one bad entry later in the list is enough to fail the
            // constructor.
            FontLibrary library(FontLibrarySettings{{PathCovering(kLatin), bad}});
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(notFont);
}

TEST_F(FontLibraryTest, FaceIdOutOfRangeThrows) {
    EXPECT_THROW(system_->Face(-1), std::out_of_range);
    EXPECT_THROW(system_->Face(system_->FaceCount()), std::out_of_range);
}

}  // namespace
}  // namespace platform
