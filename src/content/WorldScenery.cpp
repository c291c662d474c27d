/*
 * Turns the world's JSON text into camera settings and a list of placed pieces, then makes scene
 * nodes from that list. Read loads the file and hands its text to Parse, where a Reader turns
 * malformed values into errors that carry the file name and the key path. Camera keys left out
 * keep the defaults of CameraSettings. Build repeats none of the checks: it relies on a line piece
 * having a positive width or, failing that, a positive step.
 */
#include "content/WorldScenery.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/ModelLibrary.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/JsonTextLimits.h"

namespace lw {
namespace {

using SceneryJson = nlohmann::json;

// Holds the file name by reference, so a Reader must not outlive the string it was made from; in
// Parse that is the caller's argument.
struct Reader {
    const std::string& file;
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(file + ": " + key + ": " + what);
    }
    float Number(const SceneryJson& o, const char* name, const std::string& key, float fallback) const {
        auto it = o.find(name);
        // Only an absent key takes the fallback. A key written as null is found, is not a number
        // and fails.
        if (it == o.end()) return fallback;
        if (!it->is_number()) Fail(key + "." + name, "needs a number");
        return it->get<float>();
    }
    std::vector<float> Numbers(const SceneryJson& v, const std::string& key, std::size_t lo,
                               std::size_t hi) const {
        if (!v.is_array() || v.size() < lo || v.size() > hi)
            Fail(key, "needs " + std::to_string(lo) + " numbers");
        std::vector<float> out;
        for (const SceneryJson& x : v) {
            if (!x.is_number()) Fail(key, "needs numbers");
            out.push_back(x.get<float>());
        }
        return out;
    }
    Vec2 Pair(const SceneryJson& o, const char* name, const std::string& key, Vec2 fallback) const {
        auto it = o.find(name);
        if (it == o.end()) return fallback;
        const auto n = Numbers(*it, key + "." + name, 2, 2);
        return {n[0], n[1]};
    }
    // [x, z] on the ground or [x, y, z].
    Vec3 Point(const SceneryJson& v, const std::string& key) const {
        const auto n = Numbers(v, key, 2, 3);
        // Two numbers are x and z, so [3, 5] becomes (3, 0, 5), while [3, 1, 5] is taken in order.
        return n.size() == 2 ? Vec3(n[0], 0.0f, n[1]) : Vec3(n[0], n[1], n[2]);
    }
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that cannot open its file does not throw by default; without this test a missing
    // file would pass on as empty text.
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Node* Place(Scene& world, Node* parent, const ModelLibrary& models, const SceneryPiece& p, Vec3 at, float yaw,
            Vec3 scale, int index) {
    Node* node = models.Build(world, parent, p.model, p.model + std::to_string(index), at);
    node->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    node->SetLocalScale(scale);
    return node;
}

}  // namespace

WorldScenery WorldScenery::Read(const std::filesystem::path& file) {
    return Parse(file.string(), ReadAll(file));
}

WorldScenery WorldScenery::Parse(const std::string& file, const std::string& text) {
    const Reader r{file};
    SceneryJson root;
    CheckContentJson(file, text);
    try {
        root = SceneryJson::parse(text);
    } catch (const SceneryJson::parse_error& e) {
        // The parser's exception is not a std::runtime_error and does not know the file, so it is
        // rethrown as the type callers expect.
        throw std::runtime_error(file + ": not valid JSON: " + e.what());
    }
    if (!root.is_object()) r.Fail("world", "needs an object with \"camera\" and \"scenery\"");
    WorldScenery w;
    if (auto c = root.find("camera"); c != root.end()) {
        CameraSettings& s = w.camera;
        const std::string k = "camera";
        s.sideRange = r.Pair(*c, "sideRange", k, s.sideRange);
        s.depthRange = r.Pair(*c, "depthRange", k, s.depthRange);
        s.visibleHalfHeight = r.Number(*c, "visibleHalfHeight", k, s.visibleHalfHeight);
        s.zoomLimits = r.Pair(*c, "zoomLimits", k, s.zoomLimits);
        s.startZoom = r.Number(*c, "startZoom", k, s.startZoom);
        s.startZoomWide = r.Number(*c, "startZoomWide", k, s.startZoomWide);
        s.startTarget = r.Pair(*c, "startTarget", k, s.startTarget);
        s.panSpeed = r.Number(*c, "panSpeed", k, s.panSpeed);
        if (c->contains("rigPosition")) s.rigPosition = r.Point((*c)["rigPosition"], k + ".rigPosition");
        s.rigPitch = r.Number(*c, "rigPitch", k, s.rigPitch);
        // Tested after the defaults are filled in. Equal limits pass, such as [20, 20]; [30, 12]
        // and [12, 170] fail.
        if (s.zoomLimits.x <= 0.0f || s.zoomLimits.y < s.zoomLimits.x || s.zoomLimits.y >= 170.0f)
            r.Fail(k + ".zoomLimits", "needs a lower and a higher field of view between 0 and 170 degrees");
        if (s.startZoomWide < 0.0f || s.startZoomWide >= 170.0f)
            r.Fail(k + ".startZoomWide", "needs a field of view between 0 and 170 degrees (0: none)");
    }
    if (auto list = root.find("scenery"); list != root.end()) {
        if (!list->is_array()) r.Fail("scenery", "needs a list of pieces");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string k = "scenery[" + std::to_string(i) + "]";
            const SceneryJson& o = (*list)[i];
            // The order of the tests matters: indexing a const JSON object by a key it lacks is
            // undefined, so the key's presence is settled before its type is looked at.
            if (!o.is_object() || !o.contains("model") || !o["model"].is_string())
                r.Fail(k, "needs an object with a \"model\" name");
            SceneryPiece p;
            p.model = o["model"].get<std::string>();
            if (o.contains("from") != o.contains("to")) r.Fail(k, "a line needs both \"from\" and \"to\"");
            if (o.contains("from")) {
                p.line = true;
                p.at = r.Point(o["from"], k + ".from");
                p.to = r.Point(o["to"], k + ".to");
                p.step = r.Number(o, "step", k, 0.0f);
                p.width = r.Number(o, "width", k, 0.0f);
                // The two sides are equal when both values are positive or neither is, and both
                // cases fail. A step of zero or less counts as not given, which keeps Build from
                // dividing by it.
                if ((p.step > 0.0f) == (p.width > 0.0f))
                    r.Fail(k, "a line needs either a \"step\" (repeated) or a \"width\" (a strip)");
            } else {
                if (!o.contains("at")) r.Fail(k, "needs \"at\" or \"from\" and \"to\"");
                p.at = r.Point(o["at"], k + ".at");
            }
            p.turn = r.Number(o, "turn", k, 0.0f);
            if (auto s = o.find("scale"); s != o.end()) {
                if (s->is_number())
                    p.scale = Vec3(s->get<float>());
                else
                    p.scale = r.Point(*s, k + ".scale");
            }
            w.pieces.push_back(p);
        }
    }
    return w;
}

