/*
 * Compares what is wanted with what was last fed and sends Input only the differences, except the
 * tilt, which is repeated each feed. The hold and point calls merely record wishes, so a press and
 * release between two feeds cancel out and are never sent.
 */
#include "engine/input/BotInputSource.h"

#include "engine/input/Input.h"

namespace hl {

// Slots are never given back, so kMaxKeys limits the distinct names ever held. A new slot has no
// name until holdKey() sets it, which must happen before the next lookup.
BotInputSource::Key* BotInputSource::slot(std::string_view name, bool create) {
    for (int i = 0; i < keyCount_; i++)
        if (name == keys_[size_t(i)].name) return &keys_[size_t(i)];
    if (!create || keyCount_ >= kMaxKeys) return nullptr;
    Key& k = keys_[size_t(keyCount_++)];
    k.name = nullptr;
    k.wanted = k.fed = false;
    return &k;
}

void BotInputSource::holdKey(const char* name, bool held) {
    // Releasing a key that was never held takes no slot, and a press with all slots taken is
    // dropped.
    Key* k = slot(name, held);
    if (!k) return;
    if (!k->name) k->name = name;
    k->wanted = held;
}

bool BotInputSource::holdingKey(std::string_view name) const {
    for (int i = 0; i < keyCount_; i++)
        if (name == keys_[size_t(i)].name) return keys_[size_t(i)].wanted;
    return false;
}

void BotInputSource::releaseKeys() {
    for (int i = 0; i < keyCount_; i++) keys_[size_t(i)].wanted = false;
}

void BotInputSource::pointAt(glm::vec2 screen) {
    pointer_ = screen;
    pointerSet_ = true;
}

void BotInputSource::holdPointer(bool down) { pointerWanted_ = down; }

void BotInputSource::tilt(glm::vec3 g) {
    tilt_ = g;
    tiltSet_ = true;
}

// Tilt and pointer position stay as they were set.
void BotInputSource::releaseAll() {
    releaseKeys();
    pointerWanted_ = false;
}

void BotInputSource::feed() {
    for (int i = 0; i < keyCount_; i++) {
        Key& k = keys_[size_t(i)];
        if (k.wanted == k.fed) continue;
        Input::feedKey(k.name, k.wanted);
        if (k.wanted) presses_++;
        k.fed = k.wanted;
    }
    if (tiltSet_) Input::feedAcceleration(tilt_);
    // Until pointAt() has given a position, a wanted pointer press waits here.
    if (!pointerSet_) return;
    const bool touch = Input::mouseAsTouch();
    const bool moved = pointer_ != pointerFed_;
    if (pointerWanted_ != pointerDown_) {
        if (touch) {
            Input::feedTouch(kFinger, pointer_, pointerWanted_ ? TouchPhase::Began : TouchPhase::Ended);
        } else {
            // The move goes first so that the button changes at the new position; a touch event
            // carries its position itself.
            Input::feedMouseMove(pointer_);
            Input::feedMouseButton(0, pointerWanted_);
        }
        if (pointerWanted_) presses_++;
        pointerDown_ = pointerWanted_;
    } else if (moved) {
        if (!touch) Input::feedMouseMove(pointer_);
        else if (pointerDown_) Input::feedTouch(kFinger, pointer_, TouchPhase::Moved);
    }
    pointerFed_ = pointer_;
}

} // namespace hl
