/*
 * Scalar, angle and quaternion helpers without shared state; smoothDamp() alone carries something
 * between calls, in the caller's velocity. The angle functions build on repeat() through
 * deltaAngle(), and the rotation functions work on glm quaternions with angles in degrees at the
 * interface. Interpolation factors are clamped except in lerpUnclamped().
 */
#include "engine/math/MathUtil.h"

#include <cstdint>

#include <algorithm>
#include <cmath>

namespace hl {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. Reversed ends work too: from 10 to 0, the value
// 2.5 gives 0.75.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // The floor wraps negatives upwards, so -30 with length 360 gives 330. The clamp catches
    // rounding that would land just outside the range.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// A triangle wave: with length 3, t = 4 has passed the top and comes back as 3 - |4 - 3| = 2.
float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float deltaAngle(float a, float b) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
    // step turns into -20.
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

// From 350 towards 10 in steps of 5 this gives 355, since the goal is taken as 350 + 20 = 370. The
// result may pass 360 on the way, but arrival returns the target as given.
float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the gap: with maxSpeed 10 and smoothTime 0.5 the spring sees at
    // most 5 units.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        // The velocity comes out as zero here, so the spring rests at the target; the test avoids
        // 0 / 0 when dt is zero.
        velocity = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}

// Each axis is its own spring, so maxSpeed limits the axes separately and not the length of the
// move.
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt, float maxSpeed) {
    glm::vec3 out;
    for (int i = 0; i < 3; i++) out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
    return out;
}

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat quatFromEuler(const glm::vec3& d) {
    glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

// Folds values within 1e-4 of a full turn to 0, so a tiny negative angle does not read as
// 359.9999.
static float wrap360(float deg) {
    float r = repeat(deg, 360.0f);
    return r >= 360.0f - 1e-4f ? 0.0f : r;
}

glm::vec3 eulerFromQuat(const glm::quat& qIn) {
    // In double: near the poles yaw and roll come from tiny components, and float rounding there
    // turns into tenths of a degree.
    glm::dquat q = glm::normalize(glm::dquat(qIn));
    glm::dvec3 f = q * glm::dvec3(0, 0, 1);
    glm::dvec3 r = q * glm::dvec3(1, 0, 0);
    glm::dvec3 u = q * glm::dvec3(0, 1, 0);
    // Never negative, which keeps x within -90 to 90 before wrapping. An x of 100 therefore reads
    // back as (80, 180, 180), the same rotation.
    double cosX = std::sqrt(f.x * f.x + f.z * f.z);
    double x = std::atan2(-f.y, cosX), y, z;
    if (cosX < 1e-6) {
        // Looking straight up or down: the z turn folds into y.
        z = 0;
        y = std::atan2(-r.z, r.x);
    } else {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    }
    return {wrap360(float(glm::degrees(x))), wrap360(float(glm::degrees(y))), wrap360(float(glm::degrees(z)))};
}

glm::quat lookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    float len = glm::length(forwardIn);
    if (len < 1e-9f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forwardIn / len;
    glm::vec3 r = glm::cross(upIn, f);
    // Forward parallel to up leaves no sideways direction, so an axis that is clearly not parallel
    // to forward takes its place.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(m));
}

glm::quat nlerp(const glm::quat& a, const glm::quat& bIn, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    glm::quat b = glm::dot(a, bIn) < 0 ? -bIn : bIn;
    glm::quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot is the cosine of half the angle, hence the doubling below: 0.7071 gives 90 degrees.
    // Capping at 1 keeps rounding from making acos return NaN.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle < 1e-5f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// For unit quaternions the threshold is a turn of about 0.16 degrees.
bool quatApproxEqual(const glm::quat& a, const glm::quat& b) { return glm::dot(a, b) > 0.999999f; }

int addSaturated(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

} // namespace hl
