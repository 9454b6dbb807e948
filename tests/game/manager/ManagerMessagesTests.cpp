/*
 * Exercises the texts the hub puts on screen: cloned notifications, the interaction hint, the days
 * label, and the frame-rate and device read-outs. The tests build a scene from options, let the
 * engine run frames of a chosen length, call the hub and then read labels back by object path. The
 * language is switched on the Translation singleton, which belongs to the loaded scene, so loading
 * has to come first. Read-out flags go into the scene before loading because the hub acts on them
 * in its first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/manager/HudFixture.h"
#include "game/manager/Manager.h"
#include "game/manager/Notifications.h"
#include "game/manager/PlayerData.h"
#include "localisation/Translation.h"
#include "platform/display/DisplayState.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

class ManagerMessagesTests : public test_support::HudFixture {
protected:
    // The frame after loading lets the hub's Start run, so these tests begin with start-up
    // complete. Tests that must change something between loading and the first frame call LoadJson
    // themselves.
    void Open(const test_support::HudOptions& options = {}) {
        LoadJson(test_support::HudScene(options));
        Frames(1);
    }
    Translation& translation() { return Singleton<Translation>::Instance(); }
    // New clones are appended, so back() is the popup of the latest successful clone.
    std::vector<GameObject*> Popups() { return Find("HUD/Notifications").ChildObjects(); }
    std::string PopupText(GameObject* popup, const char* child) {
        for (GameObject* c : popup->ChildObjects())
            if (c->name == child) return c->GetComponent<MeshText>()->text;
        return "<none>";
    }
};

// Notifications ------------------------------------------------------------------------------

TEST_F(ManagerMessagesTests, NotificationIsClonedUnderTheAreaWithTranslatedTextAndTitle) {
    struct Case {
        const char* str;
        Language language;
        const char* text;
        const char* title;
    };
    // Text and title are looked up separately. In the last case the text has no row and stays as
    // passed, while the title still turns into "Notifikasi".
    const Case cases[] = {
        {"Hands full !", English, "Hands full !", "Notifications"},
        {"Hands full !", Indonesia, "Tangan penuh!", "Notifikasi"},
        {"Take item Old Key", Rusia, "Взят предмет: Старый ключ", "Уведомления"},           // the whole text is one row
        {"Take item Lamp of Nobody", Indonesia, "Take item Lamp of Nobody", "Notifikasi"},  // in no row
    };
    Open();
    size_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.str);
        translation().language = c.language;
        hub().ShowNotification(c.str, "Notifications");
        auto popups = Popups();
        // No frame runs between the calls, so earlier popups are still there and the count climbs
        // from 1 to 4.
        ASSERT_EQ(popups.size(), ++shown) << "every call adds one";
        GameObject* popup = popups.back();
        EXPECT_EQ(PopupText(popup, "Text"), c.text);
        EXPECT_EQ(PopupText(popup, "Title"), c.title);
        EXPECT_EQ(popup->transform().position(), Vector3(0, 0, 0));
        EXPECT_EQ(popup->transform().rotation(), Quaternion::identity());
        // The clone's component points at the clone's labels, not the template's.
        EXPECT_EQ(&popup->GetComponent<Notifications>()->notifText->gameObject(), popup->ChildObjects()[1]);
    }
    // The texts were written to the clones only. If the template had been changed, later popups
    // would start from the previous message.
    EXPECT_EQ(label("HUD/NotifTemplate/Text"), "template text");
    EXPECT_EQ(label("HUD/NotifTemplate/Title"), "template title");
}

TEST_F(ManagerMessagesTests, TemplateWithoutATitleLabelShowsNoTitle) {
    Open();
    // The reference is cleared on the template before cloning, so the clone has no title label to
    // write to and its title object keeps the copied placeholder.
    Find("HUD/NotifTemplate").GetComponent<Notifications>()->notifTitle = nullptr;
    hub().ShowNotification("Hands full !", "Notifications");
    GameObject* popup = Popups().back();
    EXPECT_EQ(PopupText(popup, "Text"), "Hands full !");
    EXPECT_EQ(PopupText(popup, "Title"), "template title");

    // A title label whose object was destroyed counts as unset too.
    GameObject* holder = engine->scene().CreateObject("Holder");
    // The title label sits on an object of its own, so destroying that object leaves the component
    // under test and its text label alive.
    GameObject* gone = engine->scene().CreateObject("Gone");
    Notifications& n = *holder->AddComponent<Notifications>();
    n.notifText = holder->AddComponent<MeshText>();
    n.notifTitle = gone->AddComponent<MeshText>();
    engine->scene().Destroy(gone);
    Frames(1);
    EXPECT_NO_THROW(n.InitData("a", "b"));
    EXPECT_EQ(n.notifText->text, "a");
    // The title is still the destroyed one, which InitData has just tolerated, so this exception
    // can only come from the text label.
    n.notifText = nullptr;
    EXPECT_THROW(n.InitData("a", "b"), NullReferenceError) << "the text label is required";
}

TEST_F(ManagerMessagesTests, NotificationFailures) {
    Open();
    // A template without its component is still cloned; the clone keeps the template's texts.
    GameObject* bare = engine->scene().CreateObject("Bare", &Find("HUD").transform());
    engine->scene().CreateObject("Text", &bare->transform())->AddComponent<MeshText>()->text = "bare text";
    hub().notifInGameTemplate = bare;
    EXPECT_THROW(hub().ShowNotification("Hands full !", "Notifications"), NullReferenceError);
    // The call threw, yet its clone remains: cloning happens before the component is fetched, and
    // the failure does not undo it.
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(PopupText(Popups().back(), "Text"), "bare text");

    // A Translation without its table fails at the lookup, before anything is cloned.
    hub().notifInGameTemplate = &Find("HUD/NotifTemplate");
    // The template is valid again here, so the missing table is the only cause left. The count
    // staying at 1 is the popup from the step above.
    translation().translationData.reset();
    EXPECT_THROW(hub().ShowNotification("Hands full !", "Notifications"), NullReferenceError);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(ManagerMessagesTests, AnUnsetReferenceIsNamedByItsObjectComponentAndField) {
    struct Case {
        const char* what;
        std::function<void()> unset;
        std::string named;
    };
    // Each expected string stops inside the quoted object path, so the message must name the field
    // and component but the rest of the path is left open.
    const Case cases[] = {
        {"the hub's template", [this] { hub().notifInGameTemplate = nullptr; },
         "(the field notifInGameTemplate of the Manager on \""},
        {"the template's text label",
         [this] { Find("HUD/NotifTemplate").GetComponent<Notifications>()->notifText = nullptr; },
         "(the field notifText of the Notifications on \"HUD/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloading restores the reference that the previous case set to null, so each case fails
        // for its own reason.
        Open();
        c.unset();
        try {
            hub().ShowNotification("Hands full !", "Notifications");
            ADD_FAILURE() << "no error";
        } catch (const NullReferenceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST_F(ManagerMessagesTests, NotificationWithoutTranslationRaisesBeforeCloning) {
    Open({.withTranslation = false});
    // Loading without a Translation already records the hub's own start-up error at the days
    // label; clearing removes it before the call under test.
    engine->errors().Clear();
    EXPECT_THROW(hub().ShowNotification("Hands full !", "Notifications"), MissingReferenceError);
    EXPECT_TRUE(Popups().empty());
}

// Interaction hint and days label ------------------------------------------------------------

TEST_F(ManagerMessagesTests, InteractionHintIsTranslatedAndEmptyClearsIt) {
    Open();
    translation().language = Melayu;
    hub().ShowInteractInfo("Notifications");
    EXPECT_EQ(label("HUD/InteractInfo"), "Pemberitahuan");
    hub().ShowInteractInfo("");
    EXPECT_EQ(label("HUD/InteractInfo"), "");
    hub().interactInfoText = nullptr;
    EXPECT_THROW(hub().ShowInteractInfo("x"), NullReferenceError);
}

TEST_F(ManagerMessagesTests, DaysLabelCarriesTheTranslatedCaptionAndTheSignedCount) {
    struct Case {
        int dayLeft;
        Language language;
        const char* expected;
    };
    // The label is the translated caption, a space and the count. A dayLeft of -1 is shown with
    // its sign rather than held at 0.
    const Case cases[] = {
        {5, English, "Days Left 5"},
        {5, Rusia, "Осталось дней 5"},
        {-1, English, "Days Left -1"},
        {0, Chinese, "剩余天数 0"},
        {5, static_cast<Language>(9), "Days Left 5"},  // no such column: the caption as written
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Find("PlayerData").GetComponent<PlayerData>()->dayLeft = c.dayLeft;
        translation().language = c.language;
        hub().UpdateDaysLeft();
        EXPECT_EQ(label("HUD/DaysLeft"), c.expected);
    }
}

TEST_F(ManagerMessagesTests, DaysLabelKeepsItsLanguageUntilTheNextWrite) {
    Open();
    translation().SetLanguageByID(Indonesia);
    Frames(30);  // past the relabel pass: the label is no marked text
    EXPECT_EQ(label("HUD/DaysLeft"), "Days Left 5");
    // The caption is translated at the moment of writing, so a language switch reaches this label
    // only through another UpdateDaysLeft call.
    hub().UpdateDaysLeft();
    EXPECT_EQ(label("HUD/DaysLeft"), "Sisa Hari 5");
}

// Read-outs ----------------------------------------------------------------------------------

TEST_F(ManagerMessagesTests, FramerateLabelRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float rate;
        const char* label;
    };
    // 60.5 is the telling case: rounding halves upward would give 61, while the even neighbour is
    // 60. 59.5 and 61.5 go up to 60 and 62 under both rules.
    for (Case c : {Case{59.5f, "FPS: 60"}, Case{60.5f, "FPS: 60"}, Case{61.5f, "FPS: 62"}, Case{59.49f, "FPS: 59"},
                   Case{0.4f, "FPS: 0"}}) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(Manager::FramerateLabel(c.rate), c.label);
    }
}

TEST_F(ManagerMessagesTests, FramerateIsMeasuredFromTheUnscaledFrameAboutTenTimesASecond) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFramerate", true)}));
    // Switched off before the first frame, so the check below proves that the hub itself activates
    // the parent.
    Find("HUD/Framerate").SetActive(false);
    Frames(1, 0.02f);
    EXPECT_TRUE(active("HUD/Framerate"));
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 50") << "the first step runs on the first frame";
    EXPECT_FLOAT_EQ(hub().fps(), 50.0f);

    // Within 0.1 s of game time the label holds; after it, the current frame is measured.
    Frames(4, 0.025f);  // 0.1 s
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 40");
    // Measured on its own this frame would give 1 / 0.04 = 25, so a label still at 40 shows that
    // no new step was due.
    Frames(1, 0.04f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 40");

    // Slow motion: still the real frame rate, refreshed by game time.
    Time::setTimeScale(0.5f);
    // At half speed ten frames make 0.15625 s of game time, enough for a step. The real frame
    // gives 1 / 0.03125 = 32; the scaled one would give 64.
    Frames(10, 0.03125f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 32");
    // The time scale is global state, so it is put back by hand.
    Time::setTimeScale(1.0f);
}

TEST_F(ManagerMessagesTests, FramerateStandsStillWhilePaused) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFramerate", true)}));
    Frames(1, 0.02f);
    hub().PauseGame();
    // This is 1.2 s of real time but no game time, so no step falls due. A measurement here would
    // have shown 25.
    Frames(30, 0.04f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 50");
    // PauseGame toggles, so the second call resumes the game.
    hub().PauseGame();
    Frames(12, 0.025f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 40") << "goes on once time runs again";
}

TEST_F(ManagerMessagesTests, FramerateFlagAtRunTime) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFramerate", true)}));
    Frames(1, 0.02f);
    hub().showFramerate = false;
    // Half a second passes, long enough for several steps; a running read-out would have changed
    // to 40.
    Frames(20, 0.025f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 50") << "cleared: the last label stays";
    hub().showFramerate = true;
    Frames(20, 0.025f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 50") << "set again: nothing restarts";
}

TEST_F(ManagerMessagesTests, FrameOfNoRealTimeKeepsTheLastRate) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFramerate", true)}));
    // A frame of length zero has no finite rate, so nothing is written and the label stays empty
    // until a frame with a real duration is measured.
    Frames(1, 0.0f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "");
    Frames(10, 0.02f);
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 50");
}

TEST_F(ManagerMessagesTests, HubAllocatesNothingPerFrameOnceRunning) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFramerate", true)}));
    // The warm-up covers 0.6 s and several label writes, so one-time allocations are over before
    // counting starts.
    Frames(30, 0.02f);
    // The frame-rate label is rewritten several times in these frames, at a new rate.
    std::size_t before = test_support::AllocationCount();
    for (int i = 0; i < 30; ++i) {
        // The override lasts one frame, so it is renewed on each pass to keep the input path busy
        // while allocations are counted.
        engine->input().OverrideAxis(Axis::MouseX, 0.5f, 1);
        engine->Frame(0.025f);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // The change from 50 to 40 proves that the label really was rewritten inside the counted
    // frames.
    EXPECT_EQ(label("HUD/Framerate/Text"), "FPS: 40");
}

TEST_F(ManagerMessagesTests, DeviceReadOutIsWrittenOnceInItsFormat) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFullDebug", true)}));
    // A reference to the display's own record, so the later change of deviceName reaches what the
    // hub would read. The fields must be filled before the first frame, when the text is written.
    DeviceInfo& d = engine->display().device;
    d = DeviceInfo{};
    d.productName = "Quillmoor";
    d.version = "1.2.3";
    d.deviceType = "Handheld";
    d.deviceName = "Pixel";
    d.processor = "ARM64";
    d.graphicsDeviceName = "Adreno";
    d.systemMemoryMB = 7821;
    d.operatingSystem = "Android 14";
    Find("HUD/Debug").SetActive(false);
    Frames(1);
    // The uneven spacing around the commas is part of the expected format and is compared exactly.
    EXPECT_EQ(label("HUD/Debug/Text"), "Quillmoor : 1.2.3 , Handheld ,Pixel , ARM64 ,Adreno , 7821 , Android 14");
    EXPECT_TRUE(active("HUD/Debug"));
    d.deviceName = "Other";
    Frames(10);
    EXPECT_NE(label("HUD/Debug/Text").find("Pixel"), std::string::npos) << "written once per scene";
}

TEST_F(ManagerMessagesTests, ReadOutsOffDeactivateTheirParentsWhateverTheEditorLeft) {
    Open();
    EXPECT_FALSE(active("HUD/Framerate"));
    EXPECT_FALSE(active("HUD/Debug"));
    EXPECT_EQ(label("HUD/Framerate/Text"), "");
    EXPECT_EQ(label("HUD/Debug/Text"), "");
}

TEST_F(ManagerMessagesTests, ReadOutLabelWithoutAParentFailsTheFirstFrameOnce) {
    LoadJson(test_support::HudScene({.manager = test_support::BoolField("showFullDebug", true)}));
    // The label is swapped between loading and the first frame. Its object is created at the scene
    // root, so it has text to write but no parent to activate.
    hub().textDebug = engine->scene().CreateObject("Loose")->AddComponent<MeshText>();
    Frames(3);
    // Three frames leave one error, so the failed Start is not tried again.
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(errorLines()[0].find("Manager Manager.Start: NullReferenceError"), std::string::npos) << errorLines()[0];
    EXPECT_NE(label("Loose").find("Quillmoor"), std::string::npos) << "written before the parent was needed";
}

}  // namespace
