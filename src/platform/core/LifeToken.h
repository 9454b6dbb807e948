#pragma once
#include <memory>
#include <utility>

namespace platform {

/// Lets a callback that arrives later (a service's answer on a later frame) tell whether the one
/// that asked for it still exists. Serves owners of every kind, engine objects and scripting nodes
/// alike: the owner keeps the token as a member, so the token ends with it. A copied owner is a
/// new owner and gets a token of its own.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    /// `callback`, made to do nothing once this token's owner is gone.
    template <class F>
    auto Guard(F callback) const {
        return [life = std::weak_ptr<const void>(life_), callback = std::move(callback)](auto&&... args) {
            if (!life.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

}  // namespace platform
