/*
 * Gives the physics tests a small scene with a world, a one-call way to add boxes, and a text log
 * of the callbacks they receive. Boxes made by the fixture carry a ContactRecorder that writes to
 * the fixture's one log, so the log also keeps the order of events across objects. A test builds
 * boxes, moves them, steps, and then takes the log, which empties it for the next check.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <functional>
#include <string>
#include <vector>

namespace hl::test {

// Writes every contact callback it receives as "self event other tag layer".
class ContactRecorder : public Component {
public:
    ContactRecorder() = default;
    ContactRecorder(std::vector<std::string>& log) : log_(&log) {}
    // The log line and lastCollision are already stored by then, so a handler may destroy or
    // deactivate objects.
    std::function<void(const std::string& event, GameObject& other)> onEvent; // runs after logging

    void onCollisionEnter(const Collision& c) override { collision("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { collision("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { collision("collisionExit", c); }
    void onTriggerEnter(Collider& c) override { trigger("triggerEnter", c); }
    void onTriggerStay(Collider& c) override { trigger("triggerStay", c); }
    void onTriggerExit(Collider& c) override { trigger("triggerExit", c); }

    // Set by collision events and left alone by triggers. Its pointers are of use only while the
    // objects they name exist.
    Collision lastCollision;

private:
    void collision(const char* what, const Collision& c) {
        lastCollision = c;
        // Takes tag and layer from the Collision itself, so tests check what the event carries; a
        // trigger event has only the collider, so there they are read from its object.
        record(what, *c.gameObject, *c.tag, c.layer);
    }
    void trigger(const char* what, Collider& c) {
        record(what, c.gameObject(), c.gameObject().tag(), c.gameObject().layer());
    }
    void record(const char* what, GameObject& other, const std::string& tag, int layer) {
        if (log_)
            log_->push_back(name() + " " + what + " " + other.name() + " " + tag + " " +
                            std::to_string(layer));
        if (onEvent) onEvent(what, other);
    }
    std::vector<std::string>* log_ = nullptr;
};

// None means a collider without a Rigidbody, which is how the tests make static scenery.
enum class Body { None, Dynamic, Kinematic };

// A scene with a physics world, stepped the way the Engine does it.
struct PhysicsFixture {
    Scene scene;
    // Declared after the scene because it is built from it; members are destroyed in reverse, so
    // the world goes first.
    PhysicsWorld world{scene};
    std::vector<std::string> log;

    PhysicsFixture() { Scene::setActive(&scene); }
    ~PhysicsFixture() {
        // Clears the active scene only if it is still this one, so a test may set another or none.
        if (Scene::active() == &scene) Scene::setActive(nullptr);
    }

    GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1),
                    Body body = Body::None, bool trigger = false) {
        GameObject& go = scene.createObject(name);
        go.transform().setPosition(position);
        if (body != Body::None) {
            auto& rb = go.addComponent<Rigidbody>();
            rb.setKinematic(body == Body::Kinematic);
            // Gravity is off by default, so a dynamic box stays where it was put unless the test
            // turns it on.
            rb.setUseGravity(false);
        }
        auto& c = go.addComponent<BoxCollider>();
        c.setSize(size);
        c.isTrigger = trigger;
        go.addComponent<ContactRecorder>(log);
        return go;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; i++) {
            // Scripts move first, physics then sees the moves and sends callbacks, and objects
            // destroyed in either are removed last. Fifty steps make one second.
            scene.runFixedUpdate();
            world.step(0.02f);
            scene.flushDestroyed();
        }
    }
    // The log since the last call.
    std::vector<std::string> take() {
        auto out = std::move(log);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        log.clear();
        return out;
    }
};

// These three dereference without a check, so the object must have the component.
inline Rigidbody& body(GameObject& go) { return *go.getComponent<Rigidbody>(); }
inline BoxCollider& collider(GameObject& go) { return *go.getComponent<BoxCollider>(); }
inline ContactRecorder& recorder(GameObject& go) { return *go.getComponent<ContactRecorder>(); }

} // namespace hl::test
