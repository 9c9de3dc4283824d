/*
 * Checks that a soldier picture shows one model at a time, switching a camera object and a parent
 * object on and off along with it, and that misuse is reported in the error log without changing
 * what is shown. Each test builds its own fixture, drives the controller through ShowSoldier and
 * CloseShow, and reads back the active flags, the shown index and the captured messages. A show
 * has to be closed before another is accepted, so the order of calls matters.
 */
#include "game/ui/screens/SoldierImageRendererController.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::LogLevel;

// Members are initialised in declaration order: the runtime comes first because the log and the
// objects are made from it.
struct PictureFixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Engine::GameObject& cameraObject = runtime.CreateGameObject("SoldierCamera");
    Engine::GameObject& parent = runtime.CreateGameObject("Soldiers");
    std::vector<Engine::GameObject*> models;
    SoldierImageRendererController& picture = runtime.CreateGameObject("Picture").AddComponent<SoldierImageRendererController>();

    // Everything starts inactive, so an active flag seen later was set by the controller.
    PictureFixture() {
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& model = runtime.CreateGameObject("Soldier " + std::to_string(i + 1), &parent.GetTransform());
            model.SetActive(false);
            models.push_back(&model);
            picture.soldiers.emplace_back(model);
        }
        cameraObject.SetActive(false);
        parent.SetActive(false);
        picture._camera = cameraObject;
        picture.soldierParent = parent;
    }
    // Gives the flags in index order: {false, true, false} means that only index 1 is shown.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto* model : models) shown.push_back(model->ActiveSelf());
        return shown;
    }
};

TEST(SoldierImageRendererController, ShowsOneModelWithItsCameraAndReleasesIt) {
    PictureFixture f;
    f.picture.ShowSoldier(1);
    EXPECT_EQ(f.Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.picture.SoldierIndexShown(), 1);
    EXPECT_TRUE(f.cameraObject.ActiveSelf());
    EXPECT_TRUE(f.parent.ActiveSelf());

    f.picture.CloseShow();
    EXPECT_EQ(f.Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(f.picture.SoldierIndexShown(), -1);
    EXPECT_FALSE(f.cameraObject.ActiveSelf());
    EXPECT_FALSE(f.parent.ActiveSelf());
    EXPECT_TRUE(f.log.Messages(LogLevel::Error).empty());
}

TEST(SoldierImageRendererController, EachMisuseLogsItsErrorAndChangesNothing) {
    PictureFixture f;
    f.picture.CloseShow();
    EXPECT_EQ(f.log.Count(LogLevel::Error, "Already no soldiers are shown."), 1u);

    // With three models the valid indices are 0 to 2, so these are the nearest values outside
    // either end.
    for (const int index : {-1, 3}) {
        f.picture.ShowSoldier(index);
        EXPECT_EQ(f.picture.SoldierIndexShown(), -1);
        EXPECT_FALSE(f.cameraObject.ActiveSelf());
    }
    EXPECT_EQ(f.log.Count(LogLevel::Error, "There is no soldier index to show."), 2u);

    f.picture.ShowSoldier(0);
    f.picture.ShowSoldier(2);
    EXPECT_EQ(f.log.Count(LogLevel::Error, "There is already showing another soldier."), 1u);
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, false, false})) << "the first model stays";

    f.picture.CloseShow();
    f.picture.CloseShow();
    // The count runs over the whole test: one from the close at the start, none from the first
    // close here, one from the second.
    EXPECT_EQ(f.log.Count(LogLevel::Error, "Already no soldiers are shown."), 2u) << "the second close";
    EXPECT_EQ(f.Shown(), (std::vector<bool>{false, false, false}));
}

}  // namespace
