// Renders for real through OpenGL: under Xvfb or SDL's offscreen driver with Mesa's software
// renderer. Every test runs twice, on the desktop's OpenGL 3.3 core context and on the phone's
// OpenGL ES 3.0 (Mesa held to 3.0, so that nothing newer slips in), and fails on any OpenGL error
// the renderer reports. Skips, saying why, where a context cannot be made at all.

#include "engine/core/Transform.h"
#include "bench/RenderFrameScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Figures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace Engine {
// How a context reads in the tests' names.
void PrintTo(GlContext context, std::ostream* out) { *out << (context == GlContext::Es ? "OpenGL ES" : "desktop OpenGL"); }
}  // namespace Engine

namespace {

using Engine::Color;
using Engine::Primitives::Shape;

// The display's libraries (SDL, X11 and D-Bus, Mesa's drivers, some loaded and unloaded behind
// SDL's back) keep allocations that are not ours to free and that the leak checker of sanitizer
// builds cannot always name. It looks away while these tests hold a window; the renderer's own
// objects are all owned (RAII) and the rest of the suite checks the engine's allocations.
struct IgnorePlatformAllocations {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made between this call and the matching one in the destructor are left out of
    // the leak report, so the two must stay paired.
    IgnorePlatformAllocations() { __lsan_disable(); }
    ~IgnorePlatformAllocations() { __lsan_enable(); }
#endif
};

// A hidden window of `context` for drawing into the renderer's own frame buffer; null, with the
// reason, when this machine cannot make one.
std::unique_ptr<Engine::Window> OpenHidden(Engine::GlContext context, std::string& error) {
    // Mesa offers ES 3.2; a phone may have 3.0 alone. Held to 3.0, Mesa refuses what is newer.
    if (context == Engine::GlContext::Es) setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    Engine::WindowOptions options;
    options.width = 160;
    options.height = 240;
    options.hidden = true;
    options.allowWithoutDisplay = true;
    options.context = context;
    return Engine::Window::Open(options, error);
}

// googletest accepts only letters, digits and underscores here, so the readable names from
// PrintTo, which contain spaces, cannot be used.
std::string ContextName(const ::testing::TestParamInfo<Engine::GlContext>& info) {
    return info.param == Engine::GlContext::Es ? "OpenGlEs" : "DesktopOpenGl";
}

// Four bytes a pixel, row after row from the top: in a frame 160 wide, (2, 1) starts at byte (160
// + 2) * 4 = 648. Alpha is dropped, and x and y must lie inside the frame.
std::array<uint8_t, 3> At(const Engine::FramePixels& frame, int x, int y) {
    const uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

// Pixels of which some channel differs by more than `by`.
size_t Differing(const Engine::FramePixels& a, const Engine::FramePixels& b, int by = 0) {
    // Both frames must have the same size, as the loop runs over `a` and reads `b` at the same
    // places.
    size_t count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > by) {
                // Counted at the first channel that is too far off, so a pixel that differs in all
                // three still counts once.
                ++count;
                break;
            }
    return count;
}

// Draws one frame, shows it as the windowed game does and reads it back, failing on an OpenGL
// error logged on the way.
Engine::FramePixels DrawAndRead(Engine::Runtime& runtime, Engine::Renderer& renderer, Engine::Window& window) {
    // Opened before the frame and read after ReadFrame, so that errors from drawing, presenting
    // and reading back are all caught.
    Engine::LogCapture log{runtime};
    runtime.Frame(TestSupport::kFrame);
    renderer.Present(runtime.GetScreen().width, runtime.GetScreen().height);
    window.SwapBuffers();
    Engine::FramePixels pixels = renderer.ReadFrame();
    const auto errors = log.Messages(Engine::LogLevel::Error);
    // googletest evaluates what follows `<<` only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return pixels;
}

// googletest builds a new fixture for each test, so no scene, setting or context carries over from
// one to the next.
class RendererTest : public ::testing::TestWithParam<Engine::GlContext> {
protected:
    // Members are destroyed in reverse order. Declared first, this one outlives the runtime and
    // the window, and the leak checker stays off until both are gone.
    IgnorePlatformAllocations ignorePlatformAllocations;
    // Declared before the runtime so that the OpenGL context is still there while the runtime is
    // destroyed.
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    // Owned by the runtime, like the camera, and valid only as long as that is. Null until SetUp
    // gets past opening the window, which TearDown relies on.
    Engine::Renderer* renderer = nullptr;
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        std::string error;
        window = OpenHidden(GetParam(), error);
        // Skipping returns from SetUp at once: the test's body does not run, but TearDown still
        // does, with `renderer` null.
        if (!window) GTEST_SKIP() << "no such OpenGL context here: " << error;
        // A window that fell back to the other kind of context would have the suite test one of
        // them twice.
        ASSERT_EQ(window->Context(), GetParam());
        runtime = std::make_unique<Engine::Runtime>(TestSupport::QuietSettings());
        runtime->GetScreen() = {160, 240, 160.0f};
        renderer = &runtime->AddSystem<Engine::Renderer>(*runtime);

