/*
 * Evaluates a list of conditions in order and builds the text that describes it. Check and Summary
 * both skip null entries, so a list of nothing but nulls counts as empty: it holds and reads
 * "Always".
 */
#include "platform/scripting/ConditionList.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

// The match is case-sensitive, and `out` keeps its old value when the name is unknown.
bool EnumNames<ConditionMode>::FromName(const std::string& name, ConditionMode& out) {
    if (name == "All")
        out = ConditionMode::All;
    else if (name == "Any")
        out = ConditionMode::Any;
    else
        return false;
    return true;
}

bool ConditionList::Check(const Args& args) const {
    bool seen = false;
    for (const auto& c : conditions) {
        if (c == nullptr) continue;
        seen = true;
        // Conditions after the deciding one do not run: in Any mode, results false, true, false
        // end at the second. Do not rely on side effects of later conditions.
        bool holds = c->Run(args);
        if (mode == ConditionMode::All && !holds) return false;
        if (mode == ConditionMode::Any && holds) return true;
    }
    // Reaching the end: All found no false one; Any found no true one, which only holds when empty.
    return mode == ConditionMode::All || !seen;
}

std::string ConditionList::Summary() const {
    const char* joint = mode == ConditionMode::All ? " and " : " or ";
    std::string out;
    for (const auto& c : conditions) {
        if (c == nullptr) continue;
        if (!out.empty()) out += joint;
        out += c->Summary();
    }
    return out.empty() ? "Always" : out;
}

void ConditionList::Reflect(TypeBuilder<ConditionList>& t) {
    t.Field("mode", &ConditionList::mode).Field("conditions", &ConditionList::conditions);
}

}  // namespace platform
