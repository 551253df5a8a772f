/*
 * Checks that typed reads from a JSON object fill a struct, and that a fault is reported with its
 * file and field path while the field keeps its default. readCar is the shared path: it parses the
 * text, reads the fields with their needs and rules, descends into a list and a nested object, and
 * returns the problems gathered on the way. The table test feeds it texts with at most one fault,
 * and the next one a text with two. The last tests cover unreadable files and the value a rule
 * gets to see.
 */
#include "engine/core/JsonFields.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

struct Wheel {
    float radius = 1;
    std::string tyre = "slick";
};

struct Car {
    int seats = 4;
    float speed = 10;
    bool electric = false;
    std::string name = "default";
    glm::vec3 size{1, 2, 3};
    std::vector<float> gears{1, 2};
    // Starts with one element, so a refused list (still one wheel, radius 1) can be told from one
    // that was emptied or partly filled.
    std::vector<Wheel> wheels{Wheel{}};
    struct {
        float power = 100;
        int cylinders = 6;
    } engine;
};

// Reads every field of a car: name required, the rest optional.
JsonProblems readCar(const std::string& text, Car& car) {
    JsonProblems problems("car.json");
    Json root;
    // Without an object there are no fields to ask for; returning here keeps a bad text at one
    // problem instead of adding a missing name.
    if (!parseJsonObject(text, root, problems)) return problems;
    JsonFields f(&root, problems);
    f.read("name", car.name, Need::Required);
    f.read("seats", car.seats);
    f.read("speed", car.speed, Need::Optional, json_rule::positive);
    f.read("electric", car.electric);
    f.read("size", car.size);
    // On a vector this rule counts entries, not values: [1] fails with "gears has 1 entries, needs
    // at least 2".
    f.read("gears", car.gears, Need::Optional, json_rule::atLeast(2));
    // Runs the lambda for the elements with a reader whose path carries the index, hence
    // "wheels[1].radius". One faulty element refuses the list as a whole.
    f.readList(
        "wheels", car.wheels, Need::Optional,
        [](JsonFields& w, Wheel& out) {
            w.read("radius", out.radius, Need::Required, json_rule::positive);
            w.read("tyre", out.tyre, Need::Optional, json_rule::oneOf({"slick", "wet"}));
        },
        json_rule::sizeAtLeast(1));
    // Leaving engine out is no fault, and the reads below then report nothing, cylinders included.
    // An engine of the wrong type gives one problem for engine itself, again with nothing from the
    // reads below.
    JsonFields e = f.object("engine");
    e.read("power", car.engine.power);
    e.read("cylinders", car.engine.cylinders, Need::Required);
    return problems;
}

} // namespace

TEST(JsonFields, eachFaultNamesTheFileAndTheFieldPathAndLeavesOnlyThatFieldAtItsDefault) {
    struct Case {
        const char* json;
        const char* problem; // the one problem expected, "" for none
    };
    // Two of the numbers are valid JSON but do not fit the field: 4294967296 is 2^32, beyond a
    // 32-bit integer, and 1e300 is a finite double beyond the float maximum near 3.4e38.
    const Case cases[] = {
        {R"({"name": "a", "engine": {"cylinders": 8}})", ""},
        {R"({"engine": {"cylinders": 8}})", "car.json: name is missing"},
        {R"({"name": "a", "engine": {}})", "car.json: engine.cylinders is missing"},
        {R"({"name": "a"})", ""}, // an optional object left out: its required fields are not asked for
        {R"({"name": 5, "engine": {"cylinders": 8}})", "car.json: name is not a string"},
        {R"({"name": "a", "seats": 2.5, "engine": {"cylinders": 8}})", "car.json: seats is not a 32-bit integer"},
        {R"({"name": "a", "seats": 4294967296, "engine": {"cylinders": 8}})", "car.json: seats is not a 32-bit integer"},
        {R"({"name": "a", "speed": "fast", "engine": {"cylinders": 8}})", "car.json: speed is not a number"},
        {R"({"name": "a", "speed": 1e300, "engine": {"cylinders": 8}})", "car.json: speed is not a 32-bit float"},
        {R"({"name": "a", "speed": 0, "engine": {"cylinders": 8}})", "car.json: speed must be greater than 0"},
        {R"({"name": "a", "electric": 1, "engine": {"cylinders": 8}})", "car.json: electric is not true or false"},
        {R"({"name": "a", "size": [1, 2], "engine": {"cylinders": 8}})", "car.json: size is not three numbers"},
        {R"({"name": "a", "gears": [1, "x"], "engine": {"cylinders": 8}})", "car.json: gears is not a list of numbers"},
        {R"({"name": "a", "gears": [1], "engine": {"cylinders": 8}})", "car.json: gears has 1 entries, needs at least 2"},
        {R"({"name": "a", "engine": {"cylinders": "v8"}})", "car.json: engine.cylinders is not a 32-bit integer"},
        {R"({"name": "a", "engine": 3})", "car.json: engine is not an object"},
        {R"({"name": "a", "wheels": [], "engine": {"cylinders": 8}})", "car.json: wheels has 0 entries, needs at least 1"},
        {R"({"name": "a", "wheels": [{"radius": 2}, {}], "engine": {"cylinders": 8}})",
         "car.json: wheels[1].radius is missing"},
        {R"({"name": "a", "wheels": [{"radius": 2, "tyre": "ice"}], "engine": {"cylinders": 8}})",
         "car.json: wheels[0].tyre is not one of slick, wet"},
        {R"({"name": "a", "wheels": [7], "engine": {"cylinders": 8}})", "car.json: wheels[0] is not an object"},
        {R"({"name": "a", "wheels": {}, "engine": {"cylinders": 8}})", "car.json: wheels is not a list"},
        {R"([1])", "car.json: is not a JSON object"},
    };
    const Car defaults;
    for (const Case& c : cases) {
        Car car;
        JsonProblems problems = readCar(c.json, car);
        if (*c.problem == 0) {
            // The streamed front() is evaluated only when the expectation fails, and then there is
            // a line to show.
            EXPECT_TRUE(problems.empty()) << c.json << ": " << problems.lines().front();
            continue;
        }
        ASSERT_EQ(problems.count(), 1) << c.json;
        EXPECT_EQ(problems.lines()[0], c.problem);
        // The faulty field kept its default; so did every optional field the text left out.
        EXPECT_EQ(car.seats, defaults.seats) << c.json;
        EXPECT_FLOAT_EQ(car.speed, defaults.speed) << c.json;
        EXPECT_EQ(car.electric, defaults.electric) << c.json;
        EXPECT_EQ(car.size, defaults.size) << c.json;
        EXPECT_EQ(car.gears, defaults.gears) << c.json;
        // With [{"radius": 2}, {}] the first wheel is good and the second is not; size 1 and
        // radius 1 show that nothing of the good one was stored.
        ASSERT_EQ(car.wheels.size(), 1u) << c.json;
        EXPECT_FLOAT_EQ(car.wheels[0].radius, 1) << c.json;
        EXPECT_EQ(car.wheels[0].tyre, "slick") << c.json;
        EXPECT_FLOAT_EQ(car.engine.power, defaults.engine.power) << c.json;
    }
}

