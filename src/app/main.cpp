// The quillmoor command: run and check scenes headless, list nodes, play in a window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/Commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Quillmoor: a first-person horror game and its level tools"};
    app.require_subcommand(1);
    quillmoor_app::CommandOptions options;
    quillmoor_app::AddCommands(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return quillmoor_app::RunCommand(app, options);
}
