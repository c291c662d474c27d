#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace lw {

class GameScene;
class MetaObjects;

// The order scene data of assets/scene/orders.json: the countdown before a batch, the customer
// portraits and quotes, the product pictures (indexed by FashionType), the tab colours and where
// the customer stands in the world.
struct OrderSceneData {
    float newOrderWaitTime = 30.0f;
    std::vector<std::string> customerSprite;
    std::vector<std::string> customersQuotes;
    std::vector<std::string> fashionSprite;
    std::vector<float> selectedColor;     // r, g, b, a
    std::vector<float> notSelected;       // r, g, b, a
    std::vector<float> customerPosition;  // x, y, z

    template <class V>
    void Fields(V& v) {
        v("newOrderWaitTime", newOrderWaitTime);
        v("customerSprite", customerSprite);
        v("customersQuotes", customersQuotes);
        v("fashionSprite", fashionSprite);
        v("selectedColor", selectedColor);
        v("notSelected", notSelected);
        v("customerPosition", customerPosition);
    }
};

// Reads and checks the order scene data; throws std::runtime_error naming the file and the key
// that is missing or wrong (fewer than three portraits, no quote, no product picture, a colour
// without four parts, a position without three, a negative wait).
OrderSceneData LoadOrderSceneData(const std::filesystem::path& file);

// Builds the customer orders into the game scene: the HUD order button with its countdown, badge,
// progress bar and completion notice; the order panel with its three views; the customer in the
// world; the order generator and the panel controller (owned by a MetaObjects widget of the UI
// tree), wired together and installed as the game manager's order hook. Reads
// assets/scene/orders.json. Call once, before the game manager's first frame.
void BuildMeta(GameScene& scene);

// The order objects of a scene built by BuildMeta; null when there are none.
MetaObjects* FindMetaObjects(const GameScene& scene);

}  // namespace lw
