#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class InGameData;

namespace ui {
class Image;
class RectTransform;
class Text;
} // namespace ui

// The local ad service's video: a full-screen house ad for one of our own bikes that plays for
// its duration in real time with a countdown; the close button skips it.
class AdPanel : public Component {
public:
    static constexpr float kStripeSpeed = 900; // canvas units a second the road stripes fall

    // Handed over by game/.
    Ref<InGameData> inGameData;

    // Authored.
    Ref<GameObject> panel;
    Ref<ui::Text> headline, bikeName, countdown;
    Ref<ui::Image> progress;                           // filled horizontally as the video plays
    std::vector<Ref<ui::RectTransform>> stripes;       // lane stripes that stream down the screen
    float stripeSpan = 1400;                           // they wrap round over this height
    // The video closed: played to its end (true) or skipped with the close button (false).
    std::function<void(const std::string& placement, bool finished)> onEnded;

    void awake() override;
    void update() override;

    void show(const std::string& placement, float duration);
    void OnClickCloseAd();
    bool playing() const { return !placement_.empty(); }
    const std::string& placement() const { return placement_; }

private:
    std::string placement_;
    float duration_ = 0, elapsed_ = 0;
    int shownSecond_ = -1;
    int nextBike_ = 0;
    char buf_[32] = {};
    void end(bool finished);
};

} // namespace hl
