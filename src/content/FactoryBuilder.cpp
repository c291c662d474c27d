#include "content/FactoryBuilder.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AssetPaths.h"
#include "content/GameScene.h"
#include "content/ModelLibrary.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/TireRotate.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "production/AwakeWorker.h"
#include "production/BobbinMachinePlaceholder.h"
#include "production/CollectCotton.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/CropPlayerManager.h"
#include "production/FarmScript.h"
#include "production/GrowCotton.h"
#include "production/HapticCheckForWorker.h"
#include "production/ProductionObjects.h"
#include "production/SeederManager.h"
#include "production/SeedingWorker.h"
#include "screens/CameraController.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

// --- the scene data ------------------------------------------------------------------------------

using Point = std::vector<float>;

// A rectangular layout filled row by row. The default count of 0 and the empty points do not pass
// Reader::GridPoints, which asks for at least one place, so the data has to supply them.
struct GridData {
    int count = 0;
    int columns = 1;
    // Kept as a plain list of numbers so that Reader can check its length and name the key when it
    // is wrong.
    Point origin;
    Point spacing;  // x between columns, z between rows
    // Pairs each JSON key with the member it fills. A new member needs its own line here,
    // otherwise the visitor never sees it; the other data structs follow the same pattern.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("columns", columns);
        v("origin", origin);
        v("spacing", spacing);
    }
};

struct BoxData {
    Point center;
    Point halfExtents;
    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("halfExtents", halfExtents);
    }
};

// Shared by the collector and the seeder. The action animation has no default name and stays empty
// until the data gives one.
struct FarmWorkerData {
    Point position;
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string actionAnimationName;
    float speed = 5.0f;
    float processingTime = 7.0f;
    AnimatorData animator;
    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("idleAnimationName", idleAnimationName);
        v("walkAnimationName", walkAnimationName);
        v("actionAnimationName", actionAnimationName);
        v("speed", speed);
        v("processingTime", processingTime);
        v("animator", animator);
    }
};

struct FarmData {
    GridData plots;
    float totalTimeForGrow = 75.0f;
    GridData storage;
    FarmWorkerData collector;
    FarmWorkerData seeder;
    // The trigger is a volume handed to HapticCheckForWorker, while tapArea is the box the player
    // taps. They are separate nodes with separate colliders, so changing one leaves the other as
    // it was.
    BoxData trigger;
    BoxData tapArea;
    template <class V>
    void Fields(V& v) {
        v("plots", plots);
        v("totalTimeForGrow", totalTimeForGrow);
        v("storage", storage);
        v("collector", collector);
        v("seeder", seeder);
        v("trigger", trigger);
        v("tapArea", tapArea);
    }
};

// The name is what FindPath looks up, so it has to match the spelling used in the builders letter
// for letter.
struct PathData {
    std::string name;
    std::vector<Point> points;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("points", points);
    }
};

// One trolley of the farm. Its paths must include all four names in kLegs, in any order, since
// they are found by name.
struct TrollyData {
    Point rest;
    std::vector<PathData> paths;
    template <class V>
    void Fields(V& v) {
        v("rest", rest);
        v("paths", paths);
    }
};

struct FarmTrolliesData {
    int awakeTime = 90;
    int awakeTimeAfterFirstNap = 300;
    // Sets both the number of bundle nodes on the bed and the trolley's capacity, so every unit of
    // load has a node to show it.
    int forkPlaces = 4;
    float restYaw = -90.0f;
    std::string idleAnimationName = "Idle";
    std::string driveAnimationName = "Drive";
    AnimatorData animator;
    std::vector<TrollyData> trollies;
    template <class V>
    void Fields(V& v) {
        v("awakeTime", awakeTime);
        v("awakeTimeAfterFirstNap", awakeTimeAfterFirstNap);
        v("forkPlaces", forkPlaces);
        v("restYaw", restYaw);
        v("idleAnimationName", idleAnimationName);
        v("driveAnimationName", driveAnimationName);
        v("animator", animator);
        v("trollies", trollies);
    }
};

struct StorageWorkerData {
    Point rest;
    std::string idleAnimationName = "Idle";
    std::string driveAnimationName = "Drive";
    // As with forkPlaces, one number gives both the visible load places and the worker's capacity.
    int places = 3;
    AnimatorData animator;
    std::vector<PathData> paths;
    template <class V>
    void Fields(V& v) {
        v("rest", rest);
        v("idleAnimationName", idleAnimationName);
        v("driveAnimationName", driveAnimationName);
        v("places", places);
        v("animator", animator);
        v("paths", paths);
    }
};

struct BobbinMachineData {
    Point position;
    // These points are laid out under the factory root and are not offsets from `position`; moving
    // the machine does not move its input slots.
    GridData input;
    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("input", input);
    }
};

