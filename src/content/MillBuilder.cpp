/*
 * Reads mill.json and builds the production line from it: bobbin machines, looms, the vehicles and
 * people between them, the cloth warehouse and the truck. BuildMill parses the file, adds a
 * MillObjects widget that owns the results and runs the steps of a short-lived MillBuild in a
 * fixed order, since later steps point at objects made by earlier ones. The steps make nodes in
 * the world, create the controllers for them and join these by raw pointers. Wire then connects
 * the mill to whichever other parts of the game exist, and Cues adds the visible signs of work.
 */
#include "content/MillBuilder.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "content/EconomyBuilder.h"
#include "content/FactoryBuilder.h"
#include "content/GameScene.h"
#include "content/MetaBuilder.h"
#include "content/MillCashTapTarget.h"
#include "content/MillIncomeTags.h"
#include "content/MillMachineModels.h"
#include "content/MillOrderLink.h"
#include "content/MillPrimitives.h"
#include "content/MillSceneReader.h"
#include "content/ModelLibrary.h"
#include "content/ScreenBuilder.h"
#include "content/WorkCues.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/StationTable.h"
#include "economy/EconomyObjects.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/TireRotate.h"
#include "platform/store/JsonTextLimits.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "production/AwakeWorker.h"
#include "production/BobbinMachineHandler.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinMachineOutPutWorker.h"
#include "production/BobbinMachineWorker.h"
#include "production/BobbinStorageWorker.h"
#include "production/CashCollectOnObject.h"
#include "production/CashCollectWorldButtonManager.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonStorageWorker.h"
#include "production/CropPlayerManager.h"
#include "production/FirstLoomOffer.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineManager.h"
#include "production/LoomMachineOutputWorker.h"
#include "production/LoomMachineWorker.h"
#include "production/LoomWorker.h"
#include "production/LoomWorkerHandler.h"
#include "production/MillObjects.h"
#include "production/PackagingTruckHandler.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "production/WhiteClothStorage.h"
#include "production/WhiteClothWorker.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldTapInput.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;
using Reader = MillSceneReader;

constexpr Color kMachineBody{0.55f, 0.58f, 0.66f, 1.0f};
constexpr Color kLoomBody{0.62f, 0.52f, 0.42f, 1.0f};
// Operator compares its item colour with kCotton and kCloth to choose the model a hand carries.
// These two values must therefore stay different from each other and from kBobbin, or a hand would
// hold the wrong goods.
constexpr Color kCotton{0.96f, 0.96f, 0.92f, 1.0f};
constexpr Color kBobbin{0.92f, 0.78f, 0.45f, 1.0f};
constexpr Color kCloth{0.98f, 0.98f, 1.0f, 1.0f};
constexpr Color kPackage{0.72f, 0.55f, 0.34f, 1.0f};
constexpr Color kOperator{0.3f, 0.45f, 0.8f, 1.0f};
constexpr Color kSign{0.35f, 0.8f, 0.35f, 1.0f};
constexpr Color kMarker{1.0f, 0.85f, 0.2f, 1.0f};
// The bobbins' colours of the two bobbin machines (the "tint" of the bobbin model).
constexpr Color kBobbinRed{0.86f, 0.30f, 0.28f, 1.0f};
constexpr Color kBobbinBlue{0.28f, 0.48f, 0.86f, 1.0f};
constexpr float kBobbinHeight = 0.46f;  // stacking steps on the forks
constexpr float kClothHeight = 0.22f;

// Holds what the build steps share: the scene, the reader, the parsed data and the table of named
// paths. It lives on BuildMill's stack, so whatever must last goes into objects_ or the scene, and
// nothing may keep a pointer to this object.
class MillBuild {
public:
    // Needs the scene's world, models and game manager, which are dereferenced at once. The paths
    // are made here, before any step runs, because Leg looks up routes by name in the finished
    // table.
    MillBuild(GameScene& scene, MillObjects& objects, const Reader& reader, const Json& data)
        : scene_(scene),
          world_(*scene.world),
          models_(*scene.models),
          objects_(objects),
          reader_(reader),
          data_(data),
          manager_(*scene.gameManager) {
        root_ = world_.CreateNode("Mill");
        // Without a gameplay view there is no layer for effects. effects_ is then null, and Holder
        // passes that null on to the controllers instead of a widget.
        effects_ = scene.gameplayView ? scene.gameplayView->AddChild<Widget>("MillEffects") : nullptr;
        if (effects_) effects_->raycastTarget = false;
        for (const auto& [name, path] : reader_.At(data_, "paths", "mill").items()) MakePath(name, path);
    }

