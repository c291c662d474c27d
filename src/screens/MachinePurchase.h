#pragma once
#include <string>
#include <vector>

#include "core/StationTable.h"
#include "core/Types.h"
#include "platform/base/Event.h"
#include "platform/ui/Types.h"

namespace lw {

struct Runtime;
class Button;
class ClickOnObject;
class GameManager;
class IScreenTutorial;
class MillObjects;
class MissionProgress;
class ScreenObjects;
class ScreenTutorialHook;
class Text;
class Widget;
class WorldButtonManager;

// The machine shop: a panel with a machines tab, from which the first loom is bought, and a
// vehicles tab that leads to the vehicle screen. The HUD shop button does not open the panel
// itself: it taps the first bobbin machine in the world as the player would, which opens the
// machine screen on it; in the tutorial's loom-purchase step it taps the first loom instead,
// after topping the money up by 1000 when it is below 1000. The panel opens through Init.
//
// The world's tap targets are looked up by their stringId (the station keys) in the
// ScreenObjects at tap time, so they may be registered after this shop is built. Buying the loom
// pays once, marks its record and `loomMachineUnlock_1`, reports to the missions, saves the game,
// and unlocks the loom in the world 0.2 s later (pending calls are cancelled with this object).
//
// Owned by the scene's FarmScreenObjects; the widgets belong to the UI tree and are set by the
// scene builder; nothing referred to is owned.
class MachinePurchase {
public:
    static constexpr const char* kFirstBobbinId = StationTable::Key(StationId::bobbin_1);
    static constexpr const char* kFirstLoomId = StationTable::Key(StationId::loom_1);

    MachinePurchase(GameManager& manager, Runtime& runtime);
    ~MachinePurchase();
    MachinePurchase(const MachinePurchase&) = delete;
    MachinePurchase& operator=(const MachinePurchase&) = delete;

    // --- scene references ---
    const ScreenTutorialHook* tutorial = nullptr;  // null: no tutorial
    ScreenObjects* screenObjects = nullptr;        // the world's tap targets
    WorldButtonManager* worldButtonManager = nullptr;
    MillObjects* mill = nullptr;          // the loom unlocked in the world
    MissionProgress* missions = nullptr;  // the loom purchase reported

    Widget* panel = nullptr;  // shown while open (the backdrop and the card)
    Widget* card = nullptr;   // scaled on opening and closing
    Button* hudButton = nullptr;
    Button* closeButton = nullptr;
    Button* machinesTabHeader = nullptr;
    Button* vehiclesTabHeader = nullptr;
    Widget* machinesContent = nullptr;
    Widget* vehiclesContent = nullptr;
    Text* loomPriceText = nullptr;
    Button* loomBuyButton = nullptr;
    Widget* loomPurchasedMarker = nullptr;
    Widget* particleHolder = nullptr;
    Button* openVehicleScreenButton = nullptr;  // the vehicles tab's way to the vehicle screen

    Color clickableColor{0.3f, 0.7f, 0.35f, 1.0f};
    Color notClickableColor{0.6f, 0.6f, 0.62f, 1.0f};
    Color selectedHeaderColor{0.2f, 0.45f, 0.75f, 1.0f};
    Color normalHeaderColor{0.55f, 0.6f, 0.68f, 1.0f};

    // The kind Init was last given (scene data; the machines tab shows the looms whatever it is).
    Machines machineType = Machines::Loom;

    // Subscribes the operations below to the buttons' clicks (once the widgets are set).
    void BindButtons();
    bool IsOpen() const;

    // The first loom is not bought yet and its unlock price is covered by the money.
    bool CanPurchaseLoomMachine_1() const;

    // --- operations ---
    // The HUD shop button (see the class comment).
    void OnClickOpen();
    // Opens the panel: in the loom-purchase step the top-up, the close and vehicles buttons locked
    // and the tutorial's step shown; the card scales 0 -> 1 over 0.1 s; the machines tab shown.
    void Init(Machines type);
    // Ignored at tutorial index 8 or 9.
    void OnClickMachines();
    void OnClickVehicales();
    // Does nothing unless CanPurchaseLoomMachine_1().
    void OnClickPurchaseLoomMachine_1();
    // Ignored at tutorial index 8 or 9; otherwise click, pulse and Hide.
    void OnClickClose();
    // The card scales to 0 over 0.1 s, then the camera returns, the panel hides and the tutorial
    // looks for a due step.
    void Hide();
    // The loom's price, and its buy button or purchased marker.
    void InitMachineView();

    // The tap target registered for `stringId`; null when none is.
    ClickOnObject* FindTapTarget(const std::string& stringId) const;

private:
    IScreenTutorial& Tutorial() const;
    bool TabsLocked() const;
    void TopUpForTutorial();
    void Tap(const char* stringId);
    void ShowMachinesTab();
    void SetTutorialLocks(bool locked);

    GameManager& manager_;
    Runtime& runtime_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
