#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/scripting/Args.h"
#include "platform/scripting/Condition.h"

namespace platform {

template <class T>
class TypeBuilder;

/// How a condition list combines its conditions; written "All" or "Any" in scene files.
enum class ConditionMode { All, Any };

template <>
struct EnumNames<ConditionMode> {
    static bool FromName(const std::string& name, ConditionMode& out);
};

/// Conditions checked in order, stopping as soon as the answer is known. A record held in a field:
/// `"conditions": {"mode": "Any", "conditions": [{"type": "IsPlayerDetected"}]}`.
class ConditionList {
public:
    ConditionMode mode = ConditionMode::All;
    std::vector<std::unique_ptr<Condition>> conditions;  ///< empty entries are skipped

    /// All: every condition holds; Any: at least one does. A list with no conditions holds in
    /// both modes: nothing stands in the way.
    bool Check(const Args& args) const;
    /// The condition summaries joined with "and" / "or"; "Always" when there are none.
    std::string Summary() const;

    static void Reflect(TypeBuilder<ConditionList>& t);
};

}  // namespace platform
