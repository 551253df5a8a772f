// The interface icons: one flat white style (tinted by the Image colour), one outline weight,
// shapes simple enough to read at phone size. Drawn from signed distances in a unit square.
#include "engine/ui/Sdf.h"
#include "engine/ui/SpriteAtlas.h"

namespace hl::ui {
namespace {
using namespace sdf;
using V = glm::vec2;

// One shape unit is half of this, 64 pixels.
constexpr int kIconSize = 128;
constexpr float kStroke = 0.09f; // half width of every outline and pictogram line

using Shape = float (*)(V);

// Wraps a distance function as an atlas painter. A shape is negative inside, in a space from -1 to
// 1 with y up. The returned painter holds only a function pointer, so it can run long after this
// call, when the atlas first needs its pixels.
SpriteAtlas::Painter icon(Shape shape) {
    return [shape](V px) {
        // Pixel to unit square; one unit is half the icon.
        V p = (px / float(kIconSize)) * 2.0f - 1.0f;
        // Back to pixels before coverage() turns the distance into alpha: 0.09 units become 5.76
        // pixels. The colour stays white where alpha is 0, so filtering brings no dark fringe to
        // the edges.
        float d = shape(p) * float(kIconSize) * 0.5f;
        return glm::vec4(1, 1, 1, coverage(d));
    };
}

float diamond(V p) {
    float gem = polygon(p, {{-0.5f, 0.55f}, {0.5f, 0.55f}, {0.9f, 0.15f}, {0, -0.85f}, {-0.9f, 0.15f}});
    // The facet lines are holes, not a second colour: an icon varies only in alpha, so whatever
    // lies behind shows through. The two bent lines meet in the bottom point (0, -0.85).
    float cuts = unite(segment(p, {-0.9f, 0.15f}, {0.9f, 0.15f}, 0.035f),
                       unite(polyline(p, {{-0.2f, 0.55f}, {-0.4f, 0.15f}, {0, -0.85f}}, 0.035f),
                             polyline(p, {{0.2f, 0.55f}, {0.4f, 0.15f}, {0, -0.85f}}, 0.035f)));
    return subtract(gem, cuts);
}

float fuel(V p) {
    float body = box(p, {0.08f, -0.12f}, {0.6f, 0.76f}, 0.16f);
    // Cut before the spout is joined; the other way round, the cut would take the spout's base
    // with it.
    body = subtract(body, polygon(p, {{-0.6f, 0.7f}, {-0.2f, 0.7f}, {-0.6f, 0.3f}})); // bevelled corner
    float spout = segment(p, {-0.42f, 0.5f}, {-0.7f, 0.78f}, 0.11f);
    float handle = box(p, {0.22f, 0.45f}, {0.24f, 0.07f}, 0.05f);
    float cross = unite(segment(p, {-0.25f, -0.6f}, {0.4f, 0.2f}, 0.05f),
                        segment(p, {0.4f, -0.6f}, {-0.25f, 0.2f}, 0.05f));
    return subtract(subtract(unite(body, spout), handle), cross);
}

float health(V p) {
    float lobes = unite(circle(p, {-0.38f, 0.28f}, 0.44f), circle(p, {0.38f, 0.28f}, 0.44f));
    // The upper corners lie on the circles' rims, since (0.79 - 0.38, 0.12 - 0.28) has length
    // 0.44, so the sides continue the lobes without a step.
    float point = polygon(p, {{-0.79f, 0.12f}, {0.79f, 0.12f}, {0, -0.82f}});
    return smoothUnite(lobes, point, 0.06f);
}

float repair(V p) {
    // Turning the sample point lets the parts below be placed upright.
    V q = rotate(p, -45);
    float handle = box(q, {0, -0.3f}, {0.13f, 0.6f}, 0.1f);
    float head = circle(q, {0, 0.45f}, 0.36f);
    // Reaches y = 1.07, past the head's top at 0.81, so the slot is open at the end.
    float jaw = box(q, {0, 0.75f}, {0.13f, 0.32f});
    return subtract(unite(handle, head), jaw);
}

float armor(V p) {
    // Dividing p by s scales the outline, and multiplying the result by s makes it a true distance
    // again. Without that the groove would come out at 0.68 of its width.
    auto plate = [](V p, float s) {
        return polygon(p / s, {{-0.75f, 0.78f},
                               {0.75f, 0.78f},
                               {0.72f, 0.0f},
                               {0.45f, -0.5f},
                               {0, -0.86f},
                               {-0.45f, -0.5f},
                               {-0.72f, 0.0f}}) *
               s;
    };
    return subtract(plate(p, 1.0f), stroke(plate(p, 0.68f), 0.035f));
}

float boost(V p) {
    return unite(polyline(p, {{-0.75f, 0.62f}, {-0.15f, 0}, {-0.75f, -0.62f}}, 0.14f),
                 polyline(p, {{0.0f, 0.62f}, {0.6f, 0}, {0.0f, -0.62f}}, 0.14f));
}

float heat(V p) {
    // A thermometer: solid bulb, hollow tube, a scale beside it.
    float glass =
        unite(circle(p, {-0.15f, -0.52f}, 0.32f), segment(p, {-0.15f, -0.45f}, {-0.15f, 0.7f}, 0.17f));
    // Starts level with the top of the bulb (-0.52 + 0.32 = -0.2), so the bulb stays filled below
    // it.
    float bore = segment(p, {-0.15f, -0.2f}, {-0.15f, 0.7f}, 0.07f);
    // A distance so large that the first unite() replaces it; other loops below start the same
    // way.
    float ticks = 1e9f;
    for (int i = 0; i < 3; i++)
        ticks = unite(ticks, box(p, {0.42f, 0.55f - 0.3f * float(i)}, {0.16f, 0.045f}, 0.03f));
    return unite(subtract(glass, bore), ticks);
}

// The wanted level: a reticle, the sentients' sights on the rider.
float wanted(V p) {
    float sight = ring(p, {0, 0}, 0.56f, kStroke * 0.9f);
    float ticks = 1e9f;
    for (V d : {V{1, 0}, V{-1, 0}, V{0, 1}, V{0, -1}})
        ticks = unite(ticks, segment(p, d * 0.36f, d * 0.9f, kStroke * 0.9f));
    return unite(unite(sight, ticks), circle(p, {0, 0}, 0.14f));
}

float lock(V p) {
    float body = box(p, {0, -0.32f}, {0.62f, 0.5f}, 0.12f);
    // Keeps the ring's half above y = 0.22, where -(p.y - 0.22) is negative. The legs stand at the
    // ring's radius and share its line width, so they carry its ends down into the body.
    float arch = intersect(ring(p, {0, 0.22f}, 0.38f, kStroke * 1.2f), -(p.y - 0.22f));
    float legs = unite(box(p, {-0.38f, 0.15f}, {kStroke * 1.2f, 0.12f}),
                       box(p, {0.38f, 0.15f}, {kStroke * 1.2f, 0.12f}));
    float keyhole = unite(circle(p, {0, -0.22f}, 0.13f), box(p, {0, -0.45f}, {0.05f, 0.18f}));
    return subtract(unite(body, unite(arch, legs)), keyhole);
}

float hack(V p) {
    return unite(unite(polyline(p, {{-0.35f, 0.5f}, {-0.8f, 0}, {-0.35f, -0.5f}}, kStroke),
                       polyline(p, {{0.35f, 0.5f}, {0.8f, 0}, {0.35f, -0.5f}}, kStroke)),
                 segment(p, {0.17f, 0.7f}, {-0.17f, -0.7f}, kStroke));
}

float emp(V p) {
    float arcs = unite(ring(p, {0, 0}, 0.5f, kStroke * 0.8f), ring(p, {0, 0}, 0.82f, kStroke * 0.8f));
    // Gaps above and below make the rings read as a wave going out sideways.
    float gaps = unite(polygon(p, {{0, 0}, {-0.6f, 1.1f}, {0.6f, 1.1f}}),
                       polygon(p, {{0, 0}, {0.6f, -1.1f}, {-0.6f, -1.1f}}));
    // The centre dot is joined after the cut, since both wedges have their tip at the centre.
    return unite(circle(p, {0, 0}, 0.2f), subtract(arcs, gaps));
}

float timetravel(V p) {
    float dial = ring(p, {0, 0}, 0.68f, kStroke);
    dial =
        subtract(dial, polygon(p, {{0, 0}, {-1.1f, 0.25f}, {-1.1f, 1.0f}})); // the gap the arrow turns into
    // Centred on x = -0.68, where the ring crosses the axis, and pointing down along it.
    float head = polygon(p, {{-0.98f, 0.3f}, {-0.38f, 0.3f}, {-0.68f, -0.05f}});
    float hands = polyline(p, {{0, 0.42f}, {0, 0}, {0.3f, -0.18f}}, kStroke * 0.8f);
    return unite(unite(dial, head), hands);
}

float shield(V p) {
    float bubble = ring(p, {0, 0}, 0.76f, kStroke);
    // The polygon covers what lies below the diagonal y = x, which leaves the upper left half of
    // the inner ring.
    float shine = subtract(ring(p, {0, 0}, 0.5f, kStroke * 0.7f),
                           polygon(p, {{0, 0}, {1.2f, 1.2f}, {1.2f, -1.2f}, {-1.2f, -1.2f}}));
    return unite(bubble, shine);
}

float missile(V p) {
    V q = rotate(p, -45);
    float body = box(q, {-0.1f, 0}, {0.5f, 0.15f}, 0.05f);
    float nose = polygon(q, {{0.38f, 0.15f}, {0.85f, 0}, {0.38f, -0.15f}});
    float fins = unite(polygon(q, {{-0.6f, 0.12f}, {-0.3f, 0.12f}, {-0.55f, 0.45f}, {-0.75f, 0.45f}}),
                       polygon(q, {{-0.6f, -0.12f}, {-0.75f, -0.45f}, {-0.55f, -0.45f}, {-0.3f, -0.12f}}));
    float flame = polygon(q, {{-0.62f, 0.08f}, {-0.62f, -0.08f}, {-0.92f, 0}});
    return unite(unite(body, nose), unite(fins, flame));
}

float headstart(V p) {
    float pole = segment(p, {-0.62f, -0.88f}, {-0.62f, 0.82f}, 0.07f);
    float flag = box(p, {0.06f, 0.42f}, {0.6f, 0.36f});
    // A chequered flag: knock out every other square.
    float holes = 1e9f;
    // Squares of 0.3 by 0.36 in four columns and two rows fill the flag exactly, from x = -0.54 to
    // 0.66. Those with an odd i + j are cut, four of the eight: i = 1, j = 0 is the hole at x =
    // -0.09.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 2; j++)
            if ((i + j) % 2)
                holes =
                    unite(holes, box(p, {-0.39f + 0.3f * float(i), 0.6f - 0.36f * float(j)}, {0.15f, 0.18f}));
    return unite(pole, subtract(flag, holes));
}

float garage(V p) {
    float house =
        polygon(p, {{-0.82f, -0.75f}, {0.82f, -0.75f}, {0.82f, 0.22f}, {0, 0.82f}, {-0.82f, 0.22f}});
    // The opening ends at -0.75, level with the floor. The slats are added after the cut, or it
    // would remove them.
    float door = box(p, {0, -0.38f}, {0.46f, 0.37f});
    float slats = unite(box(p, {0, -0.2f}, {0.46f, 0.05f}), box(p, {0, -0.45f}, {0.46f, 0.05f}));
    return unite(subtract(house, door), slats);
}

float upgrade(V p) {
    float d = 1e9f;
    for (int i = 0; i < 3; i++) {
        // y goes -0.55, -0.05, 0.45, which puts the tips at -0.15, 0.35 and 0.85.
        float y = -0.55f + 0.5f * float(i);
        d = unite(d, polyline(p, {{-0.65f, y - 0.05f}, {0, y + 0.4f}, {0.65f, y - 0.05f}}, kStroke * 1.2f));
    }
    return d;
}

float powerup(V p) {
    return polygon(
        p,
        {{0.18f, 0.92f}, {-0.58f, -0.1f}, {-0.06f, -0.1f}, {-0.22f, -0.92f}, {0.58f, 0.14f}, {0.06f, 0.14f}});
}

float gear(V p) {
    float d = circle(p, {0, 0}, 0.58f);
    // Each tooth starts inside the disc, near 0.46 against a radius of 0.58, so no gap opens at
    // its root.
    for (int i = 0; i < 8; i++)
        d = unite(d, box(rotate(p, 45.0f * float(i)), {0, 0.66f}, {0.14f, 0.2f}, 0.04f));
    return subtract(d, circle(p, {0, 0}, 0.26f));
}

float arrowLeft(V p) { return polyline(p, {{0.28f, 0.7f}, {-0.38f, 0}, {0.28f, -0.7f}}, kStroke * 1.6f); }
// The other directions change the sample point, not the shape: arrowLeft has its tip at x = -0.38,
// so arrowUp meets it where -p.y = -0.38, at the top.
float arrowRight(V p) { return arrowLeft({-p.x, p.y}); }
float arrowUp(V p) { return arrowLeft({-p.y, p.x}); }
float arrowDown(V p) { return arrowLeft({p.y, p.x}); }

float hand(V p) {
    float finger = segment(p, {-0.18f, -0.1f}, {-0.18f, 0.78f}, 0.15f);
    float palm = box(p, {0.1f, -0.45f}, {0.44f, 0.4f}, 0.2f);
    float knuckles = unite(segment(p, {0.1f, -0.15f}, {0.1f, 0.02f}, 0.13f),
                           segment(p, {0.38f, -0.2f}, {0.38f, -0.05f}, 0.12f));
    float thumb = segment(p, {-0.32f, -0.45f}, {-0.62f, -0.12f}, 0.13f);
    // Thin gaps keep the fingers apart at small sizes.
    float gaps = unite(segment(p, {-0.02f, -0.3f}, {-0.02f, 0.2f}, 0.025f),
                       segment(p, {0.245f, -0.3f}, {0.245f, 0.05f}, 0.025f));
    // The gaps are cut last because they reach down into the palm, to y = -0.3.
    return subtract(unite(unite(finger, palm), unite(knuckles, thumb)), gaps);
}

// Subtracting from a distance grows the shape: 0.06 units add about 4 pixels all round and soften
// the corners.
float play(V p) { return polygon(p, {{-0.45f, 0.72f}, {-0.45f, -0.72f}, {0.75f, 0}}) - 0.06f; }
float pause(V p) {
    return unite(box(p, {-0.32f, 0}, {0.17f, 0.68f}, 0.06f), box(p, {0.32f, 0}, {0.17f, 0.68f}, 0.06f));
}
float check(V p) { return polyline(p, {{-0.68f, 0.02f}, {-0.22f, -0.48f}, {0.72f, 0.52f}}, kStroke * 1.6f); }
float cross(V p) {
    return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, kStroke * 1.6f),
                 segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, kStroke * 1.6f));
}
float plus(V p) {
    return unite(box(p, {0, 0}, {0.7f, kStroke * 1.6f}, 0.05f),
                 box(p, {0, 0}, {kStroke * 1.6f, 0.7f}, 0.05f));
}

