#pragma once
// A modelled object read from a glTF binary (.glb): a tree of named nodes, each with its place
// under its parent and, where it has one, a mesh with a material per sub-mesh. Faces carry their
// colours as vertex colours; a material's colour multiplies them (the game tints some materials).
//
// glTF is right-handed (+X to the model's left), the engine left-handed (+X right): X is mirrored
// on reading, and the triangles turned to the engine's clockwise order, so a model faces +Z in the
// game as it did in the file. Textures, skins and animations are not read: parts are rigid and the
// engine's clips move them (see Figures).

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Runtime;
class GameObject;
class Transform;

struct ModelNode {
    std::string name;
    int parent = -1;  // index into Model::nodes; -1 at the top
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    MeshPtr mesh;                     // none: an empty (a muzzle, a hand)
    std::vector<Material> materials;  // one per sub-mesh of `mesh`
};

class Model {
public:
    std::vector<ModelNode> nodes;  // parents before their children

    // The first node called `name`; nullptr when there is none.
    const ModelNode* Find(std::string_view name) const;
    // The node's place in the model's own space (through its parents).
    glm::vec3 PositionInModel(const ModelNode& node) const;
    size_t TriangleCount() const;
};

using ModelPtr = std::shared_ptr<const Model>;

// Reads a .glb held in memory; nullptr and `error` when it is not one or holds what the engine
// cannot draw (no triangles where a mesh is, an index beyond its vertices).
std::shared_ptr<Model> LoadModel(std::span<const std::byte> bytes, std::string& error);
// Reads a .glb file through the packaged data (ReadPackagedFile); nullptr and `error` on failure.
std::shared_ptr<Model> LoadModelFile(const std::filesystem::path& file, std::string& error);

// Gives the nodes of `models` whose meshes are equal (the same vertices, triangles and sub-meshes)
// one mesh between them, so that the renderer draws them all in one call: a figure's left and
// right arm, the limbs of figures that differ only in their materials' colours.
void ShareEqualMeshes(std::span<Model* const> models);

// Builds game objects for the nodes of `model` under `parent` (at the top level without one), each
// node's mesh drawn by a MeshRenderer; returns the object of each node, in the model's order.
std::vector<GameObject*> InstantiateModel(Runtime& runtime, const Model& model, Transform* parent);

}  // namespace Engine
