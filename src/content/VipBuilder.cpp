/*
 * Turns the visitor's JSON data into scene objects and hands a VIPHandler plain pointers to them.
 * LoadVipSceneData parses and checks the data first, so a bad file throws before BuildVip has
 * added anything to the scene. BuildVip then makes the owning VipObjects widget, copies the
 * settings into its handler, and adds the paths, car, investor, HUD button and panel. Binding the
 * handler and adding it to the scene's behaviours come after that, once its pointers are set.
 */
#include "content/VipBuilder.h"

#include <memory>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/GameScene.h"
#include "content/MillPrimitives.h"
#include "content/MillSceneReader.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/TireRotate.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/UIRoot.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

using ui::kBottom;
using ui::kCentre;
using ui::kGold;
using ui::kGreen;
using ui::kInk;
using ui::kTop;
using ui::kWhite;
using ui::Label;
using ui::Picture;
using ui::Place;

constexpr Color kSuit{0.16f, 0.17f, 0.24f, 1.0f};
constexpr Color kSkin{0.93f, 0.76f, 0.6f, 1.0f};
constexpr Color kCarBody{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kGlass{0.55f, 0.7f, 0.85f, 1.0f};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Color kAngry{0.9f, 0.15f, 0.1f, 1.0f};
constexpr Color kDecline{0.55f, 0.57f, 0.62f, 1.0f};
constexpr float kInvestorScale = 1.3f;
constexpr Color kVipPurple{0.55f, 0.3f, 0.75f, 0.95f};

// Serves as a converter and as a check: LoadVipSceneData calls it just for the exception and drops
// the result. An empty list has size 0 and so fails as well.
Vec3 ToPoint(const std::vector<float>& p, const std::string& file, const std::string& key) {
    if (p.size() != 3) throw std::runtime_error(file + ": \"" + key + "\" must have three parts (x, y, z)");
    return {p[0], p[1], p[2]};
}

// Callers pass the bare path name, since the "paths." prefix is added here. A car_reversePath with
// one point is reported as "paths.car_reversePath", which is where the key sits in the JSON.
std::vector<Vec3> ToPoints(const VipPathsData::Points& points, const std::string& file,
                           const std::string& key) {
    if (points.size() < 2)
        throw std::runtime_error(file + ": \"paths." + key + "\" needs at least two points");
    std::vector<Vec3> out;
    for (const auto& p : points) out.push_back(ToPoint(p, file, "paths." + key));
    return out;
}

// The name is both the spline's own name and the key quoted in errors. The returned pointer stays
// good while objects.paths holds the entry: when the vector grows it moves the unique_ptrs, not
// the paths they own.
SplinePath* AddPath(VipObjects& objects, const std::string& name, const VipPathsData::Points& points,
                    const std::string& file) {
    auto path = std::make_unique<SplinePath>(name);
    path->SetControlPoints(ToPoints(points, file, name), false);
    objects.paths.push_back(std::move(path));
    return objects.paths.back().get();
}

// A dark saloon with a gold stripe: its body is a pivot on the ground that the follower moves.
void BuildCar(GameScene& scene, VipObjects& objects, VIPHandler& vip, Vec3 start) {
    Scene& world = *scene.world;
    Node* body = world.CreateNode("VIPCar");
    body->SetPosition(start);
    Node* chassis = Model(world, body, "VIPCarChassis", PrimitiveShape::Box, {1.8f, 0.7f, 3.6f}, kCarBody,
                          {0.0f, 0.65f, 0.0f});
    AddPart(chassis, PrimitiveShape::Box, {0.0f, 0.6f, 0.3f}, {1.6f, 0.6f, 1.8f}, kGlass);
    AddPart(chassis, PrimitiveShape::Box, {0.0f, 0.92f, 0.3f}, {1.62f, 0.08f, 1.82f}, kCarBody);
    AddPart(chassis, PrimitiveShape::Box, {0.0f, 0.05f, 0.0f}, {1.84f, 0.12f, 3.62f}, kGold);
    // Wheel centres sit 0.3 below the chassis, which is itself 0.65 up, so they are 0.35 above the
    // body's origin. That is half the wheel's 0.7 width, so the tyres just touch the ground;
    // change the wheel size and these heights together.
    const Vec3 corners[4] = {
        {-0.9f, -0.3f, 1.2f}, {0.9f, -0.3f, 1.2f}, {-0.9f, -0.3f, -1.2f}, {0.9f, -0.3f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        Node* wheel = Model(world, chassis, "VIPCarWheel" + std::to_string(i), PrimitiveShape::Cylinder,
                            {0.7f, 0.25f, 0.7f}, kTyre, corners[i]);
        // The cylinder's axis is upright by default; a quarter turn about z lays it across the car
        // like an axle.
        wheel->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        // VipObjects owns the rotator and the handler borrows it, so entries must not be removed
        // from objects.tyres while the handler still uses its own list.
        objects.tyres.push_back(std::make_unique<TireRotate>(scene.runtime.tweens, wheel));
        vip.tyres.push_back(objects.tyres.back().get());
    }
    // Hiding the body hides the chassis and wheels with it, as they are its descendants.
    body->SetActive(false);
    vip.car = body;
}

// A man in a dark suit and a gold tie; a red mark over his head while he is angry. His collider
// is the world tap target (kind "VIPInvestor").
void BuildInvestor(GameScene& scene, VIPHandler& vip, Vec3 start) {
    Scene& world = *scene.world;
    Node* investor = world.CreateNode("VIPInvestor");
    investor->SetPosition(start);
    investor->SetLocalScale(Vec3(kInvestorScale));  // a head taller than the works' people: he is the guest
    Node* figure = Model(world, investor, "VIPInvestorBody", PrimitiveShape::Capsule, {0.7f, 1.5f, 0.7f},
                         kSuit, {0.0f, 0.75f, 0.0f});
    AddPart(figure, PrimitiveShape::Sphere, {0.0f, 1.0f, 0.0f}, {0.55f, 0.55f, 0.55f}, kSkin);
    AddPart(figure, PrimitiveShape::Box, {0.0f, 0.3f, -0.34f}, {0.14f, 0.5f, 0.05f}, kGold);
    AddPart(figure, PrimitiveShape::Cylinder, {0.0f, 1.3f, 0.0f}, {0.5f, 0.3f, 0.5f}, kCarBody);
    // The mark is a child of the scaled investor, so its height grows with him: 2.8 * 1.3 = 3.64
    // world units above his feet.
    Node* mark = Model(world, investor, "VIPInvestorAngryMark", PrimitiveShape::Box, {0.22f, 0.6f, 0.22f},
                       kAngry, {0.0f, 2.8f, 0.0f});
    // The dot of an exclamation mark: the bar ends 0.3 below its centre and the dot's top is at
    // -0.55 + 0.11 = -0.44, which leaves a gap of 0.14.
    AddPart(mark, PrimitiveShape::Box, {0.0f, -0.55f, 0.0f}, {0.22f, 0.22f, 0.22f}, kAngry);
    mark->SetActive(false);
    TapArea(investor, {0.6f, 1.1f, 0.6f}, WorldButtonManager::MachinesName(Machines::VIPInvestor),
            {0.0f, 1.1f, 0.0f});
    // Switched off separately from the node, so making the investor visible does not by itself
    // make him tappable.
    investor->collider->enabled = false;
    investor->SetActive(false);
    vip.investor = investor;
    vip.angryMarker = mark;
}

// When no button comes back, vipButton is left untouched and the rest of the visitor is still
// built.
void BuildHudButton(GameScene& scene, VIPHandler& vip) {
    Button* button = ui::HudButton(scene, "VIPButton", "VIP", "icon_investor", kVipPurple);
    if (!button) return;
    button->SetActive(false);  // shown while the investor waits at the office
    vip.vipButton = button;
}

void BuildPanel(GameplayView& hud, VIPHandler& vip) {
    auto* dim = hud.AddChild<Panel>("VIPPanel", ui::kDim);
    dim->StretchToParent();
    dim->SetActive(false);
    auto* card = Place(dim->AddChild<Panel>("VIPCard", ui::kCard), kCentre, {0.0f, 0.0f}, {620.0f, 820.0f});
    Label(card, "VIPTitle", "VIP INVESTOR", 48.0f, kTop, {0.0f, -60.0f}, {560.0f, 64.0f})->bold = true;
    Picture(card, "VIPPortrait", kTop, {0.0f, -220.0f}, {200.0f, 200.0f})->sprite = "icon_investor";
    Label(card, "VIPMessage", "A visiting investor wants to put money into your works.", 32.0f, kTop,
          {0.0f, -380.0f}, {540.0f, 90.0f});
    auto* amountBox = Place(card->AddChild<Panel>("VIPAmountBox", Color{0.0f, 0.0f, 0.0f, 0.07f}), kTop,
                            {0.0f, -490.0f}, {400.0f, 100.0f});
    // The box is just a backdrop for the amount and takes no part in pointer hits.
    amountBox->raycastTarget = false;
    Picture(amountBox, "VIPAmountIcon", ui::kLeft, {60.0f, 0.0f}, {72.0f, 72.0f})->sprite = "icon_cash";
    // Left empty here because the sum is not known while building; it is reached later through
    // amountText.
    Text* amount =
        Label(amountBox, "VIPAmountText", "", 56.0f, kCentre, {40.0f, 0.0f}, {280.0f, 80.0f}, kInk);
    amount->bold = true;
    vip.amountText = amount;

    Button* accept =
        Place(card->AddChild<Button>("VIPAcceptButton"), kBottom, {0.0f, 240.0f}, {420.0f, 110.0f});
    accept->color = kGreen;
    Picture(accept, "VIPAcceptVideoIcon", ui::kLeft, {50.0f, 0.0f}, {64.0f, 64.0f})->sprite = "icon_video";
    Label(accept, "VIPAcceptButtonLabel", "ACCEPT", 40.0f, kCentre, {30.0f, 0.0f}, {300.0f, 90.0f}, kWhite)
        ->bold = true;
    Label(card, "VIPAcceptHint", "Watch a short video to accept", 26.0f, kBottom, {0.0f, 158.0f},
          {520.0f, 36.0f});
    vip.acceptButton = accept;
    vip.rejectButton = ui::LabelButton(card, "VIPRejectButton", "No Thanks", kBottom, {0.0f, 70.0f},
                                       {300.0f, 80.0f}, kDecline, 32.0f);
    // The handler gets the full-size dim rather than the card, so one switch shows or hides the
    // backdrop and everything on the card.
    vip.vipPanel = dim;
}

}  // namespace

VipSceneData LoadVipSceneData(const std::filesystem::path& file) {
    const std::string name = file.string();
    VipSceneData data;
    // Reading and parsing share one catch, so a failure in either is reported with the file's name
    // in front.
    try {
        data = FromJson<VipSceneData>(MillSceneReader::ReadText(file));
    } catch (const std::exception& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
    // Written as a negated test so that a NaN is refused along with zero and negative values.
    if (!(data.waitTime > 0.0f))
        throw std::runtime_error(name + ": \"waitTime\" must be a positive number of minutes");
    // The converted points are thrown away; these calls are here to fail early. They stay outside
    // the try blocks because their messages already start with the file name.
    ToPoint(data.carStart, name, "carStart");
    VipPathsData& p = data.paths;
    ToPoints(p.car_goingToFectoryPath, name, "car_goingToFectoryPath");
    ToPoints(p.car_reversePath, name, "car_reversePath");
    ToPoints(p.car_goingToHome, name, "car_goingToHome");
    ToPoints(p.vip_carToOfficePath, name, "vip_carToOfficePath");
    ToPoints(p.vip_officeToCarPath, name, "vip_officeToCarPath");
    // A trial animator is built to look the three state names up. The error for a lacking state is
    // thrown without the file name, because the catch below adds it to whatever is thrown in this
    // block.
    try {
        const Animator animator(data.investorAnimator);
        for (const std::string* state :
             {&data.idleAnimationName, &data.walkAnimationName, &data.engryAnimationName})
            if (!animator.HasState(*state))
                throw std::runtime_error("the investor's animator has no state \"" + *state + "\"");
    } catch (const std::exception& e) {
        throw std::runtime_error(name + ": " + e.what());
    }
    return data;
}

void BuildVip(GameScene& scene) {
    // A scene without a gameplay view gets no visitor at all, as the panel would have no parent.
    if (FindVipObjects(scene) || !scene.gameplayView) return;  // built once per scene
    const std::filesystem::path file = FindAssetsDir() / "scene" / "vip.json";
    const VipSceneData config = LoadVipSceneData(file);
    GameManager& manager = *scene.gameManager;

    auto* objects = scene.ui->AddChild<VipObjects>(VipObjects::kName);
    objects->vipHandler = std::make_unique<VIPHandler>(manager);
    // The handler lives on the heap under VipObjects, so its address is fixed. The behaviours list
    // and the tap callback below both keep that address.
    VIPHandler& vip = *objects->vipHandler;
    vip.waitTime = config.waitTime;
    vip.idleAnimationName = config.idleAnimationName;
    vip.walkAnimationName = config.walkAnimationName;
    vip.engryAnimationName = config.engryAnimationName;
    vip.investorAnimator = Animator(config.investorAnimator);

    const std::string source = file.string();
    const VipPathsData& p = config.paths;
    vip.car_goingToFectoryPath =
        AddPath(*objects, "car_goingToFectoryPath", p.car_goingToFectoryPath, source);
    vip.car_reversePath = AddPath(*objects, "car_reversePath", p.car_reversePath, source);
    vip.car_goingToHome = AddPath(*objects, "car_goingToHome", p.car_goingToHome, source);
    vip.vip_carToOfficePath = AddPath(*objects, "vip_carToOfficePath", p.vip_carToOfficePath, source);
    vip.vip_officeToCarPath = AddPath(*objects, "vip_officeToCarPath", p.vip_officeToCarPath, source);

    BuildCar(scene, *objects, vip, ToPoint(config.carStart, source, "carStart"));
    // He starts at distance 0 of the walk from the car to the office, so that path must have been
    // added before this call.
    BuildInvestor(scene, vip, vip.vip_carToOfficePath->PointAtDistance(0.0f, PathEndMode::Stop));
    BuildHudButton(scene, vip);
    BuildPanel(*scene.gameplayView, vip);
    // Needs the accept button, so it has to follow BuildPanel.
    vip.particleHolder = vip.acceptButton;
    vip.Bind();
    scene.behaviours.Add(&vip);

    // Without the screens the visitor is still built, but a tap on the investor is not connected
    // to the offer. The callback refers to the handler itself, so it must not be called once
    // VipObjects is gone.
    if (ScreenObjects* screens = FindScreenObjects(scene); screens && screens->worldButtonManager)
        screens->worldButtonManager->targets.openVipOffer = [&vip] { vip.Init(); };
}

// The cast also gives null when a child of that name has another type.
VipObjects* FindVipObjects(const GameScene& scene) {
    return scene.ui ? dynamic_cast<VipObjects*>(scene.ui->FindChild(VipObjects::kName)) : nullptr;
}

}  // namespace lw