struct FactoryData {
    FarmData farm;
    FarmTrolliesData farmTrollies;
    GridData factoryStorage;
    StorageWorkerData storageWorker;
    BobbinMachineData bobbinMachine;
    template <class V>
    void Fields(V& v) {
        v("farm", farm);
        v("farmTrollies", farmTrollies);
        v("factoryStorage", factoryStorage);
        v("storageWorker", storageWorker);
        v("bobbinMachine", bobbinMachine);
    }
};

// Turns the data's shapes into checked values, naming the file and key at fault.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Being [[noreturn]], it lets MakeAnimator and FindPath end in a call to it without a return
    // value. BuildFactory adds the file name in the same way for parse errors, so both kinds read
    // alike.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(file_ + ": " + key + ": " + what);
    }
    // A list of any other length is refused, so the indexing below stays in range.
    Vec3 ToVec3(const Point& p, const std::string& key) const {
        if (p.size() != 3) Fail(key, "needs three numbers [x, y, z]");
        return {p[0], p[1], p[2]};
    }
    Vec2 ToVec2(const Point& p, const std::string& key) const {
        if (p.size() != 2) Fail(key, "needs two numbers");
        return {p[0], p[1]};
    }
    // Index i goes to column i % columns and row i / columns. With 3 columns, i = 4 gives column
    // 1, row 1: the origin plus one x step and one z step. A `minimum` of 1 also guarantees
    // callers that front() exists on the result.
    std::vector<Vec3> GridPoints(const GridData& g, const std::string& key, int minimum) const {
        if (g.count < minimum) Fail(key + ".count", "must be at least " + std::to_string(minimum));
        // Checked before the loop because columns is the divisor of both % and / there.
        if (g.columns < 1) Fail(key + ".columns", "must be at least 1");
        const Vec3 origin = ToVec3(g.origin, key + ".origin");
        // Only two numbers are given, so the second one, spacing.y, is the step along z; the
        // height stays that of the origin.
        const Vec2 spacing = ToVec2(g.spacing, key + ".spacing");
        std::vector<Vec3> out;
        for (int i = 0; i < g.count; ++i)
            out.push_back(origin + Vec3(spacing.x * static_cast<float>(i % g.columns), 0.0f,
                                        spacing.y * static_cast<float>(i / g.columns)));
        return out;
    }
    // Rewords the std::invalid_argument that Animator throws for bad data, so the message carries
    // the file and key. Other exceptions pass through unchanged.
    Animator MakeAnimator(const AnimatorData& data, const std::string& key) const {
        try {
            return Animator(data);
        } catch (const std::invalid_argument& e) {
            Fail(key, e.what());
        }
    }
    // Returns a reference into `paths`, valid only while that vector lives unchanged. When a name
    // occurs twice, the first entry wins.
    const PathData& FindPath(const std::vector<PathData>& paths, const std::string& name,
                             const std::string& key) const {
        for (const PathData& p : paths)
            if (p.name == name) return p;
        Fail(key, "has no path \"" + name + "\"");
    }

private:
    std::string file_;
};

// Opened in binary so the bytes arrive without newline translation. An empty file gives an empty
// string and is left to the JSON parser to judge.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- models --------------------------------------------------------------------------------------

const Color kSoil{0.45f, 0.32f, 0.2f, 1.0f};
const Color kLeaf{0.3f, 0.62f, 0.28f, 1.0f};
const Color kCotton{0.97f, 0.97f, 0.95f, 1.0f};
const Color kBundle{0.92f, 0.9f, 0.82f, 1.0f};
const Color kWood{0.62f, 0.45f, 0.28f, 1.0f};
const Color kTrolley{0.95f, 0.7f, 0.15f, 1.0f};
const Color kWorkerBlue{0.25f, 0.45f, 0.8f, 1.0f};
const Color kWheel{0.15f, 0.15f, 0.17f, 1.0f};
const Color kMachine{0.55f, 0.6f, 0.68f, 1.0f};
const Color kSleep{0.55f, 0.6f, 1.0f, 1.0f};

// Makes a node showing a single primitive, for simple parts that need no entry in the model
// library. The position is relative to `parent`.
Node* Model(Scene& world, Node* parent, const std::string& name, PrimitiveShape shape, Vec3 size, Color color,
            Vec3 localPosition = Vec3(0.0f)) {
    Node* node = world.CreateNode(name, parent);
    MeshVisual mesh;
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    node->visual = mesh;
    node->SetLocalPosition(localPosition);
    return node;
}

