/*
 * Reads single text settings from a JSON file and hands the telemetry address to the analytics
 * service. configureTelemetry gets its text from configuredText, has it tested as a base address,
 * and passes on an empty one when it is refused.
 */
#include "game/ConfigFile.h"

#include "engine/core/Dump.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "services/CustomAnalytics.h"

namespace hl {

std::string configuredText(const std::filesystem::path& file, const char* key, const char* consequence) {
    JsonProblems problems("config " + file.string());
    Json doc;
    std::string text;
    if (readJsonObject(file, doc, problems, JsonLimits{64u << 10, 8})) JsonFields(&doc, problems).read(key, text);
    problems.log(consequence);
    // One problem anywhere empties the result, even if a text was read.
    return problems.empty() ? text : std::string();
}

void configureTelemetry(Scene& scene) {
    CustomAnalytics* analytics = scene.findObjectOfType<CustomAnalytics>(true);
    if (!analytics) return;
    const std::filesystem::path file = Application::assetPath("config.json");
    std::string url = configuredText(file, "telemetryUrl", "no telemetry is posted");
    if (!url.empty())
        if (std::string why = TelemetryPoster::refuseBaseUrl(url); !why.empty()) {
            Log::error("config: %s: telemetryUrl %s: %s; no telemetry is posted", file.string().c_str(), url.c_str(),
                       why.c_str());
            url.clear();
        }
    // Written even when empty, so a refused address also clears an earlier one.
    analytics->telemetry.baseUrl = url;
}

} // namespace hl