void WorldScenery::Build(Scene& world, const ModelLibrary& models) const {
    Node* root = world.CreateNode("Scenery");
    // Runs on across all pieces and repeats, so two nodes of the same model get different names.
    int index = 0;
    for (const SceneryPiece& p : pieces) {
        if (!p.line) {
            Place(world, root, models, p, p.at, p.turn, p.scale, index++);
            continue;
        }
        const Vec3 d = p.to - p.at;
        // Measured on the ground: a height difference does not lengthen the pieces. As for the
        // yaw, a line from [0, 0] to [0, 10] gives atan2(-10, 0), which is -90 degrees, before the
        // piece's own turn is added.
        const float length = std::hypot(d.x, d.z);
        // Yaw that turns the model's local +X along the line.
        const float yaw = std::atan2(-d.z, d.x) * 57.2957795f + p.turn;
        if (p.width > 0.0f) {
            // One node at the line's middle, stretched along its local X and Z. From [0, 0] to
            // [10, 0] with width 2 and scale 1 it stands at x = 5 with scale (10, 1, 2).
            Place(world, root, models, p, (p.at + p.to) * 0.5f, yaw,
                  {length * p.scale.x, p.scale.y, p.width * p.scale.z}, index++);
            continue;
        }
        // A whole number of pieces has to fill the line, so each is stretched or squeezed along X
        // to fit. Length 10 with step 3 gives 3 pieces centred at 1.67, 5 and 8.33, each scaled by
        // 10 / 3 / 3 = 1.11. A line shorter than half a step still gets one piece.
        const int n = std::max(1, static_cast<int>(std::round(length / p.step)));
        for (int i = 0; i < n; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            Place(world, root, models, p, p.at + d * t, yaw,
                  {length / n / p.step * p.scale.x, p.scale.y, p.scale.z}, index++);
        }
    }
}

}  // namespace lw