// Makes a node with a collider and no visual. The node stays at its parent's origin and the box is
// offset by `center`, so it moves along with a moving parent. Half extents of {0.9, 0.9, 1.4}
// cover a box of 1.8 by 1.8 by 2.8. The `kind` string tells tap areas apart.
Node* TapArea(Scene& world, Node* parent, const std::string& name, const char* kind, Vec3 center, Vec3 half) {
    Node* area = world.CreateNode(name, parent);
    Collider collider;
    collider.center = center;
    collider.halfExtents = half;
    area->collider = collider;
    area->kind = kind;
    return area;
}

// Hidden slot nodes at the given points, each dressed as `model`.
std::vector<Node*> Slots(Scene& world, const ModelLibrary& models, Node* parent, const std::string& prefix,
                         const std::vector<Vec3>& points, const std::string& model) {
    // The result keeps the order of `points`, and the number in each node's name is its index in
    // that order.
    std::vector<Node*> slots;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Node* slot = models.Build(world, parent, model, prefix + std::to_string(i), points[i]);
        slot->SetActive(false);
        slots.push_back(slot);
    }
    return slots;
}

SplinePath* MakePath(ProductionObjects& objects, const Reader& reader, const PathData& data,
                     const std::string& key) {
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < data.points.size(); ++i)
        points.push_back(reader.ToVec3(data.points[i], key + ".points[" + std::to_string(i) + "]"));
    // Fewer than two points would give no stretch to travel, so this stops the build with the
    // path's key.
    if (points.size() < 2) reader.Fail(key + ".points", "a path needs at least two points");
    auto path = std::make_unique<SplinePath>(data.name);
    path->SetControlPoints(std::move(points), false);
    // Ownership moves to objects.paths. The vector holds unique_ptrs, so the raw pointer returned
    // below stays valid when later paths make the vector grow.
    objects.paths.push_back(std::move(path));
    return objects.paths.back().get();
}

// A farm trolley: its body stands on the ground (the path follower moves it), four wheels
// (turned by the owner) and `places` load places on its bed, two by two.
struct Vehicle {
    Node* body = nullptr;
    std::vector<Node*> wheels;
    std::vector<Node*> places;
};

Vehicle BuildVehicle(Scene& world, const ModelLibrary& models, Node* parent, const std::string& name,
                     Color color, int places) {
    Vehicle v;
    v.body = models.Build(world, parent, "farm_trolley", name, Vec3(0.0f), color);
    for (int i = 0; i < 4; ++i) {
        // Odd and even i pick the side, and i below 2 picks the axle: wheel 0 sits at x -0.62, z
        // -0.55 and wheel 3 at x 0.62, z 0.6.
        const Vec3 at{i % 2 == 0 ? -0.62f : 0.62f, 0.25f, i < 2 ? -0.55f : 0.6f};
        Node* wheel = models.Build(world, v.body, "wheel", "Wheel" + std::to_string(i), at);
        wheel->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        v.wheels.push_back(wheel);
    }
    for (int i = 0; i < places; ++i) {
        // Each pair of places shares a layer, and layers are 0.41 apart. Place 3 lies on the right
        // in the second layer, at x 0.28 and y 0.86 + 0.41 = 1.27. The list therefore runs from
        // the bottom up, so filling it in order never leaves a bundle floating.
        Node* place =
            models.Build(world, v.body, "cotton_bundle", "Bundle" + std::to_string(i),
                         {(i % 2 == 0 ? -0.28f : 0.28f), 0.86f + 0.41f * static_cast<float>(i / 2), -0.6f});
        place->SetActive(false);
        v.places.push_back(place);
    }
    return v;
}

// Makes an empty widget for particles to hang from. It is not a raycast target, because it has
// nothing of its own to be tapped.
Widget* Holder(ProductionObjects& objects, const std::string& name) {
    Widget* holder = objects.AddChild<Widget>(name);
    holder->raycastTarget = false;
    return holder;
}

// --- the stations --------------------------------------------------------------------------------

