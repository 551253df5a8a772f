#include "engine/input/BotInputSource.h"

#include "engine/input/Input.h"

namespace hl {

BotInputSource::Key* BotInputSource::slot(std::array<Key, kMaxKeys>& list, int& count, std::string_view name,
                                          bool create) {
    for (int i = 0; i < count; i++)
        if (name == list[size_t(i)].name) return &list[size_t(i)];
    if (!create || count >= kMaxKeys) return nullptr;
    Key& k = list[size_t(count++)];
    k.name = nullptr;
    k.wanted = k.fed = false;
    return &k;
}

void BotInputSource::holdKey(const char* name, bool held) {
    Key* k = slot(keys_, keyCount_, name, held);
    if (!k) return;
    if (!k->name) k->name = name;
    k->wanted = held;
}

void BotInputSource::holdButton(const char* name, bool held) {
    controller_ = true;
    Key* b = slot(buttons_, buttonCount_, name, held);
    if (!b) return;
    if (!b->name) b->name = name;
    b->wanted = held;
}

void BotInputSource::moveAxis(const char* name, float value) {
    controller_ = true;
    for (int i = 0; i < axisCount_; i++)
        if (std::string_view(name) == axes_[size_t(i)].name) {
            axes_[size_t(i)].value = value;
            return;
        }
    if (axisCount_ < int(axes_.size())) axes_[size_t(axisCount_++)] = {name, value};
}

bool BotInputSource::holdingKey(std::string_view name) const {
    for (int i = 0; i < keyCount_; i++)
        if (name == keys_[size_t(i)].name) return keys_[size_t(i)].wanted;
    return false;
}

void BotInputSource::releaseKeys() {
    for (int i = 0; i < keyCount_; i++) keys_[size_t(i)].wanted = false;
    for (int i = 0; i < buttonCount_; i++) buttons_[size_t(i)].wanted = false;
    for (int i = 0; i < axisCount_; i++) axes_[size_t(i)].value = 0;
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
    if (controller_) {
        Input::feedControllerConnected(true);
        for (int i = 0; i < buttonCount_; i++) {
            Key& b = buttons_[size_t(i)];
            if (b.wanted == b.fed) continue;
            Input::feedControllerButton(b.name, b.wanted);
            if (b.wanted) presses_++;
            b.fed = b.wanted;
        }
        for (int i = 0; i < axisCount_; i++) Input::feedControllerAxis(axes_[size_t(i)].name, axes_[size_t(i)].value);
    }
    if (tiltSet_) Input::feedAcceleration(tilt_);
    if (!pointerSet_) return;
    const bool touch = Input::mouseAsTouch();
    const bool moved = pointer_ != pointerFed_;
    if (pointerWanted_ != pointerDown_) {
        if (touch) {
            Input::feedTouch(kFinger, pointer_, pointerWanted_ ? TouchPhase::Began : TouchPhase::Ended);
        } else {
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
