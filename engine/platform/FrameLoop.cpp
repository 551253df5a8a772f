/*
 * Runs the frames back to back on the calling thread until step returns false, then returns done's
 * status.
 */
#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <thread>

namespace hl {

int FrameLoop::run(std::function<bool()> step, std::function<int()> done) {
    while (step()) {
    }
    return done();
}

void FrameLoop::waitFor(float seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}

} // namespace hl
