#include "ride/BulletPooling.h"

#include "progression/Garage.h"

namespace hl {

namespace {
int selected_bike() { return Garage::Instance() ? Garage::Instance()->getHBID() : 0; }
} // namespace

void BulletPooling::GameplayStarted() { previouslySpawnedPool = selected_bike(); }
void BulletImpactPooling::GameplayStarted() { previouslySpawnedPool = selected_bike(); }

} // namespace hl