void BuildFarm(GameScene& scene, ProductionObjects& objects, const Reader& reader, const FarmData& data,
               Node* root) {
    Scene& world = *scene.world;
    GameManager& manager = *scene.gameManager;
    const ModelLibrary& models = *scene.models;
    Node* farm = world.CreateNode("Farm", root);

    const std::vector<Vec3> storagePoints = reader.GridPoints(data.storage, "farm.storage", 1);
    // The store building is placed from the first storage point, so moving the storage grid in the
    // data takes the building with it.
    const Vec3 storageFront = storagePoints.front();
    models.Build(world, farm, "farm_store", "FarmStorage",
                 {storageFront.x + 1.4f, 0.0f, storageFront.z + 0.35f});
    objects.cropPlayerManager = std::make_unique<CropPlayerManager>(
        manager, objects.hooks, Slots(world, models, farm, "FarmBundle", storagePoints, "cotton_bundle"));
    objects.seederManager = std::make_unique<SeederManager>(manager);
    CropPlayerManager& crops = *objects.cropPlayerManager;
    SeederManager& seeders = *objects.seederManager;

    const std::vector<Vec3> plotPoints = reader.GridPoints(data.plots, "farm.plots", 1);
    for (std::size_t i = 0; i < plotPoints.size(); ++i) {
        auto plot = std::make_unique<GrowCotton>(manager);
        // Equals the plot's position in crops.listOfCottonPlant, seeders.growCottons and
        // objects.plots, since all three are filled once per turn of this loop. Keep the pushes
        // together so the index stays true for each list.
        plot->index = static_cast<int>(i);
        plot->totalTimeForGrow = data.totalTimeForGrow;
        plot->plot = models.Build(world, farm, "plot_soil", "Plot" + std::to_string(i), plotPoints[i]);
        // The plants grow from the soil: each stage scales about its foot.
        Node* stage0 = models.Build(world, plot->plot, "cotton_sprout", "Stage0", {0, 0.08f, 0});
        Node* stage1 = models.Build(world, plot->plot, "cotton_bush_young", "Stage1", {0, 0.08f, 0});
        Node* stage2 = models.Build(world, plot->plot, "cotton_bush", "Stage2", {0, 0.08f, 0});
        // Ordered from the youngest stage to the ripe one. All three nodes exist from the start,
        // and their scale decides which one is seen.
        plot->cottonPlants = {stage0, stage1, stage2};
        // A new game shows every plot ripe: the last stage at full size.
        stage0->SetLocalScale(Vec3(0.0f));
        stage1->SetLocalScale(Vec3(0.0f));
        // The white bolls sit on the bushes' tops (the cotton_bush model has four bushes).
        static constexpr Vec3 kBolls[] = {{-0.55f, 1.12f, -0.45f},
                                          {0.7f, 1.15f, -0.6f},
                                          {-0.7f, 1.1f, 0.7f},
                                          {0.55f, 1.14f, 0.55f},
                                          {0.0f, 0.8f, 0.0f}};
        // The bolls are children of stage2, so they shrink and grow with the ripe bush. With more
        // than five buds the modulo reuses the positions: bud 5 lands where bud 0 is.
        for (int b = 0; b < GrowCotton::kBuds; ++b)
            plot->cottonBuds.push_back(
                models.Build(world, stage2, "cotton_boll", "Bud" + std::to_string(b), kBolls[b % 5]));
        plot->particleHolder = Holder(objects, "PlotHolder" + std::to_string(i));
        plot->cropPlayerManager = &crops;
        plot->seederManager = &seeders;
        // The managers get raw pointers while `objects` takes ownership two lines below. Moving
        // the unique_ptr does not move the GrowCotton itself, so these pointers remain good.
        crops.listOfCottonPlant.push_back(plot.get());
        seeders.growCottons.push_back(plot.get());
        objects.plots.push_back(std::move(plot));
    }

    // Builds a hidden worker figure that is handed to a manager as its template, along with
    // separate animator data and settings. The collector and the seeder differ only in data and
    // model.
    auto makeTemplate = [&](const FarmWorkerData& worker, const std::string& name, const std::string& key,
                            const std::string& model) {
        Node* body =
            models.Build(world, farm, model, name, reader.ToVec3(worker.position, key + ".position"));
        models.Build(world, body, "bucket", "Bucket", {0.42f, 0.72f, -0.1f});
        // The name comes from CropPlayerManager's own constant, so the node and the manager cannot
        // drift apart in spelling.
        Node* particle = Model(world, body, CropPlayerManager::kPickParticleName, PrimitiveShape::Sphere,
                               Vec3(0.25f), kCotton, {0.0f, 1.1f, -0.5f});
        particle->SetActive(false);
        body->SetActive(false);
        // Built only for its check and then dropped: wrong animator data stops the build here,
        // with its key named. The manager receives the data itself, not this animator.
        reader.MakeAnimator(worker.animator, key + ".animator");
        return body;
    };
    crops.cropPlayer = makeTemplate(data.collector, "CottonCollector", "farm.collector", "farmer_picker");
    crops.cropPlayerAnimator = data.collector.animator;
    crops.collectorSettings = {data.collector.idleAnimationName, data.collector.walkAnimationName,
                               data.collector.actionAnimationName, data.collector.speed, 0.0f};
    seeders.seedPlayer = makeTemplate(data.seeder, "Seeder", "farm.seeder", "farmer_sower");
    seeders.seedPlayerAnimator = data.seeder.animator;
    seeders.seederSettings = {data.seeder.idleAnimationName, data.seeder.walkAnimationName,
                              data.seeder.actionAnimationName, data.seeder.speed, data.seeder.processingTime};

    objects.farmScript = std::make_unique<FarmScript>();
    const Vec3 tapCenter = reader.ToVec3(data.tapArea.center, "farm.tapArea.center");
    Node* tap = TapArea(world, farm, "FarmTapArea", "Farm", tapCenter,
                        reader.ToVec3(data.tapArea.halfExtents, "farm.tapArea.halfExtents"));
    // A raw pointer; the FarmScript stays owned by `objects` and must outlive any tap on this
    // node.
    tap->userData = objects.farmScript.get();
    objects.farmScript->arrow = Model(world, farm, "FarmArrow", PrimitiveShape::Cone, {0.8f, 1.2f, 0.8f},
                                      {1.0f, 0.85f, 0.2f, 1.0f}, tapCenter + Vec3(0.0f, 3.0f, 0.0f));
    // Half a turn about x points the cone down at the tap area, 3 units below it.
    objects.farmScript->arrow->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    objects.farmScript->arrow->SetActive(false);

    objects.hapticCheckForWorker = std::make_unique<HapticCheckForWorker>();
    Node* trigger = world.CreateNode("FarmTrigger", farm);
    Collider volume;
    volume.center = reader.ToVec3(data.trigger.center, "farm.trigger.center");
    volume.halfExtents = reader.ToVec3(data.trigger.halfExtents, "farm.trigger.halfExtents");
    trigger->collider = volume;
    trigger->layer = 31;  // picking leaves the trigger alone
    objects.hapticCheckForWorker->volume = trigger;
    objects.hapticCheckForWorker->cropPlayerManager = &crops;
    // Without a camera rig the name keeps whatever default HapticCheckForWorker gives it.
    if (scene.cameraRig) objects.hapticCheckForWorker->nameOfDitectCollider = scene.cameraRig->Name();
}

