#pragma once
#include <array>

#include "platform/base/Math.h"

namespace lw {

class Button;
class Image;
class Text;
class Widget;

// The widgets of the vehicle screen as the screen fills them: the frame (panel, tab buttons and
// highlights, arrows, close), one block per tab, and the particle holders. Every pointer is
// optional (null: that part is not shown and nothing is written to it). The widgets belong to the
// UI tree; the scene builder sets these pointers.
struct VehicleScreenWidgets {
    static constexpr int kTabCount = 6;
    static constexpr int kParticleHolderCount = 8;

    // A carrying worker's upgrade tab (factory trolley, bobbin storage, loom storage, white cloth).
    struct UpgradeTab {
        Text* speedText = nullptr;
        Text* capacityText = nullptr;
        Text* levelText = nullptr;
        Text* priceText = nullptr;
        Button* upgradeButton = nullptr;
        Widget* maxMarker = nullptr;       // shown in place of the button at the speed maximum
        Widget* particleHolder = nullptr;  // the upgrade button's cash effect
    };

    // The manager block of the farm-trolley and packaging tabs.
    struct ManagerBlock {
        Button* managerButton = nullptr;
        Image* managerPicture = nullptr;  // hidden at the speed maximum
        Widget* maxMarker = nullptr;
        Widget* particleHolder = nullptr;
    };

    Widget* panel = nullptr;  // the whole screen, shown while open
    std::array<Widget*, kTabCount> tabPanels{};
    std::array<Widget*, kTabCount> tabHighlights{};
    std::array<Button*, kTabCount> tabButtons{};
    Button* closeButton = nullptr;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;

    // Tab 0: the farm trolleys.
    struct FarmTrollyTab {
        Text* capacityText = nullptr;
        Text* speedText = nullptr;
        Text* quantityText = nullptr;
        Text* priceText = nullptr;         // the next trolley
        Text* upgradePriceText = nullptr;  // shown only
        Button* purchaseButton = nullptr;
        Widget* maxHireMarker = nullptr;  // shown once every trolley is bought
        Widget* particleHolder = nullptr;
        ManagerBlock manager;
        Button* dummyButton = nullptr;  // over the manager picture before 40 deliveries
    } farmTrolly;

    UpgradeTab factoryTrolly;
    UpgradeTab bobbinStorage;

    // Tab 3 adds the hire of the second loom worker to the upgrade block.
    struct LoomTab : UpgradeTab {
        Text* workersText = nullptr;
        Text* hirePriceText = nullptr;
        Button* hireButton = nullptr;
        Widget* maxHireMarker = nullptr;
        Widget* hireParticleHolder = nullptr;
    } loomStorage;

    UpgradeTab whiteClothStorage;

    // Tab 5: the packaging worker.
    struct PackagingTab {
        Text* capacityText = nullptr;
        Text* speedText = nullptr;
        ManagerBlock manager;
    } packaging;

    // Price buttons take these colours: covered by the money, or not.
    Color clickableColor{0.3f, 0.7f, 0.35f, 1.0f};
    Color notClickableColor{0.6f, 0.6f, 0.62f, 1.0f};

    // The eight holders of cash effects, emptied when the screen is hidden.
    std::array<Widget*, kParticleHolderCount> ParticleHolders() const {
        return {farmTrolly.particleHolder,         factoryTrolly.particleHolder,
                bobbinStorage.particleHolder,      loomStorage.particleHolder,
                loomStorage.hireParticleHolder,    whiteClothStorage.particleHolder,
                farmTrolly.manager.particleHolder, packaging.manager.particleHolder};
    }
};

}  // namespace lw
