/*
 * Turns the look of each battle effect into particle settings, and those settings into components
 * on a game object. Each look function takes its parts from a one-off burst or a steady stream,
 * then overrides speeds, sizes, colours and forces, and returns them as a list by value. Nothing
 * in the scene changes until Build walks such a list and gives every part its own effect
 * component. The order of a list matters: it decides what is drawn behind what, and its first
 * entry decides whether the root carries a part itself or only an empty effect.
 */
#include "content/battle/EffectLooks.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

namespace Content::EffectLooks {
namespace {

using Settings = Engine::ParticleSimulation::Settings;

// A burst: every particle at the start, none after.
Settings Burst(int32_t count, float lifetime) {
    Settings settings;
    // The cycle is as long as one particle's unvaried life, so the burst has no idle time after
    // its particles are gone.
    settings.duration = lifetime;
    settings.emissionRate = 0.0f;
    settings.burstCount = count;
    settings.startLifetime = lifetime;
    // The cap equals the count, so a full burst just fits. A look that wants another cap has to
    // set it after this call, as MuzzleFlash does.
    settings.maxParticles = count;
    return settings;
}

// A stream of `rate` particles a second for `seconds` (or for ever, looping).
Settings Stream(float rate, float lifetime, float seconds, bool looping) {
    Settings settings;
    // A zero or negative time becomes a tenth of a second, so the cycle is never empty.
    settings.duration = std::max(seconds, 0.1f);
    settings.looping = looping;
    settings.emissionRate = rate;
    settings.startLifetime = lifetime;
    // About rate times lifetime particles are alive at once; half as many again and four more
    // leave room for uneven emission. FrostAura's 26 a second living 0.7 s are about 18 alive, and
    // the cap is 27.3 cut to 27, plus 4, so 31. The four keep a very slow stream from a cap of
    // zero.
    settings.maxParticles = static_cast<int32_t>(rate * lifetime * 1.5f) + 4;
    return settings;
}

// Keeps the hue and takes only the alpha to zero, so a particle fades out without changing colour
// on the way.
glm::vec4 Faded(glm::vec4 color) { return {color.r, color.g, color.b, 0.0f}; }

}  // namespace

Parts Blood() {
    Settings drops = Burst(16, 0.6f);
    drops.startSpeed = 3.8f;
    drops.speedVariation = 0.5f;
    drops.startSize = 0.22f;
    drops.sizeVariation = 0.4f;
    drops.endSize = 0.1f;
    drops.startColor = {0.7f, 0.04f, 0.04f, 1.0f};
    // The droplets darken but keep an alpha of 0.7, so they stay visible while they fall; only the
    // mist fades out fully.
    drops.endColor = glm::vec4{0.45f, 0.0f, 0.0f, 0.7f};
    drops.lifetimeVariation = 0.3f;
    drops.spread = 0.7f;
    drops.gravity = 9.0f;
    drops.seed = 21;
    Settings mist = Burst(6, 0.5f);
    mist.startSpeed = 0.8f;
    mist.startSize = 0.5f;
    mist.endSize = 1.2f;
    mist.startColor = {0.55f, 0.05f, 0.05f, 0.6f};
    // Reads the start colour, so it has to come after the line that sets it.
    mist.endColor = Faded(mist.startColor);
    mist.spread = 1.0f;
    mist.shape = glm::vec3{0.15f};
    mist.drag = 2.0f;
    mist.seed = 22;
    return {{drops}, {mist}};
}

// The three parts end at different times: the flash after 0.09 s, the sparks after about 0.2 s,
// the drops after 0.35 s. The flash has no offset and so sits on the root, which means the root's
// own part is finished well before the whole effect is.
Parts HitSpark() {
    Settings flash = Burst(1, 0.09f);
    // A single particle that stays where it is and only grows, so it reads as a flash rather than
    // as something flying off.
    flash.startSpeed = 0.0f;
    flash.startSize = 0.7f;
    flash.endSize = 1.1f;
    flash.startColor = {1.0f, 1.0f, 0.88f, 0.95f};
    flash.endColor = glm::vec4{1.0f, 0.9f, 0.6f, 0.0f};
    Settings sparks = Burst(9, 0.2f);
    sparks.startSpeed = 5.0f;
    sparks.speedVariation = 0.5f;
    sparks.startSize = 0.16f;
    sparks.endSize = 0.03f;
    sparks.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
    sparks.endColor = glm::vec4{1.0f, 0.5f, 0.1f, 0.0f};
    sparks.lifetimeVariation = 0.4f;
    sparks.spread = 0.9f;
    sparks.drag = 4.0f;
    sparks.seed = 31;
    Settings drops = Burst(3, 0.35f);
    drops.startSpeed = 2.5f;
    drops.speedVariation = 0.4f;
    drops.startSize = 0.13f;
    drops.startColor = {0.65f, 0.04f, 0.04f, 1.0f};
    drops.spread = 0.8f;
    drops.gravity = 9.0f;
    drops.seed = 32;
    return {{flash}, {sparks}, {drops}};
}

Parts MuzzleFlash() {
    Settings flash = Burst(5, 0.08f);
    flash.startSpeed = 2.0f;
    flash.startSize = 0.35f;
    flash.endSize = 0.12f;
    flash.startColor = {1.0f, 0.92f, 0.5f, 1.0f};
    flash.endColor = glm::vec4{1.0f, 0.6f, 0.2f, 0.0f};
    flash.spread = 0.3f;
    // Raises the cap of 5 that Burst set, leaving room for three particles beyond one burst.
    flash.maxParticles = 8;
    return {{flash}};
}

Parts FireRateBoost() {
    Settings sparks = Burst(6, 0.3f);
    sparks.startSpeed = 1.2f;
    sparks.startSize = 0.16f;
    sparks.endSize = 0.04f;
    sparks.startColor = {0.55f, 0.95f, 1.0f, 1.0f};
    sparks.endColor = glm::vec4{0.2f, 0.6f, 1.0f, 0.0f};
    sparks.spread = 1.0f;
    sparks.maxParticles = 8;
    sparks.seed = 52;
    return {{sparks}};
}

namespace {

// A fireball, its smoke and its sparks, `size` times a shell's; the smoke first, so that it is
// drawn behind the fire.
Parts Blast(float size, uint64_t seed) {
    // Counts scale with the size and are cut to whole numbers: at 1.6 the fire gets 44 (from
    // 44.8), the smoke 22 (from 22.4) and the sparks 32. Lifetimes do not scale, so a larger blast
    // is wider and denser but lasts no longer.
    Settings fire = Burst(static_cast<int32_t>(28 * size), 0.45f);
    fire.startSpeed = 5.0f * size;
    fire.speedVariation = 0.6f;
    fire.startSize = 0.9f * size;
    fire.sizeVariation = 0.3f;
    fire.endSize = 1.7f * size;
    fire.startColor = {1.0f, 0.78f, 0.32f, 1.0f};
    fire.endColor = glm::vec4{0.9f, 0.22f, 0.04f, 0.0f};
    fire.lifetimeVariation = 0.35f;
    fire.spread = 1.0f;
    fire.shape = glm::vec3{0.3f * size};
    fire.drag = 3.0f;
    fire.seed = seed;
    Settings smoke = Burst(static_cast<int32_t>(14 * size), 1.2f);
    smoke.startSpeed = 1.6f * size;
    smoke.speedVariation = 0.5f;
    smoke.startSize = 1.0f * size;
    smoke.endSize = 2.3f * size;
    smoke.startColor = {0.42f, 0.4f, 0.37f, 0.5f};
    smoke.endColor = glm::vec4{0.35f, 0.35f, 0.35f, 0.0f};
    smoke.lifetimeVariation = 0.3f;
    smoke.spread = 0.8f;
    // Negative gravity lifts the smoke, while the sparks' positive one brings them down.
    smoke.gravity = -1.0f;
    smoke.shape = glm::vec3{0.4f * size};
    smoke.drag = 1.5f;
    // The parts take three consecutive seeds, so a caller adding parts of its own should pick one
    // outside that run.
    smoke.seed = seed + 1;
    Settings sparks = Burst(static_cast<int32_t>(20 * size), 0.55f);
    sparks.startSpeed = 9.0f * size;
    sparks.speedVariation = 0.5f;
    // Sparks keep their size in a larger blast; only their number and speed grow.
    sparks.startSize = 0.16f;
    sparks.endSize = 0.05f;
    sparks.startColor = {1.0f, 0.92f, 0.55f, 1.0f};
    sparks.endColor = glm::vec4{1.0f, 0.5f, 0.1f, 0.0f};
    sparks.spread = 1.0f;
    sparks.gravity = 9.0f;
    sparks.seed = seed + 2;
    // Drawn in this order: the smoke behind the fire.
    return {{smoke}, {fire}, {sparks}};
}

}  // namespace

Parts Explosion() { return Blast(1.0f, 41); }

Parts MineBlast() {
    Parts parts = Blast(1.6f, 51);
    Settings earth = Burst(16, 0.9f);
    earth.startSpeed = 6.5f;
    earth.speedVariation = 0.5f;
    earth.startSize = 0.28f;
    earth.sizeVariation = 0.5f;
    earth.startColor = {0.36f, 0.27f, 0.18f, 1.0f};
    earth.spread = 0.6f;
    earth.gravity = 14.0f;
    // Blast was given 51 and so uses 51 to 53; 55 stays clear of them.
    earth.seed = 55;
    // Added last, so the earth is drawn over the smoke, fire and sparks.
    parts.push_back({earth});
    return parts;
}

Parts FrostBlast(float blastRadius) {
    Settings burst = Burst(50, 0.6f);
    burst.startSpeed = 6.5f;
    burst.speedVariation = 0.6f;
    burst.startSize = 0.7f;
    burst.sizeVariation = 0.3f;
    burst.endSize = 1.4f;
    burst.startColor = {0.78f, 0.95f, 1.0f, 1.0f};
    burst.endColor = glm::vec4{0.5f, 0.8f, 1.0f, 0.0f};
    burst.spread = 1.0f;
    burst.shape = glm::vec3{0.4f};
    burst.drag = 3.5f;
    burst.seed = 61;
    // Frost settling over the ground the blast reached.
    Settings frost = Burst(60, 1.3f);
    frost.startSpeed = 0.5f;
    frost.startSize = 0.55f;
    frost.sizeVariation = 0.4f;
    frost.endSize = 0.1f;
    frost.startColor = {0.85f, 0.97f, 1.0f, 0.9f};
    frost.endColor = glm::vec4{0.6f, 0.85f, 1.0f, 0.0f};
    frost.lifetimeVariation = 0.4f;
    frost.spread = 0.2f;
    // Only this part follows the blast radius; the burst and the snow look the same for every
    // mine. The 60 particles are fixed too, so twice the radius spreads them over four times the
    // ground and the frost looks thinner.
    frost.shape = {blastRadius, 0.05f, blastRadius};
    frost.seed = 62;
    Settings snow = Burst(30, 1.4f);
    snow.startSpeed = 3.0f;
    snow.speedVariation = 0.5f;
    snow.startSize = 0.18f;
    snow.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    snow.endColor = glm::vec4{0.85f, 0.93f, 1.0f, 0.0f};
    snow.spread = 0.7f;
    snow.gravity = 1.5f;
    snow.drag = 1.5f;
    snow.seed = 63;
    return {{burst}, {frost}, {snow}};
}

Parts MolotovFire(float seconds, float radius, float height) {
    // Every part is lowered by the height, since the effect's own place is above the ground it
    // burns.
    const glm::vec3 ground{0.0f, -height, 0.0f};
    // The flames start within three quarters of the radius, which leaves room for their own width
    // and sideways drift. The area is almost flat, so they rise from the ground.
    const glm::vec3 area{radius * 0.75f, 0.05f, radius * 0.75f};
    // The burning ground glows under the flames.
    Settings glow = Stream(5.0f, 1.2f, seconds, false);
    glow.startSpeed = 0.0f;
    // Large, nearly still discs around the centre light the whole area. About six overlap at any
    // time (5 a second living 1.2 s), hence the low alpha of 0.3.
    glow.startSize = radius * 1.6f;
    glow.sizeVariation = 0.2f;
    glow.startColor = {1.0f, 0.5f, 0.12f, 0.3f};
    glow.endColor = glm::vec4{1.0f, 0.4f, 0.08f, 0.0f};
    glow.shape = glm::vec3{0.2f, 0.0f, 0.2f};
    glow.seed = 6;
    Settings flames = Stream(110.0f, 0.8f, seconds, false);
    flames.startSpeed = 1.7f;
    flames.speedVariation = 0.5f;
    flames.startSize = 0.9f;
    flames.sizeVariation = 0.4f;
    flames.endSize = 0.15f;
    flames.startColor = {1.0f, 0.78f, 0.28f, 0.95f};
    flames.endColor = glm::vec4{0.9f, 0.16f, 0.02f, 0.0f};
    flames.lifetimeVariation = 0.4f;
    flames.spread = 0.25f;
    flames.gravity = -1.5f;  // flames rise
    flames.shape = area;
    flames.seed = 7;
    // The one part that does not last for the given seconds: the bottle's splash, thrown once at
    // the start.
    Settings splash = Burst(30, 0.5f);
    splash.startSpeed = 4.5f;
    splash.speedVariation = 0.5f;
    splash.startSize = 0.6f;
    splash.endSize = 0.2f;
    splash.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    splash.endColor = glm::vec4{1.0f, 0.3f, 0.05f, 0.0f};
    splash.spread = 0.8f;
    splash.gravity = 6.0f;
    splash.seed = 8;
    // Smoke born at the end of the stream still lives 1.6 s, longer than any other part here, so
    // the effect clears only some time after the given seconds.
    Settings smoke = Stream(12.0f, 1.6f, seconds, false);
    smoke.startSpeed = 1.3f;
    smoke.startSize = 0.8f;
    smoke.endSize = 2.2f;
    smoke.startColor = {0.2f, 0.18f, 0.16f, 0.5f};
    smoke.endColor = glm::vec4{0.32f, 0.32f, 0.32f, 0.0f};
    smoke.spread = 0.3f;
    smoke.gravity = -0.6f;
    // Narrower than the flames: 0.6 of 0.75, so 0.45 of the radius across the ground.
    smoke.shape = area * 0.6f;
    smoke.seed = 9;
    Settings embers = Stream(16.0f, 1.0f, seconds, false);
    embers.startSpeed = 2.5f;
    embers.speedVariation = 0.5f;
    embers.startSize = 0.12f;
    embers.startColor = {1.0f, 0.85f, 0.35f, 1.0f};
    embers.endColor = glm::vec4{1.0f, 0.4f, 0.0f, 0.0f};
    embers.spread = 0.5f;
    embers.gravity = -1.5f;
    embers.shape = area;
    embers.seed = 10;
    // Drawn in this order: glow and smoke behind the flames.
    return {{glow, ground}, {smoke, ground}, {flames, ground}, {splash, ground}, {embers, ground}};
}

Parts MolotovTrail() {
    // With looping on, the one second is only the length of a cycle; the trail goes on until it is
    // stopped.
    Settings trail = Stream(40.0f, 0.35f, 1.0f, true);
    trail.startSpeed = 0.3f;
    trail.startSize = 0.22f;
    trail.endSize = 0.05f;
    trail.startColor = {1.0f, 0.7f, 0.25f, 0.95f};
    trail.endColor = glm::vec4{0.9f, 0.2f, 0.05f, 0.0f};
    trail.spread = 1.0f;
    trail.seed = 3;
    return {{trail}};
}

Parts SoldierArrival() {
    Settings puff = Burst(16, 0.55f);
    puff.startSpeed = 2.2f;
    puff.speedVariation = 0.5f;
    puff.startSize = 0.5f;
    puff.endSize = 1.0f;
    puff.startColor = {0.95f, 0.98f, 1.0f, 0.95f};
    puff.endColor = glm::vec4{0.85f, 0.92f, 1.0f, 0.0f};
    puff.spread = 1.0f;
    puff.shape = glm::vec3{0.25f, 0.1f, 0.25f};
    puff.drag = 4.0f;
    puff.seed = 71;
    Settings sparkles = Burst(18, 0.9f);
    sparkles.startSpeed = 2.2f;
    sparkles.speedVariation = 0.5f;
    sparkles.startSize = 0.18f;
    sparkles.endSize = 0.04f;
    sparkles.startColor = {0.55f, 0.95f, 1.0f, 1.0f};
    sparkles.endColor = glm::vec4{0.4f, 0.8f, 1.0f, 0.0f};
    sparkles.lifetimeVariation = 0.3f;
    sparkles.spread = 0.15f;
    sparkles.gravity = -0.5f;
    sparkles.shape = glm::vec3{0.35f, 0.2f, 0.35f};
    sparkles.seed = 72;
    // The puff stands half a unit up and comes first, so Build puts it on a child and gives the
    // root an empty effect. The sparkles have no offset, but as the second part they get a child
    // as well.
    return {{puff, {0.0f, 0.5f, 0.0f}}, {sparkles}};
}

Parts MergeBuff() {
    Settings cloud = Burst(26, 0.8f);
    cloud.startSpeed = 3.0f;
    cloud.speedVariation = 0.6f;
    cloud.startSize = 0.8f;
    cloud.sizeVariation = 0.4f;
    cloud.endSize = 1.6f;
    cloud.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    cloud.endColor = glm::vec4{0.92f, 0.92f, 1.0f, 0.0f};
    cloud.lifetimeVariation = 0.3f;
    cloud.spread = 1.0f;
    cloud.shape = glm::vec3{0.3f};
    cloud.drag = 3.0f;
    cloud.seed = 81;
    Settings stars = Burst(28, 1.1f);
    stars.startSpeed = 3.5f;
    stars.speedVariation = 0.5f;
    stars.startSize = 0.24f;
    stars.endSize = 0.05f;
    stars.startColor = {1.0f, 0.9f, 0.35f, 1.0f};
    stars.endColor = glm::vec4{1.0f, 0.7f, 0.2f, 0.0f};
    stars.lifetimeVariation = 0.3f;
    stars.spread = 0.55f;
    stars.gravity = -1.0f;
    stars.drag = 1.0f;
    stars.seed = 82;
    // The cloud is listed first, so the stars are drawn over it.
    return {{cloud, {0.0f, 0.6f, 0.0f}}, {stars}};
}

Parts Debris() {
    Settings splinters = Burst(18, 0.9f);
    splinters.startSpeed = 4.5f;
    splinters.speedVariation = 0.5f;
    splinters.startSize = 0.3f;
    splinters.sizeVariation = 0.5f;
    splinters.endSize = 0.2f;
    splinters.startColor = {0.5f, 0.38f, 0.25f, 1.0f};
    splinters.spread = 0.8f;
    splinters.gravity = 12.0f;
    splinters.seed = 91;
    Settings dust = Burst(8, 1.0f);
    dust.startSpeed = 1.0f;
    dust.startSize = 0.8f;
    dust.endSize = 1.8f;
    dust.startColor = {0.62f, 0.56f, 0.46f, 0.6f};
    // Dust fades out in its own colour, while the splinters are given no end colour and only
    // shrink.
    dust.endColor = Faded(dust.startColor);
    dust.spread = 1.0f;
    dust.shape = glm::vec3{0.4f};
    dust.drag = 2.0f;
    dust.seed = 92;
    return {{splinters}, {dust}};
}

Parts FrostAura() {
    Settings frost = Stream(26.0f, 0.7f, 1.0f, true);
    frost.startSpeed = 0.4f;
    frost.startSize = 0.24f;
    // Flakes shrink to nothing as they fade, so none pops out of view while the loop runs.
    frost.endSize = 0.0f;
    frost.startColor = {0.75f, 0.95f, 1.0f, 0.95f};
    frost.endColor = glm::vec4{0.6f, 0.9f, 1.0f, 0.0f};
    frost.spread = 1.0f;
    frost.shape = {0.35f, 0.7f, 0.35f};
    frost.seed = 101;
    return {{frost, {0.0f, 0.9f, 0.0f}}};
}

Engine::ParticleEffect& Build(Engine::GameObject& root, const Parts& parts) {
    Engine::Runtime& runtime = root.GetRuntime();
    Engine::ParticleEffect* main = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        Engine::GameObject& holder =
            i == 0 && parts[i].offset == glm::vec3{0.0f} ? root : runtime.CreateGameObject("Part " + std::to_string(i), &root.GetTransform());
        // The offset is local to the root, so the parts move with it. The root itself is skipped,
        // because its place belongs to the caller.
        if (&holder != &root) holder.GetTransform().SetLocalPosition(parts[i].offset);
        auto& effect = holder.AddComponent<Engine::ParticleEffect>();
        effect.Configure(parts[i].settings);
        effect.SetPlayOnAwake(false);
        // Children take the layer the root has at this moment, so set the root's layer before
        // calling Build.
        holder.SetLayer(root.Layer());
        if (!main) main = &effect;
    }
    // An effect whose first part stands apart still needs its root's effect to start them all.
    if (main && &main->GetGameObject() != &root) {
        auto& conductor = root.AddComponent<Engine::ParticleEffect>();
        // No particles and a cap of zero: this effect draws nothing and exists only to be played
        // and stopped. FrostAura is such a case, with its single part on a child 0.9 up and this
        // one on the root.
        conductor.Configure(Burst(0, 0.1f));
        conductor.SetPlayOnAwake(false);
        main = &conductor;
    }
    // Reached only with an empty list; the root still gets an effect, so the returned reference is
    // valid.
    if (!main) {
        main = &root.AddComponent<Engine::ParticleEffect>();
        main->SetPlayOnAwake(false);
    }
    return *main;
}

}  // namespace Content::EffectLooks
