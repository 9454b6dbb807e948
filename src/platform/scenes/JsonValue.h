#pragma once
// Internal to the engine's .cpp files: converts between nlohmann::json and Value.
#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace platform {

Value JsonToValue(const nlohmann::json& j);
nlohmann::json ValueToJson(const Value& v);

}  // namespace platform
