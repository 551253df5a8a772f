#pragma once
#include <filesystem>
#include <string>

namespace hl {

// The links the menus open in the system browser, from assets/links.json. A missing or bad file
// leaves the links empty (reported once); an empty link opens nothing.
struct MenuLinks {
    std::string brisklore;      // the studio's video channel
    std::string dravikLinkedin; // a developer's profile page
    std::string rateUsAndroid;  // the game's store page
    std::string rateUsIOS;      // the app store page

    // Loaded on first use.
    static const MenuLinks& get();
    static MenuLinks load(const std::filesystem::path& file);
    // Opens one link; `what` names it in the log.
    static bool open(const std::string& url, const char* what);
};

} // namespace hl
