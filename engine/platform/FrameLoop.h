#pragma once
#include <functional>

namespace hl {

// Who turns the frames. The desktop calls step() in a loop of its own; a browser page must hand
// every frame back to the page, so there step() runs once per animation frame and run() returns
// to the page at once (what runs the loop must then live on the heap, not on a caller's stack).
class FrameLoop {
public:
    // Calls step() until it returns false, then done(), whose status run() returns where the
    // platform waits for the end (the desktop); in a page the status goes to the page.
    static int run(std::function<bool()> step, std::function<int()> done);
    // Waits out the rest of a frame held to a frame rate; the page's animation frames pace
    // themselves, so there it returns at once.
    static void waitFor(float seconds);
};

} // namespace hl
