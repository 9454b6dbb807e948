/*
 * Checks that a Bitmap comes back unchanged from a PNG file and that failed loads, saves and sizes
 * are reported by exceptions. Tests that touch files work in a temporary folder made for each
 * test, and the failure tests pass their action to a helper that looks for the path in the error
 * text. The size checks use only the constructor.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/render/Bitmap.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart, which matters because TearDown
        // deletes the whole folder.
        dir_ = fs::temp_directory_path() / ("quillmoor-image-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathFor(const std::string& name) const { return (dir_ / name).string(); }

    // Catches only std::runtime_error, so an exception outside that family escapes and fails the
    // test.
    static void ExpectErrorNaming(const std::function<void()>& action, const std::string& path) {
        try {
            action();
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }

    fs::path dir_;
};

TEST_F(BitmapTest, PngRoundTripKeepsEveryChannel) {
    Bitmap image(3, 2);
    image.At(0, 0) = {255, 0, 0, 255};
    image.At(1, 0) = {0, 255, 0, 128};
    image.At(2, 0) = {0, 0, 255, 1};
    // Colour under zero alpha would be lost if pixels were multiplied by alpha on the way, coming
    // back as 0, 0, 0.
    image.At(0, 1) = {10, 20, 30, 0};
    image.At(1, 1) = {200, 100, 50, 77};
    image.At(2, 1) = {255, 255, 255, 255};
    const std::string path = PathFor("round.png");

    image.SavePng(path);
    const Bitmap loaded = Bitmap::LoadPng(path);

    ASSERT_EQ(loaded.Width(), 3);
    ASSERT_EQ(loaded.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rgba a = image.At(x, y);
            const Rgba b = loaded.At(x, y);
            EXPECT_EQ(a, b) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(BitmapTest, LoadFailuresNameThePath) {
    const std::string missing = PathFor("no-such-file.png");
    ExpectErrorNaming([&] { Bitmap::LoadPng(missing); }, missing);

    const std::string notImage = PathFor("notes.png");
    // The temporary stream closes at the end of this statement, so the text is written before the
    // load reads it.
    std::ofstream(notImage) << "this is not a picture";
    ExpectErrorNaming([&] { Bitmap::LoadPng(notImage); }, notImage);
}

TEST_F(BitmapTest, SaveFailuresNameThePath) {
    const std::string noFolder = PathFor("missing-folder/out.png");
    ExpectErrorNaming([&] { Bitmap(2, 2).SavePng(noFolder); }, noFolder);

    const std::string empty = PathFor("empty.png");
    ExpectErrorNaming([&] { Bitmap().SavePng(empty); }, empty);
    EXPECT_FALSE(fs::exists(empty));
}

TEST(ImageSize, RejectsNegativeAndOverflowingSizes) {
    EXPECT_THROW(Bitmap(-1, 4), std::invalid_argument);
    EXPECT_THROW(Bitmap(4, -1), std::invalid_argument);
    // Each side fits an int, but the product is 2^40 pixels, too many for 32 bits.
    EXPECT_THROW(Bitmap(1 << 20, 1 << 20), std::invalid_argument);
    EXPECT_TRUE(Bitmap(0, 5).Empty());
}

}  // namespace
}  // namespace platform
