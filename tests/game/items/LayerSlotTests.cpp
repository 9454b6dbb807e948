/*
 * Checks that a layer slot ignores values outside 1 to 31, keeping what it held, and that its mask
 * is the single bit of its index.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/items/LayerSlot.h"

TEST(LayerSlotTest, SetKeepsOnlyLayersOneToThirtyOne) {
    struct Case {
        int value;
        int kept;
    };
    // Starting from 5 so an ignored value shows as "still 5".
    const Case cases[] = {{1, 1}, {31, 31}, {17, 17}, {0, 5}, {-1, 5}, {32, 5}, {1000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        LayerSlot slot;
        slot.Set(5);
        slot.Set(c.value);
        EXPECT_EQ(slot.LayerIndex(), c.kept);
        // The shift is unsigned because layer 31 needs the top bit: 1u << 31 is 2147483648.
        EXPECT_EQ(slot.Mask(), 1u << static_cast<unsigned>(c.kept));
    }
}

TEST(LayerSlotTest, DefaultIsLayerZero) {
    LayerSlot slot;
    EXPECT_EQ(slot.LayerIndex(), 0);
    EXPECT_EQ(slot.Mask(), 1u);
}
