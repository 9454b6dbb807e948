#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

/// One pose the window shows while a parameter holds: while `parameter` is true (or a trigger
/// fired within the last `holdSeconds`), the object's local pose moves toward the offsets.
struct AnimatorPose {
    std::string parameter;
    Vector3 positionOffset;  ///< metres, local
    Vector3 rotationOffset;  ///< degrees, local Euler
    float holdSeconds = 0.5f;
    static void Reflect(TypeBuilder<AnimatorPose>& t);
};

/// Animation state machine stand-in: named parameters that the game sets and the window reads.
class Animator final : public Component {
public:
    std::vector<AnimatorPose> poses;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    /// A trigger stays set until consumed by `ResetTrigger` or by the renderer.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    /// How many times a trigger was fired since the scene started.
    int TriggerCount(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Parameter {
        std::string name;
        bool boolValue = false;
        bool trigger = false;
        int triggerCount = 0;
        float floatValue = 0.0f;
        int intValue = 0;
    };
    Parameter& Param(const std::string& name);
    const Parameter* Find(const std::string& name) const;
    std::vector<Parameter> parameters_;
};

}  // namespace platform
