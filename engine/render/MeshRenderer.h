#pragma once
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <string_view>

namespace hl {

class GameObject;

// Draws a mesh from the registry with a flat material colour and an optional emission. The
// emission shows only while the material keyword "_EMISSION" is on. Switching the component off
// (Component::setEnabled) hides it.
class MeshRenderer : public Component {
public:
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    // Authored.
    MeshHandle mesh = 0;
    glm::vec4 color{1};         // material colour; its alpha counts only when translucent
    bool translucent = false;   // drawn after the opaque meshes, blended by the colour's alpha
    glm::vec3 emissionColor{0}; // linear, may exceed 1 to bloom harder

    MeshRenderer() = default;
    explicit MeshRenderer(MeshHandle m, const glm::vec4& c = glm::vec4(1)) : mesh(m), color(c) {}

    // Material keywords; only "_EMISSION" has a meaning, others are reported and ignored.
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    bool emissive() const { return emission_; }
    // Sets the emission colour and switches the keyword on in one go (the usual authoring step).
    void setEmission(const glm::vec3& c);

    // The mesh's box moved into the world by the object's transform.
    Bounds bounds() const;

private:
    bool emission_ = false;
};

// Adds a child object with its own renderer: one part of a vehicle or prop built from the mesh kit.
// `scale` is the part's size for the unit shapes of MeshFactory.
MeshRenderer& addMeshPart(GameObject& parent, const std::string& name, MeshHandle mesh,
                          const glm::vec3& localPosition, const glm::vec3& scale, const glm::vec4& color,
                          const glm::vec3& localEulerDegrees = glm::vec3(0));

} // namespace hl
