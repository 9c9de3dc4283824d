#pragma once
// A headless runtime with the desktop advert host, a captured log, and a bridge whose answers a
// test scripts when the desktop host's own behaviour cannot produce the case.

#include "game/ads/ADControlDef.h"

#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"

#include "support/TestRuntime.h"

#include <memory>
#include <string>

namespace AdTestSupport {

// Answers the bridge calls with fixed values; counts nothing itself (the host records calls).
class ScriptedBridgeClass final : public Engine::SubstituteClass {
public:
    bool rewardedReady = true;
    bool rewardedShown = true;
    bool videoStatus = true;

    ScriptedBridgeClass() : SubstituteClass(ADControlDef::BridgeClassName) {}

    std::shared_ptr<Engine::SubstituteObject> Construct(std::span<const Engine::JavaValue>) override {
        return std::make_shared<Bridge>(*this);
    }
    Engine::JavaValue CallStatic(std::string_view method, std::span<const Engine::JavaValue> arguments) override {
        if (method == "GetVideoStatus") return videoStatus;
        return SubstituteClass::CallStatic(method, arguments);
    }

private:
    class Bridge final : public Engine::SubstituteObject {
    public:
        explicit Bridge(ScriptedBridgeClass& owner) : owner(owner) {}
        const std::string& ClassName() const override { return owner.Name(); }
        Engine::JavaValue Call(std::string_view method, std::span<const Engine::JavaValue>) override {
            if (method == "IsRewardedReady") return owner.rewardedReady;
            if (method == "ShowRewardedAds") return owner.rewardedShown;
            return Engine::JavaNull{};
        }

    private:
        ScriptedBridgeClass& owner;
    };
};

struct AdFixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Engine::DesktopJavaHost& host = static_cast<Engine::DesktopJavaHost&>(Engine::JavaHost::Of(runtime));
    Engine::DesktopAdHost& ads = *host.AdHost();

    // Puts a scripted bridge in place of the desktop advert host.
    ScriptedBridgeClass& Script() {
        return static_cast<ScriptedBridgeClass&>(host.AddClass(std::make_unique<ScriptedBridgeClass>()));
    }
    ADControlDef& AddControl() {
        auto& control = runtime.CreateGameObject("ADControl").AddComponent<ADControlDef>();
        runtime.Frame(TestSupport::kFrame);  // its Start creates the bridge
        return control;
    }
    // Runs frames of a quarter second (exact in binary) for `seconds`.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds, 0.25f); }
};

}  // namespace AdTestSupport