void BuildWakeControl(GameScene& scene, ProductionObjects& objects) {
    // Made before the view is checked, because BuildTrollies registers every trolley with it and
    // BuildFactory adds it to the behaviours even when there is no gameplay view. In that case
    // only the button and the notification are left out.
    objects.awakeWorker = std::make_unique<AwakeWorker>(*scene.gameManager, objects.hooks);
    AwakeWorker& awake = *objects.awakeWorker;
    if (!scene.gameplayView) return;
    // A HUD button like the others: the alarm clock over a short word.
    Button* button = ui::HudButton(scene, "WakeButton", "Wake", "icon_wake", ui::kHudBlue);
    button->SetActive(false);
    awake.wakeButton = button;
    auto* note = scene.gameplayView->AddChild<Image>("SleepNotification", "icon_sleep");
    ui::PlaceOnHud(scene, note);
    note->color = {1.0f, 0.3f, 0.3f, 1.0f};
    note->raycastTarget = false;
    note->SetActive(false);
    awake.notificationObj = note;
    // `awake` is itself a reference, so the capture refers to the AwakeWorker in `objects` and not
    // to a local that ends with this function. The subscription is kept in the same holder.
    objects.wakeClick = button->onClick.Subscribe([&awake] { awake.GoToWorker(); });
}