    void BobbinMachines();
    void BobbinStorageWorkerAndStore();
    void Looms();
    void LoomWorkers();
    void ClothAndPackaging();
    void Truck();
    void Wire();
    void Cues();

private:
    // Turns one named entry of "paths" into a spline. objects_ owns it; paths_ keeps a plain
    // pointer for the lookups during the build.
    SplinePath* MakePath(const std::string& name, const Json& path) {
        std::vector<Vec3> points;
        const Json& list = reader_.At(path, "points", "paths." + name);
        // A route needs a beginning and an end, so a list with one point or none is refused. The
        // message carries the full key, such as "paths.NAME.points", to lead to the entry in the
        // file.
        if (!list.is_array() || list.size() < 2)
            reader_.Fail("paths." + name + ".points", "needs two points or more");
        for (std::size_t i = 0; i < list.size(); ++i)
            points.push_back(reader_.ToVec3(list[i], "paths." + name + ".points[" + std::to_string(i) + "]"));
        auto spline = std::make_unique<SplinePath>(name);
        spline->SetControlPoints(std::move(points), false);
        // The pointer is taken before the move on the next line, which empties the unique_ptr. It
        // stays valid when the owning vector grows, as only the owners are moved, not the spline.
        paths_[name] = spline.get();
        objects_.paths.push_back(std::move(spline));
        return paths_[name];
    }
    // Looks up the path whose name stands in a leg's field. Legs that name the same path get the
    // same spline, not a copy, so a change to it would reach each of them. A misspelt name stops
    // the build through Fail, which must not return, because the iterator is used right after it.
    SplinePath* Leg(const Json& legs, const std::string& field, const std::string& key) const {
        const std::string name = reader_.Text(legs, field, key);
        auto it = paths_.find(name);
        if (it == paths_.end()) reader_.Fail(key + "." + field, "no path named \"" + name + "\"");
        return it->second;
    }
    // An effect holder: a point to put effects at, never a target of the pointer.
    Widget* Holder(const std::string& name) {
        if (!effects_) return nullptr;
        Widget* holder = effects_->AddChild<Widget>(name);
        holder->raycastTarget = false;
        return holder;
    }
    // Builds a machine hand with the item it carries. The position is a world position although
    // the node has a parent; the held item's offset is local to the body. The workers later find
    // that item by its name "Held", so the name must stay the same here and in BobbinMachines and
    // Looms.
    Node* Operator(Node* parent, const std::string& name, Vec3 position, Color item) {
        Node* body = models_.Build(world_, parent, "mill_operator", name);
        body->SetPosition(position);
        Node* held = models_.Build(world_, body,
                                   item == kCotton  ? "cotton_bundle"
                                   : item == kCloth ? "cloth_bolt"
                                                    : "bobbin",
                                   "Held", {0.0f, 1.0f, -0.4f}, kBobbinRed);
        // The hand starts empty; the worker that receives this node as heldItem is the one to show
        // it.
        held->SetActive(false);
        return body;
    }
    // The packaging worker walks the cloth over: a mill hand with the bolts in two small stacks
    // held in front of the chest. No wheels; the figure's limbs swing as it walks (WorkCues).
    Vehicle Packer(int places, Vec3 rest) {
        // The bolts are smaller than those in the warehouse, and the height of a layer shrinks
        // with them: 0.22 * 0.6 = 0.132.
        constexpr float kBoltScale = 0.6f;
        Vehicle v;
        v.body = world_.CreateNode("PackagingWorker", root_);
        v.body->SetPosition(rest);
        v.driver = models_.Build(world_, v.body, "mill_operator", "Packer");
        for (int i = 0; i < places; ++i) {
            // Even numbers go to the left stack and odd ones to the right, and the whole-number
            // division i / 2 gives the layer. Bolts 0 and 1 lie at height 0.95, bolts 2 and 3 at
            // 0.95 + 0.132 = 1.082. Filling the places in order thus raises both stacks evenly.
            const Vec3 at{i % 2 == 0 ? -0.16f : 0.16f,
                          0.95f + kClothHeight * kBoltScale * static_cast<float>(i / 2), -0.36f};
            Node* bolt = models_.Build(world_, v.body, "cloth_bolt", "Load" + std::to_string(i), at, kCloth);
            bolt->SetLocalScale(Vec3(kBoltScale));
            bolt->SetActive(false);
            v.places.push_back(bolt);
        }
        return v;
    }
    Node* Sign(Node* parent, const std::string& name, Vec3 position) {
        // The waiting money is a stack of notes under a coin; its amount shows over it
        // (StoreIncomeTags), and the stack itself takes a finger-sized tap.
        Node* sign = models_.Build(world_, parent, "cash_stack", name);
        sign->SetPosition(position);
        TapArea(sign, {1.8f, 1.6f, 1.8f}, "CashCollect");
        // Hidden at first, as no money is waiting yet.
        sign->SetActive(false);
        return sign;
    }
    // A small yellow ball used for output points and arrows. It takes a world position, which is
    // why callers add their offsets to the parent's Position(), and it starts hidden.
    Node* Marker(Node* parent, const std::string& name, Vec3 position) {
        Node* marker = Model(world_, parent, name, PrimitiveShape::Sphere, {0.35f, 0.35f, 0.35f}, kMarker);
        marker->SetPosition(position);
        marker->SetActive(false);
        return marker;
    }
    // Links a sign to the collecting of its money. cashCollectWorldButtonManager must exist
    // already, so BobbinMachines creates it before its first sign. The node's userData is a plain
    // pointer; the tap object behind it stays alive because objects_ owns it.
    void AddSign(Node* sign, CashCollectFrom from) {
        auto tap =
            std::make_unique<CashCollectOnObject>(sign, from, objects_.cashCollectWorldButtonManager.get());
        sign->userData = tap.get();
        objects_.cashCollectOnObjects.push_back(std::move(tap));
    }

    GameScene& scene_;
    Scene& world_;
    const ModelLibrary& models_;
    MillObjects& objects_;
    const Reader& reader_;
    const Json& data_;
    GameManager& manager_;
    Node* root_ = nullptr;
    Widget* effects_ = nullptr;
    std::map<std::string, SplinePath*> paths_;
};

