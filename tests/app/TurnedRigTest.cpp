// A level whose shell, and so the player rig under it, is placed turned: the player faces the
// way the rig was placed, and the mouse turns him from there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "HeadlessGameTest.h"

namespace {

class TurnedRigTest : public apptest::HeadlessGameTest {
protected:
    // Scene 11 with its LevelShell turned `yaw` degrees about the vertical.
    std::string TurnedScene(float yaw) {
        std::ifstream in(std::string(DEADLINE_TEST_DIR) + "/../assets/scenes/11_Level11.json");
        Json scene = Json::parse(in);
        for (Json& object : scene["objects"])
            if (object.value("template", "") == "LevelShell") object["rotation"] = {0, yaw, 0};
        std::string path = dir + "/turned.json";
        std::ofstream(path) << scene.dump();
        return path;
    }
    static float Heading(float yaw) { return std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f); }
};

TEST_F(TurnedRigTest, ThePlayerFacesTheWayHisRigWasPlacedAndTheMouseTurnsHimFromThere) {
    for (float yaw : {90.0f, -45.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        std::string scene = TurnedScene(yaw);
        Json still = Play(Json::array(), 1.0, {"--scene", "11", "--scene-file", scene});
        EXPECT_NEAR(Heading(still["player"]["yaw"].get<float>()), Heading(yaw), 0.5f);

        Json turned = Play(Json::array({MouseMove(0.3, 200, 0)}), 1.5, {"--scene", "11", "--scene-file", scene});
        float moved = Heading(turned["player"]["yaw"].get<float>() - yaw);
        EXPECT_GT(moved, 1.0f);
        EXPECT_LT(moved, 180.0f);  // to the right, not flipped round
    }
}

}  // namespace