// Needs the crop manager from BuildFarm and the AwakeWorker from BuildWakeControl. The first is
// dereferenced here, so calling this earlier would use a null pointer.
void BuildTrollies(GameScene& scene, ProductionObjects& objects, const Reader& reader,
                   const FactoryData& data, Node* root) {
    Scene& world = *scene.world;
    GameManager& manager = *scene.gameManager;
    Runtime& runtime = scene.runtime;
    const ModelLibrary& models = *scene.models;
    Node* factory = world.CreateNode("FactoryCottonStorage", root);
    const std::vector<Vec3> storagePoints = reader.GridPoints(data.factoryStorage, "factoryStorage", 1);
    const Vec3 padFront = storagePoints.front();
    models.Build(world, factory, "storage_pad", "StoragePad", {padFront.x + 1.05f, 0.0f, padFront.z + 0.7f});
    objects.farmTrollyHandler = std::make_unique<CottonFarmTrollyWorkerHandler>(
        manager, objects.hooks,
        Slots(world, models, factory, "FactoryBundle", storagePoints, "cotton_bundle"));
    CottonFarmTrollyWorkerHandler& handler = *objects.farmTrollyHandler;
    handler.collectCotton = objects.cropPlayerManager.get();
    handler.awakeWorker = objects.awakeWorker.get();
    // The link goes both ways: the handler knows the crop manager and the crop manager knows the
    // handler. It can only be closed here, once both exist.
    objects.cropPlayerManager->farmTrollyHandler = &handler;

    const FarmTrolliesData& t = data.farmTrollies;
    if (t.forkPlaces < 1) reader.Fail("farmTrollies.forkPlaces", "must be at least 1");
    // The names double as JSON path names, and their order matches legs[0] to legs[3] below.
    // Reordering this list without the assignments would send trolleys down the wrong path.
    static constexpr const char* kLegs[] = {"destination_farm_path", "farm_storage_path", "storage_farm_path",
                                            "storage_destination_path"};
    for (std::size_t i = 0; i < t.trollies.size(); ++i) {
        const std::string key = "farmTrollies.trollies[" + std::to_string(i) + "]";
        const TrollyData& td = t.trollies[i];
        Vehicle v =
            BuildVehicle(world, models, root, "FarmTrolly" + std::to_string(i), kTrolley, t.forkPlaces);
        v.body->SetPosition(reader.ToVec3(td.rest, key + ".rest"));
        v.body->SetEulerAngles({0.0f, t.restYaw, 0.0f});
        v.body->SetActive(false);
        // MakeAnimator runs once per trolley, so each has an animator of its own although they all
        // share the same data.
        auto trolley = std::make_unique<CottonFarmTrolleyWorker>(
            manager, objects.hooks, v.body, reader.MakeAnimator(t.animator, "farmTrollies.animator"));
        CottonFarmTrolleyWorker& w = *trolley;
        w.workerIndex = static_cast<int>(i);
        SplinePath* legs[4];
        for (int l = 0; l < 4; ++l)
            legs[l] = MakePath(objects, reader, reader.FindPath(td.paths, kLegs[l], key + ".paths"),
                               key + ".paths." + kLegs[l]);
        w.destination_farm_path = legs[0];
        w.farm_storage_path = legs[1];
        w.storage_farm_path = legs[2];
        w.storage_destination_path = legs[3];
        w.idleAnimationName = t.idleAnimationName;
        w.trolleyAnimationName = t.driveAnimationName;
        w.trolleyCottonBundles = v.places;
        // Matches the number of nodes in v.places, which BuildVehicle made from the same
        // forkPlaces.
        w.trollyTotalCapacity = t.forkPlaces;
        w.awakeTime = t.awakeTime;
        w.awakeTimeAfterFirstNap = t.awakeTimeAfterFirstNap;
        // Each wheel has its own TireRotate, owned by the worker; they all run on the runtime's
        // shared tweens.
        for (Node* wheel : v.wheels) w.AddWheel(std::make_unique<TireRotate>(runtime.tweens, wheel));
        w.countDownImage = Model(world, v.body, "CountDown", PrimitiveShape::Box, {1.2f, 0.12f, 0.12f},
                                 {0.3f, 0.85f, 0.4f, 1.0f}, {0.0f, 2.0f, 0.0f});
        w.sleepParticles = models.Build(world, v.body, "sleep_bubble", "SleepParticles", {0.4f, 2.7f, 0.0f});
        w.sleepParticles->SetActive(false);
        w.driverImage = world.CreateNode("Driver", v.body);
        w.driverImage->SetLocalPosition({0.0f, 1.2f, 0.3f});
        SpriteVisual sprite;
        // Read from the worker's own field, so the worker has to be constructed before the driver
        // node is dressed.
        sprite.sprite = w.driverAwakeSprite;
        sprite.size = {0.8f, 0.8f};
        sprite.billboard = true;
        w.driverImage->visual = sprite;
        // A child of the factory root, not of the trolley's body, so it stays at the rest position
        // while the trolley drives off.
        w.platform = models.Build(world, root, "trolley_platform", "FarmTrollyPlatform" + std::to_string(i),
                                  reader.ToVec3(td.rest, key + ".rest"));
        w.platform->SetActive(false);
        // Hangs from the body, so the tap box travels with the trolley. Its userData tells which
        // trolley was tapped, as all of them share one kind.
        w.trollyCollider =
            TapArea(world, v.body, "TapArea", "CottonBundleWorker", Vec3(0.0f), {0.9f, 0.9f, 1.4f});
        w.trollyCollider->userData = &w;
        w.particleHolder = Holder(objects, "TrollyHolder" + std::to_string(i));
        w.arrowObj = Model(world, v.body, "Arrow", PrimitiveShape::Cone, {0.6f, 0.9f, 0.6f},
                           {1.0f, 0.85f, 0.2f, 1.0f}, {0.0f, 3.2f, 0.0f});
        w.arrowObj->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        w.arrowObj->SetActive(false);
        w.handler = &handler;
        w.cropPlayerManager = objects.cropPlayerManager.get();
        w.awakeWorker = objects.awakeWorker.get();
        // Copied into a local so the callback below can hold the node pointer by value; a
        // reference to this local would dangle once the loop turn ends.
        Node* tapArea = w.trollyCollider;
        // The callback makes the trolley tappable again by switching its collider on, and does
        // nothing if the node no longer has one.
        objects.awakeWorker->RegisterSleeper(v.body, [tapArea] {
            if (tapArea->collider) tapArea->collider->enabled = true;
        });
        // Takes the address before the unique_ptr is moved on the next line. Only the ownership
        // moves, so the pointer remains correct. The handler's list has the same order as
        // workerIndex.
        handler.lockFarmTrolly.push_back(&w);
        objects.farmTrollies.push_back(std::move(trolley));
    }
}