        Engine::GameObject& rig = runtime->CreateGameObject("Rig");
        // The camera hangs on a rig at the origin, so turning the rig swings it around the scene
        // at the same height and distance.
        Engine::GameObject& eye = runtime->CreateGameObject("Camera", &rig.GetTransform());
        eye.GetTransform().SetLocalPosition({0, 4, -8});
        eye.GetTransform().LookAt({0, 0.5f, 0});
        camera = &eye.AddComponent<Engine::Camera>();
        camera->backgroundColor = {0.1f, 0.1f, 0.3f, 1.0f};
        runtime->CreateGameObject("Sun").AddComponent<Engine::Light>().GetTransform().SetEulerAngles({50, 30, 0});
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the renderer can still free its
        // OpenGL objects in a living context.
        if (renderer) renderer->Shutdown();
    }

    Engine::FramePixels Render() { return DrawAndRead(*runtime, *renderer, *window); }
    // A fresh runtime of `width` x `height` pixels, with its renderer and nothing else.
    void StartOver(int width, int height) {
        // The old renderer lets go of its OpenGL objects before the assignment below destroys the
        // runtime it belongs to. The window and its context are kept for the new one.
        renderer->Shutdown();
        runtime = std::make_unique<Engine::Runtime>(TestSupport::QuietSettings());
        runtime->GetScreen() = {width, height, 160.0f};
        renderer = &runtime->AddSystem<Engine::Renderer>(*runtime);
        // It pointed into the old runtime. Tests that start over need a scene that brings its own
        // camera.
        camera = nullptr;
    }
};

TEST_P(RendererTest, DrawsASceneThatChangesWhenTheCameraTurns) {
    Engine::Figures::AddShape(*runtime, "Ground", Engine::Primitives::Shared(Shape::Disk), Color{0.3f, 0.7f, 0.3f, 1.0f},
                              nullptr, {}, {12, 1, 12});
    // Off the axis the rig turns about, so that a turn of the camera moves it in the picture.
    Engine::Figures::AddShape(*runtime, "Tower", Engine::Primitives::Shared(Shape::Box), Color{0.9f, 0.2f, 0.2f, 1.0f},
                              nullptr, {1.5f, 1.0f, 0.0f}, {1, 2, 1});
    const Engine::FramePixels first = Render();
    ASSERT_EQ(first.width, 160);
    ASSERT_EQ(first.height, 240);

    std::set<std::array<uint8_t, 3>> colours;
    // Every fourth pixel each way, 2400 samples of the 160 x 240 frame, is enough to meet each
    // large surface.
    for (int y = 0; y < first.height; y += 4)
        for (int x = 0; x < first.width; x += 4) colours.insert(At(first, x, y));
    EXPECT_GE(colours.size(), 4u) << "the picture is not blank: sky, ground and two lit sides at least";
    const auto sky = At(first, 2, 2);
    // The background's red of 0.1 is 25.5 of 255 and its blue of 0.3 is 76.5. The tolerance of 1
    // lets a driver round either way.
    EXPECT_NEAR(sky[0], 26, 1);
    EXPECT_NEAR(sky[2], 77, 1) << "sky at the top: the background colour";
    const auto ground = At(first, 80, 200);
    EXPECT_GT(ground[1], ground[0]) << "green ground below";

    camera->GetTransform().Parent()->SetEulerAngles({0, 90, 0});
    const Engine::FramePixels turned = Render();
    EXPECT_GT(Differing(first, turned), 200u) << "the tower moved in the picture";
    EXPECT_EQ(renderer->LastFrameStats().cameras, 1);
}

