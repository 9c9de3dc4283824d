/*
 * Both public overloads hand over to one template that differs only in the BuildHumanoid overload
 * its `look` argument selects, so primitive and modelled figures get the same hierarchy,
 * controller and physics. The ragdoll object comes first, the humanoid is built under it, and the
 * hips it returns then receive the body. The result holds plain pointers to objects in the scene.
 */
#include "content/battle/SoldierFigure.h"

#include "content/battle/BattleLayers.h"

#include "engine/animation/FigureClips.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Content {

namespace {

template <class Look>
SoldierFigure Build(Engine::GameObject& root, const Look& look) {
    Engine::Runtime& runtime = root.GetRuntime();
    SoldierFigure figure;
    Engine::GameObject& ragdoll = runtime.CreateGameObject("Ragdoll", &root.GetTransform());
    ragdoll.SetLayer(root.Layer());
    figure.ragdoll = &ragdoll.GetTransform();
    figure.humanoid = Engine::Figures::BuildHumanoid(ragdoll, look);
    figure.animator = &ragdoll.AddComponent<Engine::Animator>();
    figure.animator->controller = Engine::FigureClips::SoldierController();

    // One body for the whole figure, from the feet to the head; it only lies still until the fall.
    Engine::GameObject& hips = figure.humanoid.hips->GetGameObject();
    hips.SetLayer(BattleLayers::FallenSoldier);
    auto& shape = hips.AddComponent<Engine::CapsuleCollider>();
    shape.SetRadius(0.3f);
    shape.SetHeight(1.8f);
    // Centred on the hips, the 1.8 m height reaches 0.9 m above and below them.
    shape.SetCenter({0.0f, 0.0f, 0.0f});
    auto& body = hips.AddComponent<Engine::Rigidbody>();
    body.SetMass(70.0f);
    body.SetIsKinematic(true);
    return figure;
}

}  // namespace

SoldierFigure BuildSoldierFigure(Engine::GameObject& root, const Engine::Figures::HumanoidLook& look) {
    return Build(root, look);
}

SoldierFigure BuildSoldierFigure(Engine::GameObject& root, const Engine::Model& model) { return Build(root, model); }

}  // namespace Content
