#include "tilematch/GameTopUI.h"

#include "tilematch/GameCompleteData.h"

namespace lw {

GameTopUI::GameTopUI(std::string widgetName) : Widget(std::move(widgetName)) {
    levelNumText = AddChild<Text>("LevelNumText", "LEVEL 1", 40.0f);
    levelNumText->SetAnchorPoint({0.5f, 0.75f}, {400.0f, 60.0f});
    for (std::size_t i = 0; i < progressImages.size(); ++i) {
        Image* segment = AddChild<Image>("Progress-" + std::to_string(i), "progress_segment");
        segment->SetAnchorPoint({0.1f + 0.2f * static_cast<float>(i), 0.3f}, {120.0f, 24.0f});
        progressImages[i] = segment;
    }
    for (int i = 0; i < 2; ++i) {
        Image* fill = AddChild<Image>("ProgressFill-" + std::to_string(i), "progress_fill");
        fill->SetAnchorPoint({i == 0 ? 0.3f : 0.8f, 0.3f}, {i == 0 ? 360.0f : 240.0f, 24.0f});
        fill->fillMethod = FillMethod::Horizontal;
        fill->SetFillAmount(0.0f);
        progressImageSliders.push_back(fill);
    }
}

std::string GameTopUI::LevelLabel(const GameCompleteData& data) {
    std::string label = "LEVEL " + std::to_string(data.levelNumberSequence);
    if (data.subLevelProgresses.size() > 1)
        label += " - " + std::to_string(data.currentActiveSubLevelIndex + 1);
    return label;
}

}  // namespace lw
