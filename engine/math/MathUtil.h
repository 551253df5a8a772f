#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

// The interpolation and rotation helpers the game's rules are written in.

float clamp01(float t);
// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
// Along the shorter arc, in degrees.
float lerpAngle(float a, float b, float t);
// Shortest signed difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring towards target; velocity is kept by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt, float maxSpeed = 1e30f);
// t wrapped into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);

// Euler angles in degrees, applied z, then x, then y; read back in [0, 360).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);
// The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Normalised linear interpolation, t clamped, along the shorter way.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float angleBetween(const glm::quat& a, const glm::quat& b); // degrees
// Equal when dot > 0.999999, as the rules compare rotations.
bool quatApproxEqual(const glm::quat& a, const glm::quat& b);
glm::quat angleAxis(float degrees, const glm::vec3& axis);

// a + b, stopping at the ends of the 32-bit range instead of wrapping round (counters read from files).
int addSaturated(int a, int b);

} // namespace hl
