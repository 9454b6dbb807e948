/*
 * Registers the designer's size fields and answers size queries over all components of an object.
 * A query asks each enabled ILayoutElement for one size and keeps a running best, so the order of
 * components does not affect the result.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    // The registered names drop the "Value" suffix that the members carry to stay distinct from
    // the interface's methods.
    t.Base<Component>()
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
}

float LayoutUtility::Get(const GameObject& object, Size size, float fallback) {
    bool found = false;
    // Means nothing until found is set; the found test below lets a first item with a negative
    // priority win.
    int bestPriority = 0;
    float best = fallback;
    for (const auto& c : object.components()) {
        auto* item = dynamic_cast<const ILayoutElement*>(c.get());
        if (item == nullptr || !item->layoutEnabled()) continue;
        float v = 0;
        switch (size) {
            case Size::MinWidth:
                v = item->minWidth();
                break;
            case Size::MinHeight:
                v = item->minHeight();
                break;
            case Size::PreferredWidth:
                v = item->preferredWidth();
                break;
            case Size::PreferredHeight:
                v = item->preferredHeight();
                break;
            case Size::FlexibleWidth:
                v = item->flexibleWidth();
                break;
            case Size::FlexibleHeight:
                v = item->flexibleHeight();
                break;
        }
        // Zero is an answer and can beat the fallback; only negative values drop out.
        if (v < 0) continue;
        int p = item->layoutPriority();
        // Priority 1 with 20, then 2 with 10, then 2 with 15 gives 15.
        if (!found || p > bestPriority || (p == bestPriority && v > best)) {
            found = true;
            bestPriority = p;
            best = v;
        }
    }
    return best;
}

}  // namespace platform
