#pragma once

namespace platform {

/// Something that answers layout sizes for its object. Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
    /// Disabled items take no part in a query.
    virtual bool layoutEnabled() const = 0;
};

}  // namespace platform
