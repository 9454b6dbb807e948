/*
 * Puts a message and an optional title into a pop-up's labels; with no title label set, the title
 * string is dropped.
 */
#include "game/manager/Notifications.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/TextElement.h"

void Notifications::InitData(const std::string& str, const std::string& title) {
    notifText->text = str;
    if (notifTitle) notifTitle->text = title;
}

void Notifications::Reflect(platform::TypeBuilder<Notifications>& t) {
    t.Base<platform::Component>()
        .Field("notifTitle", &Notifications::notifTitle)
        .Field("notifText", &Notifications::notifText);
}
