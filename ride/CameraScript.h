#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

class Camera;
class GameObject;
class Player;

// The one game camera: a fixed pose over the garage in the menus, a start pose beside the bike at
// run start, then a follow from behind at a fixed height, shaking while the gun fires or the bike
// boosts.
class CameraScript : public Component {
public:
    static constexpr float kStartDelay = 1.5f;        // seconds of the start pose
    static constexpr float kCreepSpeed = 3;           // units per second forward during it
    static constexpr float kMenuFieldOfView = 50;

    // Authored.
    float targetFieldOfView = 50;
    Ref<GameObject> tpsCam;      // follow anchor behind the bike: the camera takes its z
    float tpsFOV = 55;
    bool gameover = false;       // keep only the field-of-view easing
    float rotation = 110;        // follow pitch x 4
    float defaultTargetY = 4;    // follow height
    float gunShakeAmount = 0.5f;
    float boostShakeAmount = 0.5f; // overwritten by the bike while boosting
    float boostFieldOfViewGain = 0; // extra field of view while boosting
    glm::vec3 startPosition{4, 2.5f, 0.5f};
    glm::vec3 startEuler{0, -40, 0};

    // Run state.
    glm::vec3 targetPosition{0, 0, 50};
    float timeSinceLevelLoad = 0; // scene clock at run start
    bool gunShake = false, boostShake = false;
    glm::vec3 garagePosition{0};
    glm::quat garageRotation{1, 0, 0, 0};

    // References.
    Ref<Player> player;
    Ref<Camera> cam;

    static CameraScript* Instance();
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    void toGarage();
    void GameplayStarted();

private:
    Camera* lookUpCamera();
};

} // namespace hl
