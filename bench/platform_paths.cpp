// bench-link: lw_platform_scene
// Movers driven along curved spline paths once per frame by their path followers, against the
// same movers slid along straight lines by hand as the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/PathFollower.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplinePath.h"

namespace lw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Restarts its follower's leg at every end, so the movers never run out of road.
struct Looper : IPathOwner {
    // Not owned. It is set after construction because the follower's constructor needs this
    // object's address first, and it must be set before the first Update, which may reach
    // OnPathComplete.
    PathFollower* follower = nullptr;
    void OnPathComplete() override { follower->StartLeg(follower->Path()); }
};

// Six winding roads of twelve points each.
std::vector<std::unique_ptr<SplinePath>> MakeRoads() {
    std::vector<std::unique_ptr<SplinePath>> roads;
    for (int r = 0; r < 6; ++r) {
        auto road = std::make_unique<SplinePath>();
        std::vector<Vec3> points;
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i) * 4.0f;
            // The points run from x = 0 to 44 in steps of 4, the same span as the straight line in
            // the reference. r shifts the phase, so the six roads differ.
            points.push_back({x, 0.0f, 3.0f * std::sin(0.7f * x + static_cast<float>(r))});
        }
        road->SetControlPoints(points, false);
        roads.push_back(std::move(road));
    }
    return roads;
}

void BM_ReferenceStraightSlide(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    std::vector<Node*> movers;
    std::vector<float> travelled(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) movers.push_back(scene.CreateNode("Mover"));
    const Vec3 from(0.0f), to(44.0f, 0.0f, 0.0f);
    // The direction never changes, so it is computed once and the loop pays only for writing it.
    const Quat facing = glm::quatLookAtRH(glm::normalize(to - from), Vec3(0, 1, 0));
    for (auto _ : state) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Each frame adds 0.05 units and fmod wraps the overshoot: 43.98 + 0.05 = 44.03
            // continues at 0.03.
            travelled[i] = std::fmod(travelled[i] + 3.0f * kFrame, 44.0f);
            movers[i]->SetPosition(glm::mix(from, to, travelled[i] / 44.0f));
            movers[i]->SetRotation(facing);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReferenceStraightSlide)->Arg(300);

void BM_PathFollowersPerFrame(benchmark::State& state) {
    Scene scene;
    const auto roads = MakeRoads();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PathFollower>> followers;
    // Sized in full up front and never grown, since each follower is given the address of its
    // element. A reallocation would leave those pointers dangling.
    std::vector<Looper> loopers(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& looper = loopers[static_cast<std::size_t>(i)];
        followers.push_back(
            std::make_unique<PathFollower>(PathFollowerKind::Truck, scene.CreateNode("Mover"), &looper));
        looper.follower = followers.back().get();
        followers.back()->StartLeg(roads[static_cast<std::size_t>(i) % roads.size()].get());
        // Spreads the starts so that the movers on one road do not all reach its end in the same
        // frame: mover 299 begins at 29.9.
        followers.back()->SetDistanceTravelled(0.1f * static_cast<float>(i));
    }
    for (auto _ : state) {
        for (auto& follower : followers) follower->Update(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PathFollowersPerFrame)->Arg(300);

}  // namespace
}  // namespace lw
