#include "engine/math/MathUtil.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace hl;

namespace {
// The same rotation, whichever of q and -q each side is.
float rotationError(const glm::quat& a, const glm::quat& b) { return angleBetween(a, b); }
} // namespace

// Reading Euler angles back and applying them again gives the same rotation, also near the poles
// where yaw and roll fold into one.
TEST(MathUtilEuler, readBackRebuildsTheSameRotationNearGimbalLock) {
    struct Case {
        glm::vec3 degrees;
    };
    for (auto c : {Case{{89.8f, 30, 40}}, Case{{-89.8f, 30, 40}}, Case{{89.99f, 10, 80}}, Case{{90, 45, 0}},
                   Case{{-90, 0, 30}}, Case{{89.5f, -120, 170}}, Case{{45, 200, 10}}, Case{{0, 0, 0}}}) {
        glm::quat q = quatFromEuler(c.degrees);
        glm::vec3 back = eulerFromQuat(q);
        EXPECT_LT(rotationError(quatFromEuler(back), q), 0.01f)
            << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z << " read back as " << back.x << " "
            << back.y << " " << back.z;
        for (int i = 0; i < 3; i++) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

// A look rotation faces where it is told, keeps up as near `up` as it can, and stays a proper
// rotation when forward and up are parallel.
TEST(MathUtilLook, facesForwardAndStaysARotation) {
    struct Case {
        glm::vec3 forward, up;
    };
    for (auto c : {Case{{0, 0, 1}, {0, 1, 0}}, Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}},
                   Case{{0, 1, 0}, {0, 1, 0}}, Case{{0, -3, 0}, {0, 1, 0}}, Case{{1, 1, 0}, {1, 1, 0}},
                   Case{{0.3f, -0.2f, 2}, {0, 1, 0}}}) {
        glm::quat q = lookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        glm::vec3 f = q * glm::vec3(0, 0, 1);
        glm::vec3 want = glm::normalize(c.forward);
        EXPECT_NEAR(glm::dot(f, want), 1.0f, 1e-5f)
            << c.forward.x << " " << c.forward.y << " " << c.forward.z;
        glm::vec3 u = q * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::dot(u, f), 0.0f, 1e-5f);
        glm::vec3 up = glm::normalize(c.up);
        if (std::fabs(glm::dot(up, want)) < 0.99f) {
            EXPECT_GT(glm::dot(u, up), 0.0f);
        }
    }
}
