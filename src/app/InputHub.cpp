/*
 * Chooses a router for each input event and remembers, per pointer id, which router took the
 * press. Entry points first run Sync, directly or through RouterFor, so a scene switch is noticed
 * before a stored router pointer is used. Presses, pinches and wheel turns are routed by position,
 * while moves and releases follow the remembered owner. The owner map holds raw pointers, so its
 * entries must go when their router goes.
 */
#include "app/InputHub.h"

#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "platform/scene/Camera.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace lw {

InputHub::InputHub(GameHost& host) : host_(host) {}

InputHub::~InputHub() = default;

void InputHub::SetOverlay(UIRoot* overlay, std::function<bool()> modal, std::function<void()> onBack) {
    overlay_ = overlay;
    overlayModal_ = std::move(modal);
    overlayBack_ = std::move(onBack);
    // The owner map may point at the router destroyed here, so it is emptied too; scene presses
    // are forgotten with it, and their later moves and releases are ignored.
    overlayRouter_.reset();
    owners_.clear();
}

void InputHub::SetScreenSize(Vec2 pixels) {
    screen_ = pixels;
    Sync();
}

void InputHub::Sync() {
    UIRoot* ui = host_.CurrentUI();
    // The address alone is not enough: a new UI tree can be allocated where the old one stood, and
    // then only the expired life token reveals the switch. With no UI the token is empty and
    // counts as expired, so this block runs on each call.
    if (ui != sceneUi_ || sceneLife_.expired()) {
        // A new scene: pointers held by the old one's router are gone with it.
        std::erase_if(owners_, [this](const auto& entry) { return entry.second != overlayRouter_.get(); });
        sceneUi_ = ui;
        sceneLife_ = ui ? ui->LifeToken() : std::weak_ptr<const void>();
        if (!host_.Game() && ui != loadingUi_) {
            loadingRouter_ = ui ? std::make_unique<InputRouter>(*ui) : nullptr;
            loadingUi_ = ui;
        } else if (host_.Game()) {
            loadingRouter_.reset();
            loadingUi_ = nullptr;
        }
    }
    if (ui) ui->SetScreenSize(screen_);
    if (overlay_) overlay_->SetScreenSize(screen_);
    if (GameScene* game = host_.Game(); game && game->mainCamera) game->mainCamera->viewportSize = screen_;
}

InputRouter* InputHub::SceneRouter() {
    Sync();
    if (GameScene* game = host_.Game()) return game->input.get();
    return loadingRouter_.get();
}

InputRouter* InputHub::OverlayRouter() {
    if (!overlay_) return nullptr;
    if (!overlayRouter_) overlayRouter_ = std::make_unique<InputRouter>(*overlay_);
    return overlayRouter_.get();
}

InputRouter* InputHub::RouterFor(Vec2 position) {
    // Asked for first even when the overlay wins, because it runs Sync, which gives the overlay
    // its screen size before the hit test below.
    InputRouter* scene = SceneRouter();
    if (InputRouter* over = OverlayRouter()) {
        if ((overlayModal_ && overlayModal_()) || over->IsPointerOverWidget(position)) return over;
    }
    return scene;
}

Widget* InputHub::WidgetAt(Vec2 position) {
    InputRouter* router = RouterFor(position);
    return router ? router->WidgetAt(position) : nullptr;
}

void InputHub::PointerDown(int pointerId, Vec2 position) {
    InputRouter* router = RouterFor(position);
    if (!router) return;
    // RouterFor has already dropped owners from a former scene. If id 0 is pressed twice without a
    // release, its first router gets a PointerUp before the second press is handed out.
    if (auto it = owners_.find(pointerId); it != owners_.end() && it->second) {
        it->second->PointerUp(pointerId, position);  // a press we never saw released
    }
    owners_[pointerId] = router;
    router->PointerDown(pointerId, position);
}

void InputHub::PointerMove(int pointerId, Vec2 position) {
    Sync();
    auto it = owners_.find(pointerId);
    if (it != owners_.end()) it->second->PointerMove(pointerId, position);
}

void InputHub::PointerUp(int pointerId, Vec2 position) {
    Sync();
    auto it = owners_.find(pointerId);
    if (it == owners_.end()) return;
    InputRouter* router = it->second;
    // The entry goes before the router is told, so a handler that calls back into the hub finds
    // the pointer already released.
    owners_.erase(it);
    router->PointerUp(pointerId, position);
}

void InputHub::CancelAllPointers() {
    Sync();
    for (auto& [id, router] : owners_) router->CancelAllPointers();
    owners_.clear();
}

void InputHub::Pinch(Vec2 centre, float scale) {
    if (InputRouter* router = RouterFor(centre)) router->Pinch(centre, scale);
}

void InputHub::Scroll(Vec2 position, Vec2 notches) {
    if (InputRouter* router = RouterFor(position)) router->Scroll(position, notches);
}

void InputHub::BackKey() {
    Sync();
    if (overlayModal_ && overlayModal_()) {
        // While the overlay is modal the key is used up here even without a handler, so it does
        // not reach the scene.
        if (overlayBack_) overlayBack_();
        return;
    }
    if (InputRouter* router = SceneRouter()) router->BackKey();
}

Widget* InputHub::FindShownWidget(std::string_view name, std::string* whyNot) {
    Sync();
    bool hiddenOnly = false;
    for (UIRoot* root : {overlay_, host_.CurrentUI()}) {
        if (!root) continue;
        root->Layout();
        Widget* found = nullptr;
        std::function<void(Widget*)> visit = [&](Widget* w) {
            if (found) return;
            if (w->Name() == name) {
                if (w->IsActiveInHierarchy() && !w->IsDestroyPending()) {
                    found = w;
                    return;
                }
                // The walk goes on below and beside a hidden match, so a shown widget of the same
                // name further on, or in the scene's tree, still wins.
                hiddenOnly = true;
            }
            for (const auto& child : w->Children()) visit(child.get());
        };
        visit(root);
        if (found) return found;
    }
    if (whyNot)
        *whyNot = hiddenOnly ? "widget '" + std::string(name) + "' is not shown"
                             : "no widget named '" + std::string(name) + "'";
    return nullptr;
}

}  // namespace lw
