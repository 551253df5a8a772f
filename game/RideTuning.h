#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

// Authored values of the ride and the road (assets/tuning/ride.json and road.json). Every field
// has its default here; the files override what they name.

struct BikeTuning {
    float minimumSpeed = 10;
    float boost = 20;           // boost strength: acceleration factor and extra top speed
    float boostTime = 3;        // seconds in a full tank
    float boostRefill = 6;      // seconds to refill from empty
    float hoverMotion = 0.06f;
    float YZeroCrossing = -0.3f;
    float tiltSensitivityMIN = 40;
    float tiltSensitivityMAX = 160;
    float bulletFireRate = 15;
    float bulletSpeed = 15;
    float gunRotationRange = 15;
    float hDuration = 8;
    float mass = 1;
    glm::vec3 colliderSize{1.2f, 0.8f, 3.0f};
    glm::vec3 colliderCenter{0, 0.45f, 0};
};

struct CameraTuning {
    float targetFieldOfView = 50;
    float tpsFOV = 55;
    float rotation = 110;       // follow pitch x 4
    float defaultTargetY = 3.2f;
    float followDistance = 5.5f; // how far behind the bike the follow anchor sits
    float gunShakeAmount = 0.5f;
    float boostShakeAmount = 0.5f;
    float boostFieldOfViewGain = 6;
    float farClipPlane = 600;
};

struct EngineSoundTuning {
    float LowPitch = 0.1f;
    float HighPitch = 2;
    float SpeedToRevs = 0.04f;
    float volume = 0.6f;
};

struct RideTuning {
    BikeTuning bike;
    CameraTuning camera;
    EngineSoundTuning engineSound;
};

struct RoadSegmentTuning {
    std::string kind = "plain"; // "plain", "arch" (a light arch over the road), "towers" (a denser skyline)
    float length = 60;
};

struct RoadTuning {
    int roadAmountInPool = 4;
    bool automaticRoadLength = true;
    float manualRoadLength = 60;
    float firstRoadZ = -10;     // where the chain starts: just behind the bike, clear of the garage
    float surfaceY = -0.62f;    // top of the asphalt
    float roadWidth = 16;
    std::vector<float> laneX{-6, -2, 2, 6};
    std::vector<RoadSegmentTuning> segments{{"arch", 60}, {"plain", 60}, {"towers", 40}};
};

// Loads a file over the defaults. A missing or unreadable file, or a field of the wrong type, is
// logged with the file and the field; the defaults stand for what was rejected.
RideTuning loadRideTuning(const std::filesystem::path& file);
RoadTuning loadRoadTuning(const std::filesystem::path& file);
// The same from JSON text; `name` is the file name the log gives. Returns how many fields were
// rejected.
int parseRideTuning(const std::string& text, const std::string& name, RideTuning& out);
int parseRoadTuning(const std::string& text, const std::string& name, RoadTuning& out);

std::filesystem::path tuningDir();

} // namespace hl
