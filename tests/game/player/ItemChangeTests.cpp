/*
 * Checks the item switcher: the mouse wheel moves an index, a switch hides the hands at once, and
 * about 0.3 s of game time later its second step turns the item on and shows the hands again. That
 * second step also starts a logo sequence unless one is running; the sprite changes about 0.5 s
 * into it and it ends 0.1 s after that. The waiting steps read the index when they fire, not when
 * they were started, which the tests with overlapping switches rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/ItemsFixture.h"
#include "game/manager/Manager.h"
#include "game/player/ItemChange.h"
#include "platform/time/Time.h"

using platform::KeyCode;

namespace {

// Both tables are indexed by item number, so their entries must stay paired; they hold three,
// which is the largest count Switcher can take.
const char* const kNames[] = {"Torch", "Axe", "Gun"};
const char* const kLogos[] = {"sprites/item-flashlight.png", "sprites/item-knife.png", "sprites/item-key.png"};

/// A switcher over the first `count` items, with its own hands animator and logo image.
std::string Switcher(int count, const std::string& fields = "") {
    // The text begins with a comma because it is appended to a scene's object list. The items are
    // children referred to by path, and no ani field is given, so the switcher has to find the
    // animator on its own object.
    std::string items, logos, children;
    for (int i = 0; i < count; ++i) {
        std::string sep = i ? ", " : "";
        items += sep + R"({"ref": "Switcher/)" + kNames[i] + R"("})";
        logos += sep + "\"" + kLogos[i] + "\"";
        children += sep + R"({"name": ")" + kNames[i] + R"("})";
    }
    return R"(, {"name": "SwitchLogo", "components": [{"type": "Image", "color": [0.5, 0.5, 0.5, 1]}]},
      {"name": "Switcher", "components": [{"type": "Animator"}, {"type": "ItemChange",
         "ItemCanvasLogo": {"ref": "SwitchLogo", "component": "Image"},
         "Items": [)" +
           items + R"(], "ItemLogos": [)" + logos + "]" + fields + R"(}],
       "children": [)" +
           children + "]}";
}

}  // namespace

class ItemChangeTest : public test_support::ItemsFixture {
protected:
    void Open(int count, const std::string& fields = "") { Load({.objects = Switcher(count, fields)}); }
    Quillmoor::ItemChange& switcher() { return *Find("Switcher").GetComponent<Quillmoor::ItemChange>(); }
    platform::Animator& hands() { return *Find("Switcher").GetComponent<platform::Animator>(); }
    platform::Image& switchLogo() { return *Find("SwitchLogo").GetComponent<platform::Image>(); }
    bool hidden() { return hands().GetBool("Hide"); }
    /// Which items are switched on, "Torch,Axe,Gun" order.
    std::string on() {
        // Until the first switch has reached its second step the items are still all on, so three
        // of them give "Torch,Axe,Gun".
        std::string out;
        for (const auto& item : switcher().Items)
            if (item->activeSelf()) out += (out.empty() ? "" : ",") + item->name;
        return out;
    }
    /// The logo's content path ("sprites/item-key.png").
    std::string logoFile() {
        // The stored path may carry a folder in front, so the tests compare the part from the last
        // "sprites/" on; no sprite gives an empty string.
        if (!switchLogo().sprite) return "";
        const std::string& path = switchLogo().sprite->path;
        size_t at = path.rfind("sprites/");
        return at == std::string::npos ? path : path.substr(at);
    }
    void Scroll(float steps) {
        input.Scroll(steps);
        Step();
    }
    /// Opens with `start` selected and lets the first switch finish.
    void Settle(int count, int start, const std::string& fields = "") {
        Open(count, R"(, "ItemIdInt": )" + std::to_string(start) + fields);
        // One second outlasts the switch's 0.3 s and the logo sequence, which ends at about 0.92
        // s, so a later switch is free to start its own.
        Run(1.0f);
    }
};

// ---- first frame ----

TEST_F(ItemChangeTest, FirstFrameShowsTheStartLogoAndSwitchesToTheStartItem) {
    Open(3, R"(, "ItemIdInt": 1)");
    Step();
    EXPECT_EQ(logoFile(), kLogos[1]);
    EXPECT_NEAR(switchLogo().color.a, 0.12f, 1e-5f) << "alpha 0, then fading in at once";
    EXPECT_FLOAT_EQ(switchLogo().color.r, 0.5f);
    EXPECT_TRUE(hidden()) << "the first switch hides the hands at once";
    EXPECT_EQ(on(), "Torch,Axe,Gun");
    EXPECT_EQ(switcher().maxItems(), 2);
    EXPECT_EQ(switcher().changeItemInt(), 1);

    Run(0.3f);
    EXPECT_EQ(on(), "Axe");
    EXPECT_FALSE(hidden());
    EXPECT_TRUE(switcher().itemChangeLogo()) << "the logo sequence runs once more";
    Run(0.7f);
    EXPECT_FALSE(switcher().itemChangeLogo());
    EXPECT_EQ(logoFile(), kLogos[1]);
}

TEST_F(ItemChangeTest, HandsAnimatorFallsBackToTheOneOnItsObject) {
    Open(2);
    Step();
    EXPECT_EQ(switcher().ani.Get(), &hands());
}

// ---- scrolling ----

struct ScrollCase {
    const char* name;
    int count;
    int start;
    bool loop;
    float steps;
    int expected;
    bool switches;
};

class ItemChangeScrollTest : public ItemChangeTest, public ::testing::WithParamInterface<ScrollCase> {};

// The hands show whether a switch began, which is why they must be visible beforehand. Up from
// index 2 of three items wraps to 0, or stays at 2 without looping; a single item wraps onto
// itself, so the index does not change and no switch starts.
TEST_P(ItemChangeScrollTest, IndexStepsWrapsOrStops) {
    const ScrollCase& c = GetParam();
    Settle(c.count, c.start, std::string(R"(, "LoopItems": )") + (c.loop ? "true" : "false"));
    ASSERT_FALSE(hidden());
    Scroll(c.steps);
    EXPECT_EQ(switcher().ItemIdInt, c.expected);
    EXPECT_EQ(switcher().changeItemInt(), c.expected);
    EXPECT_EQ(hidden(), c.switches) << "a switch hides the hands at once";
    Run(0.4f);
    EXPECT_EQ(on(), kNames[c.expected]);
    EXPECT_FALSE(hidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemChangeScrollTest,
                         ::testing::Values(ScrollCase{"Up", 3, 0, true, 1, 1, true},
                                           ScrollCase{"Down", 3, 2, true, -1, 1, true},
                                           ScrollCase{"BigStepMovesOne", 3, 0, true, 5, 1, true},
                                           ScrollCase{"LastWrapsToFirst", 3, 2, true, 1, 0, true},
                                           ScrollCase{"FirstWrapsToLast", 3, 0, true, -1, 2, true},
                                           ScrollCase{"LastStaysWithoutLoop", 3, 2, false, 1, 2, false},
                                           ScrollCase{"FirstStaysWithoutLoop", 3, 0, false, -1, 0, false},
                                           ScrollCase{"OneItemLooping", 1, 0, true, 1, 0, false},
                                           ScrollCase{"OneItemLoopingDown", 1, 0, true, -1, 0, false},
                                           ScrollCase{"OneItemNotLooping", 1, 0, false, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four scrolls on four frames leave four switches pending at once. The index goes 1, 2, 0, 1,
// wrapping without any LoopItems field, and since each pending step turns on the current index,
// item 1 is the one left on.
TEST_F(ItemChangeTest, ScrollingEveryFrameLeavesTheLastIndexOn) {
    Settle(3, 0);
    Scroll(1);
    EXPECT_EQ(switcher().changeItemInt(), 1);
    Scroll(1);
    EXPECT_EQ(switcher().changeItemInt(), 2);
    Scroll(1);
    EXPECT_EQ(switcher().changeItemInt(), 0);
    Scroll(1);
    EXPECT_EQ(switcher().changeItemInt(), 1);
    Run(0.5f);
    EXPECT_EQ(on(), "Axe");
    EXPECT_FALSE(hidden());
}

TEST_F(ItemChangeTest, ScrollWorksWhileDeadAndWhilePausedTheSwitchWaits) {
    Settle(3, 0);
    Find("Manager").GetComponent<Manager>()->isDeath = true;
    // The delayed half of a switch depends on game time, while the index and the hiding take
    // effect in the frame of the scroll even at scale 0.
    platform::Time::setTimeScale(0.0f);
    Scroll(1);
    EXPECT_EQ(switcher().ItemIdInt, 1);
    EXPECT_TRUE(hidden());
    Step(30);
    EXPECT_EQ(on(), "Torch") << "game time stands still";
    platform::Time::setTimeScale(1.0f);
    Run(0.4f);
    EXPECT_EQ(on(), "Axe");
    EXPECT_FALSE(hidden());
}

// ---- the logo ----

TEST_F(ItemChangeTest, SwitchDuringARunningLogoSequenceStartsNoneOfItsOwn) {
    // The first frame's switch starts a logo sequence at about 0.32 s (sprite at 0.82, end 0.92).
    Open(3);
    // With the frame steps counted in, the clock reads about 0.56, 0.58, 0.82, 0.84, 0.90, 0.96,
    // 1.26 and 1.86 s after the runs and scrolls below. The first scroll's second step fires at
    // 0.88 with index 2 already set. The second scroll's fires at 1.14, after the old sequence has
    // ended at 0.92, and its sprite follows at about 1.64.
    Run(0.56f);
    Scroll(1);  // about 0.58 s: this switch's second step lands at about 0.88, inside that sequence
    Run(0.24f);
    EXPECT_EQ(logoFile(), kLogos[1]) << "the sprite step read the index of its moment";
    Scroll(1);  // about 0.84 s: after the sprite step
    Run(0.06f);
    EXPECT_EQ(on(), "Gun") << "the earlier switch turned on the index of its moment";
    EXPECT_EQ(logoFile(), kLogos[1]) << "no logo sequence of its own: the earlier sprite stays";
    Run(0.06f);
    EXPECT_FALSE(switcher().itemChangeLogo());
    Run(0.3f);
    EXPECT_TRUE(switcher().itemChangeLogo()) << "the later switch found none running and started one";
    Run(0.6f);
    EXPECT_EQ(logoFile(), kLogos[2]);
}

TEST_F(ItemChangeTest, LogoFadesOutWhileChangingAndInAfterwards) {
    Settle(3, 0);
    // Another second lets the logo fade in almost fully, so there is something to fade out.
    Run(1.0f);
    ASSERT_GT(switchLogo().color.a, 0.9f);
    Scroll(1);
    Run(0.4f);  // the logo sequence began at 0.3 s
    float fading = switchLogo().color.a;
    EXPECT_LT(fading, 0.5f);
    Run(0.6f);
    EXPECT_GT(switchLogo().color.a, fading);
}

// ---- hands ----

TEST_F(ItemChangeTest, HideBindingDuringASwitchShowsTheHandsAtOnce) {
    Settle(3, 0);
    Scroll(1);
    ASSERT_TRUE(hidden());
    // The binding goes by whether the hands are hidden now, not by DefiniteHide: here the switch
    // hid them, so the key shows them and DefiniteHide stays false.
    Press(KeyCode::H);
    Step();
    EXPECT_FALSE(hidden());
    EXPECT_FALSE(switcher().DefiniteHide);
    Run(0.4f);
    EXPECT_FALSE(hidden()) << "the second step leaves them shown";
    EXPECT_EQ(on(), "Axe");
    // The key is let go first so that the next press is a new one. This time the hands are
    // visible, so it hides them and sets DefiniteHide.
    Release(KeyCode::H);
    Step();
    Press(KeyCode::H);
    Step();
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(switcher().DefiniteHide);
}

TEST_F(ItemChangeTest, DefinitelyHiddenHandsStayHiddenThroughASwitch) {
    Settle(3, 0);
    // SendMessage takes the argument by pointer, so the value has to be a named variable that
    // lives through the call.
    platform::Value yes(true);
    Find("Switcher").SendMessage("Hide", &yes);
    ASSERT_TRUE(switcher().DefiniteHide);
    ASSERT_TRUE(hidden());
    // DefiniteHide wins over the second step, which changes the item but does not bring the hands
    // back.
    Scroll(1);
    Run(0.4f);
    EXPECT_EQ(on(), "Axe");
    EXPECT_TRUE(hidden());
    switcher().Hide(false);
    EXPECT_FALSE(hidden());
    EXPECT_FALSE(switcher().DefiniteHide);
}

// ---- bad scenes ----

TEST_F(ItemChangeTest, StartIndexOutsideTheLogosFailsWithAClearMessage) {
    // Two logos allow the indices 0 and 1, so 5 is out of range on the first frame.
    Open(2, R"(, "ItemIdInt": 5)");
    Step();
    ASSERT_FALSE(errorLines().empty());
    EXPECT_NE(errorLines()[0].find("ItemChange.ItemLogos has no entry 5 (it holds 2)"), std::string::npos)
        << errorLines()[0];
}

TEST_F(ItemChangeTest, WithoutAManagerEachFrameFailsBeforeTheSwitch) {
    // substr(2) drops the leading comma and space, since here the switcher's text opens the object
    // list and no Manager stands before it.
    LoadJson(R"({"objects": [)" + Switcher(3).substr(2) + "]}");
    Run(1.0f);
    size_t before = errorLines().size();
    ASSERT_GT(before, 0u);
    EXPECT_NE(errorLines().back().find("The singleton reference to a Manager does not found!"), std::string::npos);
    Scroll(1);
    EXPECT_EQ(switcher().ItemIdInt, 1) << "the scroll step ran";
    EXPECT_EQ(switcher().changeItemInt(), 0) << "the frame failed at the hide binding, before any switch";
    // Scroll steps a single frame, and that frame adds a single error.
    EXPECT_EQ(errorLines().size(), before + 1);
}