// Runs after BuildTrollies, whose handler it passes to the worker. Here too every path is
// required, and a missing name stops the build.
void BuildStorageWorker(GameScene& scene, ProductionObjects& objects, const Reader& reader,
                        const FactoryData& data, Node* root) {
    Scene& world = *scene.world;
    const StorageWorkerData& sw = data.storageWorker;
    const BobbinMachineData& bm = data.bobbinMachine;
    const ModelLibrary& models = *scene.models;

    // The mill's bobbin machine stands here; this stand-in only keeps its tap area and input.
    Node* machine = world.CreateNode("BobbinMachine1", root);
    machine->SetLocalPosition(reader.ToVec3(bm.position, "bobbinMachine.position"));
    objects.bobbinMachine = std::make_unique<BobbinMachinePlaceholder>(
        Slots(world, models, root, "BobbinInput", reader.GridPoints(bm.input, "bobbinMachine.input", 1),
              "cotton_bundle"));
    TapArea(world, machine, "TapArea", "Boobin", Vec3(0.0f), {1.3f, 0.8f, 1.1f});

    if (sw.places < 1) reader.Fail("storageWorker.places", "must be at least 1");
    Vehicle v =
        BuildVehicle(world, models, root, "FactoryStorageWorker", {0.3f, 0.65f, 0.4f, 1.0f}, sw.places);
    v.body->SetPosition(reader.ToVec3(sw.rest, "storageWorker.rest"));
    TapArea(world, v.body, "TapArea", "FectoryCottonBundleStorageWorker", Vec3(0.0f), {0.9f, 0.9f, 1.4f});
    objects.cottonStorageWorker =
        std::make_unique<CottonStorageWorker>(*scene.gameManager, objects.hooks, v.body,
                                              reader.MakeAnimator(sw.animator, "storageWorker.animator"));
    CottonStorageWorker& w = *objects.cottonStorageWorker;
    // Finds a path by name and builds it, using the same name in the error key so a message points
    // at the exact entry.
    auto leg = [&](const char* name) {
        return MakePath(objects, reader, reader.FindPath(sw.paths, name, "storageWorker.paths"),
                        std::string("storageWorker.paths.") + name);
    };
    // These strings are keys in the scene file, spelled exactly as the data has them. Changing the
    // spelling on one side alone makes FindPath fail.
    w.destionation_to_storage_path = leg("destionation_to_storage_path");
    w.storage_to_machine_path = leg("storage_to_machine_path");
    w.machine_to_storage_path = leg("machine_to_storage_path");
    w.machine_to_destination_path = leg("machine_to_destination_path");
    // The second machine's three paths are required as well, although only the first machine's are
    // passed to the placeholder below.
    w.storage_to_machine2_path = leg("storage_to_machine2_path");
    w.machine2_to_storage_path = leg("machine2_to_storage_path");
    w.machine2_to_destination_path = leg("machine2_to_destination_path");
    w.trolleyCottonBundles = v.places;
    w.trollyTotalCapacity = sw.places;
    w.idleAnimationName = sw.idleAnimationName;
    w.walkAnimationName = sw.driveAnimationName;
    for (Node* wheel : v.wheels) w.AddWheel(std::make_unique<TireRotate>(scene.runtime.tweens, wheel));
    w.cottonFarmTrollyWorkerHandler = objects.farmTrollyHandler.get();

    BobbinMachinePlaceholder& placeholder = *objects.bobbinMachine;
    // The placeholder shares the very SplinePath objects the worker uses. Both hold plain
    // pointers, and objects.paths owns them, so a change to a path's points shows in both.
    placeholder.destination_to_Storage = w.destionation_to_storage_path;
    placeholder.storage_to_Machine = w.storage_to_machine_path;
    placeholder.machine_to_Storage = w.machine_to_storage_path;
    placeholder.machine_to_Destination = w.machine_to_destination_path;
    // Asked of the placeholder's input rather than read from the data again, so the worker's
    // figure follows the slots actually built.
    w.capacity = placeholder.input.Capacity();
    w.bobbinMachineManager = &placeholder;
    // A machine hook that is already installed is kept; the placeholder only fills an empty place.
    if (!objects.hooks.bobbinMachines) objects.hooks.bobbinMachines = &placeholder;
}

