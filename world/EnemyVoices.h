#pragma once
#include "engine/audio/AudioClip.h"

#include <array>
#include <filesystem>
#include <vector>

namespace hl {

class Enemy;

// The sentients' voice lines: WAV clips that tools/voices speaks into
// `<dir>/<language>/class<C>-<N>.wav` (N from 1), read once before the first run and shared by
// every enemy of a class. Missing clips are no error: a language without clips leaves the English
// ones to speak, and a folder without any leaves the sentients silent; either is logged once.
class EnemyVoices {
public:
    static constexpr int kClasses = 5;
    static constexpr int kLanguages = 5;   // the rant languages, in their stored order
    static constexpr int kMaxLines = 16;   // per class and language
    static constexpr uintmax_t kMaxClipBytes = 1u << 20;
    // Folder names of the rant languages: 0 English, 1 Urdu, 2 Mandarin, 3 Arabic, 4 Thai.
    static constexpr std::array<const char*, kLanguages> kLanguageFolders{"en", "ur", "cmn", "ar", "th"};

    static EnemyVoices load(const std::filesystem::path& dir);

    // Class 1 to 5, language 0 to 4; anything else has no lines.
    const std::vector<AudioClipPtr>& lines(int enemyClass, int language) const;
    int count() const;
    // Gives an enemy its class's lines in every language.
    void giveTo(Enemy& enemy) const;

private:
    std::array<std::array<std::vector<AudioClipPtr>, kLanguages>, kClasses> clips_;
};

} // namespace hl