float star(V p) {
    glm::vec2 v[10];
    for (int i = 0; i < 10; i++) {
        float a = glm::radians(90.0f + 36.0f * float(i));
        float r = i % 2 ? 0.4f : 0.92f;
        // Tips and notches alternate every 36 degrees. Moving them down by 0.06 roughly centres
        // the star: it spans 0.86 to -0.80 instead of 0.92 to -0.74.
        v[i] = {std::cos(a) * r, std::sin(a) * r - 0.06f};
    }
    return polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}

// Shared by speakerOn and speakerOff, so the speaker does not shift when one replaces the other.
float speakerBody(V p) {
    return polygon(p, {{-0.85f, 0.28f},
                       {-0.45f, 0.28f},
                       {-0.02f, 0.7f},
                       {-0.02f, -0.7f},
                       {-0.45f, -0.28f},
                       {-0.85f, -0.28f}});
}
float speakerOn(V p) {
    float waves =
        unite(ring(p, {-0.1f, 0}, 0.42f, kStroke * 0.8f), ring(p, {-0.1f, 0}, 0.74f, kStroke * 0.8f));
    // The wedge opens to the right from x = 0.1 and keeps only the arcs in front of the speaker.
    waves = intersect(waves, polygon(p, {{0.1f, 0}, {1.2f, 1.1f}, {1.2f, -1.1f}}));
    return unite(speakerBody(p), waves);
}
float speakerOff(V p) {
    float x = unite(segment(p, {0.25f, -0.35f}, {0.85f, 0.35f}, kStroke),
                    segment(p, {0.25f, 0.35f}, {0.85f, -0.35f}, kStroke));
    return unite(speakerBody(p), x);
}

