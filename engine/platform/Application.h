#pragma once
#include <filesystem>
#include <string>

namespace hl {

enum class RuntimePlatform { Editor, Android, IPhonePlayer };

struct LocalDateTime {
    int year, month, day, hour, minute, second;
};

// Application services: platform, data folder, frame rate, quitting, links, local date.
class Application {
public:
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);
    static const char* platformName(); // "editor", "android", "ios"
    static bool isEditor() { return platform() == RuntimePlatform::Editor; }

    // The persistent data folder (created on first use): --data-dir, else $XDG_DATA_HOME/hoverlane,
    // else ~/.local/share/hoverlane.
    static const std::filesystem::path& persistentDataPath();
    static void setPersistentDataPath(const std::filesystem::path& p);

    // The game's content folder, found from where the executable is, never from where it was
    // built: "assets" beside the executable (the build tree, an unpacked folder), else
    // "../share/hoverlane/assets" from it (an installed prefix).
    static const std::filesystem::path& assetPath();
    static std::filesystem::path assetPath(const std::string& relative) { return assetPath() / relative; }

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool keepScreenAwake();
    static void setKeepScreenAwake(bool on);

    static void quit();
    static bool quitRequested();
    static void resetQuit();

    // Opens an http(s) link with the system opener as an argument vector (no shell). Other schemes
    // are refused and logged. Returns whether the opener was started.
    static bool openURL(const std::string& url);
    // Tests replace the opener; it receives the already validated URL.
    static void setUrlOpener(bool (*opener)(const std::string& url));

    static LocalDateTime localNow();
    // Tests pin the local clock; nullptr returns to the real one.
    static void setClockOverride(const LocalDateTime* fixed);
};

} // namespace hl
