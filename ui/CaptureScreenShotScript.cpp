/*
 * Saves the last frame as a PNG on each update while the key is held in the editor. update()
 * builds the name and calls capture(), which reads the pixels, encodes them, makes the folder and
 * writes the file, stopping at the first step that fails.
 */
#include "ui/CaptureScreenShotScript.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hl {

std::string CaptureScreenShotScript::fileNameFor(const std::string& path, const LocalDateTime& now) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    std::string name = path;
    // Only the stamp is cleaned, so slashes in `path` still separate folders: 2024/03/07 09:05:02
    // becomes 2024-03-07-09-05-02.
    for (const char* c = stamp; *c; ++c)
        name += (*c == '/' || *c == ' ' || *c == ':') ? '-' : *c;
    name += ".png";
    return name;
}

void CaptureScreenShotScript::update() {
    if (!Application::isEditor() || !Input::getKey(kKey)) return;
    if (path.empty()) path = (Application::persistentDataPath() / "screenshots" / "hoverlane-").string();
    name_ = fileNameFor(path, Application::localNow());
    if (capture(name_)) lastFile = name_;
}

bool CaptureScreenShotScript::capture(const std::string& file) {
    auto fail = [&](const char* why) {
        // Logged once per file name; a held key gets a new name each second.
        if (failed_ != file) Log::error("screenshot %s: %s", file.c_str(), why);
        failed_ = file;
        return false;
    };
    RenderSystem* render = scene().service<RenderSystem>();
    Image frame;
    if (!render || !render->readPixels(frame)) return fail("nothing is drawn in this run");
    if (!RenderSystem::encodePng(frame, png_)) return fail("the frame could not be encoded");
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) return fail(("cannot make the folder: " + ec.message()).c_str());
    std::string error;
    if (!writeFileAtomic(file, png_, &error)) return fail(error.c_str());
    // update() sets lastFile after this returns, so rewrites within the same second stay quiet.
    if (lastFile != file) Log::info("screenshot: %s", file.c_str());
    failed_.clear();
    return true;
}

} // namespace hl
