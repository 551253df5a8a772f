#include "progression/Garage.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "progression/InGameData.h"
#include "world/ParkedVehicle.h"

namespace hl {

namespace {
Garage* instance = nullptr;
// Without a carousel (a garage made without display bikes) the selected ID is kept here.
int selectedWithoutCarousel = 0;
constexpr float kExitDoneDegrees = 0.1f;
const glm::vec3 kExitEuler{0, 90, 0};

bool isOwned(int HBID) {
    InGameData* store = InGameData::Instance();
    if (!store) return false;
    const auto& owned = store->playerData.hoverBikes;
    return HBID >= 0 && HBID < int(owned.size()) && owned[size_t(HBID)] == 1;
}
} // namespace

Garage* Garage::Instance() { return instance; }

void Garage::awake() {
    // 1. The instance and the first bike.
    instance = this;
    currentHoverBike = 0;
    selectedWithoutCarousel = 0;
    // 2. The parked-vehicle components, in carousel order.
    parkedVehicle.clear();
    for (auto& bike : garageHoverBikes) {
        ParkedVehicle* pv = bike ? bike->getComponent<ParkedVehicle>() : nullptr;
        if (!pv) Log::error("Garage: display bike without a ParkedVehicle");
        parkedVehicle.emplace_back(pv);
    }
    // 3. Only bike 0 visible.
    show(0);
    DumpRegistry::add("garage", [](Json& s) {
        Garage* g = Garage::Instance();
        if (!g) return;
        s["currentHoverBike"] = g->currentHoverBike;
        s["HBID"] = g->getHBID();
        s["preparingExit"] = g->preparingExit;
        s["diskYaw"] = g->diskYaw();
        s["bikes"] = int(g->garageHoverBikes.size());
    });
}

void Garage::onDestroy() {
    if (instance == this) instance = nullptr;
}

int Garage::getHBID() const {
    if (parkedVehicle.empty()) return selectedWithoutCarousel;
    if (currentHoverBike < 0 || currentHoverBike >= int(parkedVehicle.size())) {
        Log::error("Garage: carousel index %d outside %zu bikes", currentHoverBike, parkedVehicle.size());
        return 0;
    }
    ParkedVehicle* pv = parkedVehicle[size_t(currentHoverBike)].get();
    return pv ? pv->HBID : 0;
}

void Garage::show(int index) {
    for (size_t i = 0; i < garageHoverBikes.size(); ++i)
        if (garageHoverBikes[i]) garageHoverBikes[i]->setActive(int(i) == index);
}

void Garage::setHBID(int HBID) {
    // 1. A bike that is not owned: carousel bike 0 becomes the visible one (alone, so that what
    // shows and what getHBID reports stay the same bike).
    if (!isOwned(HBID)) {
        selectedWithoutCarousel = 0;
        currentHoverBike = 0;
        show(0);
        return;
    }
    if (parkedVehicle.empty()) {
        selectedWithoutCarousel = HBID;
        return;
    }
    // 2. Already the visible one.
    if (HBID == getHBID()) return;
    // 3. The bike carrying that ID becomes the visible one.
    for (size_t i = 0; i < garageHoverBikes.size(); ++i) {
        bool match = parkedVehicle[i] && parkedVehicle[i]->HBID == HBID;
        if (match) currentHoverBike = int(i);
        if (garageHoverBikes[i]) garageHoverBikes[i]->setActive(match);
    }
}

void Garage::OnClickNextHoverBike() {
    int n = int(garageHoverBikes.size());
    if (n == 0) return;
    currentHoverBike = (currentHoverBike + 1) % n;
    show(currentHoverBike);
}

void Garage::OnClickPreviousHoverBike() {
    int n = int(garageHoverBikes.size());
    if (n == 0) return;
    currentHoverBike = (currentHoverBike - 1 + n) % n;
    show(currentHoverBike);
}

void Garage::setDiskToExitRotation() {
    preparingExit = true;
    rotationStartTime = Time::time();
}

void Garage::resetHoverBikePositions() {
    for (auto& bike : garageHoverBikes)
        if (bike) bike->transform().setLocalPosition(glm::vec3(0));
}

void Garage::update() {
    if (preparingExit) exitTurnStep();
}

// Each frame starts from the rotation reached so far, so the turn speeds up and is done within a
// second of its start.
void Garage::exitTurnStep() {
    if (!Disk) {
        Log::error("Garage: no disk to turn");
        preparingExit = false;
        return;
    }
    Transform& disk = Disk->transform();
    glm::quat target = quatFromEuler(kExitEuler);
    float t = clamp01(Time::time() - rotationStartTime);
    disk.setRotation(nlerp(disk.rotation(), target, t));
    if (angleBetween(disk.rotation(), target) >= kExitDoneDegrees) return;
    preparingExit = false;
    if (currentHoverBike >= 0 && currentHoverBike < int(parkedVehicle.size()) &&
        parkedVehicle[size_t(currentHoverBike)])
        parkedVehicle[size_t(currentHoverBike)]->moveItForward();
    else
        Log::error("Garage: no parked vehicle to drive off at carousel index %d", currentHoverBike);
}

float Garage::diskYaw() const { return Disk ? Disk->transform().eulerAngles().y : 0.0f; }

} // namespace hl
