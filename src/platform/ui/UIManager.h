#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/ui/BaseScreen.h"
#include "platform/ui/ScreenData.h"
#include "platform/ui/UIRoot.h"

namespace lw {

// The screen registry: maps each screen's type to the screen. Init() collects every BaseScreen under
// the UI root (descendants at any depth; the first screen of a type wins). GetScreen rebuilds the
// registry first when it was never built or when one of its screens has been deleted since.
// Display, Hide and Switch drive a screen's show and hide steps; Switch turns the root's widget input
// off for the change and on again before its completion action. Owned by the game next to the root.
class UIManager {
public:
    explicit UIManager(UIRoot& root);

    void Init();

    template <class T>
    T* GetScreen() {
        return dynamic_cast<T*>(GetScreen(std::type_index(typeid(T))));
    }
    BaseScreen* GetScreen(std::type_index type);
    std::size_t ScreenCount() const { return screens.size(); }

    void Display(BaseScreen* screen, const ScreenData& data = {}, std::function<void()> onDone = {});
    void Hide(BaseScreen* screen, std::function<void()> onDone = {});
    // Input off; hide `from` (skipped when null); when hidden, display `to` with `data`; when shown,
    // input on and `onDone`.
    void Switch(BaseScreen* from, BaseScreen* to, const ScreenData& data = {},
                std::function<void()> onDone = {});

    template <class T>
    T* Display(const ScreenData& data = {}, std::function<void()> onDone = {}) {
        T* s = GetScreen<T>();
        if (s) Display(s, data, std::move(onDone));
        return s;
    }
    template <class T>
    T* Hide(std::function<void()> onDone = {}) {
        T* s = GetScreen<T>();
        if (s) Hide(s, std::move(onDone));
        return s;
    }

private:
    struct Entry {
        BaseScreen* screen;
        std::weak_ptr<const void> life;
    };
    bool NeedsRebuild() const;

    UIRoot& root;
    bool built = false;
    std::unordered_map<std::type_index, Entry> screens;
};

}  // namespace lw
