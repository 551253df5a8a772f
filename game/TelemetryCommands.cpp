// The script's `settle`: headless, game time runs far ahead of the network, so a dump of what the
// telemetry posted would race the answers; a script settles them first.
#include "engine/core/ScriptCommands.h"
#include "game/GameAssembly.h"
#include "services/CustomAnalytics.h"

namespace hl {

namespace {
constexpr int kSettleMs = 10000; // of real time: longer means the endpoint is not answering
}

void addTelemetryCommands() {
    ScriptCommands::add("settle", {"settle",
                                   [](const std::vector<std::string>& a) {
                                       return a.empty() ? std::string() : std::string("takes no arguments");
                                   },
                                   [](const std::vector<std::string>&) {
                                       CustomAnalytics* analytics = CustomAnalytics::MaybeInstance();
                                       if (!analytics || analytics->telemetry.settle(kSettleMs)) return std::string();
                                       return std::string("the telemetry's posts are still unanswered");
                                   }});
}

} // namespace hl
