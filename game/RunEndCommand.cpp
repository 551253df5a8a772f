// `endrun FIELD=VALUE ...`: sets the run's statistics and end reason, then ends the run through
// the results in the same step, or through the bike going down (`path=disable`), so the revive
// decision applies. For tests and balancing.
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "game/GameAssembly.h"
#include "ride/Player.h"

#include <string>
#include <vector>

namespace hl {

namespace {

// One parsed command line. The fields keep the order they were typed in, so a name given twice is
// applied twice and the later value stands. `path` ends up in the flag and not in the list.
struct EndRun {
    std::vector<std::pair<std::string, std::string>> fields;
    bool disable = false;
};

// These two name lists decide how both parse and apply convert a value. A new number needs its
// name in one of them and a branch in apply: without the first it is refused as unknown, without
// the second it is accepted and changes nothing.
bool is_int_field(const std::string& f) {
    return f == "distanceTravelled" || f == "diamondsCollected" || f == "enemiesKilled" ||
           f == "trafficVehicleDestroyed" || f == "abilityHeadStart";
}
bool is_float_field(const std::string& f) {
    return f == "timePlayed" || f == "topSpeedMaintained" || f == "abilityDiamondMultiplier" ||
           f == "rewardedAdDiamondMultiplier";
}

// The words as FIELD=VALUE pairs; a quoted value may hold spaces (reason="RAN OUT OF FUEL!").
std::string parse(const std::vector<std::string>& words, EndRun& out) {
    for (size_t i = 0; i < words.size(); ++i) {
        // The first '=' splits the word, so a value may hold further ones.
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) return "'" + words[i] + "' is not FIELD=VALUE";
        const std::string field = words[i].substr(0, eq);
        std::string value = words[i].substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            // Words are joined with single spaces until one ends in a quote, moving the outer
            // index along. The size test stops a lone opening quote from counting as its own
            // closing one.
            while (value.size() < 2 || value.back() != '"') {
                if (++i == words.size()) return "the quote of " + field + " is not closed";
                value += " " + words[i];
            }
            value = value.substr(1, value.size() - 2);
        }
        if (field == "reason") {
            if (value.empty()) return "reason wants a text";
        } else if (field == "path") {
            if (value != "disable" && value != "results") return "path wants disable or results, not '" + value + "'";
            out.disable = value == "disable";
            continue;
        } else if (is_int_field(field)) {
            // The number is only checked here; the text is stored and apply converts it again.
            int n;
            if (!parseIntArg(value, n) || n < 0) return field + " wants a whole number >= 0, not '" + value + "'";
        } else if (is_float_field(field)) {
            float v;
            if (!parseFloatArg(value, v) || v < 0) return field + " wants a number >= 0, not '" + value + "'";
        } else {
            return "unknown field '" + field + "'";
        }
        out.fields.emplace_back(field, value);
    }
    // An empty string means the words are good; other text is the complaint.
    return "";
}

// Expects a pair that parse has accepted, so the conversions go unchecked. If the bike has no
// counters, writes to them land in a local that is dropped.
void apply(Player& p, const std::string& field, const std::string& value) {
    RunCounters none;
    RunCounters& c = p.counters() ? *p.counters() : none;
    int n = 0;
    float v = 0;
    if (is_int_field(field)) parseIntArg(value, n);
    if (is_float_field(field)) parseFloatArg(value, v);
    if (field == "reason") p.gameOverReason = value;
    else if (field == "distanceTravelled") {
        // With the bike at z 1250.7 and n = 500 the starting point becomes 1250 - 500 = 750, from
        // which the bike is 500 along again.
        c.distanceTravelled = n;
        // The bike's clock and distance run on while it falls; the distance stays where it was put.
        p.startingPoint = int(p.transform().position().z) - n;
    } else if (field == "diamondsCollected") c.diamondsCollected = n;
    else if (field == "enemiesKilled") c.enemiesKilled = n;
    else if (field == "trafficVehicleDestroyed") c.trafficVehicleDestroyed = n;
    else if (field == "abilityHeadStart") p.abilityHeadStart = n;
    else if (field == "timePlayed") c.timePlayed = v;
    else if (field == "topSpeedMaintained") c.topSpeedMaintained = v;
    else if (field == "abilityDiamondMultiplier") p.abilityDiamondMultiplier = v;
    else if (field == "rewardedAdDiamondMultiplier") p.rewardedAdDiamondMultiplier = v;
}

} // namespace

void addRunEndCommand() {
    ScriptCommands::add(
        "endrun", {"endrun FIELD=VALUE ... [reason=\"TEXT\"] [path=disable]",
                   [](const std::vector<std::string>& a) {
                       EndRun e;
                       return parse(a, e);
                   },
                   [](const std::vector<std::string>& a) {
                       EndRun e;
                       // Everything that can refuse the command comes before the first write, so a
                       // refused one leaves the run as it was.
                       if (std::string why = parse(a, e); !why.empty()) return why;
                       Scene* scene = Scene::active();
                       Player* p = scene ? scene->findObjectOfType<Player>() : nullptr;
                       if (!p) return std::string("no bike in the scene");
                       if (!runRunning(p->runOwner()) || p->immobilized) return std::string("no run is being ridden");
                       for (const auto& [field, value] : e.fields) {
                           apply(*p, field, value);
                           // A head start put in counts as one the run performed.
                           if (field == "abilityHeadStart" && p->abilityHeadStart > 0)
                               if (RunOwner* run = p->runOwner()) run->headStartPerformed();
                       }
                       // Both paths take the bike down, after the fields are set, so that whatever
                       // reads them at the end finds the new values.
                       p->DisableMe();
                       if (e.disable) return std::string();
                       // Straight to the results; they cancel the half-second revive decision.
                       p->showGameOver();
                       return std::string();
                   }});
}

} // namespace hl