TEST_P(RendererTest, ManyObjectsOfOneLookTakeOneDrawCall) {
    for (int i = 0; i < 200; ++i) {
        // Twenty to a row: box 45 stands in column 5 of row 2, at x = -1.5 and z = 0.6. The reds
        // run from 0.2 to about 0.8, so no two are clamped to the same colour.
        auto& box = Engine::Figures::AddShape(*runtime, "Box", Engine::Primitives::Shared(Shape::Box),
                                              Color{0.2f + 0.003f * static_cast<float>(i), 0.5f, 0.5f, 1.0f}, nullptr,
                                              {static_cast<float>(i % 20) * 0.3f - 3.0f, 0.0f, static_cast<float>(i / 20) * 0.3f});
        box.GetTransform().SetLocalScale(glm::vec3{0.2f});
    }
    Render();
    // Checked along with the draw calls, because a single call would prove little if most of the
    // boxes had been culled.
    EXPECT_EQ(renderer->LastFrameStats().instances, 200);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1) << "each its own colour, still one instanced call";
}

TEST_P(RendererTest, ObjectsOutsideTheViewAndOffTheCullingMaskAreSkipped) {
    // The camera stands at z = -8 and looks towards the origin, so z = -20 is behind it.
    auto& behind = Engine::Figures::AddShape(*runtime, "Behind", Engine::Primitives::Shared(Shape::Box), Color{}, nullptr, {0, 4, -20});
    auto& hidden = Engine::Figures::AddShape(*runtime, "Hidden", Engine::Primitives::Shared(Shape::Sphere), Color{}, nullptr, {});
    // At the origin, in the middle of the view, so only the mask can keep it out. Clearing bit 5
    // hides layer 5 and leaves the other layers visible.
    hidden.GetGameObject().SetLayer(5);
    camera->cullingMask = ~(1u << 5);
    Render();
    EXPECT_EQ(renderer->LastFrameStats().instances, 0);
    (void)behind;
}

TEST_P(RendererTest, AFigureIsDrawnCoarserFarAwayAndAtItsFinestUpClose) {
    // Larger than the hidden window, which is possible because the renderer draws into a frame
    // buffer of its own. Detail depends on size in pixels, so a tiny screen would coarsen even the
    // near figure.
    runtime->GetScreen() = {540, 960, 160.0f};
    const auto figure = Engine::Figures::BuildHumanoid(runtime->CreateGameObject("Figure"));
    int finest = 0;
    // The figure's parts are the only renderers here, so this sum is what a frame costs with each
    // of them at level 0.
    for (const Engine::MeshRenderer* part : runtime->FindObjectsOfType<Engine::MeshRenderer>())
        finest += static_cast<int>(part->mesh->TriangleCount(0));
    const auto trianglesFrom = [&](float distance) {
        camera->GetTransform().SetPosition({0.0f, 1.0f, -distance});
        camera->GetTransform().LookAt({0.0f, 1.0f, 0.0f});
        Render();
        // A part culled at some distance would lower the triangle count too, and could be mistaken
        // for coarser detail.
        EXPECT_EQ(renderer->LastFrameStats().instances, 5) << "the whole figure in view from " << distance;
        return renderer->LastFrameStats().triangles;
    };
    EXPECT_EQ(trianglesFrom(2.5f), finest) << "filling the view";
    const int far = trianglesFrom(60.0f);
    // Less than a sixth of the finest, so a single part that got coarser would not be enough.
    EXPECT_LT(far * 6, finest) << "a few pixels tall";
    EXPECT_LT(trianglesFrom(15.0f), finest);
    EXPECT_GT(trianglesFrom(15.0f), far);

    // Twice the pixels each way: from the same 60 units an error covers twice as many pixels, and
    // a finer level is needed to hide it.
    runtime->GetScreen() = {1080, 1920, 320.0f};
    EXPECT_GT(trianglesFrom(60.0f), far) << "more pixels, more detail";
    // With no error tolerated, no coarser level qualifies, however far away the figure is.
    renderer->SetDetailTolerance(0.0f);
    EXPECT_EQ(trianglesFrom(60.0f), finest);
    (void)figure;
}

