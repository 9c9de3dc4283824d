#pragma once
// How the battle's particle effects look: each is a few parts (a blast's fireball, smoke and
// sparks), one particle effect each, that start and stop together. Colours fade and sizes change
// over a particle's life, so a burst reads as one event and then clears.
//
//     Engine::ParticleEffect& blast = EffectLooks::Build(root, EffectLooks::MineBlast());
//     root.AddComponent<PooledEffect>().SetParticleSystem(blast);

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/ParticleSimulation.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Content::EffectLooks {

// One part of an effect: its settings, and where it stands from the effect's own place.
struct Part {
    Engine::ParticleSimulation::Settings settings;
    glm::vec3 offset{0.0f};
};
using Parts = std::vector<Part>;

// A kill: droplets that fall and a red mist.
Parts Blood();
// A hit that does not kill: a white flash with sparks and a drop or two.
Parts HitSpark();
// A shot leaving a gun.
Parts MuzzleFlash();
// A gun firing at the boosted rate: a cyan flicker of sparks at its muzzle.
Parts FireRateBoost();
// An explosive shell landing: a fireball, smoke and sparks.
Parts Explosion();
// An explosive mine going off: a larger fireball with smoke, sparks and thrown earth.
Parts MineBlast();
// A frost mine going off: an icy burst, frost over its blast radius (units) and falling snow.
Parts FrostBlast(float blastRadius);
// The molotov's fire over its area (radius in units) for `seconds`, standing `height` units above
// the ground it burns.
Parts MolotovFire(float seconds, float radius, float height);
// The lit rag of a molotov in flight.
Parts MolotovTrail();
// A soldier arriving at its point: a puff of smoke and rising sparkles.
Parts SoldierArrival();
// A merge done: a cloud with golden stars rising from it.
Parts MergeBuff();
// A piece of the wall breaking: splinters and dust.
Parts Debris();
// Frost on a frozen zombie, for as long as it stays frozen (looping).
Parts FrostAura();

// Builds the parts on `root` (the first on it, the others on children), each part's automatic
// start off; returns the root's effect, whose Play and Stop reach every part.
Engine::ParticleEffect& Build(Engine::GameObject& root, const Parts& parts);

}  // namespace Content::EffectLooks
