/*
 * Draws one camera's view into the framebuffer, viewport and scissor the caller has set: clear,
 * sky, meshes, then particles. Opaque meshes write the depth that translucent meshes and particles
 * are later tested against, so the order of the steps matters. Instance data is streamed through
 * upload into one buffer for meshes and one for particles, which grow when needed and keep their
 * size until destroy. The mesh and particle steps end with depth writes on and blending off, and
 * the next camera's depth clear relies on the former. create must succeed before warmUp or draw is
 * called.
 */
#include "engine/render/GlScenePass.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderSources.h"

#include <cstdio>
#include <glm/gtc/type_ptr.hpp>

namespace hl {

bool GlScenePass::create() {
    if (!meshProgram_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
        !skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !particleProgram_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment))
        return false;
    // Uniform arrays are addressed element by element; the names are looked up once.
    char name[40];
    // A uniform the shader compiler dropped gives location -1, which the glUniform calls ignore.
    for (int k = 0; k < Light::kMaxPointLights; k++) {
        std::snprintf(name, sizeof(name), "uPointPosition[%d]", k);
        pointPositionLoc_[k] = meshProgram_.uniform(name);
        std::snprintf(name, sizeof(name), "uPointColor[%d]", k);
        pointColorLoc_[k] = meshProgram_.uniform(name);
    }
    glGenBuffers(1, &instanceBuffer_);
    // A core profile refuses to draw without a vertex array bound, even when, as for the sky, no
    // attribute is read.
    glGenVertexArrays(1, &emptyVao_);
    // Particles: a shared corner strip plus one instance (position, size, colour) per particle.
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // Four x, y pairs in strip order: the triangles are corners 0, 1, 2 and 1, 2, 3.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    // glVertexAttribPointer records the buffer bound at that moment, so this bind must come
    // between the corner attribute and the per-particle ones. The vertex array refers to the
    // buffer by name, so upload can give it new storage later without setting the attributes
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    using P = RenderQueue::ParticleInstance;
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(P),
                          reinterpret_cast<void*>(offsetof(P, positionSize)));
    // Steps once per instance instead of once per vertex, so the four corners of a quad share one
    // particle's values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(P), reinterpret_cast<void*>(offsetof(P, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void GlScenePass::destroy() {
    meshProgram_.destroy();
    skyProgram_.destroy();
    particleProgram_.destroy();
    meshes_.destroy();
    // Only names that exist are deleted, and they are set to 0, so this works after a create that
    // stopped half way and when called twice.
    for (GLuint* b : {&instanceBuffer_, &cornerBuffer_, &particleBuffer_})
        if (*b) glDeleteBuffers(1, b), *b = 0;
    for (GLuint* v : {&particleVao_, &emptyVao_})
        if (*v) glDeleteVertexArrays(1, v), *v = 0;
    // Buffers made by a later create start without storage. With an old capacity left here, upload
    // would skip the allocation and write into nothing.
    instanceCapacity_ = particleCapacity_ = 0;
}

// Draws one invisible box so that the driver prepares the mesh program now and not during the
// first real frame. A framebuffer must already be bound.
void GlScenePass::warmUp(FrameStats& stats) {
    RenderQueue::Instance one{glm::mat4(0), glm::vec4(0), glm::vec4(0)}; // zero scale: covers no pixel
    upload(instanceBuffer_, instanceCapacity_, &one, sizeof(one));
    const GlMeshCache::Entry* mesh = meshes_.get(MeshFactory::box(), instanceBuffer_);
    if (!mesh) return;
    // The same blend and depth test state as the opaque groups in drawMeshes, since a driver may
    // build shader variants by state.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    meshProgram_.use();
    glBindVertexArray(mesh->vao);
    GlMeshCache::bindInstances(instanceBuffer_, 0);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    stats.drawCalls++;
    glBindVertexArray(0);
    // Waits for the draw to complete, so its cost is paid here.
    glFinish();
}

// Replaces the buffer's contents from the start and leaves it bound to GL_ARRAY_BUFFER. The
// capacity must be the one kept for this buffer, as it decides whether storage is allocated. With
// 0 bytes nothing is written.
void GlScenePass::upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // At least doubles, so a slowly growing scene does not reallocate every frame. From 1000
        // bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void GlScenePass::draw(const RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
                       FrameStats& stats) {
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    if (camera.clearFlags == Camera::ClearFlags::Sky) {
        // Colour needs no clear here because the sky is drawn over it. The clears in this method
        // respect the scissor, not the viewport, so the caller's scissor keeps them off other
        // cameras' areas.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawSky(camera, viewProjection, settings, stats);
    } else if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        glm::vec4 c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the colours of earlier cameras but forgets their depth, so this camera draws on
        // top of them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    drawMeshes(queue, camera, viewProjection, settings, stats);
    // Alpha particles go first, so they cannot cover the light the additive ones add.
    drawParticles(queue.alphaParticles(), false, camera, viewProjection, settings, stats);
    drawParticles(queue.additiveParticles(), true, camera, viewProjection, settings, stats);
}

