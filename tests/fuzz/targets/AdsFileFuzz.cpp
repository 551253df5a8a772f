// The local ad service's placements (--ads FILE): a file it accepts holds only known placements,
// each with a duration the video panel can count down.
#include "engine/core/Log.h"
#include "services/LocalAdService.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

HL_FUZZ_TARGET(ads_file) {
    using namespace hl;
    // The reader takes a path, as the command line gives it: one scratch folder per process.
    static const std::filesystem::path file = [] {
        char folder[] = "/tmp/hoverlane-ads-fuzz-XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        static const std::filesystem::path made = folder;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made / "ads.json";
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    LocalAdConfig config;
    std::string error;
    const bool accepted = readLocalAdConfig(file, config, error);
    if (!accepted) {
        if (error.empty()) std::abort(); // a refusal always says why
        return fuzz::Outcome::Refused;
    }
    for (const auto& [name, p] : config.placements)
        if (!isKnownPlacement(name) || !std::isfinite(p.duration) || p.duration < 0 ||
            p.duration > LocalAdService::kMaxDuration)
            std::abort();
    return fuzz::Outcome::Accepted;
}
