#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class MeshText;
}  // namespace platform

/// The notification pop-up template's labels; `Manager.ShowNotification` fills a clone.
class Notifications : public platform::Component {
public:
    platform::Ref<platform::MeshText> notifTitle;  ///< may be left unset: no title then
    platform::Ref<platform::MeshText> notifText;   ///< required

    void InitData(const std::string& str, const std::string& title);

    static void Reflect(platform::TypeBuilder<Notifications>& t);
};
