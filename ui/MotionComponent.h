#pragma once
#include "engine/core/Component.h"
#include "engine/core/Dump.h"

namespace hl {

class Scene;

// The base of the small self-running UI motions (pulses, blinks, glows, slides, spins). Each one
// names its kind and writes the value it drives now, so the dump's `motion` section lets a script
// sample a motion over time. A motion registers that section the first time one is created.
class MotionComponent : public Component {
public:
    virtual const char* kind() const = 0;
    // The driven value under its own key: `scale`, `rotationZ`, `anchoredPosition`, `alpha` or
    // `intensity`.
    virtual void writeDriven(Json& entry) const = 0;

    void awake() override { registerMotionDump(); }

    static void registerMotionDump();

protected:
    void putScale(Json& entry) const;
    void putRotationZ(Json& entry) const; // degrees in (-180, 180]
    void putAnchoredPosition(Json& entry) const;
};

// Every enabled motion of the scene, in creation order: {name, kind, driven value}.
void writeMotionSection(const Scene& scene, Json& section);

} // namespace hl
