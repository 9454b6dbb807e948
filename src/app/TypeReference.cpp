/*
 * Prints a text reference of registered types from the reflection table. PrintTypes picks the
 * types and PrintType writes one of them, using KindName and ShortArgument to turn C++ types into
 * readable words. Default values are read from a temporary instance made for the printout.
 */
#include "app/TypeReference.h"

#include "platform/core/NamedCall.h"
#include "platform/core/TypeRegistry.h"

namespace quillmoor_app {

using namespace platform;

namespace {

// The engine's short C++ names ("vector<EventCall, EventCall >") as a designer reads them
// ("list of EventCall"): a template's first argument is all that matters here.
std::string KindName(const std::string& cpp) {
    // The name is cut at the first angle bracket before the namespace is stripped, so a :: inside
    // the arguments is not mistaken for one in front of the template.
    size_t open = cpp.find('<');
    std::string head = cpp.substr(0, open);
    if (size_t colons = head.rfind("::"); colons != std::string::npos) head = head.substr(colons + 2);
    if (head == "basic_string" || head == "string") return "string";
    if (open == std::string::npos || cpp.back() != '>') return head;
    // depth counts nested brackets, so only a comma or closing bracket of the outer template ends
    // the first argument. For vector<Ref<GameObject>, X> the inner > takes depth from 1 to 0, the
    // comma stops the scan, and the result is "list of reference to GameObject".
    int depth = 0;
    size_t end = open + 1;
    for (; end < cpp.size(); ++end) {
        if (cpp[end] == '<') ++depth;
        if (cpp[end] == '>' && depth-- == 0) break;
        if (cpp[end] == ',' && depth == 0) break;
    }
    std::string first = cpp.substr(open + 1, end - open - 1);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    if (head == "vector") return "list of " + KindName(first);
    if (head == "shared_ptr") return "asset " + KindName(first);
    if (head == "unique_ptr") return KindName(first);
    if (head == "Ref") return "reference to " + KindName(first);
    return head + cpp.substr(open);
}

std::string ShortArgument(const OperationInfo& op) {
    switch (op.argument) {
        case ArgumentKind::None:
            return "";
        case ArgumentKind::Bool:
            return "bool";
        case ArgumentKind::Int:
            return "int";
        case ArgumentKind::Float:
            return "float";
        case ArgumentKind::String:
            return "string";
        case ArgumentKind::Object:
            return RegisteredName(op.argumentType) + " reference";
    }
    return "";
}

void PrintType(std::ostream& out, const TypeInfo& info) {
    out << info.name << "\n";
    // A type without a create function gives no instance to read, so its fields are printed
    // without defaults.
    void* sample = info.create ? info.create() : nullptr;
    bool any = false;
    for (const FieldInfo& f : info.fields) {
        if (f.readOnly) continue;
        if (!any) out << "  fields:\n";
        any = true;
        out << "    " << f.name << "  " << KindName(f.typeName);
        if (sample != nullptr) out << "  = " << f.write(sample).ToString();
        out << "\n";
    }
    any = false;
    for (const FieldInfo& f : info.fields) {
        if (!f.readOnly) continue;
        // The flag also picks the separator: the first name gets the heading, later ones a comma.
        out << (any ? ", " : "  read-only (watch paths): ") << f.name;
        any = true;
    }
    if (any) out << "\n";
    if (sample != nullptr) info.destroy(sample);
    if (!info.companions.empty()) {
        out << "  added with it:";
        for (const CompanionInfo& c : info.companions) out << " " << RegisteredName(c.type);
        out << "\n";
    }
    if (!info.operations.empty()) {
        out << "  operations:\n";
        for (const OperationInfo& op : info.operations) out << "    " << op.name << "(" << ShortArgument(op) << ")\n";
    }
}

}  // namespace

bool PrintTypes(std::ostream& out, const std::string& type) {
    const auto& registry = TypeRegistry::Global();
    if (!type.empty()) {
        const TypeInfo* info = registry.Find(type);
        if (info == nullptr) return false;
        PrintType(out, *info);
        return true;
    }
    // The full listing is narrower than a lookup by name: it leaves out non-components and types
    // that cannot be created.
    for (const auto& info : registry.types())
        if (info->isComponent && info->create) PrintType(out, *info);
    return true;
}

}  // namespace quillmoor_app