// Builds both machines with their models, slots, operators, signs and markers, then the handler
// that knows the pair. The list must have exactly two entries, because objects_ and the handler
// have one place for each.
void MillBuild::BobbinMachines() {
    objects_.cashCollectWorldButtonManager = std::make_unique<CashCollectWorldButtonManager>();
    const Json& list = reader_.At(data_, "bobbinMachines", "mill");
    if (!list.is_array() || list.size() != 2)
        reader_.Fail("bobbinMachines", "must list the two bobbin machines");
    for (std::size_t i = 0; i < 2; ++i) {
        const Json& m = list[i];
        const std::string key = "bobbinMachines[" + std::to_string(i) + "]";
        auto machine = std::make_unique<BobbinMachineManager>(manager_, objects_.hooks);
        // This reference, and the pointers to the machine taken below, stay valid after the
        // unique_ptr is moved into objects_, because the machine itself isn't moved.
        BobbinMachineManager& b = *machine;
        b.bobbineMachineId = reader_.Int(m, "bobbineMachineId", key);
        b.income.machineId = reader_.Text(m, "machineId", key);
        b.isUnlocked = reader_.At(m, "unlocked", key).get<bool>();
        const std::string name = "BobbinMachine" + std::to_string(b.bobbineMachineId);
        Node* base = world_.CreateNode(name, root_);
        base->SetPosition(reader_.Point(m, "position", key));
        // A locked machine is switched off at its base node, which takes its models, slots, hands
        // and sign with it.
        base->SetActive(b.isUnlocked);
        b.machineObject = base;
        const Json& models = reader_.At(m, "models", key);
        if (!models.is_array() || models.size() != 3)
            reader_.Fail(key + ".models", "must list three level models");
        // Size of each level's model, used for the tap area. The area is lifted by half the height
        // so that it starts from the model's foot: level 1 passes {1.2, 0.8, 1.1} with its centre
        // at 0.8.
        const Vec3 sizes[3] = {{2.4f, 1.6f, 2.2f}, {2.6f, 1.9f, 2.4f}, {2.8f, 2.2f, 2.6f}};
        for (int level = 1; level <= 3; ++level) {
            // Levels count from 1 and the JSON list from 0, so level 3 reads models[2], and an
            // error there names that index.
            const Json& md = models[static_cast<std::size_t>(level - 1)];
            const std::string mk = key + ".models[" + std::to_string(level - 1) + "]";
            Node* model = models_.Build(world_, base, "bobbin_machine_" + std::to_string(level),
                                        "Level" + std::to_string(level));
            TapArea(model, sizes[level - 1] * 0.5f, "Boobin", {0.0f, sizes[level - 1].y / 2.0f, 0.0f});
            // The three models stand in the same place, so one is shown at a time, beginning with
            // level 1.
            model->SetActive(level == 1);
            b.SetModel(level, model, reader_.AnimatorOf(md, mk), reader_.Text(md, "workState", mk));
        }
        // The colour follows the place in the list, not the machine's id: the first entry makes
        // red bobbins and the second blue ones.
        const Color bobbins = i == 0 ? kBobbinRed : kBobbinBlue;
        b.SetInputSlots(
            Slots(world_, models_, base, "Input", reader_.Grid(m, "input", key), "cotton_bundle", kCotton));
        b.SetOutputSlots(
            Slots(world_, models_, base, "Output", reader_.Grid(m, "output", key), "bobbin", bobbins));
        const Json& in = reader_.At(m, "inputOperator", key);
        const Json& out = reader_.At(m, "outputOperator", key);
        Node* inBody =
            Operator(base, "InputOperator", reader_.Point(in, "position", key + ".inputOperator"), kCotton);
        Node* outBody = Operator(base, "OutputOperator",
                                 reader_.Point(out, "position", key + ".outputOperator"), kBobbin);
        auto inputWorker = std::make_unique<BobbinMachineWorker>(
            manager_, b, inBody, reader_.AnimatorOf(in, key + ".inputOperator"));
        auto outputWorker = std::make_unique<BobbinMachineOutPutWorker>(
            manager_, b, outBody, reader_.AnimatorOf(out, key + ".outputOperator"));
        // The held items and the effect holder are set before SetOperators, which takes the
        // workers over and leaves these two pointers empty. Both hands share one holder.
        inputWorker->heldItem = inBody->FindChild("Held");
        outputWorker->heldItem = outBody->FindChild("Held");
        inputWorker->particleHolder = outputWorker->particleHolder = Holder(name + "Operators");
        b.SetOperators(std::move(inputWorker), std::move(outputWorker));
        b.income.cashCanvasObj = Sign(base, "StoreCash", reader_.Point(m, "sign", key));
        b.income.particleHolder = Holder(name + "Income");
        // Evolving effects appear in the income holder; no holder is made for them alone.
        b.evolveParticleHolder = b.income.particleHolder;
        b.machineOutputPoint = Marker(base, "OutputPoint", reader_.Point(m, "outputPoint", key));
        b.arrowObj = Marker(base, "TutorialArrow", base->Position() + Vec3(0.0f, 4.0f, 0.0f));
        // The station id comes from the machine's own id. The sign and the income record are
        // registered under the same station, so a tap on this sign collects this machine's money
        // and not the other's.
        const StationId station = StationTable::Bobbin(b.bobbineMachineId);
        AddSign(b.income.cashCanvasObj, CashCollectWorldButtonManager::SignOf(station));
        objects_.cashCollectWorldButtonManager->SetMachine(station, &b.income);
        objects_.bobbinMachines[i] = std::move(machine);
    }
    // Made after the loop because it needs both machines. Each machine gets the handler in return,
    // which closes the link in both directions.
    objects_.bobbinMachineHandler = std::make_unique<BobbinMachineHandler>(manager_);
    BobbinMachineHandler& handler = *objects_.bobbinMachineHandler;
    handler.bobbinMachineManager_1 = objects_.bobbinMachines[0].get();
    handler.bobbinMachineManager_2 = objects_.bobbinMachines[1].get();
    handler.machineEvoleParticleHolder = objects_.bobbinMachines[0]->income.particleHolder;
    for (auto& m : objects_.bobbinMachines) m->handler = &handler;
}

// Builds the fork lift that serves the bobbin machines and the store it brings bobbins to. It must
// run after BobbinMachines, since it links itself to the handler and to both machines.
void MillBuild::BobbinStorageWorkerAndStore() {
    const Json& w = reader_.At(data_, "bobbinStorageWorker", "mill");
    const std::string key = "bobbinStorageWorker";
    const int places = reader_.Int(w, "places", key);
    // The number of places is both the number of bobbin models on the forks and the carrying
    // capacity below. With zero the worker could never carry anything, so the file is refused.
    if (places < 1) reader_.Fail(key + ".places", "must be at least 1");
    Vehicle v = BuildVehicle(world_, models_, root_, "BobbinStorageWorker", {0.85f, 0.55f, 0.2f, 1.0f},
                             places, "bobbin", kBobbinRed, kBobbinHeight, reader_.Point(w, "rest", key));
    TapArea(v.body, {0.9f, 0.9f, 1.4f}, "ForkLiftBobbineStorageWorker", {0.0f, 0.9f, 0.0f});
    objects_.bobbinStorageWorker =
        std::make_unique<BobbinStorageWorker>(manager_, objects_.hooks, v.body, reader_.AnimatorOf(w, key));
    BobbinStorageWorker& s = *objects_.bobbinStorageWorker;
    s.Rig().idleAnimationName = reader_.Text(w, "idleAnimationName", key);
    s.Rig().walkAnimationName = reader_.Text(w, "walkAnimationName", key);
    for (Node* wheel : v.wheels) s.Rig().AddWheel(std::make_unique<TireRotate>(scene_.runtime.tweens, wheel));
    s.bobbineContainer = v.places;
    // Taken from the same number as the models, so the load can't exceed the bobbins there are to
    // show.
    s.trollyTotalCapacity = places;
    // Each machine has three legs of its own: from the rest point, from the store and back to the
    // store. The leg from the store to the rest point is common to both. A missing or unknown name
    // stops the build here and not on the first trip.
    const Json& legs = reader_.At(w, "legs", key);
    s.destination_to_machine_path = Leg(legs, "destination_to_machine_path", key + ".legs");
    s.storage_to_machine_path = Leg(legs, "storage_to_machine_path", key + ".legs");
    s.machine_to_storage_path = Leg(legs, "machine_to_storage_path", key + ".legs");
    s.destination_to_machine_2_path = Leg(legs, "destination_to_machine_2_path", key + ".legs");
    s.storage_to_machine_2_path = Leg(legs, "storage_to_machine_2_path", key + ".legs");
    s.machine_2_to_storage_path = Leg(legs, "machine_2_to_storage_path", key + ".legs");
    s.storage_to_destination_path = Leg(legs, "storage_to_destination_path", key + ".legs");
    Node* store = world_.CreateNode("BobbinStore", root_);
    s.SetStoreSlots(
        Slots(world_, models_, store, "Bobbin", reader_.Grid(w, "store", key), "bobbin", kBobbinRed));
    // The links run both ways: the worker knows the handler, and the handler and each machine know
    // the worker.
    s.handler = objects_.bobbinMachineHandler.get();
    objects_.bobbinMachineHandler->bobbinStorageWorker = &s;
    for (auto& m : objects_.bobbinMachines) m->bobbinStorageWorker = &s;
}

