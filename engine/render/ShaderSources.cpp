/*
 * Holds the GLSL that turns instances into a finished picture. Mesh, sky and particle shaders
 * produce the scene colour, with meshes and particles sharing one fog formula. The bright pass
 * then extracts glow, the blur spreads it along one axis per run, and the composite adds a near
 * and a far glow texture before compressing highlights to at most 1. Those three passes take vUv
 * from the sky's vertex shader. The UI pair works separately in screen units. Attribute locations
 * and uniform names are a contract with the C++ code that feeds them, so both sides must change
 * together.
 */
#include "engine/render/ShaderSources.h"

namespace hl::shaders {

// Instanced meshes: per-instance model matrix, material colour and emission.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Point light strength is (1 - d²/range²)², which reaches zero smoothly at the range: at half the
// range it is 0.75² = 0.5625. The range is a divisor and must not be zero; RenderQueue keeps it at
// 0.001 or more. uLightDirection is used without normalizing, so it must arrive at unit length.
// The array size and loop bound of 16 have to change together and cover uPointCount. Emission
// joins after lighting but before fog, so distant glowing surfaces fade too: with fog from 40 to
// 260, a point 150 away is half fog colour.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPosition[16]; // xyz, range
uniform vec3 uPointColor[16];
uniform vec3 uFogColor;
uniform vec2 uFogRange; // start, end; end <= start means no fog
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 diffuse = uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 16; i++) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i].xyz - vWorld;
        float dist = length(d);
        float k = clamp(1.0 - (dist * dist) / (uPointPosition[i].w * uPointPosition[i].w), 0.0, 1.0);
        vec3 l = d / max(dist, 1e-4);
        vec3 c = uPointColor[i] * k * k;
        diffuse += c * max(dot(n, l), 0.0);
        // A little sheen so wet asphalt catches the lamps.
        specular += c * 0.25 * pow(max(dot(n, normalize(l + toEye)), 0.0), 24.0);
    }
    vec3 color = vColor.rgb * diffuse + specular + vEmission;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(uCameraPosition, vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    outColor = vec4(color, vColor.a);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Ids 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), hence clip positions (-1,-1), (3,-1) and (-1,3). That one triangle covers the whole
// screen, and vUv runs from 0 to 1 across the visible part. Its z is 0, not the far plane, so draw
// order or depth state must keep the sky behind the scene.
const char* const kSkyVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The night sky: indigo overhead, violet at the horizon with a faint magenta band, darker below.
const char* const kSkyFragment = R"(
in vec2 vUv;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBand;
out vec4 outColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float h = dir.y;
    vec3 c = mix(uHorizon, uTop, smoothstep(0.0, 0.55, h));
    c += uBand * 0.35 * exp(-abs(h) * 28.0);
    if (h < 0.0) c = mix(c, uHorizon * 0.55, smoothstep(0.0, 0.3, -h));
    outColor = vec4(c, 1.0);
}
)";

// Camera-facing soft discs, one instance per particle.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aPositionSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    vDistance = distance(world, uCameraPosition);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform int uAdditive;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float disc = 1.0 - smoothstep(0.25, 1.0, r);
    float fog = uFogRange.y > uFogRange.x ? clamp((vDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    if (uAdditive == 1) {
        // A hotter core inside the soft disc: sparks and flames read as light, not as flat dots.
        float core = 1.0 - smoothstep(0.0, 0.45, r);
        outColor = vec4(vColor.rgb * vColor.a * (disc + 0.6 * core) * (1.0 - fog) * 1.5, 1.0);
    } else {
        // Lit from above: a puff is brighter on top and darker underneath, so smoke has volume.
        float shade = mix(0.55, 1.3, 0.5 + 0.5 * vCorner.y) - 0.2 * r * r;
        outColor = vec4(mix(vColor.rgb * shade, uFogColor, fog), vColor.a * disc);
    }
}
)";

// Keeps only what is brighter than the threshold, averaging four texels on the way down.
const char* const kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 outColor;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb
           + texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
    c *= 0.25;
    float peak = max(c.r, max(c.g, c.b));
    float keep = max(peak - uThreshold, 0.0) / max(peak, 1e-4);
    outColor = vec4(c * keep, 1.0);
}
)";

// A 9-tap gaussian in five bilinear fetches along uDirection.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uDirection; // one texel along the blur axis
out vec4 outColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uDirection * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uDirection * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uDirection * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uDirection * 3.2307692).rgb * 0.0702703;
    outColor = vec4(c, 1.0);
}
)";

// Scene plus glow, with a soft shoulder above 0.8 so authored colours stay as they are and only
// the bright emission is compressed.
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloomNear;
uniform sampler2D uBloomFar;
uniform float uBloomStrength;
out vec4 outColor;
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    c += (texture(uBloomNear, vUv).rgb * 0.6 + texture(uBloomFar, vUv).rgb * 0.8) * uBloomStrength;
    outColor = vec4(shoulder(c), 1.0);
}
)";

// Maps positions from 0..uScreen to clip space: on a 1280x720 screen, (640, 360) becomes (0, 0). Y
// is not flipped, so y = 0 lands on the bottom edge of clip space, and uScreen must use the same
// units as aPosition.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture multiplies the vertex colour, alpha included, so a white texel leaves the plain
// vertex colour and solid shapes can share this shader with images.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace hl::shaders
