#pragma once
#include <string>

#include "platform/core/EngineContext.h"
#include "platform/core/EngineError.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

/// Base of the scene-wide managers: `Manager : Singleton<Manager>`. Finds and caches the
/// scene's manager; never creates one.
template <class T>
class Singleton : public platform::Component {
public:
    /// The cached manager while it lives, else the first active one in the scene (cached);
    /// raises MissingReferenceError when there is none.
    static T& Instance() {
        if (T* cached = Reference.Get()) return *cached;
        T* found = Search();
        if (found == nullptr)
            throw platform::MissingReferenceError("The singleton reference to a " + SimpleName() + " does not found!");
        return *found;
    }
    /// The same search and caching; false instead of raising.
    static bool HasReference() {
        if (Reference.IsAlive()) return true;
        return Search() != nullptr;
    }

    static void Reflect(platform::TypeBuilder<Singleton<T>>& t) { t.template Base<platform::Component>(); }

protected:
    /// Only the editor calls this; there is nothing to reset at run time.
    void Reset() {}
    static inline platform::Ref<T> Reference;

private:
    static T* Search() {
        platform::EngineContext* engine = platform::EngineContext::TryCurrent();
        T* found = engine ? engine->scene().template FindObjectOfType<T>(false) : nullptr;
        Reference = platform::Ref<T>(found);
        return found;
    }
    static std::string SimpleName() { return platform::SimpleTypeName(typeid(T)); }
};
