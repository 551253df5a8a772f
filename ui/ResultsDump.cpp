/*
 * Adds a section to the debug dump that reads the results pop-up. The callback holds no pointer
 * between dumps: it looks the component up in the active scene each time it runs, then copies the
 * run and award the pop-up stored.
 */
#include "ui/ResultsDump.h"

#include "engine/core/Dump.h"
#include "engine/core/Scene.h"
#include "ui/ResultsPopUps.h"

namespace hl {

void registerResultsDump() {
    DumpRegistry::add("results", [](Json& s) {
        Scene* scene = Scene::active();
        const ResultsPopUps* r = scene ? scene->findObjectOfType<ResultsPopUps>(true) : nullptr;
        // With no scene or no pop-up the section gets no fields.
        if (!r) return;
        s["shown"] = r->resultsShown();
        // Before the first results the stored run and award belong to no ride, so the section
        // holds `shown` = 0 and nothing else.
        if (r->resultsShown() == 0) return;
        const RunResult& run = r->lastRun();
        s["run"] = {{"gameOverReason", run.gameOverReason},
                    {"hoverBikeId", run.hoverBikeId},
                    {"level", run.level},
                    {"levelCompleted", run.levelCompleted},
                    {"distanceTravelled", run.distanceTravelled},
                    {"diamondsCollected", run.diamondsCollected},
                    {"timePlayed", run.timePlayed},
                    {"enemiesKilled", run.enemiesKilled},
                    {"trafficVehicleDestroyed", run.trafficVehicleDestroyed},
                    {"topSpeedMaintained", run.topSpeedMaintained}};
        const RunAward& a = r->lastAward();
        s["award"] = {{"levelReward", a.levelReward},
                      {"distanceTravelledDiamonds", a.distanceTravelledDiamonds},
                      {"timePlayedDiamonds", a.timePlayedDiamonds},
                      {"enemiesKilledDiamonds", a.enemiesKilledDiamonds},
                      {"trafficVehicleDestroyedDiamonds", a.trafficVehicleDestroyedDiamonds},
                      {"topSpeedMaintainedDiamonds", a.topSpeedMaintainedDiamonds},
                      {"totalDiamonds", a.totalDiamonds}};
    });
}

} // namespace hl
