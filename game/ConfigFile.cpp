#include "game/ConfigFile.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "services/CustomAnalytics.h"

namespace hl {

std::string configuredText(const std::filesystem::path& file, const char* key) {
    std::string text, error;
    if (!readWholeFile(file, text, &error, 64u << 10)) {
        Log::warning("config: cannot read %s: %s", file.string().c_str(), error.c_str());
        return {};
    }
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("config: %s is not a JSON object", file.string().c_str());
        return {};
    }
    auto it = doc.find(key);
    if (it == doc.end()) return {};
    if (!it->is_string()) {
        Log::error("config: %s: %s wants a text", file.string().c_str(), key);
        return {};
    }
    return it->get<std::string>();
}

void configureTelemetry(Scene& scene) {
    CustomAnalytics* analytics = scene.findObjectOfType<CustomAnalytics>(true);
    if (!analytics) return;
    const std::filesystem::path file = Application::assetPath("config.json");
    std::string url = configuredText(file, "telemetryUrl");
    if (!url.empty())
        if (std::string why = TelemetryPoster::refuseBaseUrl(url); !why.empty()) {
            Log::error("config: %s: telemetryUrl %s: %s; no telemetry is posted", file.string().c_str(), url.c_str(),
                       why.c_str());
            url.clear();
        }
    analytics->telemetry.baseUrl = url;
}

} // namespace hl
