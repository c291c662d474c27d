/*
 * Builds the top bar's label, segments and fills as child widgets with fixed anchors and sizes,
 * and words the level label from a progress record.
 */
#include "tilematch/GameTopUI.h"

#include "tilematch/GameCompleteData.h"

namespace lw {

GameTopUI::GameTopUI(std::string widgetName) : Widget(std::move(widgetName)) {
    levelNumText = AddChild<Text>("LevelNumText", "LEVEL 1", 44.0f);
    levelNumText->bold = true;
    levelNumText->color = {0.36f, 0.24f, 0.14f, 1.0f};
    levelNumText->SetAnchorPoint({0.5f, 0.75f}, {400.0f, 60.0f});
    for (std::size_t i = 0; i < progressImages.size(); ++i) {
        Image* segment = AddChild<Image>("Progress-" + std::to_string(i));
        segment->color = {0.25f, 0.2f, 0.16f, 0.55f};
        // Centres lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width.
        segment->SetAnchorPoint({0.1f + 0.2f * static_cast<float>(i), 0.3f}, {120.0f, 24.0f});
        progressImages[i] = segment;
    }
    for (int i = 0; i < 2; ++i) {
        Image* fill = AddChild<Image>("ProgressFill-" + std::to_string(i));
        fill->color = {0.36f, 0.72f, 0.36f, 1.0f};
        // The first fill is centred on segments 0 to 2 and is 3 × 120 wide, the second on segments
        // 3 and 4 with 2 × 120.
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
