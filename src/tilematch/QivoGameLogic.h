#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/GridConfig.h"
#include "platform/base/Math.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tilematch/AddCardToHolderCommand1.h"
#include "tilematch/BlockData.h"
#include "tilematch/BlockingRows.h"
#include "tilematch/CardGridNode.h"
#include "tilematch/CardView.h"
#include "tilematch/Holder.h"
#include "tilematch/Layer.h"
#include "tilematch/LevelData.h"
#include "tilematch/PosLogic.h"
#include "tilematch/Result.h"
#include "tilematch/SpriteScriptableWrapper.h"

namespace lw {

class QivoGameController;
class ShuffleAllTheCardsInGameplay;
struct QivoGamePlayWorld;
struct Runtime;

// What a board uses from the world around it. The controller fills it for its boards; tests, the
// solver and the benchmark fill it by hand. `runtime` and `faces`/`normalFaces` are required for a
// board that deals faces; everything else may stay null.
struct BoardEnvironment {
    Runtime* runtime = nullptr;
    // The holder slot objects, the shuffle pivot, the merge box and the scene the board's nodes are
    // made in; null: slots at the rest places, and a scene of the board's own.
    QivoGamePlayWorld* world = nullptr;
    // The animation parent (tileParentForAnimation); null: the board makes its own.
    Node* animationParent = nullptr;
    SpriteScriptableWrapper* faces = nullptr;
    const std::vector<SpriteWithId>* normalFaces = nullptr;
    // The authored motion curve of flying cards (0..1 -> 0..1); linear when empty.
    std::function<float(float)> movementCurve;
};

// The board of one sub-level: its stacked card layers, every card, the holder row of seven slots
// and the lists of remaining, matched, held and picked cards. Builds itself from a sub-level map,
// deals the faces, tells which cards are blocked, handles picks (holder, triples, win and loss)
// and runs the three boosters. Events, sounds and input go to the controller (`gameplay`) when
// there is one. Owned by the controller (its gameLogic) for the life of one sub-level; it owns
// its layers, cards and the level parent object they hang under, whose nodes it destroys with it.
class QivoGameLogic {
public:
    static constexpr int DEFAULT_CARD = 1;
    static constexpr std::size_t numOfItemMatch = 3;
    static constexpr int kHolderCount = 7;
    static constexpr float kLayerDepthStep = 60.0f;
    inline static const Vec2 cardOffset{0.627f, 0.722f};

    // The blocking windows, as offsets (dx, dy) of another card's anchor from this card's anchor.
    // Same layer: the overlapping cards drawn in front (right in the same row, or lower).
    static constexpr bool InSameLayerWindow(int dx, int dy) {
        return (dy == 0 && dx >= 1 && dx <= 9) || (dy >= -8 && dy <= -1 && dx >= -9 && dx <= 9);
    }
    static constexpr bool InSameLayer90Window(int dx, int dy) {
        return (dx == 1 && dy == 0) || (dy == -1 && dx >= -1 && dx <= 1);
    }
    // A higher layer: nine rows upward, eight downward, nine columns either way.
    static constexpr bool InAboveLayerWindow(int dx, int dy) {
        return dx >= -9 && dx <= 9 && dy >= -8 && dy <= 9;
    }
    static constexpr bool InAbove90Window(int dx, int dy) {
        return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
    }

    explicit QivoGameLogic(QivoGameController* controller);
    QivoGameLogic(QivoGameController* controller, BoardEnvironment environment);
    ~QivoGameLogic();
    QivoGameLogic(const QivoGameLogic&) = delete;
    QivoGameLogic& operator=(const QivoGameLogic&) = delete;

    QivoGameController* gameplay = nullptr;
    std::vector<std::unique_ptr<Layer>> layers;
    std::vector<CardView*> allCards;
    std::vector<CardView*> remainingCards;
    std::vector<CardView*> completedCards;
    std::vector<CardView*> mergeholderList;
    std::vector<CardView*> cardClickedOrder;
    std::vector<CardView*> slotMachineEffectCard;
    std::array<Holder, 7> holders{};
    Node* gameTransform = nullptr;
    bool ignoreMaxSpriteValueFromLevel = false;
    bool IsGameOver = false;
    bool IsLevelPassed = false;
    LevelData* levelData = nullptr;
    Node* layerParentPrefab = nullptr;
    Node* allLevelsParent = nullptr;
    int subLevel = 0;
    GridConfig gridConfig;
    std::unique_ptr<AddCardToHolderCommand1> cardResultGenerator;
    std::unique_ptr<PosLogic> posLogic;

