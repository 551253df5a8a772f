/*
 * Keeps one carousel index and makes three things agree on it: the active display bike, the ID
 * getHBID reports and the bike selected in the data store. The arrow clicks step the index,
 * setHBID finds it from an ID, and a change of bike ends in selectInStore. Leaving is a separate
 * path: setDiskToExitRotation raises a flag and notes the time, update turns the disk a step per
 * frame, and the finished turn calls onExitTurned.
 */
#include "progression/Garage.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "progression/InGameData.h"

namespace hl {

namespace {
// Without a carousel (a garage made without display bikes) the selected ID is kept here.
int selectedWithoutCarousel = 0;
constexpr float kExitDoneDegrees = 0.1f;
const glm::vec3 kExitEuler{0, 90, 0};

// The value 1 alone counts as owned. With no store the answer is no, which sends setHBID to its
// fallback, carousel bike 0.
bool isOwned(int HBID) {
    InGameData* store = InGameData::Instance();
    if (!store) return false;
    const auto& owned = store->playerData.hoverBikes;
    return HBID >= 0 && HBID < int(owned.size()) && owned[size_t(HBID)] == 1;
}
} // namespace

void Garage::awake() {
    registerInstance(this);
    currentHoverBike = 0;
    selectedWithoutCarousel = 0;
    if (garageHoverBikeIds.size() != garageHoverBikes.size())
        Log::error("Garage: %zu display bikes but %zu bike IDs", garageHoverBikes.size(), garageHoverBikeIds.size());
    // Only bike 0 visible, and selected.
    show(0);
    // onDestroy leaves this section registered, so the lambda looks the garage up at each dump
    // instead of capturing `this`, which would dangle.
    DumpRegistry::add("garage", [](Json& s) {
        Garage* g = Garage::MaybeInstance();
        if (!g) return;
        s["currentHoverBike"] = g->currentHoverBike;
        s["HBID"] = g->getHBID();
        s["preparingExit"] = g->preparingExit;
        s["diskYaw"] = g->diskYaw();
        s["bikes"] = int(g->garageHoverBikes.size());
    });
}

void Garage::onDestroy() {
    unregisterInstance(this);
}

int Garage::getHBID() const {
    if (garageHoverBikeIds.empty()) return selectedWithoutCarousel;
    // The arrows step over the bikes, not the IDs: with 5 bikes and 4 IDs, index 4 ends here and
    // is answered with ID 0.
    if (currentHoverBike < 0 || currentHoverBike >= int(garageHoverBikeIds.size())) {
        Log::error("Garage: carousel index %d outside %zu bikes", currentHoverBike, garageHoverBikeIds.size());
        return 0;
    }
    return garageHoverBikeIds[size_t(currentHoverBike)];
}

void Garage::show(int index) {
    for (size_t i = 0; i < garageHoverBikes.size(); ++i)
        if (garageHoverBikes[i]) garageHoverBikes[i]->setActive(int(i) == index);
    // getHBID works from currentHoverBike, not from `index`, so a caller must set currentHoverBike
    // before it calls show.
    selectInStore();
}

void Garage::selectInStore() const {
    if (InGameData* store = InGameData::Instance()) store->selectBike(getHBID());
}

void Garage::setHBID(int HBID) {
    // A bike that is not owned: carousel bike 0 becomes the visible one (alone, so that what
    // shows and what getHBID reports stay the same bike).
    if (!isOwned(HBID)) {
        selectedWithoutCarousel = 0;
        currentHoverBike = 0;
        show(0);
        return;
    }
    if (garageHoverBikeIds.empty()) {
        selectedWithoutCarousel = HBID;
        selectInStore();
        return;
    }
    if (HBID == getHBID()) return;
    // The bike carrying that ID becomes the visible one.
    for (size_t i = 0; i < garageHoverBikes.size(); ++i) {
        bool match = i < garageHoverBikeIds.size() && garageHoverBikeIds[i] == HBID;
        if (match) currentHoverBike = int(i);
        if (garageHoverBikes[i]) garageHoverBikes[i]->setActive(match);
    }
    selectInStore();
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
    // Adding n keeps the left side of % from going negative: with 5 bikes, index 0 gives (0 - 1 +
    // 5) % 5 = 4, where -1 % 5 would be -1 in C++.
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
    // t is a share of the angle still left, not of the whole turn: 0.5 s after the start a frame
    // closes about half of the rest, and from 1 s on t is 1 and the disk lands on the target.
    float t = clamp01(Time::time() - rotationStartTime);
    disk.setRotation(nlerp(disk.rotation(), target, t));
    if (angleBetween(disk.rotation(), target) >= kExitDoneDegrees) return;
    // Cleared before the callback, so update does not fire it again and the callback may start a
    // new turn.
    preparingExit = false;
    GameObject* bike = currentHoverBike >= 0 && currentHoverBike < int(garageHoverBikes.size())
                           ? garageHoverBikes[size_t(currentHoverBike)].get()
                           : nullptr;
    if (!bike)
        Log::error("Garage: no display bike to drive off at carousel index %d", currentHoverBike);
    else if (onExitTurned)
        onExitTurned(*bike);
}

float Garage::diskYaw() const { return Disk ? Disk->transform().eulerAngles().y : 0.0f; }

} // namespace hl
