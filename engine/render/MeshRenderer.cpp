/*
 * Keeps a mesh renderer's emission switch, finds its world bounds and builds child parts that
 * carry a renderer. The switch is separate from the emission colour, so turning the keyword off
 * and on again brings the same colour back.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hl {

void MeshRenderer::enableKeyword(std::string_view keyword) {
    if (keyword == kEmissionKeyword) {
        emission_ = true;
        return;
    }
    // A string_view need not end in a null character, so its length is passed along with its data.
    Log::warning("renderer on '%s': unknown material keyword '%.*s'", name().c_str(), int(keyword.size()),
                 keyword.data());
}

void MeshRenderer::disableKeyword(std::string_view keyword) {
    if (keyword == kEmissionKeyword) {
        emission_ = false;
        return;
    }
    Log::warning("renderer on '%s': unknown material keyword '%.*s'", name().c_str(), int(keyword.size()),
                 keyword.data());
}

bool MeshRenderer::isKeywordEnabled(std::string_view keyword) const {
    return keyword == kEmissionKeyword && emission_;
}

void MeshRenderer::setEmission(const glm::vec3& c) {
    emissionColor = c;
    emission_ = true;
}

Bounds MeshRenderer::bounds() const {
    // The local box was computed when the mesh was registered, so no vertices are read here.
    Bounds local = MeshRegistry::bounds(mesh);
    return local.transformed(transform().localToWorldMatrix());
}

MeshRenderer& addMeshPart(GameObject& parent, const std::string& name, MeshHandle mesh,
                          const glm::vec3& localPosition, const glm::vec3& scale, const glm::vec4& color,
                          const glm::vec3& localEulerDegrees) {
    GameObject& part = parent.scene().createObject(name, &parent.transform());
    // Copies the layer the parent has at this moment, so set the parent's layer before adding its
    // parts.
    part.setLayer(parent.layer());
    part.transform().setLocalPosition(localPosition);
    part.transform().setLocalEulerAngles(localEulerDegrees);
    part.transform().setLocalScale(scale);
    return part.addComponent<MeshRenderer>(mesh, color);
}

} // namespace hl
