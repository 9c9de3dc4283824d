/*
 * Builds jointed figures out of game objects, and the plain shapes they are made from. One build
 * makes its limbs from a shared capsule through Joint and AddShape; the other takes meshes and
 * materials from a loaded model and hangs the model's remaining nodes on the joints. Both give the
 * same tree of hips, body and limbs, so code that turns the joints can work on either.
 */
#include "engine/render/Figures.h"

#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

#include <array>
#include <stdexcept>

namespace Engine::Figures {
namespace {

// The torso and the head in one mesh: sub-mesh 0 the head (skin), 1 the torso (clothes). Its
// levels cut the head ever coarser; the torso, a box, is the same in all of them.
MeshPtr BodyMesh() {
    // Filled on the first call and then shared, so the primitive figures all draw one mesh and the
    // renderer can instance them.
    static const MeshPtr mesh = [] {
        constexpr float kHeadSize = 0.34f;
        constexpr std::array<Primitives::Detail, 4> kHeadDetails{{{16, 12}, {12, 8}, {8, 6}, {6, 4}}};
        // Appending the head before the torso fixes the sub-mesh numbers, and BuildHumanoid lists
        // its materials in that order.
        const auto cut = [](Primitives::Detail head) {
            auto body = std::make_shared<Mesh>();
            body->Append(*Primitives::Make(Primitives::Shape::Sphere, head), {0.0f, 0.62f, 0.0f}, glm::vec3{kHeadSize});
            body->Append(*Primitives::Box(), {0.0f, 0.12f, 0.0f}, {0.5f, 0.62f, 0.3f});
            return body;
        };
        std::shared_ptr<Mesh> body = cut(kHeadDetails.front());
        // Starts at 1 because the front entry is already the finest level. The sphere's error
        // shrinks with the head: 0.1 on the sphere is 0.034 here. AddLevel wants growing errors,
        // so the details must run from fine to coarse.
        for (size_t i = 1; i < kHeadDetails.size(); ++i)
            body->AddLevel(*cut(kHeadDetails[i]), Primitives::Error(Primitives::Shape::Sphere, kHeadDetails[i]) * kHeadSize);
        return MeshPtr{body};
    }();
    return mesh;
}

Transform& Joint(Runtime& runtime, std::string_view name, Transform& parent, glm::vec3 at, const MeshPtr& mesh,
                 Color color, glm::vec3 meshOffset, glm::vec3 meshScale) {
    GameObject& joint = runtime.CreateGameObject(name, &parent);
    joint.GetTransform().SetLocalPosition(at);
    // Offset and scale go on a child, so turning the joint swings the mesh about the pivot, and
    // the limb's stretch does not reach anything else hung on the joint.
    AddShape(runtime, "Mesh", mesh, color, &joint.GetTransform(), meshOffset, meshScale);
    return joint.GetTransform();
}

}  // namespace

MeshRenderer& AddShape(Runtime& runtime, std::string_view name, const MeshPtr& mesh, Color color, Transform* parent,
                       glm::vec3 localPosition, glm::vec3 localScale) {
    GameObject& object = runtime.CreateGameObject(name, parent);
    object.GetTransform().SetLocalPosition(localPosition);
    object.GetTransform().SetLocalScale(localScale);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.materials = {Material{.name = std::string(name), .color = color}};
    return renderer;
}

Humanoid BuildHumanoid(GameObject& root, const HumanoidLook& look) {
    Runtime& runtime = root.GetRuntime();
    Humanoid figure;
    figure.root = &root;
    GameObject& hips = runtime.CreateGameObject("Hips", &root.GetTransform());
    hips.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    figure.hips = &hips.GetTransform();

    GameObject& body = runtime.CreateGameObject("Body", figure.hips);
    body.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    figure.body = &body.AddComponent<MeshRenderer>();
    figure.body->mesh = BodyMesh();
    figure.body->materials = {Material{.name = "Skin", .color = look.skin}, Material{.name = "Clothes", .color = look.clothes}};

    const MeshPtr limb = Primitives::Shared(Primitives::Shape::Capsule);
    const glm::vec3 armScale{0.16f, 0.3f, 0.16f}, legScale{0.2f, 0.45f, 0.2f};
    // Each mesh hangs below its pivot: a leg turns at 0.9 above the root with its mesh's origin at
    // 0.9 - 0.43 = 0.47, an arm at 1.6 with its mesh's origin at 1.32.
    figure.leftArm = &Joint(runtime, "LeftArm", *figure.hips, {-0.34f, 0.7f, 0.0f}, limb, look.clothes, {0.0f, -0.28f, 0.0f}, armScale);
    figure.rightArm = &Joint(runtime, "RightArm", *figure.hips, {0.34f, 0.7f, 0.0f}, limb, look.clothes, {0.0f, -0.28f, 0.0f}, armScale);
    figure.leftLeg = &Joint(runtime, "LeftLeg", *figure.hips, {-0.13f, 0.0f, 0.0f}, limb, look.legs, {0.0f, -0.43f, 0.0f}, legScale);
    figure.rightLeg = &Joint(runtime, "RightLeg", *figure.hips, {0.13f, 0.0f, 0.0f}, limb, look.legs, {0.0f, -0.43f, 0.0f}, legScale);
    return figure;
}

Transform* Humanoid::Attached(std::string_view name) const {
    const auto found = attached.find(name);
    return found == attached.end() ? nullptr : found->second;
}

Humanoid BuildHumanoid(GameObject& root, const Model& model) {
    Runtime& runtime = root.GetRuntime();
    Humanoid figure;
    figure.root = &root;
    GameObject& hips = runtime.CreateGameObject("Hips", &root.GetTransform());
    const glm::vec3 hipsAt{0.0f, kHipsHeight, 0.0f};
    hips.GetTransform().SetLocalPosition(hipsAt);
    figure.hips = &hips.GetTransform();

    // Each rig part: its joint under the hips, where the model puts it, and the part's mesh on it.
    std::map<int, Transform*> partJoints;
    // Puts the joint directly under the hips, whatever the part's parent in the model. Only the
    // position is carried over, so a part must be modelled unturned and unscaled to look the same
    // here.
    const auto part = [&](std::string_view name, bool meshChild) -> Transform& {
        const ModelNode* node = model.Find(name);
        if (!node || !node->mesh) throw std::invalid_argument("the figure's model has no part \"" + std::string(name) + "\"");
        GameObject& joint = runtime.CreateGameObject(name, figure.hips);
        // The hips are neither turned nor scaled, so subtracting is enough: a shoulder 1.6 up in
        // the model sits 0.7 above the hips.
        joint.GetTransform().SetLocalPosition(model.PositionInModel(*node) - hipsAt);
        GameObject& holder = meshChild ? runtime.CreateGameObject("Mesh", &joint.GetTransform()) : joint;
        auto& renderer = holder.AddComponent<MeshRenderer>();
        renderer.mesh = node->mesh;
        renderer.materials = node->materials;
        // Find returns a pointer into model.nodes, so the difference is the node's index, the
        // number its children hold as their parent.
        partJoints[static_cast<int>(node - model.nodes.data())] = &joint.GetTransform();
        if (!meshChild) figure.body = &renderer;
        return joint.GetTransform();
    };
    part("Body", false);
    figure.leftArm = &part("LeftArm", true);
    figure.rightArm = &part("RightArm", true);
    figure.leftLeg = &part("LeftLeg", true);
    figure.rightLeg = &part("RightLeg", true);

    // The other nodes, in the model's order (parents first), on their parent's joint or the root.
    std::map<int, Transform*> placed = partJoints;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (placed.contains(static_cast<int>(i))) continue;
        const ModelNode& node = model.nodes[i];
        // A top-level node has parent -1, which is never a key, so it lands on the root.
        const auto above = placed.find(node.parent);
        Transform* parent = above != placed.end() ? above->second : &root.GetTransform();
        GameObject& object = runtime.CreateGameObject(node.name, parent);
        object.GetTransform().SetLocalPosition(node.position);
        object.GetTransform().SetLocalRotation(node.rotation);
        object.GetTransform().SetLocalScale(node.scale);
        if (node.mesh) {
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = node.mesh;
            renderer.materials = node.materials;
        }
        placed[static_cast<int>(i)] = &object.GetTransform();
        // When two nodes share a name, emplace keeps the first.
        figure.attached.emplace(node.name, &object.GetTransform());
    }
    return figure;
}

int MaterialIndex(const MeshRenderer& renderer, std::string_view name) {
    for (size_t i = 0; i < renderer.materials.size(); ++i)
        if (renderer.materials[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine::Figures
