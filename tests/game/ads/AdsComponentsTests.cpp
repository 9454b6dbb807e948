/*
 * Tests the banner, interstitial and rewarded ad components against the state that AdsService
 * records. The rewarded tests follow one path: ShowRewarded asks the service, the answer comes on
 * a later frame, and the component then starts the action lists set as onClosed and
 * onUserRewarded. Both lists report to the Probe on the Log object, each by its own operation, so
 * a test can tell which of them ran and how far it got. Settings that change the service's answer
 * are set before ShowRewarded is called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/AdsBanner.h"
#include "game/ads/AdsInterstitial.h"
#include "game/ads/AdsRewarded.h"
#include "platform/ads/AdsService.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using test_support::Probe;

namespace {

// Two action lists that ping a probe: "Closed" waits a second before its ping, "Rewarded" pings
// at once, so the order of their pings tells whether one waited for the other.
std::string RewardedScene(bool closedSet, bool rewardedSet) {
    // Builds the JSON value of a list field: a reference to the ActionList on the object at path,
    // or a bare null for a field left unset.
    auto ref = [](bool set, const char* path) {
        return set ? std::string(R"({"ref": ")") + path + R"(", "component": "ActionList"})" : std::string("null");
    };
    // Closed calls Ping, waits a second and calls Ping again, while Rewarded calls Add with 1. The
    // pings are counted in Probe::log and the sum in the probe's counter, so the two lists never
    // blur into one number.
    return std::string(R"({"objects": [
        {"name": "Log", "components": [{"type": "Probe", "label": "log"}]},
        {"name": "Closed", "components": [{"type": "ActionList", "actions": {"instructions": [
            {"type": "CallOperation", "object": {"ref": "Log"}, "component": "Probe", "operation": "Ping"},
            {"type": "WaitSeconds", "seconds": 1},
            {"type": "CallOperation", "object": {"ref": "Log"}, "component": "Probe", "operation": "Ping"}]}}]},
        {"name": "Rewarded", "components": [{"type": "ActionList", "actions": {"instructions": [
            {"type": "CallOperation", "object": {"ref": "Log"}, "component": "Probe", "operation": "Add", "argument": 1}]}}]},
        {"name": "Ads", "components": [{"type": "AdsBanner"}, {"type": "AdsInterstitial"},
            {"type": "AdsRewarded", "onClosed": )") +
           ref(closedSet, "Closed") + R"(, "onUserRewarded": )" + ref(rewardedSet, "Rewarded") + "}]}]}";
}

class AdsComponentsTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::Register();
        // The log is static and would otherwise carry the pings of one test into the next.
        Probe::log.clear();
    }
    void Load(bool closedSet, bool rewardedSet) {
        LoadJson(RewardedScene(closedSet, rewardedSet));
        Frames(1);
    }
    Probe& Log() { return *Find("Log").GetComponent<Probe>(); }
    // Counts the entries made of the probe's label and the operation name. The result is 0 before
    // Closed starts, 1 during its wait and 2 once it has finished.
    int ClosedPings() { return static_cast<int>(std::count(Probe::log.begin(), Probe::log.end(), "log:Ping")); }
    void ShowRewarded() { Find("Ads").GetComponent<AdsRewarded>()->ShowRewarded(); }
};

TEST_F(AdsComponentsTest, BannerInitialisesAtCreationAndShowsAtTheBottomInTheSmartSize) {
    Load(false, false);
    EXPECT_EQ(AdsService::state().initializeCalls, 1);
    auto* banner = Find("Ads").GetComponent<AdsBanner>();
    banner->ShowBanner();
    EXPECT_TRUE(AdsService::state().bannerVisible);
    EXPECT_EQ(AdsService::state().bannerPosition, BannerPosition::Bottom);
    EXPECT_EQ(AdsService::state().bannerSize, BannerSize::SmartBanner);
    // Pins the numbers behind the names as well, so reordering the enumerators fails here even
    // though the two checks above would still pass.
    EXPECT_EQ(static_cast<int>(AdsService::state().bannerPosition), 1);
    EXPECT_EQ(static_cast<int>(AdsService::state().bannerSize), 1);
    banner->HideBanner();
    EXPECT_FALSE(AdsService::state().bannerVisible);
}

TEST_F(AdsComponentsTest, InterstitialIsShownWithoutAFollowUp) {
    Load(false, false);
    Find("Ads").GetComponent<AdsInterstitial>()->ShowInterstitial();
    Frames(2);
    EXPECT_EQ(AdsService::state().interstitialsShown, 1);
    EXPECT_EQ(ClosedPings(), 0);
    EXPECT_EQ(Log().counter, 0);
}

TEST_F(AdsComponentsTest, ScenesControlsReachTheOperationsByName) {
    Load(false, false);
    GameObject& ads = Find("Ads");
    for (const char* op : {"ShowBanner", "HideBanner", "ShowInterstitial", "ShowRewarded"}) {
        // The operations are spread over several components of one object, so it is enough that
        // one of them has the name. The lookup goes by the component's dynamic type, and a type
        // absent from the registry is passed over.
        bool found = false;
        for (const auto& c : ads.components())
            if (const TypeInfo* info = TypeRegistry::Global().Find(typeid(*c)))
                found |= info->FindOperation(op) != nullptr;
        EXPECT_TRUE(found) << op;
    }
}

TEST_F(AdsComponentsTest, VideoClosedBeforeItsEndRunsNeitherList) {
    Load(true, true);
    AdsService::settings().rewardedCompletes = false;
    ShowRewarded();
    Frames(3);
    // The video does count as shown; what is missing is the completion that would start the lists,
    // although both are set.
    EXPECT_EQ(AdsService::state().rewardedShown, 1);
    EXPECT_EQ(ClosedPings(), 0);
    EXPECT_EQ(Log().counter, 0);
}

TEST_F(AdsComponentsTest, CompletedVideoWithOnlyTheRewardListRunsItAlone) {
    Load(false, true);
    ShowRewarded();
    Frames(2);
    EXPECT_EQ(Log().counter, 1);
    EXPECT_EQ(ClosedPings(), 0);
    EXPECT_EQ(engine->errors().count(), 0u) << "an unset list is skipped";
}

TEST_F(AdsComponentsTest, CompletedVideoStartsClosedFirstAndRewardedWithoutWaitingForIt) {
    Load(true, true);
    ShowRewarded();
    EXPECT_EQ(ClosedPings(), 0) << "the service answers on a later frame";
    Frames(1);
    EXPECT_EQ(ClosedPings(), 1) << "onClosed began";
    EXPECT_EQ(Log().counter, 1) << "onUserRewarded ran while onClosed still waits";
    // Must outlast the one second wait of Closed, which takes a frame step of more than 1/70 s,
    // about 0.0143 s. The second ping shows that Closed resumed, and the unchanged counter that
    // Rewarded did not run twice.
    Frames(70);
    EXPECT_EQ(ClosedPings(), 2);
    EXPECT_EQ(Log().counter, 1);
}

TEST_F(AdsComponentsTest, NoVideoAvailableMeansNoCallbackAndNoList) {
    Load(true, true);
    AdsService::settings().rewardedAvailable = false;
    ShowRewarded();
    Frames(3);
    EXPECT_EQ(ClosedPings(), 0);
    EXPECT_EQ(Log().counter, 0);
}

TEST_F(AdsComponentsTest, AnswerAfterTheComponentIsGoneIsDropped) {
    Load(true, true);
    ShowRewarded();
    // No frame has run since the request, so the component goes before the answer arrives. Closed
    // and Log stay in the scene, so an answer that still got through would show up as a ping.
    engine->scene().Destroy(&Find("Ads"));
    Frames(3);
    EXPECT_EQ(ClosedPings(), 0);
    EXPECT_EQ(engine->errors().count(), 0u);
}

}  // namespace
