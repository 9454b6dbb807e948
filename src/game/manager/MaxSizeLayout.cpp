/*
 * Answers preferred-size queries with the smaller of a measured size and a maximum. Both size
 * getters go through Capped, which measures the same object and can therefore be re-entered. One
 * flag, shared by width and height, marks that nested pass and also lowers the priority.
 */
#include "game/manager/MaxSizeLayout.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

// With the cap off, the own setting is returned as it stands, even above the maximum, and nothing
// is measured.
float MaxSizeLayout::preferredWidth() const { return Capped(useMaxWidth, maxWidth, preferredWidthValue, true); }

float MaxSizeLayout::preferredHeight() const { return Capped(useMaxHeight, maxHeight, preferredHeightValue, false); }

int MaxSizeLayout::layoutPriority() const { return ignoreOnGettingPreferedSize ? -1 : priority; }

float MaxSizeLayout::Capped(bool use, float cap, float own, bool width) const {
    // The engine's layout query asks every item, this one included, so the read that comes back
    // from inside our own measurement must not measure again: it answers the own setting.
    if (!use || ignoreOnGettingPreferedSize) return own;
    // Must be raised before the measurement, because layoutPriority and the early return above
    // both read it during the nested query.
    ignoreOnGettingPreferedSize = true;
    using Size = platform::LayoutUtility::Size;
    float measured = platform::LayoutUtility::Get(gameObject(), width ? Size::PreferredWidth : Size::PreferredHeight);
    ignoreOnGettingPreferedSize = false;
    // With a cap of 200, a measured 260 gives 200 and a measured 150 stays 150.
    return measured > cap ? cap : measured;
}

void MaxSizeLayout::Reflect(platform::TypeBuilder<MaxSizeLayout>& t) {
    t.Base<platform::Component>()
        .Companion<platform::RectTransform>()
        .Field("minWidth", &MaxSizeLayout::minWidthValue)
        .Field("minHeight", &MaxSizeLayout::minHeightValue)
        .Field("preferredWidth", &MaxSizeLayout::preferredWidthValue)
        .Field("preferredHeight", &MaxSizeLayout::preferredHeightValue)
        .Field("flexibleWidth", &MaxSizeLayout::flexibleWidthValue)
        .Field("flexibleHeight", &MaxSizeLayout::flexibleHeightValue)
        .Field("layoutPriority", &MaxSizeLayout::priority)
        .Field("ignoreLayout", &MaxSizeLayout::ignoreLayout)
        .Field("maxHeight", &MaxSizeLayout::maxHeight)
        .Field("maxWidth", &MaxSizeLayout::maxWidth)
        .Field("useMaxWidth", &MaxSizeLayout::useMaxWidth)
        .Field("useMaxHeight", &MaxSizeLayout::useMaxHeight);
}
