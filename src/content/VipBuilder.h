#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/AnimatorData.h"

namespace lw {

class GameScene;
class VipObjects;

// The five paths of a visit, each a list of control points (x, y, z), in world space.
struct VipPathsData {
    using Points = std::vector<std::vector<float>>;
    Points car_goingToFectoryPath;
    Points car_reversePath;  // travelled from its end back to its start (the car backs out)
    Points car_goingToHome;
    Points vip_carToOfficePath;
    Points vip_officeToCarPath;

    template <class V>
    void Fields(V& v) {
        v("car_goingToFectoryPath", car_goingToFectoryPath);
        v("car_reversePath", car_reversePath);
        v("car_goingToHome", car_goingToHome);
        v("vip_carToOfficePath", vip_carToOfficePath);
        v("vip_officeToCarPath", vip_officeToCarPath);
    }
};

// The VIP visitor's scene data (assets/scene/vip.json): minutes between visits, where the car
// waits off the works, the five paths of a visit by name, the investor's animation states.
struct VipSceneData {
    float waitTime = 2.0f;
    std::vector<float> carStart;  // x, y, z
    VipPathsData paths;
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string engryAnimationName = "Angry";
    AnimatorData investorAnimator;

    template <class V>
    void Fields(V& v) {
        v("waitTime", waitTime);
        v("carStart", carStart);
        v("paths", paths);
        v("idleAnimationName", idleAnimationName);
        v("walkAnimationName", walkAnimationName);
        v("engryAnimationName", engryAnimationName);
        v("investorAnimator", investorAnimator);
    }
};

// Reads and checks the visitor's scene data; throws std::runtime_error naming the file and the
// key at fault (a path missing or with fewer than two points, a point or the car's place without
// three parts, a wait that is not a positive number of minutes, an animation state the animator
// lacks).
VipSceneData LoadVipSceneData(const std::filesystem::path& file);

// Builds the VIP visitor into the game scene: the car (with its wheels) and the investor (with
// his tap target, his animation states and an angry mark over his head) in the world, the five
// paths, the HUD's VIP button and the VIP panel; the handler (owned by a VipObjects widget of the
// UI tree) is wired to them and to the world tap on the investor. No visit starts until the
// tutorial (or its stand-in) starts the countdown. Call once, after BuildScreens and before
// BuildWorldTaps.
void BuildVip(GameScene& scene);

// The visitor objects of a scene built by BuildVip; null when there are none.
VipObjects* FindVipObjects(const GameScene& scene);

}  // namespace lw
