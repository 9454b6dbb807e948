#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// A layout item that reports the preferred size its object's content asks for, capped at a
/// maximum. While it measures its own rectangle it reports priority -1 so that the object's other
/// layout items (text, image, group) answer the measurement instead of it.
///
/// The engine's layout item type is sealed, so the base item's settings are kept here, under the
/// same field names in scene files.
class MaxSizeLayout final : public platform::Component, public platform::ILayoutElement {
public:
    // The base layout item's own settings; -1 leaves a size to others.
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;
    bool ignoreLayout = false;

    float maxHeight = 0;  ///< pixels; caps the preferred height while `useMaxHeight`
    float maxWidth = 0;   ///< pixels; caps the preferred width while `useMaxWidth`
    bool useMaxWidth = false;
    bool useMaxHeight = false;

    float minWidth() const override { return minWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return flexibleWidthValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override;
    bool layoutEnabled() const override { return isActiveAndEnabled(); }

    // The writes store the base item's setting unchanged.
    void setPreferredWidth(float value) { preferredWidthValue = value; }
    void setPreferredHeight(float value) { preferredHeightValue = value; }
    void setLayoutPriority(int value) { priority = value; }

    /// Set only while this item measures its own rectangle.
    bool measuring() const { return ignoreOnGettingPreferedSize; }

    static void Reflect(platform::TypeBuilder<MaxSizeLayout>& t);

private:
    float Capped(bool use, float cap, float own, bool width) const;

    // Layout queries are const; the flag only lives for the length of one measurement.
    mutable bool ignoreOnGettingPreferedSize = false;
};
