#pragma once

namespace hl::shaders {

// GLSL bodies without a #version line (GlProgram puts the header in front). Everything here is
// also valid GLSL ES 3.00.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex; // full-screen triangle, also used by the post passes
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace hl::shaders
