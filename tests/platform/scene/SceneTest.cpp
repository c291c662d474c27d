/*
 * Checks the Scene's work on whole nodes: cloning subtrees, destroying them and picking colliders
 * with a ray. Destroying has two phases: Destroy marks a subtree and hides it at once, and
 * EndFrame raises OnDestroyed for the nodes and then removes them. Between the two, pointers stay
 * valid and child lists keep their length. Picking works on world transforms and skips what is
 * hidden, marked, disabled or masked out.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VecNear.h"

namespace lw {
namespace {

TEST(SceneInstantiate, CloneIsDeepAndIndependent) {
    Scene scene;
    Node* holder = scene.CreateNode("Templates");
    Node* templ = scene.CreateNode("Truck", holder);
    templ->SetActive(false);
    templ->SetLocalPosition({1, 2, 3});
    templ->SetLocalEulerAngles({0, 45, 0});
    templ->visual = MeshVisual{PrimitiveShape::Box, Vec3(2, 1, 4), Color(1, 0, 0, 1), {MeshPart{}}};
    templ->collider = Collider{ColliderShape::Sphere, Vec3(0, 1, 0), Vec3(0.5f), 2.0f, true};
    templ->kind = "PackagingWorker";
    templ->tag = "vehicle";
    templ->layer = 3;
    int owner = 0;
    // Points back to an object that belongs to this one node, so the clone must start with null
    // and not share it.
    templ->userData = &owner;
    Node* wheel = scene.CreateNode("Wheel", templ);
    wheel->SetLocalPosition({0, -1, 0});
    wheel->visual = SpriteVisual{"tire", Color(1), Vec2(1), true};

    Node* stage = scene.CreateNode("Stage");
    Node* clone = scene.Instantiate(templ, stage);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), stage);
    EXPECT_EQ(clone->Name(), "Truck");
    EXPECT_FALSE(clone->IsActive());
    EXPECT_VEC_NEAR(clone->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_VEC_NEAR(clone->LocalEulerAngles(), Vec3(0, 45, 0));
    EXPECT_EQ(clone->kind, "PackagingWorker");
    EXPECT_EQ(clone->tag, "vehicle");
    EXPECT_EQ(clone->layer, 3);
    EXPECT_EQ(clone->userData, nullptr);
    ASSERT_TRUE(clone->collider.has_value());
    EXPECT_FLOAT_EQ(clone->collider->radius, 2.0f);
    ASSERT_NE(clone->Mesh(), nullptr);
    EXPECT_EQ(clone->Mesh()->parts.size(), 1u);
    Node* clonedWheel = clone->FindChild("Wheel");
    ASSERT_NE(clonedWheel, nullptr);
    // The child has to be a new node. A clone that only referred to the template's wheel would
    // pass the name lookup above.
    ASSERT_NE(clonedWheel, wheel);
    ASSERT_NE(clonedWheel->Sprite(), nullptr);
    EXPECT_EQ(clonedWheel->Sprite()->sprite, "tire");

    // Changing the clone leaves the template alone.
    clone->SetActive(true);
    clone->Mesh()->color = Color(0, 1, 0, 1);
    clonedWheel->SetLocalPosition({5, 5, 5});
    clonedWheel->Sprite()->sprite = "flat";
    EXPECT_FALSE(templ->IsActive());
    EXPECT_EQ(templ->Mesh()->color, Color(1, 0, 0, 1));
    EXPECT_VEC_NEAR(wheel->LocalPosition(), Vec3(0, -1, 0));
    EXPECT_EQ(wheel->Sprite()->sprite, "tire");
}

TEST(SceneInstantiate, CloningIntoOwnSubtreeCopiesItOnce) {
    Scene scene;
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B", a);
    scene.CreateNode("C", b);
    // The target lies inside the subtree being copied. Copying children while the copy already
    // hangs there would run into the copy itself and not end. Copied once, A, B and C become six
    // nodes; the root is not counted.
    Node* copy = scene.Instantiate(a, b);
    EXPECT_EQ(scene.NodeCount(), 6u);
    EXPECT_EQ(scene.Find("A/B/A/B/C"), copy->Find("B/C"));
    EXPECT_EQ(scene.Instantiate(nullptr), nullptr);
}

TEST(SceneDestroy, DeferredToEndFrameWithNotification) {
    Scene scene;
    Node* parent = scene.CreateNode("Parent");
    Node* doomed = scene.CreateNode("Doomed", parent);
    scene.CreateNode("Leaf", doomed);
    Node* survivor = scene.CreateNode("Survivor", parent);

    std::vector<std::string> notified;
    // The handler reads the name, so a node must still be alive when its notification is raised.
    Subscription sub = scene.OnDestroyed.Subscribe([&](Node* n) { notified.push_back(n->Name()); });

    scene.Destroy(doomed);
    scene.Destroy(doomed);  // twice is harmless
    // The root and null are ignored, as the later node counts and notifications show.
    scene.Destroy(scene.Root());
    scene.Destroy(nullptr);
    // Marked and hidden at once, still valid and still listed.
    EXPECT_TRUE(doomed->IsDestroyed());
    EXPECT_TRUE(doomed->Child(0)->IsDestroyed());
    EXPECT_FALSE(doomed->IsActiveInHierarchy());
    EXPECT_EQ(doomed->Name(), "Doomed");
    // Marked nodes remain in the child list until EndFrame, although Find already passes over
    // them.
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(scene.Find("Parent/Doomed"), nullptr);
    EXPECT_TRUE(notified.empty());

    scene.EndFrame();
    // A parent is announced before its children, and each node once despite the second Destroy
    // call.
    EXPECT_EQ(notified, (std::vector<std::string>{"Doomed", "Leaf"}));
    ASSERT_EQ(parent->ChildCount(), 1u);
    EXPECT_EQ(parent->Child(0), survivor);
    EXPECT_EQ(scene.NodeCount(), 2u);

    scene.EndFrame();  // nothing pending: no further notifications
    EXPECT_EQ(notified.size(), 2u);
}

TEST(SceneDestroy, HandlersMayDestroyMoreAndMovedNodesGoWithTheirParent) {
    Scene scene;
    Node* a = scene.CreateNode("A");
    Node* partner = scene.CreateNode("Partner");
    Node* refugee = scene.CreateNode("Refugee");
    Node* keep = scene.CreateNode("Keep");

    std::vector<std::string> notified;
    Subscription sub = scene.OnDestroyed.Subscribe([&](Node* n) {
        notified.push_back(n->Name());
        // Adds to the pending work while EndFrame is going through it. Partner is still handled in
        // the same EndFrame, after the whole subtree of A.
        if (n == a) scene.Destroy(partner);
    });
    scene.Destroy(a);
    // Destroy has already marked the subtree of A, and Refugee was not in it. EndFrame therefore
    // has to go by the children present when it runs, or Refugee would go without a notification.
    refugee->SetParent(a);  // moved under a dying node after the Destroy call
    scene.EndFrame();

    EXPECT_EQ(notified, (std::vector<std::string>{"A", "Refugee", "Partner"}));
    ASSERT_EQ(scene.NodeCount(), 1u);
    EXPECT_EQ(scene.Root()->Child(0), keep);
}

TEST(SceneDestroy, LoopOverChildrenMayDestroyThem) {
    Scene scene;
    Node* list = scene.CreateNode("List");
    for (int i = 0; i < 4; ++i) scene.CreateNode("Item" + std::to_string(i), list);
    // Works because removal waits for EndFrame. Erasing a child at once would change the list
    // under the running loop and invalidate its iterator.
    for (const auto& child : list->Children()) scene.Destroy(child.get());
    scene.EndFrame();
    EXPECT_EQ(list->ChildCount(), 0u);
}

// Two unit boxes on the -Z axis, seen from z = 10 looking down -Z.
class ScenePick : public ::testing::Test {
protected:
    void SetUp() override {
        far = scene.CreateNode("Far");
        far->SetLocalPosition({0, 0, -2});
        far->collider = Collider{};
        near = scene.CreateNode("Near");  // made second: the order of nodes must not matter
        near->SetLocalPosition({0, 0, 2});
        near->collider = Collider{};
    }
    // The direction has length 3 on purpose. Hit distances must be in world units, so the ray has
    // to be normalized: 7.5 and not 2.5.
    std::optional<RaycastHit> PickDown() const { return scene.Pick(Ray{{0, 0, 10}, {0, 0, -3}}); }

    Scene scene;
    Node* far = nullptr;
    Node* near = nullptr;
};

TEST_F(ScenePick, NearestColliderWins) {
    auto hit = PickDown();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, near);
    // The near box is centred at z = 2 and reaches half a unit towards the ray, so the hit is at z
    // = 2.5 and 10 - 2.5 = 7.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    EXPECT_VEC_NEAR(hit->point, Vec3(0, 0, 2.5f));
}

TEST_F(ScenePick, HiddenDisabledDestroyedAndMaskedCollidersAreSkipped) {
    near->SetActive(false);
    EXPECT_EQ(PickDown()->node, far);
    near->SetActive(true);
    near->collider->enabled = false;
    EXPECT_EQ(PickDown()->node, far);
    near->collider->enabled = true;
    near->layer = 5;
    // The mask has one bit per layer. This one leaves out bit 5, the near box's layer, and lets
    // the rest through.
    EXPECT_EQ(scene.Pick(Ray{{0, 0, 10}, {0, 0, -1}}, ~(1u << 5))->node, far);
    // The near box stops being hit at once, without waiting for EndFrame.
    scene.Destroy(near);
    EXPECT_EQ(PickDown()->node, far);
    // Parent hidden hides the collider too.
    Node* holder = scene.CreateNode("Holder");
    far->SetParent(holder);
    holder->SetActive(false);
    EXPECT_FALSE(PickDown());
}

TEST_F(ScenePick, RaysThatMissStartInsideOrExceedTheLimit) {
    EXPECT_FALSE(scene.Pick(Ray{{0, 0, 10}, {0, 0, 1}}));      // pointing away
    // The boxes reach up to y = 0.5, so a ray at 0.6 misses both.
    EXPECT_FALSE(scene.Pick(Ray{{0, 0.6f, 10}, {0, 0, -1}}));  // passes above
    EXPECT_FALSE(scene.Pick(Ray{{0, 0, 10}, {0, 0, 0}}));      // no direction
    // The nearest hit would be at 7.5, just beyond the limit of 7.
    EXPECT_FALSE(scene.Pick(Ray{{0, 0, 10}, {0, 0, -1}}, kAllLayers, 7.0f));
    // From inside the near box: the near box is not hit, the far one is.
    auto hit = scene.Pick(Ray{{0, 0, 2}, {0, 0, -1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, far);
    // The far box's front is at z = -1.5, which is 3.5 from the start at z = 2.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
}

TEST(SceneColliders, WorldTransformShapesTheVolume) {
    Scene scene;
    Node* parent = scene.CreateNode("Parent");
    parent->SetLocalScale(Vec3(2));
    // A box turned 45 degrees: the ray meets its vertical edge, sqrt(2) from the centre.
    Node* box = scene.CreateNode("Box", parent);
    box->SetLocalEulerAngles({0, 45, 0});
    box->collider = Collider{};
    // A sphere of radius 0.5 at offset (0, 0, 1), scaled by its largest axis (3) to 1.5.
    Node* sphere = scene.CreateNode("Sphere");
    sphere->SetLocalPosition({10, 0, 0});
    sphere->SetLocalScale({1, 3, 1});
    sphere->collider = Collider{ColliderShape::Sphere, Vec3(0, 0, 1), Vec3(0.5f), 0.5f, true};

    // The distance runs from the ray's start to the first point it meets on the collider.
    struct Case {
        Ray ray;
        Node* node;
        float distance;
    };
    // The parent's scale makes the box 2 wide, so its edge is at z = sqrt(2). The sphere's centre
    // is at (10, 0, 1): its offset goes by the z scale of 1, while its radius goes by the largest
    // scale. Rays along Z and along Y both meet it 1.5 from the centre, so it stays round.
    const Case cases[] = {
        {Ray{{0, 0, 10}, {0, 0, -1}}, box, 10.0f - std::sqrt(2.0f)},
        {Ray{{10, 0, 10}, {0, 0, -1}}, sphere, 10.0f - 1.0f - 1.5f},
        {Ray{{10, 10, 1}, {0, -1, 0}}, sphere, 10.0f - 1.5f},
    };
    for (const Case& c : cases) {
        auto hit = scene.Pick(c.ray);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->node, c.node);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
}

}  // namespace
}  // namespace lw
