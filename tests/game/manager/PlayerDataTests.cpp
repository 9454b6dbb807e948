/*
 * Tests a mission counter that shows "completed / total" in a label and starts an instruction list
 * when the total is reached. A completion raises the count first, then writes the label, then
 * starts the list if this call reached the total. The scene's list waits a second before it acts,
 * so the number of runs still in progress tells how many were started, as long as it is read
 * before that second is over.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/manager/PlayerData.h"
#include "platform/ui/TextElement.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

/// PlayerData with a label and an `onCompleted` list that waits a second, then shows "Done":
/// the list's running count tells how many runs were started.
std::string MissionScene(int total, int completed, const std::string& extra = "") {
    // The extra text is pasted inside the PlayerData object after its last field, so it must begin
    // with a comma. A field repeated there is expected to replace the earlier one.
    return R"({"objects": [
  {"name": "Label", "components": [{"type": "MeshText"}]},
  {"name": "Done", "active": false},
  {"name": "Data", "components": [{"type": "PlayerData", "totalMission": )" +
           std::to_string(total) + R"(, "completedMission": )" + std::to_string(completed) + R"(,
     "textMission": {"ref": "Label", "component": "MeshText"},
     "onCompleted": {"instructions": [{"type": "WaitSeconds", "seconds": 1},
                                      {"type": "SetObjectActive", "object": {"ref": "Done"}}]})" +
           extra + R"(}]}
]})";
}

class PlayerDataTests : public test_support::EngineFixture {
protected:
    // Looked up anew on every call, because a test may load several scenes and an old reference
    // would point into a previous one.
    PlayerData& data() { return *Find("Data").GetComponent<PlayerData>(); }
    std::string label() { return Find("Label").GetComponent<MeshText>()->text; }
    size_t runs() { return data().onCompleted.runningCount(); }
};

TEST_F(PlayerDataTests, DefaultsLeaveFiveDaysAndNoMissions) {
    // Built on its own, without an object or scene, so only the field defaults are seen.
    PlayerData fresh;
    EXPECT_EQ(fresh.dayLeft, 5);
    EXPECT_EQ(fresh.totalMission, 0);
    EXPECT_EQ(fresh.completedMission, 0);
}

TEST_F(PlayerDataTests, CompletingMissionsRaisesTheCountUpToTheTotalAndRunsTheListOnce) {
    struct Case {
        const char* name;
        int total, completed, calls;
        const char* labelAtStart;
        const char* labelAfter;
        int completedAfter;
        size_t runsStarted;
    };
    const Case cases[] = {
        {"no missions", 0, 0, 2, "0 / 0", "0 / 0", 0, 0},
        {"one short of the total", 3, 2, 1, "2 / 3", "3 / 3", 3, 1},
        {"a call past the total", 3, 2, 2, "2 / 3", "3 / 3", 3, 1},
        {"all open", 3, 0, 1, "0 / 3", "1 / 3", 1, 0},
        {"editor count above the total", 3, 5, 2, "5 / 3", "5 / 3", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadJson(MissionScene(c.total, c.completed));
        EXPECT_EQ(label(), c.labelAtStart);
        // With 2 of 3 done and two calls, the first raises the count to 3 and starts the list, and
        // the second changes nothing. A count of 5 of 3 is neither raised nor cut back, and starts
        // no run.
        for (int i = 0; i < c.calls; ++i) data().CompleteMission();
        EXPECT_EQ(label(), c.labelAfter);
        EXPECT_EQ(data().completedMission, c.completedAfter);
        // Complete means at least the total, so 0 of 0 and 5 of 3 count as complete although no
        // run was started for them.
        EXPECT_EQ(data().IsMissionComplete(), c.completedAfter >= c.total);
        EXPECT_EQ(runs(), c.runsStarted);
        // Has to outlast the one-second wait; at 60 frames a second, 70 frames take about 1.17
        // seconds.
        Frames(70);
        EXPECT_EQ(Find("Done").activeSelf(), c.runsStarted > 0);
    }
}

TEST_F(PlayerDataTests, OnCompletedActionsRunsAgainEveryCallEvenWithMissionsOpen) {
    LoadJson(MissionScene(3, 0));
    data().OnCompletedActions();
    data().OnCompletedActions();
    // The second call starts another run beside the first, which is still waiting.
    EXPECT_EQ(runs(), 2u);
    EXPECT_FALSE(data().IsMissionComplete());
    Frames(70);
    EXPECT_TRUE(Find("Done").activeSelf());
    EXPECT_EQ(runs(), 0u);
}

TEST_F(PlayerDataTests, FailingListIsReportedAndTheCountStays) {
    LoadJson(R"({"objects": [
      {"name": "Label", "components": [{"type": "MeshText"}]},
      {"name": "Data", "components": [{"type": "PlayerData", "totalMission": 1,
         "textMission": {"ref": "Label", "component": "MeshText"},
         "onCompleted": {"instructions": [{"type": "SetObjectActive", "object": null}]}}]}]})");
    // The scene gives no completed count, so it starts at 0 and this single call reaches the total
    // of 1. The null object makes the list fail, yet the call returns normally and the failure
    // goes to the error log.
    data().CompleteMission();
    EXPECT_EQ(data().completedMission, 1);
    EXPECT_EQ(label(), "1 / 1");
    EXPECT_EQ(engine->errors().count(), 1u);
    Frames(2);
    // The count stays at 1, so the failed list is not tried again on later frames.
    EXPECT_EQ(engine->errors().count(), 1u);
}

TEST_F(PlayerDataTests, MissingLabelFailsCreationAndCompletionAfterTheCount) {
    LoadJson(MissionScene(3, 2, R"(, "textMission": null)"));
    // An assert, because the next check reads the first line and needs one to exist.
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(engine->errors().lines()[0].find("Data PlayerData.Awake: NullReferenceError"), std::string::npos)
        << engine->errors().lines()[0];
    // The label write throws after the count has gone from 2 to 3 and before the list is reached.
    // Moving either step would break the two checks below.
    EXPECT_THROW(data().CompleteMission(), NullReferenceError);
    EXPECT_EQ(data().completedMission, 3) << "raised before the label";
    EXPECT_EQ(runs(), 0u) << "and the list never started";
}

}  // namespace
