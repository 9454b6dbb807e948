/*
 * Joins the path segments into one text: "actions" then "[2]" gives "$.actions[2]".
 */
#include "platform/core/ReadContext.h"

namespace platform {

std::string ReadContext::PathText() const {
    std::string out = "$";
    for (const auto& s : path) {
        if (!s.empty() && s[0] == '[')
            out += s;
        else
            out += "." + s;
    }
    return out;
}

}  // namespace platform
