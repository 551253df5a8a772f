/*
 * Checks the tutorial settings reader through both its results and its error log. A helper gathers
 * the error lines logged while a callback runs. One test uses it to require a silent load of the
 * shipped file, the other to require that a bad field is named and the defaults survive.
 */
#include "engine/core/Log.h"
#include "game/RideTuning.h"
#include "game/TutorialTuning.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace hl;

namespace {
std::vector<std::string> errors_of(const std::function<void()>& f) {
    std::vector<std::string> lines;
    // The sink captures `lines` by reference, so it has to be removed before this function
    // returns.
    int sink = Log::addSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) lines.push_back(line);
    });
    f();
    Log::removeSink(sink);
    return lines;
}
} // namespace

TEST(TutorialTuning, theShippedFileGivesEveryStepItsOwnInstruction) {
    TutorialTuning t;
    auto errors = errors_of([&] { t = loadTutorialTuning(tuningDir() / "tutorial.json"); });
    // The streamed message is evaluated only on failure, so front() never runs on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (int i = 0; i < kTutorialStateCount; ++i) {
        const TutorialState s = TutorialState(i);
        EXPECT_EQ(t.instructions[size_t(i)].empty(), s == TutorialState::None) << tutorialStateName(s);
        if (s == TutorialState::None) continue;
        // Comparing with earlier steps only still covers each pair once.
        for (int j = 0; j < i; ++j) EXPECT_NE(t.instructions[size_t(i)], t.instructions[size_t(j)]) << i << " " << j;
    }
    EXPECT_GT(t.collectibleRange, 20);
}

TEST(TutorialTuning, aRejectedFieldKeepsItsDefaultAndIsNamed) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The range of 20 must be refused, so that bound is exclusive, matching the strict comparison
    // above.
    for (auto c : {Case{R"({"delayBeforeNextTutorial": 0, "instructions": {}})", "delayBeforeNextTutorial"},
                   Case{R"({"collectibleRange": 20, "instructions": {}})", "collectibleRange"},
                   Case{R"({"backdropAlpha": 1.5, "instructions": {}})", "backdropAlpha"},
                   Case{R"({"instructions": {"Boost": 3}})", "instructions.Boost"},
                   Case{R"({})", "instructions"}}) {
        SCOPED_TRACE(c.json);
        TutorialTuning t;
        const TutorialTuning defaults;
        std::vector<std::string> errors = errors_of([&] { parseTutorialTuning(c.json, "tutorial.json", t); });
        bool named = false;
        // One matching line is enough, since a case may log other errors too.
        for (const std::string& e : errors) named = named || e.find(c.field) != std::string::npos;
        EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
        EXPECT_EQ(t.delayBeforeNextTutorial, defaults.delayBeforeNextTutorial);
        EXPECT_EQ(t.collectibleRange, defaults.collectibleRange);
        EXPECT_EQ(t.backdropAlpha, defaults.backdropAlpha);
    }
}