// Builds the three looms along the same lines as the bobbin machines, but in their unbuilt state:
// a base to tap, with no model and no hands showing.
void MillBuild::Looms() {
    const Json& list = reader_.At(data_, "looms", "mill");
    if (!list.is_array() || list.size() != 3) reader_.Fail("looms", "must list the three looms");
    objects_.loomMachineManager = std::make_unique<LoomMachineManager>(manager_);
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& m = list[i];
        const std::string key = "looms[" + std::to_string(i) + "]";
        auto loom =
            std::make_unique<LoomMachine>(manager_, objects_.hooks, reader_.Text(m, "machineId", key));
        LoomMachine& l = *loom;
        const std::string name = "Loom" + std::to_string(l.LoomNumber());
        Node* base = world_.CreateNode(name, root_);
        base->SetPosition(reader_.Point(m, "position", key));
        l.basePlace = models_.Build(world_, base, "loom_base", "BasePlace", {0.0f, 0.05f, 0.0f});
        // Looms 1 and 2 show their empty base from the start, while the base of loom 3 is hidden.
        l.basePlace->SetActive(l.LoomNumber() != 3);
        // baseGlass and basePlace are one node here, so hiding one hides the other.
        l.baseGlass = l.basePlace;
        TapArea(l.basePlace, {1.8f, 0.4f, 1.6f}, "Loom");
        // The list ends up with four nodes: the base, then the models of levels 1 to 3. Code that
        // switches the loom's tapping on or off can go through it without knowing the level.
        l.tapAreas.push_back(l.basePlace);
        const Json& models = reader_.At(m, "models", key);
        if (!models.is_array() || models.size() != 3)
            reader_.Fail(key + ".models", "must list three level models");
        const Vec3 sizes[3] = {{2.6f, 1.4f, 2.0f}, {2.8f, 1.7f, 2.2f}, {3.0f, 2.0f, 2.4f}};
        for (int level = 1; level <= 3; ++level) {
            const Json& md = models[static_cast<std::size_t>(level - 1)];
            const std::string mk = key + ".models[" + std::to_string(level - 1) + "]";
            Node* model =
                models_.Build(world_, base, "loom_" + std::to_string(level), "Level" + std::to_string(level));
            TapArea(model, sizes[level - 1] * 0.5f, "Loom", {0.0f, sizes[level - 1].y / 2.0f, 0.0f});
            // Unlike a bobbin machine, a loom shows no model at first, not even level 1.
            model->SetActive(false);
            l.tapAreas.push_back(model);
            l.SetModel(level, model, reader_.AnimatorOf(md, mk), reader_.Text(md, "workState", mk));
        }
        l.SetInputSlots(
            Slots(world_, models_, base, "Input", reader_.Grid(m, "input", key), "bobbin", kBobbinRed));
        l.SetOutputSlots(
            Slots(world_, models_, base, "Output", reader_.Grid(m, "output", key), "cloth_bolt", kCloth));
        const Json& in = reader_.At(m, "inputOperator", key);
        const Json& out = reader_.At(m, "outputOperator", key);
        Node* inBody =
            Operator(base, "InputOperator", reader_.Point(in, "position", key + ".inputOperator"), kBobbin);
        Node* outBody =
            Operator(base, "OutputOperator", reader_.Point(out, "position", key + ".outputOperator"), kCloth);
        auto inputWorker = std::make_unique<LoomMachineWorker>(
            manager_, l, inBody, reader_.AnimatorOf(in, key + ".inputOperator"));
        auto outputWorker = std::make_unique<LoomMachineOutputWorker>(
            manager_, l, outBody, reader_.AnimatorOf(out, key + ".outputOperator"));
        inputWorker->heldItem = inBody->FindChild("Held");
        outputWorker->heldItem = outBody->FindChild("Held");
        inputWorker->particleHolder = outputWorker->particleHolder = Holder(name + "Operators");
        // The hands are hidden along with the models, because a loom that isn't built has nobody
        // working at it.
        inputWorker->Show(false);
        outputWorker->Show(false);
        l.SetOperators(std::move(inputWorker), std::move(outputWorker));
        l.income.cashCanvasObj = Sign(base, "StoreCash", reader_.Point(m, "sign", key));
        l.income.particleHolder = Holder(name + "Income");
        // Dust has a holder of its own, while evolving effects share the income holder.
        l.particleHolder = Holder(name + "Dust");
        l.evolveParticleHolder = l.income.particleHolder;
        l.machineOutputPoint = Marker(base, "OutputPoint", reader_.Point(m, "outputPoint", key));
        l.arrow3D = Marker(base, "Arrow3D", base->Position() + Vec3(0.0f, 3.5f, 0.0f));
        l.loomMachineManager = objects_.loomMachineManager.get();
        // The station follows the loom's number. The sign and the income use the same id, so that
        // a tap collects from the right loom.
        const StationId station = StationTable::Loom(l.LoomNumber());
        AddSign(l.income.cashCanvasObj, CashCollectWorldButtonManager::SignOf(station));
        objects_.cashCollectWorldButtonManager->SetMachine(station, &l.income);
        objects_.looms[i] = std::move(loom);
    }
    // The manager's fields are filled by place in the list, while node names and stations follow
    // LoomNumber(). The file should therefore list the looms in the order of their numbers, or
    // loomMachine_1 would point to a loom with another number.
    LoomMachineManager& manager = *objects_.loomMachineManager;
    manager.loomMachine_1 = objects_.looms[0].get();
    manager.loomMachine_2 = objects_.looms[1].get();
    manager.loomMachine_3 = objects_.looms[2].get();
}

