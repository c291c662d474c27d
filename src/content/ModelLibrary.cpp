/*
 * Turns the designers' JSON files into model data and hangs that data on scene nodes. Load reads
 * the palette first, since Parse resolves colour names while it reads, then stores one model for
 * each remaining JSON file. Parts and Joints walk the JSON and pass a growing key along, so a
 * failure names the exact spot. Later, Build or Dress looks a model up, puts its static parts on
 * one node as a mesh and makes child nodes for its joints, filling in the tint on copies so the
 * stored model can be used again.
 */
#include "content/ModelLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/JsonTextLimits.h"

namespace lw {
namespace {

using ModelJson = nlohmann::json;

// Borrows the file name and the palette for the length of one parse, so both must outlive it. A
// failure reads as file, key, reason, for example "truck.json: joints[0].parts[2].size: needs
// three numbers [x, y, z]".
struct Context {
    const std::string& file;
    const ModelLibrary::Palette& palette;
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(file + ": " + key + ": " + what);
    }
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ModelJson ParseJson(const std::string& file, const std::string& text) {
    CheckContentJson(file, text);
    // The library's parse errors are not std::runtime_error and do not know the file, so they are
    // rethrown with its name in front.
    try {
        return ModelJson::parse(text);
    } catch (const ModelJson::parse_error& e) {
        throw std::runtime_error(file + ": not valid JSON: " + e.what());
    }
}

Vec3 Numbers3(const Context& c, const ModelJson& v, const std::string& key) {
    // Testing each element first keeps get<float> from throwing a library error that lacks the
    // key. Whole numbers pass too: [0, 1, 2] reads as 0.0, 1.0, 2.0.
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const ModelJson& x) { return x.is_number(); }))
        c.Fail(key, "needs three numbers [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Color ColourOf(const Context& c, const ModelJson& v, const std::string& key) {
    if (v.is_string()) {
        // Tested before the palette, so a palette entry called "tint" is never reached by name.
        // The marker returned here is replaced in Tinted.
        if (v.get<std::string>() == "tint") return ModelLibrary::kTint;
        auto it = c.palette.find(v.get<std::string>());
        if (it == c.palette.end()) c.Fail(key, "no colour \"" + v.get<std::string>() + "\" in the palette");
        return it->second;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4) ||
        !std::all_of(v.begin(), v.end(), [](const ModelJson& x) { return x.is_number(); }))
        c.Fail(key, "needs a palette name or [r, g, b] / [r, g, b, a] from 0 to 1");
    // Three numbers mean an opaque colour: [0.5, 0.5, 0.5] becomes (0.5, 0.5, 0.5, 1).
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
            v.size() == 4 ? v[3].get<float>() : 1.0f};
}

PrimitiveShape ShapeOf(const Context& c, const ModelJson& v, const std::string& key) {
    static const std::pair<const char*, PrimitiveShape> kShapes[] = {
        {"box", PrimitiveShape::Box},       {"cylinder", PrimitiveShape::Cylinder},
        {"sphere", PrimitiveShape::Sphere}, {"capsule", PrimitiveShape::Capsule},
        {"cone", PrimitiveShape::Cone},     {"plane", PrimitiveShape::Plane},
        {"quad", PrimitiveShape::Quad}};
    // The match is exact, case included. A value that is not a string skips the loop and fails
    // below like an unknown name, printed as JSON.
    if (v.is_string())
        for (const auto& [name, shape] : kShapes)
            if (v.get<std::string>() == name) return shape;
    c.Fail(key, "unknown shape " + v.dump() + " (box, cylinder, sphere, capsule, cone, plane or quad)");
}

const ModelJson& Field(const Context& c, const ModelJson& object, const char* name, const std::string& key) {
    auto it = object.find(name);
    if (it == object.end()) c.Fail(key, std::string("has no \"") + name + "\"");
    return *it;
}

// `key` is the owner's prefix: empty at the top of a file, ending in a dot below it, which gives
// keys such as parts[1] or joints[0].parts[1]. An absent list is not an error here and comes back
// empty.
std::vector<MeshPart> Parts(const Context& c, const ModelJson& object, const std::string& key) {
    std::vector<MeshPart> parts;
    auto it = object.find("parts");
    if (it == object.end()) return parts;
    if (!it->is_array()) c.Fail(key + "parts", "needs a list of parts");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string pk = key + "parts[" + std::to_string(i) + "]";
        const ModelJson& p = (*it)[i];
        if (!p.is_object()) c.Fail(pk, "needs an object {\"shape\", \"at\", \"size\", \"colour\"}");
        MeshPart part;
        part.shape = ShapeOf(c, Field(c, p, "shape", pk), pk + ".shape");
        part.position = p.contains("at") ? Numbers3(c, p["at"], pk + ".at") : Vec3(0.0f);
        part.size = Numbers3(c, Field(c, p, "size", pk), pk + ".size");
        // Without "turn" the part keeps the default rotation of MeshPart.
        if (p.contains("turn")) part.rotation = EulerToQuat(Numbers3(c, p["turn"], pk + ".turn"));
        part.color = ColourOf(c, Field(c, p, "colour", pk), pk + ".colour");
        parts.push_back(part);
    }
    return parts;
}

