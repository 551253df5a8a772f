/*
 * Gathers the kinds that other code can place by script and routes each spawn line to the first
 * entry that takes its first word. Both callbacks search the shared list when called, but the
 * usage text is built at registration, so every addition registers the command again.
 */
#include "game/SpawnCommand.h"

#include <vector>

namespace hl {

namespace {
std::vector<SpawnKinds>& all_kinds() {
    static std::vector<SpawnKinds> kinds;
    return kinds;
}

// The pointer leads into the shared vector, so it holds only until the next addSpawnKinds. Null
// means no words or no taker.
const SpawnKinds* kinds_for(const std::vector<std::string>& args) {
    if (args.empty()) return nullptr;
    for (const SpawnKinds& k : all_kinds())
        if (k.takes(args[0])) return &k;
    return nullptr;
}

std::string usage() {
    std::string names;
    for (const SpawnKinds& k : all_kinds()) names += (names.empty() ? "" : "|") + k.names;
    return "spawn " + names + " LANE DZ ...";
}
} // namespace

void addSpawnKinds(SpawnKinds kinds) {
    // A scene built again (tests) adds the same kinds again: the newest wins.
    auto& list = all_kinds();
    // Only an identical names text replaces an entry. This has to precede the move below, since it
    // reads kinds.names.
    std::erase_if(list, [&](const SpawnKinds& k) { return k.names == kinds.names; });
    list.push_back(std::move(kinds));
    ScriptCommands::add("spawn", {usage(),
                                  [](const std::vector<std::string>& a) {
                                      const SpawnKinds* k = kinds_for(a);
                                      return k ? k->command.check(a) : "KIND must be one of " + usage();
                                  },
                                  [](const std::vector<std::string>& a) {
                                      const SpawnKinds* k = kinds_for(a);
                                      return k ? k->command.run(a) : "nothing spawns " + (a.empty() ? "" : a[0]);
                                  }});
}

} // namespace hl
