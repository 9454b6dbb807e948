/*
 * Shared tools for the scripting tests: small nodes that leave evidence of when they ran, and a
 * fixture with an engine and a quiet log. Mark and Pause write into a Trace, so the order of steps
 * can be compared as a list of strings; Flag counts how often it was evaluated, and Fail produces
 * an error on demand. MakeList strings such nodes together into a list that can be run.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineError.h"
#include "platform/core/Log.h"
#include "platform/scripting/Condition.h"
#include "platform/scripting/Instruction.h"
#include "platform/scripting/InstructionList.h"
#include "platform/scripting/TaskScheduler.h"
#include "support/EngineFixture.h"

namespace scripting_test {

using Trace = std::vector<std::string>;

/// Records its name and completes at once.
class Mark final : public platform::Instruction {
public:
    // Keeps a reference, so the trace must outlive the node.
    Mark(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    platform::Task Run(const platform::Args&) override {
        trace_.push_back(name_);
        return platform::Task::Completed();
    }

private:
    Trace& trace_;
    std::string name_;
};

/// Records "<name> begin", waits scaled seconds, records "<name> end".
class Pause final : public platform::Instruction {
public:
    Pause(Trace& trace, std::string name, double seconds) : trace_(trace), name_(std::move(name)), seconds_(seconds) {}
    platform::Task Run(const platform::Args&) override {
        trace_.push_back(name_ + " begin");
        // The coroutine reads name_ and seconds_ through the node, so the node has to stay alive
        // until the wait is over.
        co_await platform::WaitForSeconds{seconds_};
        trace_.push_back(name_ + " end");
    }

private:
    Trace& trace_;
    std::string name_;
    double seconds_;
};

/// Fails with a null-reference error, at once or after one frame.
class Fail final : public platform::Instruction {
public:
    explicit Fail(bool afterAFrame = false) : afterAFrame_(afterAFrame) {}
    platform::Task Run(const platform::Args&) override {
        // Run is not a coroutine, so this throw leaves the call directly. Later() is one, and its
        // error ends up in the task it returned.
        if (!afterAFrame_) throw platform::NullReferenceError("nothing there");
        return Later();
    }

private:
    static platform::Task Later() {
        co_await platform::WaitForNextFrame{};
        throw platform::NullReferenceError("gone by now");
    }
    bool afterAFrame_;
};

/// A condition with a fixed answer that counts how often it was asked.
class Flag final : public platform::Condition {
public:
    Flag(bool value, int& asked) : value_(value), asked_(asked) {}
    bool Run(const platform::Args&) override {
        ++asked_;
        return value_;
    }

private:
    bool value_;
    int& asked_;
};

// Takes ownership of the nodes and appends them in argument order, which is the order they run in.
// Node types may differ, as each pointer converts to the list's element type.
template <class... Nodes>
platform::InstructionList MakeList(std::unique_ptr<Nodes>... nodes) {
    platform::InstructionList list;
    (list.instructions.push_back(std::move(nodes)), ...);
    return list;
}

/// An engine with every type registered and a quiet information log.
class ScriptingFixture : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The setting is remembered before it is changed, because the log is shared by the whole
        // process.
        echo_ = platform::Log::Echo();
        platform::Log::SetEcho(false);
        platform::Log::Clear();
    }
    void TearDown() override {
        // The engine goes first, so that lines logged while it shuts down are still not echoed.
        EngineFixture::TearDown();
        platform::Log::SetEcho(echo_);
    }

    // Tasks currently suspended in this engine's scheduler; zero shows that nothing was left
    // behind.
    size_t Waiting() { return platform::TaskScheduler::Of(*engine).waitingCount(); }
    size_t Errors() { return engine->errors().count(); }
    std::vector<std::string> Logged() { return platform::Log::Lines(); }

    Trace trace;

private:
    bool echo_ = true;
};

}  // namespace scripting_test
