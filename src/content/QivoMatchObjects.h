#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Widget.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/QivoRewardBank.h"
#include "tilematch/QivoRewardTable.h"
#include "tilematch/SpriteScriptableWrapper.h"

namespace lw {

class Behaviour;
class IAudioService;
class Button;
class IQivoPopupPresenter;

// Keeps the tile-match mini-game's shared objects for the life of the game scene: the level and
// face catalogues, the reward table and bank, the pop-up adapter and the per-frame behaviour. A hidden, empty
// widget of the UI tree like the other builders' holders.
class QivoMatchObjects : public Widget {
public:
    static constexpr const char* kName = "QivoMatchObjects";

    explicit QivoMatchObjects(std::string widgetName = kName);
    ~QivoMatchObjects() override;

    LevelsScriptableWrapper levels;
    SpriteScriptableWrapper faces;
    QivoRewardTable rewardTable;
    std::unique_ptr<QivoRewardBank> rewards;
    std::filesystem::path folder;
    std::unique_ptr<IQivoPopupPresenter> popup;
    std::unique_ptr<Behaviour> frame;
    IAudioService* audio = nullptr;
    std::vector<Subscription> subscriptions;
    Button* playButton = nullptr;
    Widget* parent = nullptr;
};

}  // namespace lw
