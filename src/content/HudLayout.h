#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Types.h"

namespace lw {

class Widget;

// One place on the HUD, in the fields of a widget's layout (canvas units, y up): anchors in the
// parent, pivot, the pivot's offset and the size (added to the anchor rect's size).
struct HudPlace {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
};

// A row or column of HUD controls that packs the ones shown, in the listed order, so a control
// that appears later takes the next place and a hidden one leaves no gap.
struct HudRow {
    std::string name;
    HudPlace place;  // the row itself; its length follows its items
    LayoutAxis axis = LayoutAxis::Horizontal;
    float spacing = 0.0f;
    Vec2 itemSize{100.0f, 100.0f};
    std::vector<std::string> items;
};

// The HUD's layout table (assets/scene/hud.json): where every control and box of the gameplay
// screen sits, anchored to the screen's edges and corners so it adapts to the window's shape, and
// the strip at the bottom kept for the ad banner, which nothing of the HUD enters. Builders make
// their controls and hand them to Place(); nothing else positions a HUD control. Owned by the
// game scene.
class HudLayout {
public:
    // Reads the table; throws std::runtime_error naming the file and the key that is wrong.
    static HudLayout Load(const std::filesystem::path& path);
    static HudLayout Parse(const std::string& text, const std::string& source);

    // Height of the ad banner's strip at the bottom of the screen, canvas units.
    float bannerStrip = 0.0f;
    std::vector<HudRow> rows;

    // Makes each row's holder under `hud` (lets the pointer through). Call once, before Place().
    void BuildRows(Widget& hud) const;
    // Puts `w` where the table says: into its row (at its listed place among the items already
    // there, sized as the row's items) or at its own place in its current parent. Returns false,
    // with an error line naming the widget, when the table does not name it.
    bool Place(Widget& hud, Widget& w) const;
    // The size the table gives a name (a row's item size, or its place's size); {0, 0} for none.
    Vec2 SizeOf(std::string_view name) const;
    bool Names(std::string_view name) const;
    // Every name the table places (rows' items and single places).
    std::vector<std::string> AllNames() const;

private:
    struct NamedPlace {
        std::string name;
        HudPlace place;
    };
    const HudRow* RowOf(std::string_view name, int* index = nullptr) const;
    const HudPlace* PlaceOf(std::string_view name) const;

    std::vector<NamedPlace> places_;
};

}  // namespace lw
