#pragma once
#include <ostream>
#include <string>

namespace quillmoor_app {

/// `quillmoor types [TYPE]`, printed from the reflection table: every registered component type
/// (or the one named, which may also be a node or record type) with its fields (name, kind,
/// default), the read-only values watch paths show, its companions and the operations scene
/// controls can call. Returns false, writing nothing, when `type` names no registered type.
bool PrintTypes(std::ostream& out, const std::string& type = "");

}  // namespace quillmoor_app