    // --- building (Board.cpp) ---------------------------------------------------------------------
    // Builds the board of levelData.miniLevel[subLevel] and deals its faces. A map that cannot be
    // decoded, or a card count that is not a multiple of 3, or a deal that leaves cards without a
    // valid face, leaves the board unplayable: BuildError() then says why (and no face is dealt).
    void Init(LevelData& level, int subLevelIndex);
    // Empty when the board was built and dealt.
    const std::string& BuildError() const { return buildError_; }
    bool IsPlayable() const { return buildError_.empty(); }
    // The face groups of the map: card kind (2 to 6) -> group number, in order of first appearance.
    const FaceGroupMap& FaceGroups() const { return faceGroups_; }

    void SortingValueCalculation(GridIndex index, CardGridNode& node);
    static int SortingValue(GridIndex index) { return 100 * index.x - 10000 * index.y; }
    static float ZValue(int sortingValue);
    void SortCards(Layer& layer);
    void SortCardsInAllLayers();
    void FixLayerOrderByPosition();
    void AddLayerAsAsFirst();
    void DisposeObjects();
    // The GID table: (reveal effect, card kind). GIDs of 13 or more log "Invalid level data" and
    // give a kind-1 card without the effect.
    static std::pair<bool, int> GetFinalCardID(int id);
    // Deals a face to a card: id, image, face record and special mark.
    static void AddDataToCard(CardView& card, const SpriteWithId& face) { card.AddData(face); }

    // --- blocking (Board.cpp) ---------------------------------------------------------------------
    BlockData CheckCardBlock(const CardGridNode& node) const;
    bool CheckBlockInSameLayer(const CardGridNode& node) const;
    bool CheckBlock90PercenetInSameLayer(const CardGridNode& node) const;
    bool HasAboveLayer(const CardGridNode& node) const;
    bool CheckBlockInAboveLayer(GridIndex index, const Layer& layer) const;
    bool CheckBlock90InAboveLayer(const CardGridNode& node) const;
    void UpdateCardViewBasedOnBlockStatus();
    void UpdateCardViewBasedOnBlockStatusWithAnimation();

    // --- picking and the holder (Play.cpp) ---------------------------------------------------------
    void OnCardClicked(CardView* card);
    bool CheckHolderToMatchCard() const;
    bool CheckGameOver() const { return mergeholderList.size() > 6; }
    void MoveCardToHolder(const Result& result);
    void OnLevelPassed();
    void OnLevelFaild();
    // Holder motion; the controller calls it once per frame after all other per-frame work.
    void MyUpdate();

    // --- boosters (Boosters.cpp) -------------------------------------------------------------------
    bool CanDoUndo() const { return !mergeholderList.empty(); }
    bool CanRemoveCard() const { return !mergeholderList.empty(); }
    bool CanShuffleAllCards() const { return !mergeholderList.empty(); }
    void UndoLastCard();
    void RemoveCardFromMergeList();
    void ShuffleAllCards();
    // True while a shuffle animation runs.
    bool IsShuffling() const { return shuffle_ != nullptr; }

    const BoardEnvironment& Environment() const { return env_; }
    // The scene the board's nodes live in.
    Scene& GetScene() const { return *scene_; }
    // Cards on the board (status InGame) in build order.
    std::vector<CardView*> CardsOnBoard() const;

private:
    void EnsurePosLogic();
    void EnableInput(bool on);
    void MatchSequence(Result result);
    void PlaceHolders();
    void Fail(std::string message);

    BoardEnvironment env_;
    std::string buildError_;
    // Rebuilt at the start of every blocking refresh.
    BlockingRows blockingRows_;
    FaceGroupMap faceGroups_;
    Node* MakeLayerObject(int index);

    // Declared before the cards: deleted after them.
    std::unique_ptr<Scene> ownedScene_;
    Scene* scene_ = nullptr;
    Node* ownedAnimationParent_ = nullptr;
    std::vector<std::unique_ptr<CardView>> ownedCards_;
    std::unique_ptr<ShuffleAllTheCardsInGameplay> shuffle_;
};

}  // namespace lw
