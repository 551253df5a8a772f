#pragma once
#include "engine/render/Mesh.h"

namespace hl {

// The mesh kit: primitive shapes built in code. Each shape fits a unit cube centred on the origin
// (size 1 on every axis), so a part's transform scale is its size in world units. The handles are
// made once, on first use, and shared by every part that uses the shape.
class MeshFactory {
public:
    static MeshHandle box();
    static MeshHandle bevelledBox(); // edges and corners chamfered by 0.15 of the size
    static MeshHandle cylinder();    // along y, 16 sides
    static MeshHandle cone();        // base at y = -0.5, tip at y = +0.5
    static MeshHandle sphere();
    static MeshHandle plane(); // in the xz plane, facing +y
    static MeshHandle wedge(); // full height at -z, sloping down to nothing at +z
    static MeshHandle quad();  // in the xy plane, facing -z (towards a camera looking down +z)
    static MeshHandle ring();  // a thin torus lying in the xz plane: outlines, halos, shockwaves

    // The shapes themselves, for meshes merged from several shapes.
    static MeshData makeBox(const glm::vec3& size = glm::vec3(1));
    static MeshData makeBevelledBox(const glm::vec3& size = glm::vec3(1), float bevel = 0.15f);
    static MeshData makeCylinder(int sides = 16);
    static MeshData makeCone(int sides = 16);
    static MeshData makeSphere(int rings = 10, int sides = 16);
    static MeshData makePlane();
    static MeshData makeWedge();
    static MeshData makeQuad();
    // `tube` is the tube's radius as a share of the unit size; the ring's outer edge is at 0.5.
    static MeshData makeRing(int sides = 40, int tubeSides = 6, float tube = 0.012f);
};

} // namespace hl
