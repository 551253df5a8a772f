/*
 * Draws a scene texture into an output target through full-screen passes, adding a blurred copy of
 * its bright parts. create() and then resize() must succeed before run() is called. The blur goes
 * back and forth between the two targets of a pair, so no pass reads the texture it writes, and
 * its result ends in the first of the pair, where the later steps look for it. With bloom off the
 * chain is skipped and a black texel takes its place.
 */
#include "engine/render/GlPostProcess.h"

#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace hl {

bool GlPostProcess::create() {
    if (!bright_.build("bloom bright pass", shaders::kSkyVertex, shaders::kBrightFragment) ||
        !blur_.build("bloom blur", shaders::kSkyVertex, shaders::kBlurFragment) ||
        !composite_.build("composite", shaders::kSkyVertex, shaders::kCompositeFragment))
        return false;
    // Core GL needs a bound vertex array for any draw, even though these passes set up no vertex
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
    const unsigned char px[4] = {0, 0, 0, 255};
    glGenTextures(1, &black_);
    glBindTexture(GL_TEXTURE_2D, black_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void GlPostProcess::destroy() {
    bright_.destroy();
    blur_.destroy();
    composite_.destroy();
    for (auto* t : {&half_[0], &half_[1], &quarter_[0], &quarter_[1]})
        t->destroy();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (black_) glDeleteTextures(1, &black_);
    // Cleared names make a second destroy() skip the deletions.
    emptyVao_ = black_ = 0;
}

bool GlPostProcess::resize(int width, int height) {
    // A 1280x720 scene gives 640x360 and 320x180; the floor of 1 keeps a tiny window from asking
    // for an empty texture.
    int hw = std::max(width / 2, 1), hh = std::max(height / 2, 1);
    int qw = std::max(width / 4, 1), qh = std::max(height / 4, 1);
    for (auto& t : half_)
        if (!t.create(hw, hh, {GL_RGBA16F, GL_RGBA8}, false)) return false;
    for (auto& t : quarter_)
        if (!t.create(qw, qh, {GL_RGBA16F, GL_RGBA8}, false)) return false;
    return true;
}

void GlPostProcess::fullScreen(FrameStats& stats) {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    stats.triangles += 1;
}

void GlPostProcess::blur(GlTarget& a, GlTarget& b, FrameStats& stats) {
    blur_.use();
    glUniform1i(blur_.uniform("uSource"), 0);
    b.bind();
    glBindTexture(GL_TEXTURE_2D, a.color);
    // One texel across, 1/640 for a 640-wide target. The second pass steps one texel along the
    // other axis, so two one-dimensional passes spread the light both ways.
    glUniform2f(blur_.uniform("uDirection"), 1.0f / float(a.width), 0);
    fullScreen(stats);
    a.bind();
    glBindTexture(GL_TEXTURE_2D, b.color);
    glUniform2f(blur_.uniform("uDirection"), 0, 1.0f / float(b.height));
    fullScreen(stats);
}

void GlPostProcess::run(const GlTarget& scene, const GlTarget& output, const RenderSettings& settings,
                        FrameStats& stats) {
    // Each pass must overwrite its whole target, so state left by earlier drawing is switched off;
    // it is not restored afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE0);
    bool bloom = settings.bloom && settings.bloomStrength > 0;
    if (bloom) {
        // 1. Bright pass down to half size.
        bright_.use();
        glUniform1i(bright_.uniform("uSource"), 0);
        glUniform2f(bright_.uniform("uTexel"), 1.0f / float(scene.width), 1.0f / float(scene.height));
        glUniform1f(bright_.uniform("uThreshold"), settings.bloomThreshold);
        half_[0].bind();
        glBindTexture(GL_TEXTURE_2D, scene.color);
        fullScreen(stats);
        // 2. Blur at half size, then a wider one at quarter size from the blurred half.
        blur(half_[0], half_[1], stats);
        blur_.use();
        quarter_[0].bind();
        glBindTexture(GL_TEXTURE_2D, half_[0].color);
        glUniform2f(blur_.uniform("uDirection"), 0, 0); // a plain bilinear copy down
        fullScreen(stats);
        blur(quarter_[0], quarter_[1], stats);
    }
    // 3. Composite into the output.
    composite_.use();
    output.bind();
    glUniform1i(composite_.uniform("uScene"), 0);
    glUniform1i(composite_.uniform("uBloomNear"), 1);
    glUniform1i(composite_.uniform("uBloomFar"), 2);
    glUniform1f(composite_.uniform("uBloomStrength"), bloom ? settings.bloomStrength : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom ? half_[0].color : black_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, bloom ? quarter_[0].color : black_);
    // Unit 0 is bound last so that it is the active unit again on return.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    fullScreen(stats);
    glBindVertexArray(0);
}

} // namespace hl
