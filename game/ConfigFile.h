#pragma once
#include <filesystem>
#include <string>

namespace hl {

// One text field of assets/config.json (the build's addresses), read through the capped document
// reader; empty, with a line in the log ending in `consequence`, when the file cannot be read, is
// not a JSON object or holds something else than a text there.
std::string configuredText(const std::filesystem::path& file, const char* key, const char* consequence);

// The makers' telemetry endpoint from assets/config.json ("telemetryUrl") on the scene's analytics
// service; an address that cannot be one is logged and nothing is posted.
class Scene;
void configureTelemetry(Scene& scene);

} // namespace hl
