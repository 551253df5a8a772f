/*
 * Checks two lookups of the scene-wide properties object: the ordered list of lanes and the test
 * for the traffic layer. Each test builds its own scene and reaches the component directly.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "world/SkyrendProperties.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(SkyrendProperties, lanesAreTheLanesChildrenSortedByXStably) {
    Scene scene;
    Engine engine{scene};
    auto& props = scene.createObject("Skyrend").addComponent<SkyrendProperties>();
    EXPECT_EQ(SkyrendProperties::Instance(), &props);
    EXPECT_TRUE(props.GetLanes().empty());

    // Created after the first, empty query, so the list has to be looked up again on each call.
    GameObject& lanes = scene.createObject("Lanes");
    // Out of order on purpose; b1 and b2 share an x and must keep their creation order.
    for (auto [name, x] : {std::pair{"c", 1.5f}, {"a", -4.5f}, {"d", 4.5f}, {"b1", -1.5f}, {"b2", -1.5f}}) {
        GameObject& l = scene.createObject(name, &lanes.transform());
        l.transform().setPosition({x, 0, 0});
    }
    auto sorted = props.GetLanes();
    ASSERT_EQ(sorted.size(), 5u);
    std::string order;
    for (auto* t : sorted) order += t->gameObject().name() + " ";
    EXPECT_EQ(order, "a b1 b2 c d ");
}

TEST(SkyrendProperties, trafficLayerIsAnExactMaskMatch) {
    Scene scene;
    Engine engine{scene};
    auto& props = scene.createObject("Skyrend").addComponent<SkyrendProperties>();
    GameObject& car = scene.createObject("Car");
    struct Case { uint32_t mask; int layer; bool on; };
    // The mask must equal the object's single layer bit: 256 matches layer 8, but 256 + 2048 does
    // not, and an empty mask does not match layer 0.
    for (auto c : {Case{1u << 8, 8, true}, Case{1u << 8, 11, false}, Case{(1u << 8) | (1u << 11), 8, false},
                   Case{0, 0, false}, Case{1u << 0, 0, true}}) {
        props.trafficVehiclesLayer = c.mask;
        car.setLayer(c.layer);
        EXPECT_EQ(props.isOnTrafficLayer(car), c.on) << c.mask << " layer " << c.layer;
    }
}
