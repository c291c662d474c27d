#pragma once
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"
#include "tilematch/QivoGamePlay.h"

namespace lw {

// The root of the mini-game's HUD: the HUD itself, the images used by the special-match effect
// (the first is copied for each flight) with the point they fly to, and the tutorial's hand.
// Screens are made under it (it is the controller's uiParent). A widget of the UI tree.
class QivoGamePlayUI : public Widget {
public:
    explicit QivoGamePlayUI(std::string widgetName = "QivoGamePlayUI");

    QivoGamePlay* qivoGamePlay = nullptr;
    std::vector<Image*> specialCardsDummy;
    Widget* targetPos = nullptr;
    Image* tutorialHand = nullptr;
};

}  // namespace lw
