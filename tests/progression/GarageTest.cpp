/*
 * Runs the garage carousel in a real scene on top of the store fixture. Each test calls build()
 * first, which starts the store, parks the bikes on the disk and activates the garage; the test
 * then browses, selects by id, turns the disk to the exit or resets positions. Results are read
 * from which bikes are active, from the garage's own fields, from the list the exit callback fills
 * and from the dump.
 */
#include "progression/Garage.h"
#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "tests/progression/StoreFixture.h"

#include <cmath>

namespace hl {
namespace {

// A garage of five display bikes on a disk, stepped at 60 frames a second.
class Carousel : public test::StoreFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The base set-up comes first, before its folder is used to load the prefs.
    void SetUp() override {
        StoreFixture::SetUp();
        Prefs::load(dir.path());
        Scene::setActive(&scene);
        Time::reset();
    }
    // Undoes SetUp in reverse: the scene is emptied while it is still the active one, and the
    // store goes last.
    void TearDown() override {
        scene.clear();
        Scene::setActive(nullptr);
        StoreFixture::TearDown();
    }
    // The ids are given in parking order, so {3, 0, 4, 1, 2} puts bike 3 at place 0. Tests that
    // use the default have equal ids and places.
    void build(std::vector<int> hbids = {0, 1, 2, 3, 4}) {
        start();
        disk = &scene.createObject("Disk");
        GameObject& go = scene.createObject("Garage");
        // Kept inactive while the disk, bikes, ids and callback are filled in, and activated only
        // as the last step, when the garage is complete.
        go.setActive(false);
        carousel = &go.addComponent<Garage>();
        carousel->Disk.reset(disk);
        for (int id : hbids) {
            GameObject& bike = scene.createObject("Bike", &disk->transform());
            bikes.push_back(&bike);
            carousel->garageHoverBikes.emplace_back(&bike);
            carousel->garageHoverBikeIds.push_back(id);
        }
        carousel->onExitTurned = [this](GameObject& bike) { droveOff.push_back(&bike); };
        go.setActive(true);
    }
    // Returns places on the disk, not bike ids. Comparing the whole list also proves that no
    // second bike is showing.
    std::vector<int> visible() const {
        std::vector<int> v;
        for (size_t i = 0; i < bikes.size(); ++i)
            if (bikes[i]->activeSelf()) v.push_back(int(i));
        return v;
    }
    void frame() { engine.frame(kFrame); }

    Scene scene;
    Engine engine{scene};
    GameObject* disk = nullptr;
    Garage* carousel = nullptr;
    std::vector<GameObject*> bikes;
    std::vector<GameObject*> droveOff; // what the exit turn handed over, in order
};

TEST_F(Carousel, startsOnTheFirstBikeAndBrowsesWithWrapAround) {
    build();
    EXPECT_EQ(Garage::Instance(), carousel);
    EXPECT_EQ(visible(), std::vector<int>{0});
    struct Case {
        int from;
        bool next;
        int to;
    };
    // Covers both ends, where 4 goes on to 0 and 0 goes back to 4, and a plain step each way from
    // the middle.
    for (auto c : {Case{4, true, 0}, Case{0, false, 4}, Case{2, true, 3}, Case{2, false, 1}}) {
        carousel->currentHoverBike = c.from;
        if (c.next)
            carousel->OnClickNextHoverBike();
        else
            carousel->OnClickPreviousHoverBike();
        EXPECT_EQ(carousel->currentHoverBike, c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(visible(), std::vector<int>{c.to});
    }
}

TEST_F(Carousel, selectionIsByTheParkedBikesIdNotItsPlaceOnTheDisk) {
    build({3, 0, 4, 1, 2});
    EXPECT_EQ(carousel->getHBID(), 3);
    EXPECT_EQ(store->selectedBike(), 3);
    // Marks bike 4 as owned, without which setHBID would not select it.
    store->playerData.hoverBikes[4] = 1;
    carousel->setHBID(4);
    // Id 4 is parked third, so the current place is 2 while the id stays 4.
    EXPECT_EQ(carousel->currentHoverBike, 2);
    EXPECT_EQ(carousel->getHBID(), 4);
    EXPECT_EQ(visible(), std::vector<int>{2});
    // A bike that is not owned: carousel bike 0 shows, alone.
    carousel->setHBID(1);
    EXPECT_EQ(carousel->currentHoverBike, 0);
    EXPECT_EQ(carousel->getHBID(), 3);
    EXPECT_EQ(visible(), std::vector<int>{0});
}

TEST_F(Carousel, theExitTurnFacesTheRoadWithinASecondAndDrivesOffExactlyOnce) {
    build();
    disk->transform().setEulerAngles({0, 200, 0});
    carousel->currentHoverBike = 2;
    carousel->OnClickNextHoverBike(); // bike 3 drives off
    // Half a second of frames passes before the turn, so the start time checked below is not
    // simply zero.
    for (int i = 0; i < 30; ++i)
        frame();
    carousel->setDiskToExitRotation();
    EXPECT_TRUE(carousel->preparingExit);
    EXPECT_FLOAT_EQ(carousel->rotationStartTime, Time::time());
    // Negative means the turn has not ended yet, so only the first frame that finds it finished is
    // recorded.
    float turnedAt = -1;
    // Runs for the full 3 seconds, well beyond the end of the turn, so a second hand-over would
    // show up as an extra entry in droveOff.
    for (float t = 0; t < 3; t += kFrame) {
        frame();
        if (!carousel->preparingExit && turnedAt < 0) turnedAt = t;
    }
    EXPECT_EQ(droveOff, std::vector<GameObject*>{bikes[3]});
    EXPECT_GT(turnedAt, 0);
    // The time is noted in whole frames, hence one frame of slack over the second.
    EXPECT_LE(turnedAt, 1.0f + kFrame);
    EXPECT_NEAR(carousel->diskYaw(), 90, 0.15f); // stops within 0.1 degrees, read back in floats
}

TEST_F(Carousel, resetPutsEveryBikeBackOnTheDiskAndTheDumpDescribesIt) {
    build();
    // Moves two bikes off along different axes, the first and the last, so a reset that missed
    // either end of the list would be seen.
    bikes[0]->transform().setLocalPosition({0, 0, 12});
    bikes[4]->transform().setLocalPosition({3, 0, 0});
    carousel->resetHoverBikePositions();
    EXPECT_EQ(bikes[0]->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(bikes[4]->transform().localPosition(), glm::vec3(0));
    disk->transform().setEulerAngles({0, 45, 0});
    Json g = DumpRegistry::collect()["garage"];
    EXPECT_EQ(g["currentHoverBike"], 0);
    EXPECT_EQ(g["HBID"], 0);
    EXPECT_EQ(g["preparingExit"], false);
    EXPECT_NEAR(g["diskYaw"].get<double>(), 45, 1e-3);
}

} // namespace
} // namespace hl