float music(V p) {
    float heads = unite(circle(p, {-0.45f, -0.55f}, 0.24f), circle(p, {0.45f, -0.4f}, 0.24f));
    // The stems start at the height of the heads' centres, and their outer edges, -0.335 and
    // 0.695, are where the beam ends.
    float stems = unite(box(p, {-0.27f, 0.05f}, {0.065f, 0.6f}), box(p, {0.63f, 0.2f}, {0.065f, 0.6f}));
    float beam = polygon(p, {{-0.335f, 0.66f}, {0.695f, 0.82f}, {0.695f, 0.56f}, {-0.335f, 0.4f}});
    return unite(heads, unite(stems, beam));
}

float video(V p) {
    float frame = stroke(box(p, {0, 0}, {0.82f, 0.6f}, 0.14f), kStroke * 0.8f);
    return unite(frame, polygon(p, {{-0.22f, 0.32f}, {-0.22f, -0.32f}, {0.35f, 0}}));
}

float home(V p) {
    float roof = polyline(p, {{-0.85f, 0.05f}, {0, 0.8f}, {0.85f, 0.05f}}, kStroke);
    // The doorway runs to -0.84, just below the walls' -0.82, so no sliver is left under it.
    float walls = subtract(box(p, {0, -0.4f}, {0.55f, 0.42f}), box(p, {0, -0.52f}, {0.16f, 0.32f}));
    return unite(roof, walls);
}