TEST(JsonFields, goodValuesAreTakenAndTheFaultsOfOneFileAreAllReported) {
    Car car;
    JsonProblems problems = readCar(R"({"name": "van", "seats": 7, "speed": 12.5, "electric": true,
        "size": [2, 2, 5], "gears": [3, 2, 1], "wheels": [{"radius": 0.4, "tyre": "wet"}, {"radius": 0.5}],
        "engine": {"power": "x", "cylinders": 1e10}})",
                                    car);
    EXPECT_EQ(car.name, "van");
    EXPECT_EQ(car.seats, 7);
    EXPECT_FLOAT_EQ(car.speed, 12.5f);
    EXPECT_TRUE(car.electric);
    EXPECT_EQ(car.size, glm::vec3(2, 2, 5));
    EXPECT_EQ(car.gears, (std::vector<float>{3, 2, 1}));
    ASSERT_EQ(car.wheels.size(), 2u);
    EXPECT_EQ(car.wheels[0].tyre, "wet");
    EXPECT_EQ(car.wheels[1].tyre, "slick"); // absent in the file: the default of a fresh element
    EXPECT_FLOAT_EQ(car.wheels[1].radius, 0.5f);
    // Both engine faults are reported, in the order readCar reads the fields: "x" is no number,
    // and 1e10 is whole but above 2147483647.
    ASSERT_EQ(problems.count(), 2);
    EXPECT_EQ(problems.lines()[0], "car.json: engine.power is not a number");
    EXPECT_EQ(problems.lines()[1], "car.json: engine.cylinders is not a 32-bit integer");
}

TEST(JsonFields, aFileThatCannotBeReadOrParsedIsAProblemOfTheFile) {
    test::TempDir dir;
    test::writeFile(dir / "broken.json", "{\"a\": ");
    // absent.json is never written, so one name fails at reading and the other at parsing.
    for (const char* name : {"absent.json", "broken.json"}) {
        JsonProblems problems(name);
        Json root;
        EXPECT_FALSE(readJsonObject(dir / name, root, problems));
        ASSERT_EQ(problems.count(), 1);
        // rfind from position 0 can match only at the start, so this is a prefix test; the wording
        // after the file name is left open.
        EXPECT_EQ(problems.lines()[0].rfind(std::string(name) + ": ", 0), 0u) << problems.lines()[0];
    }
}

namespace {
// A rule sees the value as the field stores it: a double above 0 that is 0 as a float is refused.
TEST(JsonFieldsRules, rangesAreCheckedOnTheStoredValue) {
    struct Case {
        const char* json;
        bool taken;
    };
    // The range excludes 0 and includes 5. 1e-50 is below the smallest float, about 1.4e-45, and
    // becomes 0, so it is refused; 1e-30 stays positive and passes; 1e300 has no finite float
    // value.
    for (const Case c : {Case{R"({"t": 1e-50})", false}, Case{R"({"t": 1e-30})", true}, Case{R"({"t": 5})", true},
                         Case{R"({"t": 5.0001})", false}, Case{R"({"t": 1e300})", false}}) {
        JsonProblems problems("f.json");
        const hl::Json j = hl::Json::parse(c.json);
        float t = 1;
        EXPECT_EQ(JsonFields(&j, problems).read("t", t, Need::Optional, json_rule::above(0.0f, 5.0f)), c.taken)
            << c.json;
        EXPECT_EQ(problems.empty(), c.taken) << c.json;
        if (!c.taken) {
            EXPECT_FLOAT_EQ(t, 1) << c.json;
        }
    }
}
} // namespace