// Builds the two fork lifts that carry bobbins from the store to the looms. It reads the loom
// capacity and takes pointers to the storage worker and the loom manager, so those steps have to
// come first.
void MillBuild::LoomWorkers() {
    const Json& list = reader_.At(data_, "loomWorkers", "mill");
    if (!list.is_array() || list.size() != 2) reader_.Fail("loomWorkers", "must list the two loom workers");
    objects_.loomWorkerHandler = std::make_unique<LoomWorkerHandler>();
    for (std::size_t i = 0; i < 2; ++i) {
        const Json& w = list[i];
        const std::string key = "loomWorkers[" + std::to_string(i) + "]";
        const int places = reader_.Int(w, "places", key);
        Vehicle v = BuildVehicle(world_, models_, root_, "LoomWorker" + std::to_string(i + 1),
                                 {0.35f, 0.6f, 0.75f, 1.0f}, places, "bobbin", kBobbinBlue, kBobbinHeight,
                                 reader_.Point(w, "rest", key));
        TapArea(v.body, {0.9f, 0.9f, 1.4f}, "ForkLiftLoomWorker", {0.0f, 0.9f, 0.0f});
        // Both workers are fully built and linked, but only the first is visible at the start.
        v.body->SetActive(i == 0);
        auto worker = std::make_unique<LoomWorker>(manager_, v.body, reader_.AnimatorOf(w, key));
        LoomWorker& l = *worker;
        l.loomWorkerId = reader_.Int(w, "loomWorkerId", key);
        l.Rig().idleAnimationName = reader_.Text(w, "idleAnimationName", key);
        l.Rig().walkAnimationName = reader_.Text(w, "walkAnimationName", key);
        for (Node* wheel : v.wheels)
            l.Rig().AddWheel(std::make_unique<TireRotate>(scene_.runtime.tweens, wheel));
        l.bobbineHolder = v.places;
        // Each worker has eleven legs: two between its rest point and the store, then three for
        // each loom, namely from the store, back to the store and on to the rest point. Both
        // workers may name the same paths, as Leg shares them.
        const Json& legs = reader_.At(w, "legs", key);
        const std::string lk = key + ".legs";
        l.destination_to_Storage_Path = Leg(legs, "destination_to_Storage_Path", lk);
        l.storage_to_Destination_path = Leg(legs, "storage_to_Destination_path", lk);
        l.storage_to_Machine_Path = Leg(legs, "storage_to_Machine_Path", lk);
        l.machine_to_Storage_Path = Leg(legs, "machine_to_Storage_Path", lk);
        l.machine_to_destination_path = Leg(legs, "machine_to_destination_path", lk);
        l.storage_to_Machine_2_path = Leg(legs, "storage_to_Machine_2_path", lk);
        l.machine_2_to_Storage_path = Leg(legs, "machine_2_to_Storage_path", lk);
        l.machine_2_to_destination_path = Leg(legs, "machine_2_to_destination_path", lk);
        l.storage_to_Machine_3_path = Leg(legs, "storage_to_Machine_3_path", lk);
        l.machine_3_to_Storage_path = Leg(legs, "machine_3_to_Storage_path", lk);
        l.machine_3_to_destination_path = Leg(legs, "machine_3_to_destination_path", lk);
        // The capacity is copied from the first loom's input storage and not from "places", so it
        // reflects that loom's value at the time of the build.
        l.capacity = objects_.looms[0]->inputStorageCapacity;
        l.bobbinStorageWorker = objects_.bobbinStorageWorker.get();
        l.loomMachineManager = objects_.loomMachineManager.get();
        l.handler = objects_.loomWorkerHandler.get();
        objects_.loomWorkers[i] = std::move(worker);
    }
    objects_.loomWorkerHandler->loomWorker_1 = objects_.loomWorkers[0].get();
    objects_.loomWorkerHandler->loomWorker_2 = objects_.loomWorkers[1].get();
    // The storage worker was built earlier, when this handler didn't exist, so its link is
    // completed here.
    objects_.bobbinStorageWorker->loomWorkerHandler = objects_.loomWorkerHandler.get();
    // The three looms all refer to the first worker; the second is reached through the handler.
    for (auto& loom : objects_.looms) loom->loomWorker = objects_.loomWorkers[0].get();
}

