// The page's animation frames drive the game: emscripten's main loop calls one step a frame.
#include "engine/platform/FrameLoop.h"

#include "engine/core/Log.h"

#include <emscripten.h>

namespace hl {

namespace {

struct Loop {
    std::function<bool()> step;
    std::function<int()> done;
};

Loop& loop() {
    static Loop l;
    return l;
}

void one_frame() {
    Loop& l = loop();
    if (!l.step || l.step()) return;
    emscripten_cancel_main_loop();
    const int status = l.done ? l.done() : 0;
    l = {};
    Log::info("the game ended with status %d", status);
    // The page reads the dump and the screenshot back from the file system, which stays.
    EM_ASM({ if (Module.hlEnded) Module.hlEnded($0); }, status);
}

} // namespace

int FrameLoop::run(std::function<bool()> step, std::function<int()> done) {
    loop() = {std::move(step), std::move(done)};
    // 0: the browser's own frame rate; true: main goes no further (its stack is given up).
    emscripten_set_main_loop(one_frame, 0, true);
    return 0; // not reached
}

void FrameLoop::waitFor(float) {}

} // namespace hl
