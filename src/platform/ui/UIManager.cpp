/*
 * Finds screens by their runtime type and chains their hide and show steps through completion
 * callbacks. Lookups read a cached map that is rebuilt on demand; each entry pairs a raw pointer
 * with a life token, so a deleted screen is noticed before its pointer is used.
 */
#include "platform/ui/UIManager.h"

#include <typeinfo>

namespace lw {

UIManager::UIManager(UIRoot& uiRoot) : root(uiRoot) {}

void UIManager::Init() {
    screens.clear();
    for (BaseScreen* s : root.DescendantsOfType<BaseScreen>()) {
        if (s->IsDestroyPending()) continue;
        screens.try_emplace(std::type_index(typeid(*s)), Entry{s, s->LifeToken()});
    }
    built = true;
}

bool UIManager::NeedsRebuild() const {
    if (!built) return true;
    for (const auto& [type, e] : screens) {
        // The token is tested first: the pointer may be dereferenced only while its screen still
        // exists. Screens added after a build do not trigger a rebuild.
        if (e.life.expired() || e.screen->IsDestroyPending()) return true;
    }
    return false;
}

BaseScreen* UIManager::GetScreen(std::type_index type) {
    if (NeedsRebuild()) Init();
    auto it = screens.find(type);
    return it == screens.end() ? nullptr : it->second.screen;
}

void UIManager::Display(BaseScreen* screen, const ScreenData& data, std::function<void()> onDone) {
    if (screen) screen->Display(data, std::move(onDone));
}

void UIManager::Hide(BaseScreen* screen, std::function<void()> onDone) {
    if (screen) screen->Hide(std::move(onDone));
}

void UIManager::Switch(BaseScreen* from, BaseScreen* to, const ScreenData& data,
                       std::function<void()> onDone) {
    root.SetInputEnabled(false);
    // `to` may be deleted while `from` is hiding, so its token travels with the callback; if it
    // has expired, finish() runs directly and input still comes back on.
    auto life = to ? to->LifeToken() : std::weak_ptr<const void>();
    auto showNext = [this, to, life, data, done = std::move(onDone)]() mutable {
        auto finish = [this, done = std::move(done)] {
            root.SetInputEnabled(true);
            if (done) done();
        };
        if (to && !life.expired()) {
            to->Display(data, std::move(finish));
        } else {
            finish();
        }
    };
    if (from) {
        from->Hide(std::move(showNext));
    } else {
        showNext();
    }
}

}  // namespace lw
