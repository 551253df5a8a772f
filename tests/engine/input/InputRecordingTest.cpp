#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// One of every kind, with values a replay must give back bit for bit.
InputRecording sample() {
    InputRecording r;
    r.version = "1.0.0+abc";
    r.platform = "android";
    r.seed = 4000000000u;
    r.settings = {{"size", "1280x720"}, {"ads", "{\"ReviveMe\": {\"ready\": true}}"}};
    r.files = {{"MySaveData.dat", std::string("\x00\x01\xff\x0b", 4)}, {"prefs.json", "{}"}};
    using K = InputEvent::Kind;
    auto ev = [&](uint32_t frame, K kind) {
        InputEvent e;
        e.frame = frame;
        e.kind = kind;
        return e;
    };
    InputEvent e = ev(0, K::FrameTime);
    e.x = 1.0f / 60.0f;
    r.events.push_back(e);
    e = ev(3, K::Key), e.name = r.nameIndex("LeftShift"), e.down = true;
    r.events.push_back(e);
    e = ev(3, K::MouseButton), e.value = 2, e.down = true;
    r.events.push_back(e);
    e = ev(4, K::MouseMove), e.x = 612.25f, e.y = -0.1f;
    r.events.push_back(e);
    e = ev(4, K::Scroll), e.x = 0, e.y = 3;
    r.events.push_back(e);
    e = ev(9, K::Touch), e.value = 7, e.phase = uint8_t(TouchPhase::Ended), e.x = 1500, e.y = 0.333333f;
    r.events.push_back(e);
    e = ev(9, K::Acceleration), e.x = 0.3f, e.y = -0.95f, e.z = 1e-7f;
    r.events.push_back(e);
    e = ev(300, K::ControllerAxis), e.name = r.nameIndex("LeftX"), e.x = -1;
    r.events.push_back(e);
    e = ev(300, K::ControllerButton), e.name = r.nameIndex("start"), e.down = true;
    r.events.push_back(e);
    e = ev(301, K::ControllerConnected), e.down = false;
    r.events.push_back(e);
    e = ev(70000, K::Command), e.name = r.nameIndex("spawn Enemy1 1 -8");
    r.events.push_back(e);
    r.endFrame = 70001;
    return r;
}

bool same(const InputEvent& a, const InputEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.down == b.down && a.phase == b.phase && a.name == b.name &&
           a.value == b.value && a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST(InputRecording, readsBackWhatItWrites) {
    const InputRecording r = sample();
    InputRecording back;
    std::string why;
    ASSERT_TRUE(InputRecording::decode(r.encode(), back, why)) << why;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.platform, r.platform);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.endFrame, r.endFrame);
    EXPECT_EQ(back.settings, r.settings);
    EXPECT_EQ(back.files, r.files);
    EXPECT_EQ(back.names, r.names);
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); i++) EXPECT_TRUE(same(back.events[i], r.events[i])) << "event " << i;
    ASSERT_NE(back.setting("ads"), nullptr);
    EXPECT_EQ(back.setting("seed"), nullptr);
}

// Every cut of a good file is refused with a reason, never read as a shorter run.
TEST(InputRecording, refusesEveryTruncation) {
    const std::string bytes = sample().encode();
    for (size_t n = 0; n < bytes.size(); n++) {
        InputRecording out;
        std::string why;
        EXPECT_FALSE(InputRecording::decode(std::string_view(bytes).substr(0, n), out, why)) << n;
        EXPECT_FALSE(why.empty()) << n;
        EXPECT_TRUE(out.events.empty()) << n;
    }
}

TEST(InputRecording, refusesWhatItWouldNotWrite) {
    const std::string good = sample().encode();
    auto patched = [&](std::string from, std::string to) {
        std::string b = good;
        size_t at = b.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) b.replace(at, from.size(), to);
        return b;
    };
    struct Case { std::string bytes; const char* reason; };
    const Case cases[] = {
        {"", "not a recording"},
        {"PK\x03\x04 a zip", "not a recording"},
        {std::string("HLRECORD\x02", 9) + good.substr(9), "format 2"},
        {good + "x", "bytes follow the last event"},
        {patched("MySaveData.dat", "../../x/evil.d"), "not a plain file name"},
        {patched("prefs.json", "prefs/json"), "not a plain file name"},
        {std::string(InputRecording::kMaxBytes + 1, 'H'), "over the limit"},
    };
    for (const Case& c : cases) {
        InputRecording out;
        std::string why;
        EXPECT_FALSE(InputRecording::decode(c.bytes, out, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// Counts and values that no recording holds: refused before anything is made for them.
TEST(InputRecording, refusesCountsAndValuesOutOfRange) {
    auto with_events = [](std::initializer_list<InputEvent> events, uint32_t endFrame) {
        InputRecording r;
        r.version = "v";
        r.platform = "editor";
        r.nameIndex("A");
        r.events = events;
        r.endFrame = endFrame;
        return r.encode();
    };
    InputEvent late;
    late.frame = 10;
    InputEvent farName;
    farName.name = 1;
    InputEvent slowFrame;
    slowFrame.kind = InputEvent::Kind::FrameTime;
    slowFrame.x = 5;
    InputEvent notANumber;
    notANumber.kind = InputEvent::Kind::MouseMove;
    notANumber.x = std::numeric_limits<float>::quiet_NaN();
    InputEvent badPhase;
    badPhase.kind = InputEvent::Kind::Touch;
    badPhase.phase = 9;
    std::string manyEvents = with_events({}, 0);
    manyEvents.back() = char(0x7f); // 127 events in a file with no room for them

    struct Case { std::string bytes; const char* reason; };
    const Case cases[] = {
        {with_events({late}, 5), "after the last frame"},
        {with_events({farName}, 5), "an event's name"},
        {with_events({slowFrame}, 5), "frame time"},
        {with_events({notANumber}, 5), "not a finite number"},
        {with_events({badPhase}, 5), "touch phase"},
        {manyEvents, "too short for the events"},
    };
    for (const Case& c : cases) {
        InputRecording out;
        std::string why;
        EXPECT_FALSE(InputRecording::decode(c.bytes, out, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// What the input layer is fed is heard as it arrives, and a recorded event fed back reaches the
// same state.
TEST(InputRecording, theInputLayerTellsEveryFeedAndTakesItBack) {
    struct Heard : InputListener {
        std::vector<std::pair<InputEvent, std::string>> events;
        void onInput(const InputEvent& e, std::string_view name) override { events.emplace_back(e, std::string(name)); }
    } heard;
    Input::reset();
    Input::setListener(&heard);
    Input::feedKey("Space", true);
    Input::feedTouch(3, {10, 20}, TouchPhase::Began);
    Input::feedAcceleration({0.5f, -0.5f, 0});
    Input::feedControllerAxis("RightX", 0.25f);
    Input::setListener(nullptr);
    Input::feedKey("A", true); // no one listens
    ASSERT_EQ(heard.events.size(), 4u);

    Input::reset();
    for (auto& [e, name] : heard.events) Input::replay(e, name);
    EXPECT_TRUE(Input::getKeyDown("Space"));
    EXPECT_FALSE(Input::getKey("A"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(10, 20));
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.5f, -0.5f, 0));
    EXPECT_FLOAT_EQ(Input::controllerAxis("RightX"), 0.25f);
    Input::reset();
}

} // namespace
} // namespace hl
