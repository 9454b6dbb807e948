/*
 * Stores named parameters for the game to set and others to read; no animation is played here.
 * Setters go through Param, which creates a missing entry, while getters go through Find, which
 * leaves the list alone and yields false or zero for unknown names.
 */
#include "platform/animation/Animator.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

// The reference points into a vector, so use it before another new name is added, which may move
// the entries.
Animator::Parameter& Animator::Param(const std::string& name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return p;
    // One entry has a separate slot for each kind of value, so a bool and a float under the same
    // name do not overwrite each other.
    parameters_.push_back({name});
    return parameters_.back();
}

const Animator::Parameter* Animator::Find(const std::string& name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) { Param(name).boolValue = value; }
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Find(name);
    return p != nullptr && p->boolValue;
}
void Animator::SetTrigger(const std::string& name) {
    Parameter& p = Param(name);
    p.trigger = true;
    // The count lets a reader such as PoseAnimator notice a firing even if the flag was already
    // set or has since been reset.
    ++p.triggerCount;
}
// Clears only the flag; triggerCount keeps its value.
void Animator::ResetTrigger(const std::string& name) { Param(name).trigger = false; }
bool Animator::GetTrigger(const std::string& name) const {
    const Parameter* p = Find(name);
    return p != nullptr && p->trigger;
}
int Animator::TriggerCount(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->triggerCount : 0;
}
void Animator::SetFloat(const std::string& name, float value) { Param(name).floatValue = value; }
float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->floatValue : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { Param(name).intValue = value; }
int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->intValue : 0;
}

void AnimatorPose::Reflect(TypeBuilder<AnimatorPose>& t) {
    t.Field("parameter", &AnimatorPose::parameter)
        .Field("positionOffset", &AnimatorPose::positionOffset)
        .Field("rotationOffset", &AnimatorPose::rotationOffset)
        .Field("holdSeconds", &AnimatorPose::holdSeconds);
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // Only the poses are reflected as data; parameter values are not.
    t.Base<Component>().Field("poses", &Animator::poses).Op("SetTrigger", &Animator::SetTrigger);
}

}  // namespace platform
