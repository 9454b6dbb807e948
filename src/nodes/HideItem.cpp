/*
 * Finds the ItemHolder on the player's object through the hub and drives its flag and two
 * animators from m_HideItem.
 */
#include "nodes/HideItem.h"

#include "foundation/Singleton.h"
#include "game/items/ItemHolder.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "nodes/NodeSupport.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

std::string HideItem::Title() const {
    return platform::NodeText::Format("Item Hide = {0}", platform::NodeText::Of(m_HideItem));
}

platform::Task HideItem::Run(const platform::Args&) {
    Manager& manager = Singleton<Manager>::Instance();
    ItemHolder& holder = NodeSupport::ComponentOn<ItemHolder>(manager.player->gameObject());
    // The flag and both animators take the same value so that the holder's state matches what both
    // hands show; running the node with false undoes all three.
    holder.DefiniteHide = m_HideItem;
    holder.anim->SetBool("Hide", m_HideItem);
    holder.animLeft->SetBool("Hide", m_HideItem);
    return platform::Task::Completed();
}

void HideItem::Reflect(platform::TypeBuilder<HideItem>& t) {
    t.Base<platform::Instruction>().Field("m_HideItem", &HideItem::m_HideItem);
    NodeSupport::Describe(t, "Hide Item", "hand", platform::NodeTint::Blue);
}
