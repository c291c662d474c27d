/*
 * Checks how nodes combine their local transforms into world ones and how the node tree is kept
 * and searched. Each test builds a small tree in its own Scene, sets local values on a parent, and
 * reads world values back from the nodes below it. The transform tests go on to write world
 * values, convert points and move nodes between parents. The hierarchy tests cover the active
 * flag, path lookup and sibling order.
 */
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include "VecNear.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

// A yaw of +90 degrees turns +X onto -Z (right-hand rule about +Y).
TEST(NodeTransform, ChildOfRotatedScaledParent) {
    Scene scene;
    Node* parent = scene.CreateNode("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vec3(2));
    Node* child = scene.CreateNode("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalEulerAngles({0, 90, 0});
    Node* grandchild = scene.CreateNode("Grandchild", child);
    grandchild->SetLocalPosition({0, 0, -1});

    // The local offset (1, 0, 0) is scaled by 2, turned from +X onto -Z and then shifted by the
    // parent: (10, 0, 0) + (0, 0, -2).
    EXPECT_VEC_NEAR(child->Position(), Vec3(10, 0, -2));
    // The child faces along yaw 180: its forward (-Z) turns to +Z.
    EXPECT_VEC_NEAR(child->Forward(), Vec3(0, 0, 1));
    EXPECT_VEC_NEAR(child->LossyScale(), Vec3(2));
    // One unit along the child's forward, times the inherited scale of 2.
    EXPECT_VEC_NEAR(grandchild->Position(), Vec3(10, 0, 0));
    // Column 3 of a glm matrix holds the translation, so the matrix and Position() must agree.
    EXPECT_VEC_NEAR(Vec3(grandchild->WorldMatrix()[3]), grandchild->Position());
}

TEST(NodeTransform, WorldSettersAndPointRoundTrips) {
    Scene scene;
    Node* parent = scene.CreateNode("Parent");
    parent->SetLocalPosition({3, -2, 5});
    parent->SetLocalEulerAngles({30, 60, 10});
    // Unequal scales with a turn about three axes reveal a wrong order of scale, rotation and
    // translation, which a uniform scale could hide.
    parent->SetLocalScale({1, 2, 3});
    Node* child = scene.CreateNode("Child", parent);

    child->SetPosition({7, 8, 9});
    EXPECT_VEC_NEAR(child->Position(), Vec3(7, 8, 9));
    const Quat wanted = EulerToQuat({0, 45, 0});
    child->SetRotation(wanted);
    // Compares what the rotations do to a vector, because a quaternion and its negative are the
    // same rotation and a comparison by component could fail.
    EXPECT_VEC_NEAR(child->Rotation() * Vec3(1, 2, 3), wanted * Vec3(1, 2, 3));

    const Vec3 p(0.5f, -4, 2);
    EXPECT_VEC_NEAR(parent->InverseTransformPoint(parent->TransformPoint(p)), p);
    // The local origin is moved by neither scale nor rotation, so it lands on the parent's
    // position.
    EXPECT_VEC_NEAR(parent->TransformPoint(Vec3(0)), Vec3(3, -2, 5));
    // Directions turn but do not scale.
    EXPECT_NEAR(glm::length(parent->TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
}

TEST(NodeTransform, ReparentKeepsWorldOrLocal) {
    Scene scene;
    Node* a = scene.CreateNode("A");
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalEulerAngles({0, 90, 0});
    Node* b = scene.CreateNode("B");
    b->SetLocalPosition({0, 5, 0});
    b->SetLocalScale(Vec3(0.5f));
    b->SetLocalEulerAngles({0, 0, 30});

    Node* kept = scene.CreateNode("Kept", a);
    kept->SetLocalPosition({2, 0, 0});
    kept->SetLocalScale(Vec3(2));
    const Vec3 worldPos = kept->Position();
    const Vec3 worldForward = kept->Forward();

    // With true the world transform is kept and the local values are worked out again. The world
    // scale of 2 under a parent scaled by 0.5 needs a local scale of 2 / 0.5 = 4.
    ASSERT_TRUE(kept->SetParent(b, true));
    EXPECT_EQ(kept->Parent(), b);
    EXPECT_VEC_NEAR(kept->Position(), worldPos);
    EXPECT_VEC_NEAR(kept->Forward(), worldForward);
    EXPECT_VEC_NEAR(kept->LocalScale(), Vec3(4));

    Node* local = scene.CreateNode("Local", a);
    local->SetLocalPosition({2, 0, 0});
    // With false the local values stay and the node moves in the world: (2, 0, 0) is halved,
    // turned by 30 degrees about Z and raised by 5, which gives about (0.87, 5.5, 0).
    ASSERT_TRUE(local->SetParent(b, false));
    EXPECT_VEC_NEAR(local->LocalPosition(), Vec3(2, 0, 0));
    EXPECT_VEC_NEAR(local->Position(), b->TransformPoint({2, 0, 0}));

    // To the root with null.
    ASSERT_TRUE(local->SetParent(nullptr, true));
    EXPECT_EQ(local->Parent(), scene.Root());
    // The root adds no transform here, so the local position now equals the world position held
    // under b.
    EXPECT_VEC_NEAR(local->LocalPosition(), b->TransformPoint({2, 0, 0}));
}

TEST(NodeTransform, ReparentRefusesCyclesAndForeignScenes) {
    Scene scene, other;
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B", a);
    Node* c = scene.CreateNode("C", b);
    // c is a grandchild of a, so the check has to look further than the direct children. A refused
    // call returns false and leaves the tree as it was.
    EXPECT_FALSE(a->SetParent(c));
    EXPECT_FALSE(a->SetParent(a));
    EXPECT_FALSE(a->SetParent(other.CreateNode("X")));
    EXPECT_FALSE(scene.Root()->SetParent(a));
    EXPECT_EQ(a->Parent(), scene.Root());
    EXPECT_EQ(c->Parent(), b);
}

TEST(NodeHierarchy, ActiveInHierarchyFollowsAncestors) {
    Scene scene;
    Node* parent = scene.CreateNode("Parent");
    Node* child = scene.CreateNode("Child", parent);
    parent->SetActive(false);
    // Hiding the parent does not touch the child's own flag. That is why showing the parent again
    // is enough to bring the child back.
    EXPECT_TRUE(child->IsActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->IsActiveInHierarchy());
}

TEST(NodeHierarchy, FindByPathTriesEveryMatchingName) {
    Scene scene;
    Node* sound = scene.CreateNode("SoundController");
    Node* music = scene.CreateNode("BGSound", sound);
    Node* firstDup = scene.CreateNode("Dup");
    Node* secondDup = scene.CreateNode("Dup");
    // The first "Dup" has no child "X", so the search for "Dup/X" has to back out of it and try
    // the second one. Plain "Dup" answers the first in sibling order.
    scene.CreateNode("Other", firstDup);
    Node* deep = scene.CreateNode("X", secondDup);

    EXPECT_EQ(scene.Find("SoundController/BGSound"), music);
    EXPECT_EQ(scene.Find("/SoundController/BGSound"), music);
    EXPECT_EQ(scene.Find("Dup/X"), deep);
    EXPECT_EQ(scene.Find("Dup"), firstDup);
    EXPECT_EQ(scene.Find("SoundController/Missing"), nullptr);
    EXPECT_EQ(scene.Find(""), nullptr);
    EXPECT_EQ(sound->Find("BGSound"), music);
    EXPECT_EQ(sound->Find(""), sound);
    EXPECT_EQ(scene.FindByName("X"), deep);
    // A path leaves out the root and can be fed back to Find. That leads to the same node here
    // because the names along it are unique among their siblings.
    EXPECT_EQ(scene.Find(music->Path()), music);
    EXPECT_EQ(music->Path(), "SoundController/BGSound");
}

TEST(NodeHierarchy, SiblingIndexMovesWithinParent) {
    Scene scene;
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B");
    Node* c = scene.CreateNode("C");
    // The order becomes C, A, B. Sending A to the end then gives C, B, A, so B moves up to index 1
    // without being touched.
    c->SetAsFirstSibling();
    EXPECT_EQ(scene.Root()->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    a->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(scene.Root()->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1u);
}

}  // namespace
}  // namespace lw