// Builds the end of the line: the warehouse for the cloth, the fork lift that fills it, and the
// packer who walks the cloth to the packing table. The looms and their manager must exist, because
// the cloth worker is linked to them.
void MillBuild::ClothAndPackaging() {
    objects_.whiteClothStorage = std::make_unique<WhiteClothStorage>(manager_, objects_.hooks);
    const std::vector<Vec3> bolts = reader_.Grid(data_, "warehouse", "mill");
    // The warehouse's shelter stands over its bolts: centred on them, its back to the north.
    Vec3 centre{0.0f};
    // The mean of the bolt positions, summed in equal shares: bolts at x = 2 and x = 4 add 1 and 2
    // and give 3. Without bolts the loop doesn't run, so nothing is divided by zero and the centre
    // stays at the origin. The height is dropped when the warehouse is placed, which keeps it on
    // the ground.
    for (const Vec3& b : bolts) centre += b / static_cast<float>(bolts.size());
    Node* warehouse =
        models_.Build(world_, root_, "warehouse", "WhiteClothStorage", {centre.x, 0.0f, centre.z});
    objects_.whiteClothStorage->SetSlots(
        Slots(world_, models_, warehouse, "Cloth", bolts, "cloth_bolt", kCloth));

    const Json& w = reader_.At(data_, "whiteClothWorker", "mill");
    const std::string key = "whiteClothWorker";
    Vehicle v = BuildVehicle(world_, models_, root_, "WhiteClothWorker", {0.8f, 0.3f, 0.5f, 1.0f},
                             reader_.Int(w, "places", key), "cloth_bolt", kCloth, kClothHeight,
                             reader_.Point(w, "rest", key));
    TapArea(v.body, {0.9f, 0.9f, 1.4f}, "ForkLiftWhiteClothWorker", {0.0f, 0.9f, 0.0f});
    objects_.whiteClothWorker =
        std::make_unique<WhiteClothWorker>(manager_, v.body, reader_.AnimatorOf(w, key));
    WhiteClothWorker& c = *objects_.whiteClothWorker;
    c.Rig().idleAnimationName = reader_.Text(w, "idleAnimationName", key);
    c.Rig().walkAnimationName = reader_.Text(w, "walkAnimationName", key);
    for (Node* wheel : v.wheels) c.Rig().AddWheel(std::make_unique<TireRotate>(scene_.runtime.tweens, wheel));
    c.trollyClothHolder = v.places;
    // Unlike the other carriers, this one also has legs that lead straight between looms 1 and 2,
    // so cloth can be fetched from both on one trip. Loom 3 is reached from the rest point or the
    // store.
    const Json& legs = reader_.At(w, "legs", key);
    const std::string lk = key + ".legs";
    c.destination_to_machine_1_path = Leg(legs, "destination_to_machine_1_path", lk);
    c.destination_to_machine_2_path = Leg(legs, "destination_to_machine_2_path", lk);
    c.destination_to_machine_3_path = Leg(legs, "destination_to_machine_3_path", lk);
    c.storage_to_machine_path = Leg(legs, "storage_to_machine_path", lk);
    c.storage_to_machine_2_path = Leg(legs, "storage_to_machine_2_path", lk);
    c.storage_to_machine_3_path = Leg(legs, "storage_to_machine_3_path", lk);
    c.machine_to_storage_path = Leg(legs, "machine_to_storage_path", lk);
    c.machine_2_to_storage_path = Leg(legs, "machine_2_to_storage_path", lk);
    c.machine_3_to_storage_path = Leg(legs, "machine_3_to_storage_path", lk);
    c.machine_1_to_machine_2_path = Leg(legs, "machine_1_to_machine_2_path", lk);
    c.machine_2_to_machine_1_path = Leg(legs, "machine_2_to_machine_1_path", lk);
    c.storage_to_destination_path = Leg(legs, "storage_to_destination_path", lk);
    c.whiteClothStorage = objects_.whiteClothStorage.get();
    c.loomMachineManager = objects_.loomMachineManager.get();
    // The storage, the loom manager and each loom get a pointer to the worker, the counterpart of
    // the two set just above.
    objects_.whiteClothStorage->whiteClothWorker = &c;
    objects_.loomMachineManager->whiteClothWorker = &c;
    for (auto& loom : objects_.looms) loom->whiteClothWorker = &c;

    const Json& p = reader_.At(data_, "packagingWorker", "mill");
    const std::string pk = "packagingWorker";
    Vehicle pv = Packer(reader_.Int(p, "places", pk), reader_.Point(p, "rest", pk));
    TapArea(pv.body, {0.9f, 0.9f, 1.4f}, "PackagingWorker", {0.0f, 0.9f, 0.0f});
    objects_.packagingWorker =
        std::make_unique<PackagingWorker>(manager_, objects_.hooks, pv.body, reader_.AnimatorOf(p, pk));
    PackagingWorker& k = *objects_.packagingWorker;
    k.Rig().idleAnimationName = reader_.Text(p, "idleAnimationName", pk);
    k.Rig().walkAnimationName = reader_.Text(p, "walkAnimationName", pk);
    // Packer adds no wheels, so this loop does nothing for a walking figure; it keeps the set-up
    // like that of the vehicles.
    for (Node* wheel : pv.wheels)
        k.Rig().AddWheel(std::make_unique<TireRotate>(scene_.runtime.tweens, wheel));
    k.SetClothHolder(pv.places);
    k.awakeTime = reader_.Int(p, "awakeTime", pk);
    // This key is optional. When it is absent, the worker keeps the value it was constructed with.
    if (p.contains("awakeTimeAfterFirstNap"))
        k.awakeTimeAfterFirstNap = reader_.Int(p, "awakeTimeAfterFirstNap", pk);
    const Json& plegs = reader_.At(p, "legs", pk);
    k.destination_to_whiteClothStorage = Leg(plegs, "destination_to_whiteClothStorage", pk + ".legs");
    k.whiteClothStorage_to_packaging = Leg(plegs, "whiteClothStorage_to_packaging", pk + ".legs");
    k.packaging_to_whiteClothStorage = Leg(plegs, "packaging_to_whiteClothStorage", pk + ".legs");
    k.packaging_to_destination = Leg(plegs, "packaging_to_destination", pk + ".legs");
    k.whiteClothStorgae_to_destination = Leg(plegs, "whiteClothStorgae_to_destination", pk + ".legs");
    // The body carries the tap area, and Wire uses this node again to enable its collider after
    // waking. Cues also watches it for the walking figure.
    k.trollyCollider = pv.body;
    k.driverImage = pv.driver;
    k.countDownImage = Model(world_, pv.body, "CountDown", PrimitiveShape::Box, {1.0f, 0.1f, 0.1f}, kSign,
                             {0.0f, 2.0f, 0.0f});
    // The countdown bar doubles as the sleeping sign. Both fields name one node, so switching
    // either one off hides both.
    k.sleepingCanvas = k.countDownImage;
    k.sleepParticles = models_.Build(world_, pv.body, "sleep_bubble", "SleepParticles", {0.4f, 2.7f, 0.0f});
    k.sleepParticles->SetActive(false);
    k.arrowObj = Marker(pv.body, "Arrow", pv.body->Position() + Vec3(0.0f, 3.0f, 0.0f));
    k.whiteClothStorage = objects_.whiteClothStorage.get();
    models_.Build(world_, root_, "packing_table", "PackagingArea",
                  reader_.Point(data_, "packagingArea", "mill"));
}