// The camera's follow mode for the wake button.
class CameraFollow : public ICameraFocus {
public:
    explicit CameraFollow(CameraController& camera) : camera_(camera) {}
    void ContinueFocus(Node* target) override { camera_.ContinueFocus(target); }
    // Saves the range and zoom only. Calling it again before returning replaces the earlier values
    // with the current ones.
    void RememberView() override {
        kept_ = true;
        range_ = camera_.range;
        zoom_ = camera_.zoomValue;
    }
    void ReturnToRememberedView() override {
        // Works once per RememberView: a second call, or one with nothing remembered, leaves the
        // camera alone.
        if (!kept_) return;
        kept_ = false;
        // The focus is released before the saved values are written, so they have the last word
        // over anything ContinueFocus does to range or zoom.
        camera_.ContinueFocus(nullptr);
        camera_.range = range_;
        camera_.zoomValue = zoom_;
    }

private:
    CameraController& camera_;
    bool kept_ = false;
    Vec2 range_{0.0f, 0.0f};
    float zoom_ = 0.0f;
};

// What world taps on the farm and the trolleys reach, when the screens are already built.
void WireScreens(GameScene& scene, ProductionObjects& objects) {
    ScreenObjects* screens = FindScreenObjects(scene);
    if (!screens) return;
    if (screens->cameraController) {
        // Owned by `objects`, with the hook holding a plain pointer to it. Without a camera
        // controller neither is set, but the tap targets below can still be connected.
        objects.cameraFocus = std::make_unique<CameraFollow>(*screens->cameraController);
        objects.hooks.camera = objects.cameraFocus.get();
    }
    if (!screens->worldButtonManager) return;
    WorldTapTargets& targets = screens->worldButtonManager->targets;
    CottonFarmTrollyWorkerHandler* handler = objects.farmTrollyHandler.get();
    FarmScript* farm = objects.farmScript.get();
    // The lambdas capture the pointers by value, so they outlive this function. The handler and
    // the farm script they point to must live as long as the targets may be called.
    targets.isTrollySleeping = [handler] { return handler->isTrollySleeping; };
    targets.awakeFarmTrollies = [handler] { handler->AwakePlayer(); };
    targets.hideFarmArrow = [farm] { farm->HideArrow(); };
}

}  // namespace

// Null without a UI, without a child of that name, or when the child is of another type, because
// dynamic_cast yields null in each case.
ProductionObjects* FindProductionObjects(GameScene& scene) {
    return scene.ui ? dynamic_cast<ProductionObjects*>(scene.ui->FindChild(ProductionObjects::kName))
                    : nullptr;
}

// Uses the standard scene file; FindAssetsDir throws if no assets folder is found.
void BuildFactory(GameScene& scene) { BuildFactory(scene, FindAssetsDir() / "scene" / "factory.json"); }

// Expects the scene to have its UI, world, game manager and model library already, as they are
// dereferenced without a check. The gameplay view, camera rig and screens may be absent, and the
// parts that need them are then left out.
void BuildFactory(GameScene& scene, const std::filesystem::path& factoryJson) {
    if (FindProductionObjects(scene)) return;
    const Reader reader(factoryJson.string());
    FactoryData data;
    try {
        // Read and parsed before anything is added to the scene, so a file that cannot be read or
        // parsed leaves no holder behind, and a later call can try again.
        data = FromJson<FactoryData>(ReadText(factoryJson));
    } catch (const JsonRecordError& e) {
        throw std::runtime_error(factoryJson.string() + ": " + e.what());
    }

    auto* objects = scene.ui->AddChild<ProductionObjects>(ProductionObjects::kName);
    objects->SetAsFirstSibling();
    objects->raycastTarget = false;
    Node* root = scene.world->CreateNode("Factory");

    BuildFarm(scene, *objects, reader, data.farm, root);
    BuildWakeControl(scene, *objects);
    BuildTrollies(scene, *objects, reader, data, root);
    BuildStorageWorker(scene, *objects, reader, data, root);

    WireScreens(scene, *objects);

    GameManager& manager = *scene.gameManager;
    // The hook installed so far is saved before it is replaced, so `restore` can pass work on to
    // it. Swapping the two lines would make `restore` its own successor.
    objects->restore.next = manager.hooks.stations;
    manager.hooks.stations = &objects->restore;

    // Added only after every station is linked, so no behaviour enters the set with its neighbours
    // still unset. The set receives raw pointers to objects owned by the holder. Plots, the
    // trolley handler, the farm script and the bobbin placeholder are not added here.
    BehaviourSet& behaviours = scene.behaviours;
    behaviours.Add(objects->awakeWorker.get());
    behaviours.Add(objects->cropPlayerManager.get());
    behaviours.Add(objects->seederManager.get());
    behaviours.Add(objects->hapticCheckForWorker.get());
    for (auto& trolley : objects->farmTrollies) behaviours.Add(trolley.get());
    behaviours.Add(objects->cottonStorageWorker.get());
}

}  // namespace lw