float restart(V p) {
    float dial = subtract(ring(p, {0, 0}, 0.62f, kStroke), polygon(p, {{0, 0}, {1.1f, 0.3f}, {1.1f, 1.1f}}));
    float head = polygon(p, {{0.32f, 0.3f}, {0.92f, 0.3f}, {0.62f, -0.05f}});
    return unite(dial, head);
}

// The five hover bikes from the side, nose to the right, each with its own silhouette: a hull,
// a canopy and the glowing pad it floats on.
float bike_pad(V p) { return box(p, {0, -0.5f}, {0.62f, 0.05f}, 0.05f); }
float bike0(V p) { // low and long, one fin
    float hull = polygon(p, {{-0.92f, -0.05f}, {-0.8f, 0.2f}, {0.1f, 0.28f}, {0.95f, -0.02f}, {0.6f, -0.3f}, {-0.7f, -0.3f}});
    float canopy = circle(p, {0.05f, 0.3f}, 0.2f);
    float fin = polygon(p, {{-0.85f, 0.15f}, {-0.75f, 0.62f}, {-0.5f, 0.2f}});
    // The pad stays apart from the hull: its centre is at -0.5 while the hull ends at -0.3.
    // Lowering a hull closes the gap that makes the bike seem to float.
    return unite(unite(hull, canopy), unite(fin, bike_pad(p)));
}
float bike1(V p) { // tall and chunky, a spoiler
    float hull = box(p, {0, -0.05f}, {0.8f, 0.3f}, 0.18f);
    float nose = polygon(p, {{0.6f, 0.25f}, {0.95f, -0.1f}, {0.6f, -0.35f}});
    float canopy = circle(p, {0.15f, 0.3f}, 0.25f);
    float spoiler = unite(box(p, {-0.72f, 0.52f}, {0.22f, 0.05f}), box(p, {-0.72f, 0.38f}, {0.04f, 0.12f}));
    return unite(unite(hull, nose), unite(unite(canopy, spoiler), bike_pad(p)));
}
float bike2(V p) { // twin fins
    float hull = polygon(p, {{-0.9f, 0}, {-0.6f, 0.22f}, {0.3f, 0.22f}, {0.95f, 0}, {0.5f, -0.3f}, {-0.75f, -0.3f}});
    float canopy = circle(p, {0.1f, 0.24f}, 0.18f);
    float fins = unite(polygon(p, {{-0.9f, 0.1f}, {-0.85f, 0.6f}, {-0.62f, 0.18f}}),
                       polygon(p, {{-0.6f, 0.15f}, {-0.52f, 0.5f}, {-0.35f, 0.18f}}));
    return unite(unite(hull, canopy), unite(fins, bike_pad(p)));
}
float bike3(V p) { // wedge with a front wing
    float hull = polygon(p, {{-0.9f, 0.25f}, {0.95f, -0.1f}, {0.85f, -0.3f}, {-0.8f, -0.3f}});
    float canopy = circle(p, {-0.25f, 0.26f}, 0.2f);
    // The rear point lies inside the wedge, while the front rises to 0.12, above the hull's nose
    // at -0.1.
    float wing = polygon(p, {{0.35f, -0.02f}, {0.95f, 0.12f}, {0.9f, 0.0f}});
    return unite(unite(hull, canopy), unite(wing, bike_pad(p)));
}
float bike4(V p) { // long, a big bubble canopy
    float hull = box(p, {0, -0.1f}, {0.9f, 0.2f}, 0.2f);
    // Centred inside the hull, so only the upper part of the circle stands out, up to y = 0.51.
    float canopy = circle(p, {0.1f, 0.15f}, 0.36f);
    float tail = polygon(p, {{-0.9f, 0}, {-0.95f, 0.35f}, {-0.6f, 0.05f}});
    return unite(unite(hull, canopy), unite(tail, bike_pad(p)));
}

} // namespace