TEST_P(RendererTest, TheBenchmarksBattleFitsALowEndPhoneAndLooksAsAtFullDetail) {
    // The fixture's own camera and light must not mix with those of the benchmark's scene.
    StartOver(RenderFrameScene::kScreenWidth, RenderFrameScene::kScreenHeight);
    RenderFrameScene::Build(*runtime, RenderFrameScene::kBattleFigures, true);
    const Engine::FramePixels budgeted = Render();
    // Copied, since the second Render replaces the renderer's statistics and both sets are
    // compared below.
    const Engine::RenderStats stats = renderer->LastFrameStats();
    EXPECT_LE(stats.triangles, 150000);
    EXPECT_LE(stats.drawCalls, 50);

    renderer->SetDetailTolerance(0.0f);
    const Engine::FramePixels full = Render();
    // Without this, a tolerance that changed nothing would compare two equal pictures and pass.
    // The picture check after it allows fewer than one pixel in 200 to differ by more than 48 in
    // some channel.
    ASSERT_GT(renderer->LastFrameStats().triangles, stats.triangles * 4) << "the comparison is with far more detail";
    // Only edge pixels may change where a coarser figure's outline lies within a pixel of the fine one's.
    EXPECT_LT(Differing(budgeted, full, 48), budgeted.rgba.size() / 4 / 200);
}

// The battle of the game's own modelled zombies: a model carries no coarser levels, so what holds
// the budget is its triangle count and every part of a kind drawn in one call.
TEST_P(RendererTest, ABattleOfModelledZombiesHoldsToAPhonesBudget) {
    std::string error;
    // The assets lie beside the folder that holds the test data: for root/tests/data, two steps up
    // lead to root and so to root/assets.
    const Engine::ModelPtr zombie =
        RenderFrameScene::LoadZombie(std::filesystem::path(TOLVANE_TEST_DATA_DIR).parent_path().parent_path() / "assets", error);
    ASSERT_TRUE(zombie) << error;
    StartOver(RenderFrameScene::kScreenWidth, RenderFrameScene::kScreenHeight);
    RenderFrameScene::Build(*runtime, RenderFrameScene::kBattleFigures, true, zombie.get());
    Render();
    const Engine::RenderStats stats = renderer->LastFrameStats();
    EXPECT_LE(stats.triangles, 150000);
    EXPECT_LE(stats.drawCalls, 50);
    // At least 2.5 drawn parts per figure. An empty or mostly culled view would keep within the
    // limits above without showing anything.
    EXPECT_GE(stats.instances, RenderFrameScene::kBattleFigures * 5 / 2) << "most figures are in sight";
}

