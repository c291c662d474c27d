/*
 * Turns parsed scene JSON into typed values and stops at the first bad one with an exception. The
 * typed readers fetch a field through At, check its type, and extend the key path as they go down,
 * so a message points at the exact nested field. Grids and animators are built on top of those
 * readers.
 */
#include "content/MillSceneReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/scene/AnimatorData.h"
#include "platform/store/JsonRecord.h"

namespace lw {

void MillSceneReader::Fail(const std::string& key, const std::string& what) const {
    throw std::runtime_error(file_ + ": " + key + ": " + what);
}

// Returns a reference into the document, not a copy. A field that is present but null passes here
// and is then refused by the type check of the typed readers.
const MillSceneReader::Json& MillSceneReader::At(const Json& object, const std::string& name,
                                                 const std::string& key) const {
    if (!object.is_object() || !object.contains(name)) Fail(key + "." + name, "missing");
    return object.at(name);
}

std::string MillSceneReader::Text(const Json& object, const std::string& name, const std::string& key) const {
    const Json& v = At(object, name, key);
    if (!v.is_string()) Fail(key + "." + name, "must be a text");
    return v.get<std::string>();
}

int MillSceneReader::Int(const Json& object, const std::string& name, const std::string& key) const {
    const Json& v = At(object, name, key);
    // A number written with a fraction, even 3.0, is stored as a float by the JSON library and is
    // refused.
    if (!v.is_number_integer()) Fail(key + "." + name, "must be a whole number");
    return v.get<int>();
}

Vec3 MillSceneReader::ToVec3(const Json& v, const std::string& key) const {
    if (!v.is_array() || v.size() != 3) Fail(key, "must be [x, y, z]");
    for (const Json& part : v)
        if (!part.is_number()) Fail(key, "must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Vec3 MillSceneReader::Point(const Json& object, const std::string& name, const std::string& key) const {
    return ToVec3(At(object, name, key), key + "." + name);
}

std::vector<Vec3> MillSceneReader::Grid(const Json& object, const std::string& name,
                                        const std::string& key) const {
    const Json& g = At(object, name, key);
    const std::string k = key + "." + name;
    const int count = Int(g, "count", k);
    const int columns = Int(g, "columns", k);
    if (count < 1) Fail(k + ".count", "must be at least 1");
    // Besides rejecting senseless data, this keeps the modulo and division by columns below from
    // dividing by zero.
    if (columns < 1) Fail(k + ".columns", "must be at least 1");
    const Vec3 origin = Point(g, "origin", k);
    const Json& spacing = At(g, "spacing", k);
    if (!spacing.is_array() || spacing.size() != 2 || !spacing[0].is_number() || !spacing[1].is_number())
        Fail(k + ".spacing", "must be [dx, dz]");
    std::vector<Vec3> points;
    // The x offset follows the column and the z offset follows the row, while y stays at the
    // origin's height. With 3 columns, i = 4 is column 1 of row 1, so the point is origin + (dx,
    // 0, dz).
    for (int i = 0; i < count; ++i)
        points.push_back(origin + Vec3(spacing[0].get<float>() * static_cast<float>(i % columns), 0.0f,
                                       spacing[1].get<float>() * static_cast<float>(i / columns)));
    return points;
}

Animator MillSceneReader::MakeAnimator(const std::string& name, const std::string& key) const {
    const Json& animators = At(root_, "animators", "mill");
    const Json& data = At(animators, name, "animators");
    try {
        return Animator(FromJsonValue<AnimatorData>(data));
    } catch (const std::exception& e) {
        // Rethrown with the asking key and the animator's name, since the conversion error alone
        // would not say who wanted it. Fail does not return, so no value is needed after the
        // catch.
        Fail(key + " (animator \"" + name + "\")", e.what());
    }
}

Animator MillSceneReader::AnimatorOf(const Json& object, const std::string& key) const {
    return MakeAnimator(Text(object, "animator", key), key + ".animator");
}

std::string MillSceneReader::ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace lw