// Queues the icons, so it has to run before build(), as in builtIn(). The name in the table is
// what find() matches and need not be the function's: cross is stored as "close", and gear goes in
// twice, as "settings" and "gear", taking two places in the image. The zero border means no
// nine-slice margins.
void addInterfaceIcons(SpriteAtlas& atlas) {
    struct Entry {
        const char* name;
        Shape shape;
    };
    static const Entry icons[] = {
        {"diamond", diamond},
        {"fuel", fuel},
        {"health", health},
        {"repair", repair},
        {"armor", armor},
        {"boost", boost},
        {"heat", heat},
        {"wanted", wanted},
        {"lock", lock},
        {"hack", hack},
        {"emp", emp},
        {"timetravel", timetravel},
        {"shield", shield},
        {"missile", missile},
        {"headstart", headstart},
        {"garage", garage},
        {"upgrade", upgrade},
        {"powerup", powerup},
        {"settings", gear},
        {"gear", gear},
        {"arrowLeft", arrowLeft},
        {"arrowRight", arrowRight},
        {"arrowUp", arrowUp},
        {"arrowDown", arrowDown},
        {"hand", hand},
        {"play", play},
        {"pause", pause},
        {"check", check},
        {"close", cross},
        {"plus", plus},
        {"star", star},
        {"speakerOn", speakerOn},
        {"speakerOff", speakerOff},
        {"music", music},
        {"video", video},
        {"home", home},
        {"restart", restart},
        {"bike0", bike0},
        {"bike1", bike1},
        {"bike2", bike2},
        {"bike3", bike3},
        {"bike4", bike4},
    };
    for (auto& e : icons)
        atlas.add(e.name, kIconSize, kIconSize, glm::vec4(0), icon(e.shape));
}

} // namespace hl::ui
