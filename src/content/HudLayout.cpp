/*
 * Turns the HUD's JSON table into rows and single places, then applies them to widgets. Load reads
 * the file and hands its text to Parse, which throws at the first entry it refuses, so a half-read
 * table never reaches a caller. BuildRows makes one holder widget per row, and Place later looks
 * that holder up by name, so BuildRows has to run first. The lookups are linear scans that stop at
 * the first match; Parse refuses a name used twice, so the order of scanning decides nothing.
 */
#include "content/HudLayout.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/store/JsonTextLimits.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;

// Never returns, so callers can use a value straight after their check. A bad spacing in a row
// named left reads "<source>: rows.left.spacing: wants a number".
[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& what) {
    throw std::runtime_error(source + ": " + key + ": " + what);
}

// Whole numbers and decimals both pass, but the array must hold exactly two entries; a missing or
// extra one throws rather than being filled in or dropped.
Vec2 ReadVec2(const Json& j, const std::string& source, const std::string& key) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(source, key, "wants two numbers, [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// "anchor" (one point; the pivot defaults to it) or "anchorMin" with "anchorMax", then "pivot",
// "position" and "size".
HudPlace ReadPlace(const Json& j, const std::string& source, const std::string& key) {
    if (!j.is_object()) Fail(source, key, "wants an object");
    HudPlace p;
    if (j.contains("anchor")) {
        // One point collapses the anchor rect, so [0, 1] gives both anchors and the pivot (0, 1).
        // When "anchor" is present, "anchorMin" and "anchorMax" are not read.
        p.anchorMin = p.anchorMax = p.pivot = ReadVec2(j["anchor"], source, key + ".anchor");
    } else if (j.contains("anchorMin") && j.contains("anchorMax")) {
        p.anchorMin = ReadVec2(j["anchorMin"], source, key + ".anchorMin");
        p.anchorMax = ReadVec2(j["anchorMax"], source, key + ".anchorMax");
        // The default pivot is the middle of the anchor rect: (0, 0) and (1, 0) give (0.5, 0).
        p.pivot = (p.anchorMin + p.anchorMax) * 0.5f;
    } else {
        Fail(source, key, "wants \"anchor\" or \"anchorMin\" and \"anchorMax\"");
    }
    // Has to follow the anchor branches, which set a default pivot that this explicit one
    // replaces. Fields left out keep the HudPlace defaults.
    if (j.contains("pivot")) p.pivot = ReadVec2(j["pivot"], source, key + ".pivot");
    if (j.contains("position")) p.position = ReadVec2(j["position"], source, key + ".position");
    if (j.contains("size")) p.size = ReadVec2(j["size"], source, key + ".size");
    return p;
}

void Apply(Widget& w, const HudPlace& p) {
    w.SetAnchors(p.anchorMin, p.anchorMax);
    w.pivot = p.pivot;
    w.anchoredPosition = p.position;
    w.sizeDelta = p.size;
}

}  // namespace

HudLayout HudLayout::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

HudLayout HudLayout::Parse(const std::string& text, const std::string& source) {
    CheckContentJson(source, text);
    // The flags turn parser exceptions off and let comments stand in the text. Broken syntax then
    // yields a discarded value, which the next check reports in the same form as other errors.
    const Json root = Json::parse(text, nullptr, false, true);
    if (root.is_discarded() || !root.is_object()) Fail(source, "(file)", "is not a JSON object");
    HudLayout layout;
    if (!root.contains("bannerStrip") || !root["bannerStrip"].is_number())
        Fail(source, "bannerStrip", "wants a number");
    layout.bannerStrip = root["bannerStrip"].get<float>();
    std::vector<std::string> seen;
    // Row names, row items and single places share one pool of names, because a widget is matched
    // to its position by name alone and could not have two.
    auto claim = [&](const std::string& name, const std::string& key) {
        for (const std::string& s : seen)
            if (s == name) Fail(source, key, "places '" + name + "' a second time");
        seen.push_back(name);
    };
    if (root.contains("rows")) {
        if (!root["rows"].is_object()) Fail(source, "rows", "wants an object of rows");
        for (const auto& [name, j] : root["rows"].items()) {
            const std::string key = "rows." + name;
            HudRow row;
            row.name = name;
            row.place = ReadPlace(j, source, key);
            // A row without "axis" is horizontal; a string other than the two known ones is
            // refused instead of falling back.
            const std::string axis = j.value("axis", std::string("horizontal"));
            if (axis != "horizontal" && axis != "vertical")
                Fail(source, key + ".axis", "is horizontal or vertical");
            row.axis = axis == "vertical" ? LayoutAxis::Vertical : LayoutAxis::Horizontal;
            if (j.contains("spacing")) {
                if (!j["spacing"].is_number()) Fail(source, key + ".spacing", "wants a number");
                row.spacing = j["spacing"].get<float>();
            }
            if (!j.contains("itemSize")) Fail(source, key + ".itemSize", "is missing");
            row.itemSize = ReadVec2(j["itemSize"], source, key + ".itemSize");
            if (!j.contains("items") || !j["items"].is_array())
                Fail(source, key + ".items", "wants a list of names");
            for (const Json& item : j["items"]) {
                if (!item.is_string()) Fail(source, key + ".items", "wants names");
                claim(item.get<std::string>(), key + ".items");
                row.items.push_back(item.get<std::string>());
            }
            // The row's own name is claimed too, since its holder becomes a widget found by that
            // name. Coming after the items, this also refuses a row that lists itself.
            claim(name, key);
            layout.rows.push_back(std::move(row));
        }
    }
    if (root.contains("places")) {
        if (!root["places"].is_object()) Fail(source, "places", "wants an object of places");
        for (const auto& [name, j] : root["places"].items()) {
            claim(name, "places." + name);
            layout.places_.push_back({name, ReadPlace(j, source, "places." + name)});
        }
    }
    return layout;
}