// Builds the truck as a body that moves and a chassis above it. Wheels and parcels hang on the
// chassis, so they follow it without any further code.
void MillBuild::Truck() {
    const Json& t = reader_.At(data_, "truck", "mill");
    const std::string key = "truck";
    Node* body = world_.CreateNode("Truck", root_);
    body->SetPosition(reader_.Point(t, "start", key));
    Node* chassis = models_.Build(world_, body, "truck", "Chassis", {0.0f, 0.75f, 0.0f});
    objects_.packagingTruckHandler = std::make_unique<PackagingTruckHandler>(manager_, body);
    PackagingTruckHandler& truck = *objects_.packagingTruckHandler;
    std::vector<Node*> wheels;
    // Wheel places relative to the chassis, which itself sits 0.75 above the body; -0.35 thus puts
    // the wheel centres 0.4 above the body's origin.
    const Vec3 corners[4] = {
        {-1.1f, -0.35f, 1.5f}, {1.1f, -0.35f, 1.5f}, {-1.1f, -0.35f, -1.6f}, {1.1f, -0.35f, -1.6f}};
    for (int i = 0; i < 4; ++i) {
        Node* wheel = models_.Build(world_, chassis, "wheel", "Wheel" + std::to_string(i), corners[i]);
        // A quarter turn about the z axis lays the wheel model's upright axis across the truck, in
        // line with the axles.
        wheel->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        wheel->SetLocalScale(Vec3(1.6f));
        truck.Rig().AddWheel(std::make_unique<TireRotate>(scene_.runtime.tweens, wheel));
    }
    // The parcels are grouped under a node of their own, which is what the truck handler receives.
    // They are found as its children, so nothing else should be put there.
    truck.loomHolderObj = world_.CreateNode("Packages", chassis);
    const int packages = reader_.Int(t, "packages", key);
    for (int i = 0; i < packages; ++i) {
        // Parcels fill two columns from the front of the load backwards: i % 2 picks x = -0.45 or
        // 0.45, and every second parcel starts a row 0.8 further back. Parcel 3 lands at x = 0.45,
        // z = 1.8 - 0.8 = 1.0. They start hidden.
        Node* package = models_.Build(
            world_, truck.loomHolderObj, "parcel", "Package" + std::to_string(i),
            {-0.45f + 0.9f * static_cast<float>(i % 2), 0.6f, 1.8f - 0.8f * static_cast<float>(i / 2)});
        package->SetActive(false);
    }
    const Json& legs = reader_.At(t, "legs", key);
    truck.comeingToPackaging_path = Leg(legs, "comeingToPackaging_path", key + ".legs");
    truck.revercePath = Leg(legs, "revercePath", key + ".legs");
    truck.goingForDelivery_path = Leg(legs, "goingForDelivery_path", key + ".legs");
}

void MillBuild::Wire() {
    // The factory: its cotton storage worker feeds these machines over its own legs, the wake
    // control knows the packaging worker.
    if (ProductionObjects* factory = FindProductionObjects(scene_)) {
        // Neither machine has cotton legs in mill.json; the factory's cotton worker already holds
        // them. The machines borrow its path pointers, and each gets its own set apart from the
        // leg between the rest point and the storage, which is common to both.
        BobbinMachineManager& m1 = *objects_.bobbinMachines[0];
        BobbinMachineManager& m2 = *objects_.bobbinMachines[1];
        if (CottonStorageWorker* w = factory->cottonStorageWorker.get()) {
            m1.destination_to_Storage = m2.destination_to_Storage = w->destionation_to_storage_path;
            m1.storage_to_Machine = w->storage_to_machine_path;
            m1.machine_to_Storage = w->machine_to_storage_path;
            m1.machine_to_Destination = w->machine_to_destination_path;
            m2.storage_to_Machine = w->storage_to_machine2_path;
            m2.machine_to_Storage = w->machine2_to_storage_path;
            m2.machine_to_Destination = w->machine2_to_destination_path;
            // A cotton load is limited to what the first machine's input can take, and that
            // machine is also the worker's starting target.
            w->capacity = m1.inputStorageCapacity;
            w->bobbinMachineManager = &m1;
        }
        factory->hooks.bobbinMachines = objects_.bobbinMachineHandler.get();
        // The stand-in machine of the factory makes way for the real ones.
        if (Node* standIn = scene_.world->Find("Factory/BobbinMachine1")) standIn->SetActive(false);
        if (AwakeWorker* awake = factory->awakeWorker.get()) {
            PackagingWorker& k = *objects_.packagingWorker;
            k.awakeWorker = awake;
            // The callback runs long after Wire has returned, so it captures plain copies of these
            // two pointers. Capturing the locals by reference, or this builder, would leave it
            // with dead objects.
            Node* tapArea = k.trollyCollider;
            const MillHooks* hooks = &objects_.hooks;
            awake->RegisterSleeper(k.Body(), [tapArea, hooks] {
                const TutorialStatus status = hooks->Tutorial().PackagingTutorialStatus();
                Log::Info("Tutorial status - " + std::to_string(static_cast<int>(status)));
                // The tutorial screen opens when its packaging part is waiting to start and no
                // other panel is open. In every other case waking the packer has no effect on the
                // tutorial.
                if (status == TutorialStatus::awaitForStart && !hooks->Tutorial().IsAnyPanelOpen())
                    hooks->Tutorial().ShowWhiteClothTutorialScreen();
                // Runs whatever the tutorial's state is, so the packer can be tapped again after
                // waking.
                if (tapArea && tapArea->collider) tapArea->collider->enabled = true;
            });
        }
    }
    // The screens: the store-income signs take world taps.
    if (ScreenObjects* screens = FindScreenObjects(scene_); screens && screens->worldTapInput) {
        for (auto& sign : objects_.cashCollectOnObjects) {
            // Register receives the target by reference, and keepAlive holds the shared_ptr so
            // that the target outlives this loop.
            auto target = std::make_shared<MillCashTapTarget>(*sign, screens->cameraController.get(),
                                                              screens->panZoom.get());
            screens->worldTapInput->Register(*sign->node, *target);
            objects_.keepAlive.push_back(target);
        }
        AddStoreIncomeTags(scene_, objects_, *screens->worldTapInput);
    }
    // The orders.
    auto orderLink = std::make_shared<MillOrderLink>(objects_, FindMetaObjects(scene_));
    // The hook is a plain pointer, and the link is kept alive below. The link is made even in a
    // scene without order objects; it then holds a null for them, and only the panel's side of the
    // connection is left out.
    objects_.hooks.order = orderLink.get();
    if (MetaObjects* meta = FindMetaObjects(scene_); meta && meta->orderStatus)
        meta->orderStatus->links.stations = orderLink.get();
    objects_.keepAlive.push_back(orderLink);
    // The machine upgrades.
    if (EconomyObjects* economy = FindEconomyObjects(scene_)) {
        // Installed only when the economy objects exist. Like the other links, it is passed on as
        // a plain pointer and kept alive by objects_.
        auto models = std::make_shared<MillMachineModels>(objects_);
        economy->hooks.models = models.get();
        objects_.keepAlive.push_back(models);
    }

    GameManager& manager = *scene_.gameManager;
    // The hook that was there is saved before it is replaced, so that the mill can pass the
    // restore on to it. With these two lines swapped, previousRestore would point to the mill
    // itself and the earlier hook would be lost.
    objects_.previousRestore = manager.hooks.stations;
    manager.hooks.stations = &objects_;

    // The behaviours are registered as plain pointers; objects_ remains their owner. The second
    // loom worker is included although its body is hidden, so it needs no registration later on.
    BehaviourSet& behaviours = scene_.behaviours;
    for (auto& m : objects_.bobbinMachines) behaviours.Add(m.get());
    behaviours.Add(objects_.bobbinStorageWorker.get());
    for (auto& l : objects_.looms) behaviours.Add(l.get());
    for (auto& w : objects_.loomWorkers) behaviours.Add(w.get());
    behaviours.Add(objects_.whiteClothWorker.get());
    behaviours.Add(objects_.packagingWorker.get());
    behaviours.Add(objects_.packagingTruckHandler.get());

    objects_.firstLoomOffer = std::make_unique<FirstLoomOffer>(manager, objects_.hooks);
    for (std::size_t i = 0; i < objects_.bobbinMachines.size(); ++i)
        objects_.firstLoomOffer->bobbinMachines[i] = objects_.bobbinMachines[i].get();
    objects_.firstLoomOffer->bobbinStorageWorker = objects_.bobbinStorageWorker.get();
    behaviours.Add(objects_.firstLoomOffer.get());
}

