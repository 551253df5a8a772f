#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

// A UI node keeps the canvas it belongs to (rootCanvas(), canvas()) between frames. These tests
// change the hierarchy every way it can change and compare with a walk up the parents.
namespace hl::ui {
namespace {

// The answers as a walk over the parents gives them.
Canvas* walkedCanvas(const RectTransform& rt) {
    Canvas* found = nullptr;
    for (const Transform* t = &rt.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}
Canvas* walkedRootCanvas(const RectTransform& rt) {
    Canvas* own = rt.getComponent<Canvas>();
    if (!own) return nullptr;
    for (const Transform* t = rt.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return nullptr;
    return own;
}

struct CanvasCache : ::testing::Test {
    Scene scene;
    Engine engine{scene};
    void SetUp() override { Time::reset(); }
    void TearDown() override { scene.clear(); }

    RectTransform& node(const std::string& name, Transform* parent) { return createUiObject(scene, name, parent); }
    RectTransform& rectOf(Canvas& c) { return *c.getComponent<RectTransform>(); }
    void expectWalked(const RectTransform& rt, const char* when) {
        EXPECT_EQ(rt.canvas(), walkedCanvas(rt)) << rt.name() << " " << when;
        EXPECT_EQ(rt.rootCanvas(), walkedRootCanvas(rt)) << rt.name() << " " << when;
    }
};

TEST_F(CanvasCache, reparentingMovesTheWholeSubtreeToTheNewCanvas) {
    Canvas& a = createCanvas(scene, "A");
    Canvas& b = createCanvas(scene, "B");
    RectTransform& panel = node("panel", &a.transform());
    RectTransform& row = node("row", &panel.transform());
    RectTransform& cell = node("cell", &row.transform());
    for (auto* rt : {&panel, &row, &cell}) EXPECT_EQ(rt->canvas(), &a);
    EXPECT_EQ(rectOf(a).rootCanvas(), &a);
    EXPECT_EQ(panel.rootCanvas(), nullptr);

    panel.transform().setParent(&b.transform(), false);
    for (auto* rt : {&panel, &row, &cell}) EXPECT_EQ(rt->canvas(), &b) << rt->name();

    row.transform().setParent(nullptr, false); // out of every canvas
    EXPECT_EQ(panel.canvas(), &b);
    EXPECT_EQ(row.canvas(), nullptr);
    EXPECT_EQ(cell.canvas(), nullptr);
    EXPECT_EQ(row.rootCanvas(), nullptr);

    row.transform().setParent(&a.transform(), false);
    EXPECT_EQ(cell.canvas(), &a);

    // A canvas moved under another one is laid out like any other rect in that tree.
    rectOf(b).transform().setParent(&a.transform(), false);
    EXPECT_EQ(rectOf(b).rootCanvas(), nullptr);
    EXPECT_EQ(rectOf(b).canvas(), &a);
    EXPECT_EQ(panel.canvas(), &a);
    rectOf(b).transform().setParent(nullptr, false);
    EXPECT_EQ(rectOf(b).rootCanvas(), &b);
    EXPECT_EQ(panel.canvas(), &b);
}

TEST_F(CanvasCache, aCanvasAddedToOrRemovedFromAnAncestor) {
    RectTransform& top = node("top", nullptr);
    RectTransform& mid = node("mid", &top.transform());
    RectTransform& leaf = node("leaf", &mid.transform());
    top.stretchToParent();
    mid.stretchToParent();
    for (auto* rt : {&top, &mid, &leaf}) EXPECT_EQ(rt->canvas(), nullptr);
    Rect plain = mid.rect();

    Canvas& inner = mid.gameObject().addComponent<Canvas>();
    inner.setScreenSize(1000, 1000);
    EXPECT_EQ(mid.rootCanvas(), &inner);
    EXPECT_EQ(leaf.canvas(), &inner);
    EXPECT_EQ(top.canvas(), nullptr);
    EXPECT_NE(mid.rect().size, plain.size); // now the size of its canvas

    Canvas& outer = top.gameObject().addComponent<Canvas>();
    EXPECT_EQ(top.rootCanvas(), &outer);
    EXPECT_EQ(mid.rootCanvas(), nullptr); // nested: an ordinary rect again
    EXPECT_EQ(mid.canvas(), &outer);
    EXPECT_EQ(leaf.canvas(), &outer);

    // Removed: gone for the lookups at once, not only when the frame ends.
    top.gameObject().destroyComponent(outer);
    EXPECT_EQ(top.rootCanvas(), nullptr);
    EXPECT_EQ(mid.rootCanvas(), &inner);
    EXPECT_EQ(leaf.canvas(), &inner);
    engine.frame(1.0f / 60);
    EXPECT_EQ(top.canvas(), nullptr);
    EXPECT_EQ(leaf.canvas(), &inner);

    mid.gameObject().destroyComponent(inner);
    EXPECT_EQ(leaf.canvas(), nullptr);
    EXPECT_EQ(mid.rootCanvas(), nullptr);
    engine.frame(1.0f / 60);
    EXPECT_EQ(mid.rect().size, plain.size);
}

// What the watchers below saw, as the cache answers and as the walk does.
std::vector<std::string> g_seen, g_walked;
std::string nameOf(Canvas* c) { return c ? c->name() : "none"; }
struct Watcher : Component {
    RectTransform* rt = nullptr; // kept: getComponent no longer finds it once it is marked destroyed
    std::string tag;
    void look(const char* hook) {
        g_seen.push_back(tag + " " + hook + " " + nameOf(rt->canvas()));
        g_walked.push_back(tag + " " + hook + " " + nameOf(walkedCanvas(*rt)));
    }
    void onDisable() override { look("disable"); }
    void onDestroy() override { look("destroy"); }
};

TEST_F(CanvasCache, hooksDuringTheDestructionOfACanvasSeeItGoneTheMomentItIsMarked) {
    // The canvas object holds a watcher before its Canvas, so that watcher's onDisable runs while
    // the Canvas is still there; everything after it sees the Canvas gone.
    GameObject& top = scene.createObject("C");
    RectTransform& topRect = top.addComponent<RectTransform>();
    Watcher& first = top.addComponent<Watcher>();
    first.rt = &topRect, first.tag = "top";
    top.addComponent<Canvas>();
    RectTransform& panel = node("panel", &top.transform());
    Watcher& second = panel.gameObject().addComponent<Watcher>();
    second.rt = &panel, second.tag = "panel";
    EXPECT_EQ(nameOf(panel.canvas()), "C"); // cached before the destruction
    EXPECT_EQ(nameOf(topRect.rootCanvas()), "C");
    g_seen.clear(), g_walked.clear();
    scene.destroy(top);
    engine.frame(1.0f / 60);
    std::vector<std::string> expected{"top disable C", "panel disable none", "top destroy none",
                                      "panel destroy none"};
    EXPECT_EQ(g_seen, expected);
    EXPECT_EQ(g_walked, expected);
}

TEST_F(CanvasCache, copiesFindTheirOwnCanvas) {
    Canvas& a = createCanvas(scene, "A");
    Canvas& b = createCanvas(scene, "B");
    RectTransform& panel = node("panel", &a.transform());
    RectTransform& row = node("row", &panel.transform());
    EXPECT_EQ(row.canvas(), &a);
    GameObject& copy = scene.instantiate(panel.gameObject(), &b.transform());
    RectTransform* copyRow = copy.transform().child(0)->gameObject().getComponent<RectTransform>();
    EXPECT_EQ(copy.getComponent<RectTransform>()->canvas(), &b);
    EXPECT_EQ(copyRow->canvas(), &b);
    // A whole canvas tree copied: its root is a canvas of its own.
    GameObject& tree = scene.instantiate(a.gameObject());
    Canvas* treeCanvas = tree.getComponent<Canvas>();
    ASSERT_NE(treeCanvas, nullptr);
    EXPECT_NE(treeCanvas, &a);
    EXPECT_EQ(tree.getComponent<RectTransform>()->rootCanvas(), treeCanvas);
    EXPECT_EQ(tree.transform().child(0)->gameObject().getComponent<RectTransform>()->canvas(), treeCanvas);
}

TEST_F(CanvasCache, anyMixOfChangesAgreesWithAWalkUpTheParents) {
    std::mt19937 rng(12345);
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<Ref<GameObject>> nodes;
    for (int i = 0; i < 24; i++) {
        RectTransform& rt = node("n" + std::to_string(i), nullptr);
        if (i % 6 == 0) rt.gameObject().addComponent<Canvas>();
        nodes.emplace_back(rt.gameObject());
    }
    auto live = [&] {
        std::vector<GameObject*> out;
        for (auto& r : nodes)
            if (r && !r->isDestroyed()) out.push_back(r.get());
        return out;
    };
    auto check = [&](int step) {
        for (GameObject* go : live())
            for (auto* rt : {go->getComponent<RectTransform>()})
                if (rt) expectWalked(*rt, ("step " + std::to_string(step)).c_str());
    };
    for (int step = 0; step < 1500; step++) {
        std::vector<GameObject*> objs = live();
        if (objs.size() < 4) {
            for (int i = 0; i < 8; i++) nodes.emplace_back(node("more", nullptr).gameObject());
            continue;
        }
        GameObject* a = objs[pick(objs.size())];
        GameObject* b = objs[pick(objs.size())];
        switch (pick(8)) {
        case 0:
        case 1:
        case 2: // reparent, never into its own subtree
            if (!b->transform().isChildOf(a->transform())) a->transform().setParent(&b->transform(), pick(2) == 0);
            break;
        case 3:
            a->transform().setParent(nullptr);
            break;
        case 4:
            a->addComponent<Canvas>();
            break;
        case 5:
            if (auto* c = a->getComponent<Canvas>()) a->destroyComponent(*c);
            break;
        case 6:
            if (pick(4) == 0) scene.destroy(*a);
            break;
        case 7:
            engine.frame(1.0f / 60); // flushes what was destroyed
            break;
        }
        check(step);
    }
}

} // namespace
} // namespace hl::ui
