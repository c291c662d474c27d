#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lw {

// The game's pictures (icons, portraits, faces): one sheet of square cells, assets/art/pictures.png,
// and its index pictures.json naming each cell's top-left corner (both rebuilt from the picture
// list by scripts/build-pictures.sh). A name ending in "_grey" or "_silhouette" that is not in the
// index is drawn from the name without the ending: greyed and dimmed (a locked or unaffordable
// thing), or as a dark shape with the picture's outline (a thing not yet unlocked).
// Owned by whoever draws; read-only after loading.
class PictureSheet {
public:
    PictureSheet() = default;
    // Reads `dir`/pictures.json and `dir`/pictures.png. A missing or unreadable file, or an index
    // that does not fit the sheet, gives an empty sheet and an error line naming the file: the game
    // then draws its painted stand-ins.
    static PictureSheet Load(const std::filesystem::path& dir);
    // The shipped sheet, in the assets folder's art/.
    static PictureSheet LoadDefault();

    bool Empty() const { return cells_.empty(); }
    // Whether `name` (or the name it is derived from) has a picture.
    bool Has(const std::string& name) const;
    // The picture as straight-alpha RGBA, `size` × `size` pixels (area-averaged when smaller than
    // a cell); nothing when the name has no picture.
    std::optional<std::vector<std::uint8_t>> Picture(const std::string& name, int size) const;
    std::size_t Count() const { return cells_.size(); }

private:
    struct Cell {
        int x = 0, y = 0;
    };
    const Cell* Find(const std::string& name, std::string* ending) const;

    int cell_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;  // RGBA of the whole sheet
    std::map<std::string, Cell> cells_;
};

}  // namespace lw
