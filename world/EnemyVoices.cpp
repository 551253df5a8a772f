/*
 * Loads the enemies' voice clips from a folder tree and hands them out by class and language. The
 * loader walks classes, languages and line numbers, checks each file before decoding it, and
 * stores clips in a table indexed by class and language. Later lookups go through lines(), which
 * also guards the indices for giveTo.
 */
#include "world/EnemyVoices.h"

#include "engine/core/Log.h"
#include "world/Enemy.h"

#include <string>
#include <system_error>

namespace hl {

namespace {
// lines() returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<AudioClipPtr> kNoLines;

bool is_clip_file(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is the normal end of a numbered list, so it is turned down without a message.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > EnemyVoices::kMaxClipBytes) {
        Log::warning("enemy voices: %s is over %ju bytes; left out", file.string().c_str(), EnemyVoices::kMaxClipBytes);
        return false;
    }
    return true;
}
} // namespace

EnemyVoices EnemyVoices::load(const std::filesystem::path& dir) {
    EnemyVoices v;
    for (int c = 1; c <= kClasses; c++)
        for (int l = 0; l < kLanguages; l++)
            for (int n = 1; n <= kMaxLines; n++) {
                const auto file = dir / kLanguageFolders[size_t(l)] /
                                  ("class" + std::to_string(c) + "-" + std::to_string(n) + ".wav");
                if (!is_clip_file(file)) break;
                AudioClipPtr clip = AudioClip::loadWav(file);
                // A clip that came back as a placeholder is dropped, but the following numbers are
                // still tried.
                if (clip && !clip->isPlaceholder()) v.clips_[size_t(c - 1)][size_t(l)].push_back(std::move(clip));
            }
    if (v.count() == 0) {
        Log::info("enemy voices: none in %s (tools/voices speaks them with espeak-ng); the sentients stay silent",
                  dir.string().c_str());
        return v;
    }
    // Starts at 1 because language 0 is English, the one the others fall back on.
    for (int l = 1; l < kLanguages; l++) {
        bool any = false;
        for (int c = 1; c <= kClasses; c++) any = any || !v.lines(c, l).empty();
        if (!any)
            Log::info("enemy voices: none in '%s'; the English lines speak for that language", kLanguageFolders[size_t(l)]);
    }
    return v;
}

const std::vector<AudioClipPtr>& EnemyVoices::lines(int enemyClass, int language) const {
    if (enemyClass < 1 || enemyClass > kClasses || language < 0 || language >= kLanguages) return kNoLines;
    return clips_[size_t(enemyClass - 1)][size_t(language)];
}

int EnemyVoices::count() const {
    int n = 0;
    for (const auto& perClass : clips_)
        for (const auto& perLanguage : perClass) n += int(perLanguage.size());
    return n;
}

// The numbers passed here must follow the order of kLanguageFolders, or a language would get
// another's clips.
void EnemyVoices::giveTo(Enemy& e) const {
    const int c = int(e.enemyType);
    e.englishRants = lines(c, 0);
    e.urduRants = lines(c, 1);
    e.mandarinRants = lines(c, 2);
    e.arabicRants = lines(c, 3);
    e.thaiRants = lines(c, 4);
}

} // namespace hl