TEST_P(RendererTest, VertexColoursMultiplyTheMaterialsColour) {
    // A copy, so that painting its vertices does not touch the mesh that Primitives::Box() hands
    // out.
    auto painted = std::make_shared<Engine::Mesh>(*Engine::Primitives::Box());
    for (Engine::Vertex& vertex : painted->vertices) vertex.color = {1.0f, 0.0f, 0.0f, 1.0f};
    Engine::MeshRenderer& box = Engine::Figures::AddShape(*runtime, "Painted", painted, Color{1, 1, 1, 1}, nullptr,
                                                          {0, 0.5f, 0}, {3, 3, 3});
    // The camera looks straight at the box's centre, which lands near (80, 120). Ten pixels lower
    // is still well inside it.
    const auto red = At(Render(), 80, 130);
    EXPECT_GT(red[0], 100);
    EXPECT_LT(red[1], 20);
    // Only red is halved. Green and blue stay at 1, and with the vertices' zeros they must still
    // come out dark.
    box.SetColor(0, {0.5f, 1.0f, 1.0f, 1.0f});
    const auto tinted = At(Render(), 80, 130);
    // Compared with the measured red rather than a fixed number, because lighting has scaled both
    // alike: 180 would become about 90.
    EXPECT_NEAR(tinted[0], red[0] / 2, 3) << "the material's colour multiplies the vertices'";
    EXPECT_LT(tinted[1], 20);
}

TEST_P(RendererTest, FogTurnsFarObjectsIntoTheFogColour) {
    Engine::Figures::AddShape(*runtime, "Far", Engine::Primitives::Shared(Shape::Box), Color{1, 0, 0, 1}, nullptr, {0, 0.5f, 0},
                              {3, 3, 3});
    const auto clear = Render();
    Engine::RenderSettings& settings = Engine::RenderSettings::Of(*runtime);
    settings.fog = true;
    settings.fogColor = {0.0f, 1.0f, 0.0f, 1.0f};
    settings.fogStartDistance = 0.5f;
    // The box is more than 6 units from the camera, far past the end of the fog, so its colour is
    // replaced completely.
    settings.fogEndDistance = 1.0f;
    const auto fogged = Render();
    EXPECT_GT(At(clear, 80, 130)[0], 150);
    // Exact equality is possible because full fog leaves nothing of the box's lighting, whose
    // rounding would otherwise show.
    EXPECT_EQ(At(fogged, 80, 130), (std::array<uint8_t, 3>{0, 255, 0}));
}

TEST_P(RendererTest, ACameraRendersIntoATextureThatAUIImageShows) {
    // One texture with two users: the second camera draws into it and the image on the canvas
    // shows it.
    auto target = Engine::Texture::CreateRenderTarget(64, 64);
    Engine::GameObject& second = runtime->CreateGameObject("PictureCamera");
    // A hundred units aside, with nothing in front of it, so its picture is the plain background
    // colour.
    second.GetTransform().SetPosition({100, 0, -5});
    auto& pictureCamera = second.AddComponent<Engine::Camera>();
    pictureCamera.targetTexture = target;
    pictureCamera.backgroundColor = {1.0f, 0.5f, 0.0f, 1.0f};

    Engine::GameObject& canvas = runtime->CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& picture = runtime->CreateGameObject("Picture", &canvas.GetTransform());
    // Stretched over the whole canvas, so that the middle of the screen must show the texture.
    picture.AddComponent<Engine::RectTransform>().Stretch();
    picture.AddComponent<Engine::Image>().texture = target;

    const auto frame = Render();
    // Half green is 127.5, stored as 128. Only one frame has been drawn, so the texture was filled
    // before the canvas was painted in that same frame.
    EXPECT_EQ(At(frame, 80, 120), (std::array<uint8_t, 3>{255, 128, 0}));
    const auto texture = renderer->ReadTexture(*target);
    EXPECT_EQ(texture.width, 64);
    // The fixture's camera draws to the screen and the second one to the texture, and both are
    // counted.
    EXPECT_EQ(renderer->LastFrameStats().cameras, 2);
}

