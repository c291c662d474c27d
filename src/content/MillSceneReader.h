#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"
#include "platform/scene/Animator.h"

namespace lw {

// Reads the mill's scene data (assets/scene/mill.json) for the mill builder: typed values, points,
// slot grids and animators by name, each failure a std::runtime_error naming the file and the key.
// Holds a reference to the parsed document, which must outlive it.
class MillSceneReader {
public:
    using Json = nlohmann::ordered_json;

    MillSceneReader(std::string file, const Json& root) : file_(std::move(file)), root_(root) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;
    const Json& At(const Json& object, const std::string& name, const std::string& key) const;
    std::string Text(const Json& object, const std::string& name, const std::string& key) const;
    int Int(const Json& object, const std::string& name, const std::string& key) const;
    Vec3 ToVec3(const Json& v, const std::string& key) const;
    Vec3 Point(const Json& object, const std::string& name, const std::string& key) const;
    // A grid of slot places: {"count", "columns", "origin": [x, y, z], "spacing": [dx, dz]}, row by row.
    std::vector<Vec3> Grid(const Json& object, const std::string& name, const std::string& key) const;
    // The animator named `name` under "animators".
    Animator MakeAnimator(const std::string& name, const std::string& key) const;
    // The animator named by the object's "animator" field.
    Animator AnimatorOf(const Json& object, const std::string& key) const;

    // The whole text of a file; throws std::runtime_error naming it when it cannot be read.
    static std::string ReadText(const std::filesystem::path& path);

private:
    std::string file_;
    const Json& root_;
};

}  // namespace lw