std::vector<ModelJoint> Joints(const Context& c, const ModelJson& object, const std::string& key) {
    std::vector<ModelJoint> joints;
    auto it = object.find("joints");
    if (it == object.end()) return joints;
    if (!it->is_array()) c.Fail(key + "joints", "needs a list of joints");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string jk = key + "joints[" + std::to_string(i) + "]";
        const ModelJson& j = (*it)[i];
        if (!j.is_object()) c.Fail(jk, "needs an object {\"name\", \"at\", \"parts\"}");
        ModelJoint joint;
        const ModelJson& name = Field(c, j, "name", jk);
        if (!name.is_string() || name.get<std::string>().empty()) c.Fail(jk + ".name", "needs a name");
        joint.name = name.get<std::string>();
        joint.at = j.contains("at") ? Numbers3(c, j["at"], jk + ".at") : Vec3(0.0f);
        if (j.contains("turn")) joint.turn = EulerToQuat(Numbers3(c, j["turn"], jk + ".turn"));
        joint.parts = Parts(c, j, jk + ".");
        // Nested joints go through the same function with a longer prefix, so the second joint
        // inside the first one is joints[0].joints[1]. The recursion ends at a joint that has no
        // joints of its own.
        joint.joints = Joints(c, j, jk + ".");
        joints.push_back(std::move(joint));
    }
    return joints;
}

// Works on its own copy of the list, so the library's parts keep the marker and the model can be
// dressed again in another tint. An authored [1, 0, 1] equals the marker and is tinted as well.
std::vector<MeshPart> Tinted(std::vector<MeshPart> parts, Color tint) {
    for (MeshPart& p : parts)
        if (p.color == ModelLibrary::kTint) p.color = tint;
    return parts;
}

// Gives each joint a node of its own, so its owner can move it apart from the static parts. Deeper
// joints are created under their parent joint's node, with positions and rotations local to it.
void DressJoints(Scene& world, Node& node, const std::vector<ModelJoint>& joints, Color tint) {
    for (const ModelJoint& j : joints) {
        Node* child = world.CreateNode(j.name, &node);
        child->SetLocalPosition(j.at);
        child->SetLocalRotation(j.turn);
        MeshVisual mesh;
        mesh.shape = PrimitiveShape::None;
        mesh.parts = Tinted(j.parts, tint);
        child->visual = mesh;
        DressJoints(world, *child, j.joints, tint);
    }
}

}  // namespace

ModelLibrary::Palette ModelLibrary::ParsePalette(const std::string& file, const std::string& text) {
    const ModelJson root = ParseJson(file, text);
    Palette none;
    // Entries are read against an empty palette, so one entry cannot refer to another by name. The
    // context keeps a reference, which is why `none` is a named local that lives as long as it
    // does.
    const Context c{file, none};
    if (!root.is_object()) c.Fail("palette", "needs an object of colour names");
    Palette palette;
    // The name is tested before the value is read, so a key starting with // may hold a note of
    // any JSON type.
    for (const auto& [name, value] : root.items())
        if (name.rfind("//", 0) != 0) palette[name] = ColourOf(c, value, name);
    return palette;
}

ModelData ModelLibrary::Parse(const std::string& file, const std::string& text, const Palette& palette) {
    const ModelJson root = ParseJson(file, text);
    const Context c{file, palette};
    if (!root.is_object()) c.Fail("model", "needs an object with \"parts\" and \"joints\"");
    ModelData model;
    model.parts = Parts(c, root, "");
    model.joints = Joints(c, root, "");
    // A joint without parts still counts; only a file whose two lists are both empty or absent is
    // refused.
    if (model.parts.empty() && model.joints.empty()) c.Fail("model", "has no parts");
    return model;
}

ModelLibrary ModelLibrary::Load(const std::filesystem::path& dir) {
    ModelLibrary library;
    library.dir_ = dir.string();
    const std::filesystem::path palette = dir / "palette.json";
    library.palette_ = ParsePalette(palette.string(), ReadAll(palette));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json" && entry.path().filename() != "palette.json")
            files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the same file fail first on each run
    // when several are bad.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        library.Add(f.stem().string(), Parse(f.string(), ReadAll(f), library.palette_));
    return library;
}

const ModelData& ModelLibrary::Get(const std::string& name) const {
    auto it = models_.find(name);
    // dir_ is empty in a library filled only through Add, hence the general wording for that case.
    if (it == models_.end())
        throw std::runtime_error("No model \"" + name + "\" (no " + name + ".json in " +
                                 (dir_.empty() ? std::string("the model library") : dir_) + ")");
    return it->second;
}

Node* ModelLibrary::Build(Scene& world, Node* parent, const std::string& model, const std::string& nodeName,
                          Vec3 localPosition, Color tint) const {
    Node* node = world.CreateNode(nodeName, parent);
    node->SetLocalPosition(localPosition);
    Dress(*node, model, tint);
    return node;
}

void ModelLibrary::Dress(Node& node, const std::string& model, Color tint) const {
    // Looked up before the node is touched, so an unknown name throws with the old mesh still in
    // place.
    const ModelData& data = Get(model);
    MeshVisual mesh;
    mesh.shape = PrimitiveShape::None;
    mesh.parts = Tinted(data.parts, tint);
    node.visual = mesh;
    // Joints need a scene to create their nodes in; a node outside one gets the static parts only.
    if (Scene* world = node.GetScene()) DressJoints(*world, node, data.joints, tint);
}

}  // namespace lw
