#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "game/manager/HudFixture.h"
#include "support/WatchLines.h"

using quillmoor_app::HeadlessRun;
using quillmoor_app::RunOptions;

namespace {

class HudSceneTests : public test_support::HudFixture {};

// The shipped HUD level: a body dropping into a trigger switches the language to Indonesia and
// rewrites the days label and the hint at once; the marked caption follows 0.1 s of real time later.
TEST_F(HudSceneTests, LanguageChangeRewritesTheHubTextsAndRelabelsTheCaptionLater) {
    engine.reset();  // the run brings its own engine
    RunOptions o;
    o.scene = test_support::SourceDir() + "/content/scenes/hud.json";
    o.frames = 40;
    o.watches = {
        "HUD/DaysLeft/MeshText.text",     "HUD/InGame/Mission/MeshText.text", "HUD/NotificationsCaption/MeshText.text",
        "HUD/InteractInfo/MeshText.text", "Translation/Translation.language", "HUD/Framerate/Text/MeshText.text"};
    HeadlessRun run(o);
    const std::vector<nlohmann::json> frames = test_support::WatchLines(run);
    ASSERT_EQ(frames.size(), 40u);
    EXPECT_EQ(frames[0]["HUD/DaysLeft/MeshText.text"], "Days Left 5");
    EXPECT_EQ(frames[0]["HUD/InGame/Mission/MeshText.text"], "0 / 3");
    EXPECT_EQ(frames[0]["HUD/Framerate/Text/MeshText.text"], "FPS: 60");

    int switched = -1;
    for (size_t i = 0; i < frames.size() && switched < 0; ++i)
        if (frames[i]["Translation/Translation.language"] == 1) switched = static_cast<int>(i);
    ASSERT_GT(switched, 0) << "the language never changed";
    EXPECT_EQ(frames[switched]["HUD/DaysLeft/MeshText.text"], "Sisa Hari 5");
    EXPECT_EQ(frames[switched]["HUD/InteractInfo/MeshText.text"], "Notifikasi");
    EXPECT_EQ(frames[switched]["HUD/NotificationsCaption/MeshText.text"], "Notifications");
    // 0.1 s at 1/60 s a frame: the sixth frame after the change.
    EXPECT_EQ(frames[switched + 5]["HUD/NotificationsCaption/MeshText.text"], "Notifications");
    EXPECT_EQ(frames[switched + 6]["HUD/NotificationsCaption/MeshText.text"], "Notifikasi");
    EXPECT_EQ(run.engine().errors().count(), 0u)
        << (run.engine().errors().lines().empty() ? "" : run.engine().errors().lines()[0]);
}

}  // namespace
