/*
 * Guards changes made through Set, while reflection binds the layer field itself directly.
 */
#include "game/items/LayerSlot.h"

#include "platform/core/TypeRegistry.h"

void LayerSlot::Set(int _layerIndex) {
    if (_layerIndex > 0 && _layerIndex < 32) m_LayerIndex = _layerIndex;
}

void LayerSlot::Reflect(platform::TypeBuilder<LayerSlot>& t) { t.Field("m_LayerIndex", &LayerSlot::m_LayerIndex); }
