#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Types.h"
#include "platform/ui/Widget.h"
#include "screens/ScreenTutorial.h"

namespace lw {

class CameraController;
class ClickOnObject;
class GameplayViewButtons;
class LocalNotificationScript;
class NativeSharing;
class Node;
class PanZoom;
class PinchZoom;
class PopupView;
class SettingView;
class SocialSharing;
class WorldButtonManager;
class WorldTapInput;

// Keeps the game scene's camera, world-tap, pop-up, settings, notification and sharing objects
// together for the life of the scene. It is an empty, hidden widget of the UI tree (the scene
// builder adds it), so the scene's UI tree owns these objects and they go with the scene; nothing
// draws it and nothing hits it. It outlives the scene's behaviour list and the game manager, so the
// objects' destructors touch neither them nor the input router.
//
// The widgets (pop-up, settings screen) are owned by the UI tree itself; this holds pointers.
class ScreenObjects : public Widget {
public:
    static constexpr const char* kName = "ScreenObjects";

    explicit ScreenObjects(std::string widgetName = kName);
    ~ScreenObjects() override;

    std::unique_ptr<PanZoom> panZoom;
    std::unique_ptr<PinchZoom> pinchZoom;
    std::unique_ptr<CameraController> cameraController;
    std::unique_ptr<WorldButtonManager> worldButtonManager;
    std::unique_ptr<WorldTapInput> worldTapInput;
    std::unique_ptr<GameplayViewButtons> gameplayButtons;
    std::unique_ptr<LocalNotificationScript> localNotificationScript;
    std::unique_ptr<NativeSharing> nativeSharing;
    std::unique_ptr<SocialSharing> socialSharing;
    std::vector<std::unique_ptr<ClickOnObject>> tapTargets;

    // The tutorial as the purchase screens reach it (none installed: its steps do nothing).
    ScreenTutorialHook tutorial;

    PopupView* popupView = nullptr;
    SettingView* settingView = nullptr;
    // The parent of the camera rig: it holds the offset from the point the camera centres on to
    // where the camera stands.
    Node* cameraPivot = nullptr;

    // Makes `node` tappable as `kind`: a tap target wired to the world-button manager, the camera
    // and its drag input, registered with the world tap input; the node's `kind` becomes the
    // kind's name. The node needs a collider (on itself or a child) to be hit.
    ClickOnObject& AddTapTarget(Node& node, Machines kind, std::string stringId = {});
};

}  // namespace lw
