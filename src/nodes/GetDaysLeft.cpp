/*
 * Supplies the shared PlayerData's day count to number inputs as a double.
 */
#include "nodes/GetDaysLeft.h"

#include "foundation/Singleton.h"
#include "game/manager/PlayerData.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

double GetDaysLeft::Get(const platform::Args&) {
    // The check must precede Instance(), which raises the missing-reference error in a scene
    // without player data.
    if (!Singleton<PlayerData>::HasReference()) return 0.0;
    return static_cast<double>(Singleton<PlayerData>::Instance().dayLeft);
}

std::string GetDaysLeft::String() const { return "Day Left"; }

void GetDaysLeft::Reflect(platform::TypeBuilder<GetDaysLeft>& t) {
    t.Base<platform::NumberProperty>();
    NodeSupport::Describe(t, "Days Left", "calendar", platform::NodeTint::Green);
}
