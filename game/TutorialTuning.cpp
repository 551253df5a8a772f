/*
 * Reads the tutorial tuning from JSON, either a file or a string, into a struct that already holds
 * usable values. Both entry points gather faults in one JsonProblems, run the same field reader if
 * the root parses, and log the faults at the end. One returns the filled struct, the other the
 * number of faults.
 */
#include "game/TutorialTuning.h"

#include "engine/core/JsonFields.h"

namespace hl {

namespace {
constexpr JsonLimits kTuningLimits{256u << 10, 16};

void read_tutorial(JsonFields f, TutorialTuning& t) {
    const Need o = Need::Optional;
    f.read("delayBeforeNextTutorial", t.delayBeforeNextTutorial, o, json_rule::positive);
    // The pickup steps open within 20 units short of the range, so a range that short opens nothing.
    f.read("collectibleRange", t.collectibleRange, o, [](float v) {
        // 20 itself is refused, and so is NaN, since no comparison with it is true.
        return std::string(v > 20 ? "" : "must be greater than 20");
    });
    f.read("backdropAlpha", t.backdropAlpha, o, [](float v) {
        return std::string(v >= 0 && v <= 1 ? "" : "must be between 0 and 1");
    });
    JsonFields texts = f.object("instructions", Need::Required);
    for (int i = 0; i < kTutorialStateCount; ++i) {
        // The loop index is both enum value and array slot, so the states must run from 0 without
        // gaps.
        const TutorialState s = TutorialState(i);
        // No step is open under None: it has nothing to say.
        texts.read(tutorialStateName(s), t.instructions[size_t(i)], s == TutorialState::None ? o : Need::Required);
    }
}

void log_problems(const JsonProblems& problems) { problems.log("its default stays"); }
} // namespace

int parseTutorialTuning(const std::string& text, const std::string& name, TutorialTuning& out) {
    JsonProblems problems("tuning " + name);
    Json root;
    // When the root does not parse, `out` is not touched, yet the faults are still logged and
    // counted.
    if (parseJsonObject(text, root, problems, kTuningLimits)) read_tutorial(JsonFields(&root, problems), out);
    log_problems(problems);
    return problems.count();
}

TutorialTuning loadTutorialTuning(const std::filesystem::path& file) {
    TutorialTuning t;
    JsonProblems problems("tuning " + file.filename().string());
    Json root;
    if (readJsonObject(file, root, problems, kTuningLimits)) read_tutorial(JsonFields(&root, problems), t);
    log_problems(problems);
    return t;
}

} // namespace hl
