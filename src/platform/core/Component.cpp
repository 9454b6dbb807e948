#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Routine.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

void Component::StartCoroutine(Routine routine) { Engine::Current().scheduler().Start(this, std::move(routine)); }

void Component::Invoke(const std::string& operation, float delay) {
    Engine::Current().scheduler().Invoke(this, operation, delay);
}

std::string Component::TypeName() const { return TypeRegistry::Global().NameOf(typeid(*this)); }

void Component::Reflect(TypeBuilder<Component>& t) { t.Field("enabled", &Component::enabled); }

}  // namespace platform
