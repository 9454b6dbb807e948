/*
 * Suspends a list for a number of seconds on the scaled or the real clock. Run passes its fields
 * by value to a coroutine, whose timed wait is then resumed by the TaskScheduler at a frame end.
 * The title names the clock, as in "Wait 0.5 real seconds".
 */
#include "platform/scripting/WaitSeconds.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string WaitSeconds::Title() const {
    return "Wait " + NodeText::Of(static_cast<double>(seconds)) + (realTime ? " real seconds" : " seconds");
}

// Static, with copies of the fields: the wait itself never reads the node again.
Task WaitSeconds::Run(const Args&) { return Wait(seconds, realTime); }

// Being a coroutine, it returns its task at the first suspension; both parameters live in its
// frame until the wait ends.
Task WaitSeconds::Wait(double seconds, bool realTime) {
    if (realTime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
}

void WaitSeconds::Reflect(TypeBuilder<WaitSeconds>& t) {
    t.Base<Instruction>().Field("seconds", &WaitSeconds::seconds).Field("realTime", &WaitSeconds::realTime);
    NodeCatalogue::Describe(t, {.title = "Wait Seconds",
                                .category = "Runtime/Flow",
                                .icon = "timer",
                                .tint = NodeTint::Blue,
                                .description = "Waits a number of seconds, scaled or real, before the list goes on",
                                .keywords = {"Wait", "Delay", "Sleep", "Time"}});
}

}  // namespace platform
