/*
 * Runs instructions in sequence as a coroutine and ties waiting runs to the life of the list. Run
 * starts the coroutine and guards it with a weak handle to `life_`; RunDetached also keeps the
 * task and wraps it so that a failure reaches Report.
 */
#include "platform/scripting/InstructionList.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/EngineContext.h"
#include "platform/core/EngineError.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scripting/TaskScheduler.h"

namespace platform {

InstructionList::InstructionList() {
    // Made here, while the scene is built, so a first wait inside a physics step or a system's
    // hook never adds an engine system while the engine walks its systems.
    if (EngineContext* engine = EngineContext::TryCurrent()) TaskScheduler::Of(*engine);
}

InstructionList::~InstructionList() = default;

// Waiting coroutines work on `other` itself, so its `life_` and `detached_` cannot move along.
InstructionList::InstructionList(InstructionList&& other) noexcept : instructions(std::move(other.instructions)) {}

InstructionList& InstructionList::operator=(InstructionList&& other) noexcept {
    if (this != &other) {
        // Must come before the instructions are replaced: a waiting run may still be using the
        // fields of a node that the assignment destroys.
        EndRuns();
        instructions = std::move(other.instructions);
    }
    return *this;
}

void InstructionList::EndRuns() {
    detached_.clear();
    // Clearing `detached_` covers only runs nobody awaits; expiring the handle covers the awaited
    // ones too. The next Life call makes a new token.
    life_.reset();
}

std::weak_ptr<void> InstructionList::Life() {
    if (!life_) life_ = std::make_shared<char>();
    return life_;
}

Task InstructionList::Run(const Args& args, int startIndex) {
    // -3 starts at 0; in a list of four, 4 completes at once.
    const size_t start = startIndex < 0 ? 0 : static_cast<size_t>(startIndex);
    if (start >= instructions.size()) return Task::Completed();
    Task run = RunFrom(args, start);
    if (!run.IsCompleted()) run.GuardWith(Life());
    return run;
}

Task InstructionList::RunFrom(Args args, size_t start) {
    for (size_t i = start; i < instructions.size(); ++i) co_await Step(i, args);
}

Task InstructionList::Step(size_t index, const Args& args) {
    Instruction* node = instructions[index].get();
    if (node == nullptr) return Task::Completed();
    // A Run that is not a coroutine throws straight out of the call. Catching it here makes both
    // kinds of instruction fail at the same `co_await` in RunFrom.
    try {
        return node->Run(args);
    } catch (...) {
        return Task::Failed(std::current_exception());
    }
}

void InstructionList::RunDetached(const Args& args, int startIndex) {
    // Finished runs are swept only when another detached run starts, which is why runningCount has
    // to filter them out.
    std::erase_if(detached_, [](const Task& t) { return t.IsCompleted(); });
    Task run = Run(args, startIndex);
    // A run that never waited is reported here and not stored.
    if (run.IsCompleted()) {
        Report(run.Failure());
        return;
    }
    detached_.push_back(Reported(std::move(run)));
}

size_t InstructionList::runningCount() const {
    return static_cast<size_t>(
        std::count_if(detached_.begin(), detached_.end(), [](const Task& t) { return !t.IsCompleted(); }));
}

// Owns the inner run through its by-value parameter, so keeping the wrapper in `detached_` keeps
// both going.
Task InstructionList::Reported(Task run) {
    try {
        co_await run;
    } catch (...) {
        Report(std::current_exception());
    }
}

void InstructionList::Report(std::exception_ptr failure) {
    // A run that succeeded has no failure to report.
    if (!failure) return;
    std::string kind = "Error";
    std::string message = "unknown failure";
    try {
        // Rethrowing gives access to the exception's type. One not derived from a type caught
        // below keeps the default kind and message.
        std::rethrow_exception(failure);
    } catch (const EngineError& e) {
        kind = e.Kind();
        message = e.what();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    if (EngineContext* engine = EngineContext::TryCurrent())
        engine->errors().Report("InstructionList", kind, message);
    else
        std::fprintf(stderr, "error: InstructionList: %s: %s\n", kind.c_str(), message.c_str());
}

void InstructionList::Reflect(TypeBuilder<InstructionList>& t) {
    t.Field("instructions", &InstructionList::instructions);
}

}  // namespace platform