// The work bars, moving joints and cues of the mill's stations, and the walk of the people.
void MillBuild::Cues() {
    // WorkCues asks for the state instead of being told: it gets small functions that read each
    // machine's progress and current model. They capture a copy of the machine pointer, which is
    // valid because objects_ owns the machines.
    auto cues = std::make_shared<WorkCues>(scene_.runtime.clock);
    WorkCues& c = *cues;
    const Vec3 bar{0.0f, 2.3f, -1.7f};  // behind the machine, so it shows above it
    for (auto& machine : objects_.bobbinMachines) {
        BobbinMachineManager* b = machine.get();
        c.AddMachine(
            world_, models_, b->machineObject, bar,
            [b] { return b->isMachineWorking && b->ShownLevel() > 0; },
            [b] { return b->levels.WorkProgress(); }, [b] { return b->levels.ShownModel(); });
        if (b->income.cashCanvasObj) c.AddBobber(b->income.cashCanvasObj);
    }
    for (auto& machine : objects_.looms) {
        LoomMachine* l = machine.get();
        c.AddMachine(
            world_, models_, l->basePlace->Parent(), bar, [l] { return l->isWorking && l->ShownLevel() > 0; },
            [l] { return l->levels.WorkProgress(); }, [l] { return l->levels.ShownModel(); });
        if (l->income.cashCanvasObj) c.AddBobber(l->income.cashCanvasObj);
    }
    if (objects_.packagingWorker && objects_.packagingWorker->sleepParticles)
        c.AddBobber(objects_.packagingWorker->sleepParticles);
    if (objects_.packagingWorker && objects_.packagingWorker->trollyCollider)
        c.WatchFigures(objects_.packagingWorker->trollyCollider);  // the packer walks
    if (ProductionObjects* factory = FindProductionObjects(scene_)) {
        // The factory's sleeping signs bob as well, where a trolley has one. In a scene without
        // the factory this part is skipped and the mill's own cues remain.
        for (auto& trolley : factory->farmTrollies)
            if (trolley->sleepParticles) c.AddBobber(trolley->sleepParticles);
        if (factory->cropPlayerManager && factory->cropPlayerManager->cropPlayer)
            c.WatchFigures(factory->cropPlayerManager->cropPlayer->Parent());
    }
    c.WatchFigures(world_.Root());  // the managers
    // The scene calls the cues through a plain pointer, so the shared_ptr has to be stored in
    // keepAlive before this function ends.
    scene_.behaviours.Add(cues.get());
    objects_.keepAlive.push_back(cues);
}

}  // namespace

MillObjects* FindMillObjects(const GameScene& scene) {
    // Null when the scene has no UI or when the widget of that name is of another type. BuildMill
    // uses this lookup to tell whether the mill has been built.
    return scene.ui ? dynamic_cast<MillObjects*>(scene.ui->FindChild(MillObjects::kName)) : nullptr;
}

void BuildMill(GameScene& scene) { BuildMill(scene, FindAssetsDir() / "scene" / "mill.json"); }

void BuildMill(GameScene& scene, const std::filesystem::path& millJson) {
    // A second call returns here without a message and without reading the file, even if it names
    // a different one.
    if (FindMillObjects(scene)) return;
    Json data;
    try {
        const std::string text = MillSceneReader::ReadText(millJson);
        // The text is checked before it is parsed, so that a file which fails the check never
        // reaches the parser. Parser errors are reworded below to name the file; other exceptions
        // pass through unchanged.
        CheckContentJson(millJson.string(), text);
        data = Json::parse(text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(millJson.string() + ": " + e.what());
    }
    const Reader reader(millJson.string(), data);
    // Added after the file has been read and parsed, so a failure up to this point leaves the
    // scene without a mill and the call can be repeated.
    auto* objects = scene.ui->AddChild<MillObjects>(MillObjects::kName);
    objects->SetAsFirstSibling();
    MillBuild build(scene, *objects, reader, data);
    // The order of the steps is fixed by the pointers they exchange: the storage worker needs the
    // bobbin handler, the loom workers need the storage worker and the looms, and the cloth worker
    // needs the looms. Wire and Cues go over the finished set and come last.
    build.BobbinMachines();
    build.BobbinStorageWorkerAndStore();
    build.Looms();
    build.LoomWorkers();
    build.ClothAndPackaging();
    build.Truck();
    build.Wire();
    build.Cues();
}

}  // namespace lw
