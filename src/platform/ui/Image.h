#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

namespace platform {

/// A HUD image: a sprite tinted by a colour; its size is its RectTransform's.
class Image final : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    /// Lets the renderer reuse its last layout when only the sprite changed; code that changes
    /// the size along with the sprite switches it off so the next rebuild is complete.
    bool spriteSwapShortcuts = true;

    /// Width and height in pixels (of the RectTransform; 0 without one).
    Vector2 size() const;
    void SetSize(float width, float height);

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace platform