void GlScenePass::drawSky(const Camera&, const glm::mat4& viewProjection, const RenderSettings& settings,
                          FrameStats& stats) {
    // With the depth test off GL writes no depth either, so the buffer stays cleared and the
    // meshes draw over the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.use();
    // The inverse leads from clip space back to the world.
    glm::mat4 inv = glm::inverse(viewProjection);
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(skyProgram_.uniform("uTop"), 1, glm::value_ptr(settings.skyTop));
    glUniform3fv(skyProgram_.uniform("uHorizon"), 1, glm::value_ptr(settings.skyHorizon));
    glUniform3fv(skyProgram_.uniform("uBand"), 1, glm::value_ptr(settings.skyBand));
    glBindVertexArray(emptyVao_);
    // No vertex data is bound; the vertex shader has to place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    stats.triangles += 1;
}

void GlScenePass::drawMeshes(const RenderQueue& queue, const Camera& camera, const glm::mat4& viewProjection,
                             const RenderSettings& settings, FrameStats& stats) {
    // Leaves the GL state as it was found; drawParticles sets the state it needs itself.
    if (queue.groups().empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Meshes wind counter-clockwise around outward normals in the left-handed world; the view's
    // mirror turns that clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // The instances of all groups go up at once, and each group's first is an index into them.
    upload(instanceBuffer_, instanceCapacity_, queue.instances().data(),
           queue.instances().size() * sizeof(RenderQueue::Instance));

    meshProgram_.use();
    glm::vec3 eye = camera.transform().position();
    glUniformMatrix4fv(meshProgram_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram_.uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(meshProgram_.uniform("uAmbient"), 1, glm::value_ptr(settings.ambientColor));
    glm::vec3 dir = queue.lightDirection(), lightColor = queue.lightColor();
    glUniform3fv(meshProgram_.uniform("uLightDirection"), 1, glm::value_ptr(dir));
    glUniform3fv(meshProgram_.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    auto& points = queue.pointLights();
    glUniform1i(meshProgram_.uniform("uPointCount"), GLint(points.size()));
    // The locations were looked up for Light::kMaxPointLights lights, so the queue must not hold
    // more than that.
    for (size_t i = 0; i < points.size(); i++) {
        glUniform4fv(pointPositionLoc_[i], 1, glm::value_ptr(points[i].positionRange));
        glUniform3fv(pointColorLoc_[i], 1, glm::value_ptr(points[i].color));
    }
    glUniform3fv(meshProgram_.uniform("uFogColor"), 1, glm::value_ptr(settings.fogColor));
    glUniform2f(meshProgram_.uniform("uFogRange"), settings.fog ? settings.fogStart : 0,
                settings.fog ? settings.fogEnd : 0);

    // Blending goes on at the first translucent group and stays on to the end of the loop, so an
    // opaque group placed after it would be blended and write no depth.
    bool blending = false;
    for (const auto& g : queue.groups()) {
        // Translucent groups come last: blended over what is drawn, hiding nothing behind them.
        if (g.translucent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); // the target's alpha stays
            glDepthMask(GL_FALSE);
        }
        const GlMeshCache::Entry* mesh = meshes_.get(g.mesh, instanceBuffer_);
        if (!mesh) continue;
        glBindVertexArray(mesh->vao);
        // The pointers are stored in the bound vertex array, so the mesh's own must be bound
        // first. A group whose first is 10 starts 10 instances into the buffer.
        GlMeshCache::bindInstances(instanceBuffer_, g.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(g.count));
        stats.drawCalls++;
        // A mesh of 12 triangles drawn 50 times counts as 600 triangles but one draw call.
        stats.triangles += mesh->triangles * long(g.count);
    }
    glBindVertexArray(0);
    // Without this the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlScenePass::drawParticles(const std::vector<RenderQueue::ParticleInstance>& particles, bool additive,
                                const Camera& camera, const glm::mat4& viewProjection,
                                const RenderSettings& settings, FrameStats& stats) {
    if (particles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by meshes in front of them but do not hide one another.
    glDepthMask(GL_FALSE);
    // drawMeshes leaves culling on with clockwise faces as front, while the corner strip runs
    // counter-clockwise in its own coordinates, so the quads could be culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Additive particles sum with what is there, 0.5 over 0.7 giving 1.2 where the target can hold
    // it, so their order does not matter. For the others it does.
    if (additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Both particle calls of a camera reuse this buffer. GL keeps commands in order, so the
    // earlier draw still sees its own data.
    upload(particleBuffer_, particleCapacity_, particles.data(), particles.size() * sizeof(particles[0]));
    particleProgram_.use();
    const Transform& t = camera.transform();
    // The camera's right and up axes let the shader spread each quad's corners so that it faces
    // the camera.
    glm::vec3 right = t.right(), up = t.up(), eye = t.position();
    glUniformMatrix4fv(particleProgram_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(particleProgram_.uniform("uCameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(particleProgram_.uniform("uCameraUp"), 1, glm::value_ptr(up));
    glUniform3fv(particleProgram_.uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform1i(particleProgram_.uniform("uAdditive"), additive ? 1 : 0);
    glUniform3fv(particleProgram_.uniform("uFogColor"), 1, glm::value_ptr(settings.fogColor));
    glUniform2f(particleProgram_.uniform("uFogRange"), settings.fog ? settings.fogStart : 0,
                settings.fog ? settings.fogEnd : 0);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(particles.size()));
    stats.drawCalls++;
    stats.triangles += long(particles.size()) * 2;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace hl
