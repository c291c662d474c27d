#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {

struct GameCompleteData;

// The top bar of the HUD: the level label and the sub-level progress bars (five segment images
// and one fill image per sub-level). A widget owned by the HUD.
class GameTopUI : public Widget {
public:
    explicit GameTopUI(std::string widgetName);

    std::array<Image*, 5> progressImages{};
    std::vector<Image*> progressImageSliders;
    Text* levelNumText = nullptr;

    // "LEVEL n" for a one-sub-level level, else "LEVEL n - k" with k the sub-level's position.
    static std::string LevelLabel(const GameCompleteData& data);
};

}  // namespace lw
