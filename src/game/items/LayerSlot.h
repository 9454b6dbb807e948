#pragma once
#include <cstdint>

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// A physics layer chosen in the editor: the layer an item gets while held or after a drop.
class LayerSlot {
public:
    /// 0 to 31.
    int LayerIndex() const { return m_LayerIndex; }
    /// Keeps 1 to 31 only; 0 and out-of-range values are ignored, so layer 0 comes from the
    /// editor or the default.
    void Set(int _layerIndex);
    /// The single bit of the layer.
    std::uint32_t Mask() const { return 1u << (static_cast<unsigned>(m_LayerIndex) & 31u); }

    static void Reflect(platform::TypeBuilder<LayerSlot>& t);

private:
    int m_LayerIndex = 0;
};
