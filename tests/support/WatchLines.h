#pragma once
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace test_support {

/// Runs every frame the run was asked for and reads its printed watch lines back, one object a frame.
inline std::vector<nlohmann::json> WatchLines(quillmoor_app::HeadlessRun& run) {
    std::ostringstream out;
    run.RunAll(out);
    std::vector<nlohmann::json> frames;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) frames.push_back(nlohmann::json::parse(line));
    return frames;
}

}  // namespace test_support
