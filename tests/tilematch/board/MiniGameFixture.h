#pragma once
// Small fixtures of the tile-match board tests: sub-level maps written cell by cell, a face
// catalogue, a headless board, and the whole mini-game (controller, HUD, store, sounds) driven at
// 1/60 s frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameData.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Runtime.h"
#include "platform/services/RecordingAudioService.h"
#include "platform/store/DataManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/UIRoot.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/OutOfSpaceController.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGameLogic.h"
#include "tilematch/QivoGamePlayUI.h"
#include "tilematch/SpriteScriptableWrapper.h"
#include "tilematch/WinGameController.h"

namespace lw::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// One card of a map: layer, cell (x from the left, y from the bottom) and GID.
struct Cell {
    int layer = 0;
    int x = 0;
    int y = 0;
    int gid = 1;
};

// A Tiled JSON map of `layerCount` tile layers of width x height holding the given cells.
inline std::string MapJson(int width, int height, int layerCount, const std::vector<Cell>& cells) {
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (int l = 0; l < layerCount; ++l) {
        std::vector<int> data(static_cast<std::size_t>(width * height), 0);
        for (const Cell& c : cells) {
            if (c.layer == l) data[static_cast<std::size_t>((height - 1 - c.y) * width + c.x)] = c.gid;
        }
        layers.push_back({{"type", "tilelayer"}, {"width", width}, {"height", height}, {"data", data}});
    }
    return nlohmann::ordered_json{{"layers", layers}}.dump();
}

// `count` cards in one row of layer 0, ten columns apart, so none blocks another.
inline std::vector<Cell> FreeRow(int count, int y = 0) {
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) cells.push_back({0, 10 * i, y, 1});
    return cells;
}

inline void FillFaces(SpriteScriptableWrapper& faces, int count) {
    for (int i = 0; i < count; ++i) {
        FaceSprite s;
        s.name = "face" + std::to_string(i);
        faces.sprites.push_back(s);
    }
}

inline LevelData MakeLevel(std::vector<std::string> maps, bool special = false) {
    LevelData level;
    level.useSpecialCard = special;
    for (std::size_t i = 0; i < maps.size(); ++i)
        level.miniLevel.push_back({"map" + std::to_string(i), maps[i]});
    level.maxCardValues = {10, 8, 6};
    return level;
}

// Gives a card face id `id` (no image, not special).
inline void SetFace(CardView* card, int id) { card->AddData(SpriteWithId{nullptr, id, false}); }

// A board built without a controller.
struct HeadlessBoard {
    LogCapture log;
    Runtime runtime;
    SpriteScriptableWrapper faces;
    std::vector<SpriteWithId> normal;
    LevelData level;
    std::unique_ptr<QivoGameLogic> board;

    explicit HeadlessBoard(const std::string& map, int faceCount = 12) {
        FillFaces(faces, faceCount);
        normal = faces.MakeNormalFaces();
        level = MakeLevel({map});
        BoardEnvironment env;
        env.runtime = &runtime;
        env.faces = &faces;
        env.normalFaces = &normal;
        board = std::make_unique<QivoGameLogic>(nullptr, env);
        board->Init(level, 0);
    }
    CardView* At(int layer, int x, int y) const {
        return board->layers[static_cast<std::size_t>(layer)]->Node(x, y).cardView;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(kFrame);
            board->MyUpdate();
        }
    }
};

class RecordingPopup : public IQivoPopupPresenter {
public:
    struct Shown {
        std::string content;
        bool isSingleButton = false;
    };
    void DisplayPopup(std::string_view, std::string_view content, bool isSingleButton) override {
        shown.push_back({std::string(content), isSingleButton});
    }
    std::vector<Shown> shown;
};

class ReadyVideoOffer : public IRewardVideoOffer {
public:
    bool HasRewardVideo() const override { return true; }
    void ShowRewardVideo(std::function<void()> onRewarded) override { pending = std::move(onRewarded); }
    // The video was watched to the end.
    void Finish() {
        auto f = std::move(pending);
        pending = nullptr;
        if (f) f();
    }
    std::function<void()> pending;
};

// The whole mini-game over an in-memory store, with recording sounds and pop-up.
struct MiniGame {
    LogCapture log;
    MemoryPreferenceStore store;
    DataManager data{store};
    Runtime runtime;
    GameData gameData;
    RecordingAudioService audio;
    RecordingPopup popup;
    SpriteScriptableWrapper faces;
    LevelsScriptableWrapper levels;
    UIRoot ui;
    QivoGamePlayUI* hud = nullptr;
    std::unique_ptr<QivoGameController> controller;
    std::vector<bool> exits;  // one entry per close: with celebration or not

    // One catalogue level per entry of `catalogue`, all enabled, played in catalogue order.
    explicit MiniGame(std::vector<LevelData> catalogue, IRewardVideoOffer* offer = nullptr,
                      int faceCount = 20) {
        FillFaces(faces, faceCount);
        const int n = static_cast<int>(catalogue.size());
        levels = LevelsScriptableWrapper(std::move(catalogue));
        LevelRCWrapper table;
        for (int i = 0; i < n; ++i) table.levels.push_back({i + 1, true, i, {10, 8, 6}});
        levels.UpdateRCData(table);
        hud = ui.AddChild<QivoGamePlayUI>("QivoGamePlayUI");
        QivoGameServices services;
        services.runtime = &runtime;
        services.data = &data;
        services.gameData = &gameData;
        services.audio = &audio;
        services.rewardOffer = offer;
        services.popup = &popup;
        services.levels = &levels;
        services.faces = &faces;
        services.uiRoot = &ui;
        services.exitToFactory = [this](bool celebrate) { exits.push_back(celebrate); };
        controller = std::make_unique<QivoGameController>(services);
        for (const std::string* s :
             {&controller->cardCollectSound, &controller->winSound, &controller->powerUsedSound,
              &controller->failSound, &controller->btnClickSound, &controller->cardClickAudio,
              &controller->specialCardMovedSound, &controller->bgSound}) {
            audio.AddSource(*s);
        }
        controller->qivoGamePlayUI = hud;
        controller->uiParent = hud;
        hud->qivoGamePlay->Start(*controller);
    }
    ~MiniGame() { controller.reset(); }

    void Frame() {
        runtime.Tick(kFrame);
        controller->MyUpdate();
        ui.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames until `done` holds; false when it did not within `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Starts the controller and plays level `level` up to the moment its cards are tappable.
    void Open(int level) {
        controller->Start();
        Frames(2);
        controller->StartGameWithAnimation(level);
        RunUntil([this] { return !controller->IsLoading(); });
    }
    QivoGameLogic& Board() { return *controller->gameLogic; }
    CardView* At(int layer, int x, int y) {
        return Board().layers[static_cast<std::size_t>(layer)]->Node(x, y).cardView;
    }
    // A tap through the card's tap target (ignored while input is off or the card not tappable).
    bool Tap(CardView* card) { return card->button.Click(); }
    int Plays(const std::string& source) const { return audio.Find(source)->playCount; }
};

}  // namespace lw::test
