#pragma once
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/RenderTypes.h"

namespace hl {

// The glow: a bright pass at half resolution, blurred there and again at quarter resolution, added
// back over the scene with a soft shoulder so neon blooms without washing out the road.
class GlPostProcess {
public:
    bool create();
    void destroy();
    // Resizes the bloom chain for a scene target of this size; false if a target cannot be made.
    bool resize(int width, int height);
    // Reads `scene` and writes the finished picture into `output`.
    void run(const GlTarget& scene, const GlTarget& output, const RenderSettings& settings,
             FrameStats& stats);

private:
    void blur(GlTarget& a, GlTarget& b, FrameStats& stats);
    void fullScreen(FrameStats& stats);

    GlProgram bright_, blur_, composite_;
    GlTarget half_[2], quarter_[2];
    GLuint emptyVao_ = 0;
    GLuint black_ = 0; // stands in for the bloom when it is off
};

} // namespace hl
