#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Types.h"

namespace lw {

class Node;
class Scene;

// A moving joint of a model: a child node (found by its name, turned or scaled by whoever owns
// it: a wheel, a spindle, an arm) with its own parts and joints, placed relative to its parent.
struct ModelJoint {
    std::string name;
    Vec3 at{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<MeshPart> parts;
    std::vector<ModelJoint> joints;
};

// One low-poly model as a designer writes it: the static parts (drawn together with the node) and
// the joints.
struct ModelData {
    std::vector<MeshPart> parts;
    std::vector<ModelJoint> joints;
};

// The world's models, read from assets/models/: palette.json names the colours, and every other
// file NAME.json is the model NAME:
//
//   {"parts": [{"shape": "box", "at": [0, 0.5, 0], "size": [2, 1, 2], "turn": [0, 45, 0],
//               "colour": "steel"}, ...],
//    "joints": [{"name": "Wheel0", "at": [...], "turn": [...], "parts": [...], "joints": [...]}]}
//
// Shapes are those of platform/scene/Types.h in lower case; "at" and "size" are in the node's
// units, "turn" in degrees (optional), "colour" a palette name or [r, g, b] / [r, g, b, a]; the
// name "tint" stands for the colour the builder gives the one it dresses (a vehicle's paint, a
// machine's bobbins).
// Reading fails with a std::runtime_error naming the file and the part at fault. Owned by the
// game scene; the builders dress their nodes from it.
class ModelLibrary {
public:
    using Palette = std::map<std::string, Color>;
    // What "tint" reads as until a node is dressed.
    static constexpr Color kTint{1.0f, 0.0f, 1.0f, 1.0f};

    // Reads every model of `dir`.
    static ModelLibrary Load(const std::filesystem::path& dir);
    // One model file's text (`file` names it in errors).
    static ModelData Parse(const std::string& file, const std::string& text, const Palette& palette);
    static Palette ParsePalette(const std::string& file, const std::string& text);

    void Add(const std::string& name, ModelData model) { models_[name] = std::move(model); }
    bool Has(const std::string& name) const { return models_.count(name) != 0; }
    // Throws std::runtime_error naming the model when there is none of that name.
    const ModelData& Get(const std::string& name) const;
    const Palette& Colours() const { return palette_; }

    // A new node `nodeName` under `parent` at `localPosition`, dressed as `model`.
    Node* Build(Scene& world, Node* parent, const std::string& model, const std::string& nodeName,
                Vec3 localPosition = Vec3(0.0f), Color tint = kTint) const;
    // Gives `node` the model's parts as its mesh (in place of any it had) and its joints as
    // children, the tinted parts in `tint`.
    void Dress(Node& node, const std::string& model, Color tint = kTint) const;

private:
    std::map<std::string, ModelData> models_;
    Palette palette_;
    std::string dir_;
};

}  // namespace lw
