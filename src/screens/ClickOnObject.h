#pragma once
#include <string>

#include "core/Types.h"
#include "screens/ITapTarget.h"
#include "screens/Types.h"

namespace lw {

class BobbinBaseValidation;
class CameraController;
class Node;
class PanZoom;
class WorldButtonManager;

// The tap target of one tappable world object: it tells a tap from a camera drag and hands the
// tap to the world-button manager. A press starts a tap (`isClickObject`); any drag step ends it
// and is forwarded to the camera's drag input, so a drag that starts on the object pans the view.
// A release counts as a tap only while it is still a tap and the camera is neither panned nor
// pinched (`isTouch`). OnPointerUp(nullptr) is a tap made by code and needs no press.
//
// Drags are blocked on the farm while the tutorial's collector-hire step runs: the camera does
// not move then. All fields but `isClickObject` are scene settings. Owned by the scene (or the
// station that owns the object); the references are not owned.
class ClickOnObject : public ITapTarget {
public:
    explicit ClickOnObject(Node& object) : node(&object) {}

    Node* node;  // the object itself
    WorldButtonManager* worldButtonManager = nullptr;
    CameraController* cameraController = nullptr;
    PanZoom* panZoom = nullptr;
    Machines machines = Machines::None;
    BobbinBaseValidation* baseValidation = nullptr;
    std::string stringId;
    int mainIndex = 0;
    int subIndex = 0;
    // A manager figure (machines None): which panel, and the manager it shows (non-owning; typed
    // by the managers that fill them).
    ManagerType managerType = ManagerType::FarmTrolly;
    void* machineWorkerManager = nullptr;
    void* trollyManager = nullptr;
    // The point the camera centres on; the object itself when null.
    Node* lookAtObject = nullptr;
    bool isClickObject = false;

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent* e) override;

    bool DragsBlocked() const;

private:
    void Tapped();
};

}  // namespace lw