TEST_P(RendererTest, WritesTheFrameAsAPng) {
    Render();
    // The process id keeps test processes that run side by side from overwriting each other's
    // picture.
    const auto file = std::filesystem::temp_directory_path() / ("tolvane-render-test-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer->WriteScreenshot(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> signature{};
    in.read(signature.data(), signature.size());
    // A PNG file opens with an 8-byte signature whose second to fourth bytes are these letters.
    // The first is not a printable character.
    EXPECT_EQ(std::string(signature.data() + 1, 3), "PNG");
    std::filesystem::remove(file);

    // The parent folder does not exist, so the write has to fail with a reason instead of creating
    // the folder.
    EXPECT_FALSE(renderer->WriteScreenshot(std::filesystem::path("no-such-folder") / "x" / "shot.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// The phone draws what the desktop draws: one battle, through each context in turn.
TEST(RendererContexts, ABattleDrawnThroughOpenGlEsLooksAsOnTheDesktop) {
    [[maybe_unused]] IgnorePlatformAllocations ignorePlatformAllocations;
    // Empty pixels mean that no window could be opened, with the reason in `error`. The window is
    // made before the runtime and so outlives it, and it is closed on return, before the next
    // context is opened.
    const auto drawBattle = [](Engine::GlContext context, std::string& error) {
        Engine::FramePixels pixels;
        const auto window = OpenHidden(context, error);
        if (!window) return pixels;
        Engine::Runtime runtime{TestSupport::QuietSettings()};
        runtime.GetScreen() = {RenderFrameScene::kScreenWidth, RenderFrameScene::kScreenHeight, 160.0f};
        auto& renderer = runtime.AddSystem<Engine::Renderer>(runtime);
        RenderFrameScene::Build(runtime, RenderFrameScene::kBattleFigures, true);
        pixels = DrawAndRead(runtime, renderer, *window);
        // The pixels are already in memory, so the renderer can go while its context still exists.
        renderer.Shutdown();
        return pixels;
    };
    std::string error;
    const Engine::FramePixels desktop = drawBattle(Engine::GlContext::Desktop, error);
    if (desktop.rgba.empty()) GTEST_SKIP() << "no desktop OpenGL context here: " << error;
    const Engine::FramePixels es = drawBattle(Engine::GlContext::Es, error);
    if (es.rgba.empty()) GTEST_SKIP() << "no OpenGL ES context here: " << error;
    // Differing walks both frames by the size of the first, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);

    std::set<std::array<uint8_t, 3>> colours;
    for (int y = 0; y < desktop.height; y += 3)
        for (int x = 0; x < desktop.width; x += 3) colours.insert(At(desktop, x, y));
    // Two blank pictures would match perfectly, so the scene must first show a good spread of
    // colours.
    ASSERT_GT(colours.size(), 50u) << "a battle to compare, not an empty picture";
    // Drivers may round differently in places (precision, blending); the picture is the same.
    const size_t differing = Differing(desktop, es, 8);
    // At most about 0.2 percent of the pixels may be further apart than that.
    EXPECT_LT(differing, desktop.rgba.size() / 4 / 500) << "pixels that differ by more than 8 of 255";
    // True after any failed check so far, including an OpenGL error reported by DrawAndRead, so
    // the pictures are kept for those cases too.
    if (HasFailure()) {
        const auto folder = std::filesystem::temp_directory_path();
        std::string ignored;
        // A failed write is not reported, since the test has failed already. The names are fixed,
        // so the next failing run replaces the files.
        Engine::WritePng(folder / "tolvane-battle-desktop.png", desktop, ignored);
        Engine::WritePng(folder / "tolvane-battle-es.png", es, ignored);
        ADD_FAILURE() << "both pictures are in " << folder << " as tolvane-battle-desktop.png and tolvane-battle-es.png";
    }
}

// Runs every TEST_P above once for each context, with ContextName supplying the end of the name,
// as in Contexts/RendererTest.WritesTheFrameAsAPng/OpenGlEs.
INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest, ::testing::Values(Engine::GlContext::Desktop, Engine::GlContext::Es),
                         ContextName);

}  // namespace
