/*
 * Keeps the process-wide settings in one shared state object and answers questions about the
 * game's surroundings. Setters store a value for the matching getter; quit likewise only raises a
 * flag, which whoever runs the loop has to look at. The data folder is chosen on first use and may
 * be replaced at run time, whereas the asset folder is looked up once and then stays. Links and
 * the clock go to the system unless a replacement has been set.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

#include <cstdlib>
#include <ctime>

namespace hl {
namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::Editor;
    std::filesystem::path dataPath;
    int targetFrameRate = -1;
    bool keepAwake = false;
    bool quit = false;
    bool hasClockOverride = false;
    LocalDateTime clockOverride{};
    bool (*opener)(const std::string&) = nullptr;
};
// Built on the first call, so code that runs during static initialisation can use it too.
AppState& app() {
    static AppState s;
    return s;
}

std::filesystem::path default_data_path() {
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hoverlane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hoverlane";
    return std::filesystem::temp_directory_path() / "hoverlane";
}

std::filesystem::path executable_folder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working directory stands in for the executable's folder.
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path find_assets() {
    const std::filesystem::path here = executable_folder();
    for (const std::filesystem::path& candidate : {here / "assets", here / ".." / "share" / "hoverlane" / "assets"}) {
        std::error_code ec;
        // The normal form folds the "..": from /opt/g/bin the second candidate becomes
        // /opt/g/share/hoverlane/assets.
        if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    Log::error("assets: no assets folder beside %s or in ../share/hoverlane; content will be missing",
               here.c_str());
    return here / "assets";
}

bool is_web_url(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false; // no spaces or control characters
    return url.size() > 8;
}
} // namespace

RuntimePlatform Application::platform() { return app().platform; }
void Application::setPlatform(RuntimePlatform p) { app().platform = p; }
const char* Application::platformName() {
    switch (app().platform) {
    case RuntimePlatform::Editor: return "editor";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhonePlayer: return "ios";
    }
    return "editor";
}

const std::filesystem::path& Application::persistentDataPath() {
    auto& s = app();
    // An empty path means none was set, so setting an empty one brings the default back. Creation
    // is attempted on every call and a failure is only logged: the caller gets the path either
    // way.
    if (s.dataPath.empty()) s.dataPath = default_data_path();
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) Log::error("data folder %s cannot be created: %s", s.dataPath.c_str(), ec.message().c_str());
    return s.dataPath;
}

void Application::setPersistentDataPath(const std::filesystem::path& p) { app().dataPath = p; }

const std::filesystem::path& Application::assetPath() {
    static const std::filesystem::path path = find_assets();
    return path;
}

int Application::targetFrameRate() { return app().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { app().targetFrameRate = fps; }
bool Application::keepScreenAwake() { return app().keepAwake; }
void Application::setKeepScreenAwake(bool on) { app().keepAwake = on; }

void Application::quit() { app().quit = true; }
bool Application::quitRequested() { return app().quit; }
void Application::resetQuit() { app().quit = false; }

bool Application::openURL(const std::string& url) {
    if (!is_web_url(url)) {
        Log::warning("openURL: refused a link that is not a plain http(s) URL");
        return false;
    }
    Log::info("openURL: %s", url.c_str());
    auto opener = app().opener ? app().opener : &systemUrlOpener;
    return opener(url);
}

void Application::setUrlOpener(bool (*opener)(const std::string&)) { app().opener = opener; }

LocalDateTime Application::localNow() {
    if (app().hasClockOverride) return app().clockOverride;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January 2025.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Application::setClockOverride(const LocalDateTime* fixed) {
    app().hasClockOverride = fixed != nullptr;
    // Copied, so the caller's object need not outlive the call.
    if (fixed) app().clockOverride = *fixed;
}

} // namespace hl
