#pragma once
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTypes.h"

namespace hl {

class Camera;

// Draws what one camera sees into the bound HDR target: sky, instanced meshes, then particles.
class GlScenePass {
public:
    bool create();
    void destroy();
    // One small draw of every program, so the driver compiles its first variants at start-up.
    void warmUp(FrameStats& stats);
    // Adds the draws it made to `stats`.
    void draw(const RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
              FrameStats& stats);

private:
    void drawSky(const Camera& camera, const glm::mat4& viewProjection, const RenderSettings& settings,
                 FrameStats& stats);
    void drawMeshes(const RenderQueue& queue, const Camera& camera, const glm::mat4& viewProjection,
                    const RenderSettings& settings, FrameStats& stats);
    void drawParticles(const std::vector<RenderQueue::ParticleInstance>& particles, bool additive,
                       const Camera& camera, const glm::mat4& viewProjection, const RenderSettings& settings,
                       FrameStats& stats);
    // Grows a stream buffer when needed and fills it from the start.
    static void upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes);

    GlProgram meshProgram_, skyProgram_, particleProgram_;
    GlMeshCache meshes_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint particleVao_ = 0, cornerBuffer_ = 0, particleBuffer_ = 0;
    size_t particleCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLint pointPositionLoc_[16] = {};
    GLint pointColorLoc_[16] = {};
};

} // namespace hl