// Writes index only on a match, so a caller's starting value survives a miss. The returned pointer
// points into rows and is valid only while that vector is unchanged.
const HudRow* HudLayout::RowOf(std::string_view name, int* index) const {
    for (const HudRow& row : rows) {
        for (std::size_t i = 0; i < row.items.size(); ++i) {
            if (row.items[i] != name) continue;
            if (index) *index = static_cast<int>(i);
            return &row;
        }
    }
    return nullptr;
}

const HudPlace* HudLayout::PlaceOf(std::string_view name) const {
    for (const NamedPlace& p : places_)
        if (p.name == name) return &p.place;
    return nullptr;
}

void HudLayout::BuildRows(Widget& hud) const {
    for (const HudRow& row : rows) {
        // A holder that already exists is left as it is, so a repeated call adds no second one.
        if (hud.FindChild(row.name)) continue;
        Widget* holder = hud.AddChild<Widget>(row.name);
        Apply(*holder, row.place);
        holder->raycastTarget = false;
        holder->childLayout = row.axis;
        holder->layoutSpacing = row.spacing;
        holder->layoutFitContent = true;
        // Must come after Apply, which set both sizes from the table. Only the cross axis is fixed
        // here: a horizontal row with items of 100 by 80 gets height 80, and its length is left to
        // the content fit.
        if (row.axis == LayoutAxis::Horizontal)
            holder->sizeDelta.y = row.itemSize.y;
        else
            holder->sizeDelta.x = row.itemSize.x;
    }
}

bool HudLayout::Place(Widget& hud, Widget& w) const {
    int index = 0;
    if (const HudRow* row = RowOf(w.Name(), &index)) {
        Widget* holder = hud.FindChild(row->name);
        if (!holder) {
            Log::Error("HudLayout: the row " + row->name + " of " + w.Name() + " is not built");
            return false;
        }
        w.sizeDelta = row->itemSize;
        // Before the first item already there that the table lists after this one.
        std::size_t at = holder->ChildCount();
        // With A, B and C listed and A and C present, placing B (index 1) passes A (0) and stops
        // at C (2), giving position 1. Children the table does not list in this row are skipped;
        // with no later item, the widget goes last.
        for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
            int other = 0;
            if (RowOf(holder->Child(i)->Name(), &other) == row && other > index) {
                at = i;
                break;
            }
        }
        // A widget already in its holder only gets its size set again and keeps its position.
        // Otherwise ownership moves from the old parent to the holder; detaching does not shift
        // the computed position, because the old parent is a different widget.
        if (w.Parent() != holder) {
            Widget* from = w.Parent();
            std::unique_ptr<Widget> owned = from ? from->DetachChild(&w) : nullptr;
            if (!owned) {
                Log::Error("HudLayout: " + w.Name() + " has no parent to take it from");
                return false;
            }
            holder->AdoptChildAt(std::move(owned), at);
        }
        return true;
    }
    if (const HudPlace* place = PlaceOf(w.Name())) {
        Apply(w, *place);
        return true;
    }
    Log::Error("HudLayout: the layout table has no place for " + w.Name());
    return false;
}

Vec2 HudLayout::SizeOf(std::string_view name) const {
    if (const HudRow* row = RowOf(name)) return row->itemSize;
    if (const HudPlace* place = PlaceOf(name)) return place->size;
    return {0.0f, 0.0f};
}

bool HudLayout::Names(std::string_view name) const { return RowOf(name) || PlaceOf(name); }

// Row names are left out, and RowOf does not match them either, so Names() is false for a holder
// even though Parse reserves its name.
std::vector<std::string> HudLayout::AllNames() const {
    std::vector<std::string> out;
    for (const HudRow& row : rows) out.insert(out.end(), row.items.begin(), row.items.end());
    for (const NamedPlace& p : places_) out.push_back(p.name);
    return out;
}

}  // namespace lw
