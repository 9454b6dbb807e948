#pragma once
#include <CLI/CLI.hpp>
#include <string>

#include "app/HeadlessRun.h"

namespace quillmoor_app {

struct CommandOptions {
    RunOptions run;
    std::string checkScene;
    std::string typesName;
    std::string playScene;
    long long playFrames = -1;
    std::string screenshot;
    std::string record;
    CLI::App* runCmd = nullptr;
    CLI::App* checkCmd = nullptr;
    CLI::App* nodesCmd = nullptr;
    CLI::App* typesCmd = nullptr;
    CLI::App* playCmd = nullptr;
};

void AddCommands(CLI::App& app, CommandOptions& options);
/// Exit codes: 0 done, 2 bad arguments or bad data (one line on stderr), 1 internal failure.
int RunCommand(CLI::App& app, CommandOptions& options);
/// Parses the command line and runs it, with the exit codes above.
int Main(int argc, char** argv);

/// Runs the window front end; defined by the window module, or a stand-in without it.
int PlayCommand(const CommandOptions& options);

}  // namespace quillmoor_app
