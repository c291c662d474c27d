/*
 * Turns one sub-level map into a playable board and works out which cards are covered by others.
 * Init resets the state, decodes the map into layers, creates a card for each non-zero cell,
 * computes the blocking and then deals faces. Each grid node and its card point at each other, so
 * blocking is computed on grid coordinates and shown on the card. Layer position in the vector is
 * the stacking order, with later layers on top. After cards move, the two refresh methods
 * recompute blocking from a snapshot of the layers.
 */
#include "tilematch/QivoGameLogic.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlayWorld.h"
#include "tilematch/ShuffleAllTheCardsInGameplay.h"
#include "tilematch/TiledMap.h"
#include "tilematch/TiledMapReader.h"

namespace lw {

// Without a controller the environment stays empty, so the board makes its own scene and animation
// parent.
QivoGameLogic::QivoGameLogic(QivoGameController* controller)
    : QivoGameLogic(controller, controller ? controller->MakeBoardEnvironment() : BoardEnvironment{}) {}

QivoGameLogic::QivoGameLogic(QivoGameController* controller, BoardEnvironment environment)
    : gameplay(controller), env_(std::move(environment)) {
    if (env_.world) {
        scene_ = env_.world->scene.get();
    } else {
        ownedScene_ = std::make_unique<Scene>();
        scene_ = ownedScene_.get();
    }
    allLevelsParent = scene_->CreateNode("LevelsParent");
    // Must be the first child made under allLevelsParent, because Init fetches the template with
    // Child(0).
    Node* layerTemplate = scene_->CreateNode("LayerTemplate", allLevelsParent);
    layerTemplate->SetActive(false);
    if (!env_.animationParent) {
        ownedAnimationParent_ = scene_->CreateNode("TileParentForAnimation");
        env_.animationParent = ownedAnimationParent_;
    }
    gameTransform = env_.animationParent;
    // The indices are set once here; PlaceHolders resets the card and position of each holder but
    // not its index.
    for (int k = 0; k < kHolderCount; ++k) holders[static_cast<std::size_t>(k)].index = k;
}

QivoGameLogic::~QivoGameLogic() {
    if (env_.runtime) {
        // Scheduled calls, routines and tweens that refer to this board, its cards or its layers
        // are stopped first, since they would otherwise run on after those objects are freed.
        env_.runtime->scheduler.CancelOwner(this);
        env_.runtime->routines.StopOwner(this);
        env_.runtime->tweens.Kill(allLevelsParent);  // the sub-level slide
        for (const auto& card : ownedCards_) {
            env_.runtime->tweens.Kill(card->GetRT());
            env_.runtime->tweens.Kill(card->imageParent);
            env_.runtime->tweens.Kill(&card->blockImage);
        }
        for (auto& layer : layers) env_.runtime->tweens.Kill(layer->layerParent);
    }
    shuffle_.reset();
    // The nodes go at the scene's end of frame (the cards' with them).
    ownedCards_.clear();
    scene_->Destroy(allLevelsParent);
    // Destroyed only when the constructor made it; a parent supplied through the environment
    // belongs to someone else.
    if (ownedAnimationParent_) scene_->Destroy(ownedAnimationParent_);
}

Node* QivoGameLogic::MakeLayerObject(int index) {
    Node* object = scene_->CreateNode("Layer-" + std::to_string(index), allLevelsParent);
    // Takes just the position from the template. FixLayerOrderByPosition later replaces its z.
    if (layerParentPrefab) object->SetLocalPosition(layerParentPrefab->LocalPosition());
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    object->SetActive(true);
    return object;
}

std::pair<bool, int> QivoGameLogic::GetFinalCardID(int id) {
    const TiledMap::CardTile tile = TiledMap::CardForGid(id);
    // Bad tile data is logged without calling Fail, so building goes on with the kind the table
    // returned.
    if (!tile.isValid) Log::Error("Invalid level data");
    return {tile.isSlotMachineEffect, tile.specificTileID};
}

// Maps the sorting value to a depth from 0 down to -50. Cell (0, 89) gives -890000, so t is 0 and
// the depth 0; cell (79, 0) gives 7900, so t is 1 and the depth -50. Values outside that range are
// clamped to the nearer end.
float QivoGameLogic::ZValue(int sortingValue) {
    const float t = static_cast<float>(sortingValue + 890000) / 897900.0f;
    return t >= 0.0f ? -50.0f * std::min(t, 1.0f) : 0.0f;
}

void QivoGameLogic::SortingValueCalculation(GridIndex index, CardGridNode& node) {
    node.sortingValue = SortingValue(index);
    node.zValue = ZValue(node.sortingValue);
    // Marks the node empty, so this has to run before a card is put on it.
    node.hasCardStatus = CardGridNodeStatus::Empty;
}

void QivoGameLogic::Fail(std::string message) {
    Log::Error(message);
    // Keeps the first message, as later failures may just follow from it; any message makes
    // IsPlayable false.
    if (buildError_.empty()) buildError_ = std::move(message);
}

// Needs gameTransform, since the slots' world positions are converted into its local space.
// Without a slot object the row is spaced 1.4 apart: slot 0 at x -4.827, slot 3 at -0.627, slot 6
// at 3.573.
void QivoGameLogic::PlaceHolders() {
    for (int k = 0; k < kHolderCount; ++k) {
        Holder& h = holders[static_cast<std::size_t>(k)];
        h.cardView = nullptr;
        const Node* slot = env_.world ? env_.world->HolderSlot(k) : nullptr;
        h.positionForGamePlayParent = slot ? gameTransform->InverseTransformPoint(slot->Position())
                                           : Vec3{-4.827f + 1.4f * static_cast<float>(k), -7.406f, 0.0f};
    }
}

void QivoGameLogic::Init(LevelData& level, int subLevelIndex) {
    // 1.
    gridConfig = GridConfig{};
    gridConfig.space = {0.0f, 0.0f};
    gridConfig.scale = {0.14f, 0.16f};
    gridConfig.position = {0.0f, 0.0f, 0.0f};
    levelData = &level;
    subLevel = subLevelIndex;
    layerParentPrefab = allLevelsParent->Child(0);
    gameTransform = env_.animationParent;
    // These lists hold plain pointers to cards, so they are emptied together with ownedCards_,
    // which frees the cards.
    mergeholderList.clear();
    layers.clear();
    allCards.clear();
    cardClickedOrder.clear();
    slotMachineEffectCard.clear();
    ownedCards_.clear();
    buildError_.clear();
    IsGameOver = false;
    IsLevelPassed = false;

    // 2.
    PlaceHolders();

    // 3.
    if (subLevelIndex < 0 || static_cast<std::size_t>(subLevelIndex) >= level.miniLevel.size()) {
        Fail("Level " + std::to_string(level.uniqueLevelId) + " has no sub-level " +
             std::to_string(subLevelIndex));
        return;
    }
    const TextAsset& asset = level.miniLevel[static_cast<std::size_t>(subLevelIndex)];
    TiledMapReader::Result decoded = TiledMapReader::Read(asset.text, asset.name);
    if (!decoded.ok()) {
        Fail(decoded.errors.front());
        return;
    }
    if (decoded.map.layers.empty()) {
        Fail(asset.name + ": the map has no tile layer");
        return;
    }
    for (std::size_t k = 0; k < decoded.map.layers.size(); ++k) {
        const TiledMap::TileLayer& tiles = decoded.map.layers[k];
        // The cells are stored column by column: with a height of 5, cell (2, 3) lands at 2 * 5 +
        // 3 = 13.
        std::vector<int> gids(static_cast<std::size_t>(tiles.width) * static_cast<std::size_t>(tiles.height));
        for (int x = 0; x < tiles.width; ++x) {
            for (int y = 0; y < tiles.height; ++y)
                gids[static_cast<std::size_t>(x * tiles.height + y)] = tiles.At(x, y);
        }
        layers.push_back(std::make_unique<Layer>(static_cast<int>(k), tiles.width, tiles.height,
                                                 std::move(gids), gridConfig));
    }

    // 4.
    FaceGroupMap& faceGroups = faceGroups_;
    faceGroups.clear();

    // 5.
    for (auto& layerPtr : layers) {
        Layer& layer = *layerPtr;
        layer.layerParent = MakeLayerObject(layer.index);
        Node* object = layer.layerParent;
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                CardGridNode& node = layer.Node(x, y);
                node.cardLayer = &layer;
                // Runs for empty cells too, so every node has its layer and sorting value whether
                // or not it starts with a card.
                SortingValueCalculation({x, y}, node);
                const int gid = layer.Gid(x, y);
                if (gid == 0) continue;
                const auto [reveal, kind] = GetFinalCardID(gid);
                auto card = std::make_unique<CardView>(*scene_, object, GridIndex{x, y}.ToString());
                CardView* c = card.get();
                ownedCards_.push_back(std::move(card));
                c->GetRT()->SetLocalScale({1.0f, 1.0f, 1.0f});
                c->GetRT()->SetLocalPosition(node.GetPositionWithZ());
                c->GetRT()->SetActive(true);
                c->specificTileID = kind;
                // Kind 1 gets no group. Other kinds are numbered from 0 as they first appear, the
                // size being read before the insertion: kinds 4, 1, 2, 4 give 4 -> 0 and 2 -> 1.
                if (kind != DEFAULT_CARD && !faceGroups.contains(kind)) {
                    faceGroups[kind] = static_cast<int>(faceGroups.size());
                }
                c->isSlotMachineEffect = reveal;
                if (reveal) slotMachineEffectCard.push_back(c);
                node.cardView = c;
                // Points into the layer's grid, so the grid must not be reallocated while cards
                // refer to it. Layers are held by unique_ptr, so growing the layers vector does
                // not move them.
                c->cardData = &node;
                c->cardStatus = CardStatus::InGame;
                node.hasCardStatus = CardGridNodeStatus::HasCard;
                node.blockData = BlockData::NoBlock;
                layer.cards.push_back(&node);
                allCards.push_back(c);
            }
        }
        SortCards(layer);
    }

    // 6.
    FixLayerOrderByPosition();

    // 7.
    for (CardView* card : allCards) {
        // Waits until all layers are filled, because a card can be blocked from any layer above
        // its own.
        card->cardData->blockData = CheckCardBlock(*card->cardData);
        card->UpdateCardBlockTint();
        card->button.onClick = [this, card] { OnCardClicked(card); };
        if (gameplay) card->button.inputGate = [g = gameplay] { return g->IsInputEnabled(); };
    }

    // 8.
    const std::size_t remainder = allCards.size() % numOfItemMatch;
    if (remainder != 0) {
        Fail("Invalid level cards count :" + std::to_string(remainder));
        return;
    }

    // 9.
    remainingCards = allCards;
    completedCards.clear();
    if (env_.world) env_.world->mergeBox->SetAsLastSibling();
    ignoreMaxSpriteValueFromLevel = false;
    if (!env_.faces || !env_.normalFaces || !env_.runtime) {
        Fail("The board has no face catalogue to deal from");
        return;
    }
    SpriteScriptableWrapper::DealInput input;
    // Kinds go in by allCards order and the faces come back by the same index, so allCards must
    // not be reordered before they are assigned below.
    for (CardView* card : allCards) input.cardKinds.push_back(card->specificTileID);
    input.subLevel = subLevel;
    input.level = levelData;
    input.spriteMappingForLevel = faceGroups;
    ignoreMaxSpriteValueFromLevel = subLevel == 0;
    SpriteScriptableWrapper::DealResult dealt =
        env_.faces->DealFaces(input, *env_.normalFaces, env_.runtime->random);
    if (!dealt.ok()) {
        Fail(asset.name + ": " + dealt.error);
        return;
    }
    for (std::size_t i = 0; i < allCards.size() && i < dealt.faces.size(); ++i)
        AddDataToCard(*allCards[i], dealt.faces[i]);
}

void QivoGameLogic::SortCards(Layer& layer) {
    // Sorts a copy, so layer.cards keeps its build order. The cards update from the highest
    // sorting value down: lower rows first, and right to left within a row.
    std::vector<CardGridNode*> order = layer.cards;
    std::stable_sort(order.begin(), order.end(), [](const CardGridNode* a, const CardGridNode* b) {
        return a->sortingValue > b->sortingValue;
    });
    for (CardGridNode* node : order) {
        if (node->cardView) node->cardView->UpdateSortingOrder();
    }
}

void QivoGameLogic::SortCardsInAllLayers() {
    for (auto& layer : layers) SortCards(*layer);
}

void QivoGameLogic::FixLayerOrderByPosition() {
    const std::size_t count = layers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* object = layers[i]->layerParent;
        Vec3 p = object->LocalPosition();
        // The bottom layer gets the largest z: three layers stand at 180, 120 and 60. The step of
        // 60 exceeds the 50 that ZValue can span, so depths of neighbouring layers do not
        // interleave.
        p.z = kLayerDepthStep * static_cast<float>(count - i);
        object->SetLocalPosition(p);
    }
}

// Appends the new layer at the end, which makes it the topmost for blocking. It copies the front
// layer's size, or 0 by 0 on an empty board, and leaves the depth to FixLayerOrderByPosition.
void QivoGameLogic::AddLayerAsAsFirst() {
    const int width = layers.empty() ? 0 : layers.front()->width;
    const int height = layers.empty() ? 0 : layers.front()->height;
    auto layer = std::make_unique<Layer>(static_cast<int>(layers.size()), width, height, std::vector<int>{},
                                         gridConfig);
    layer->layerParent = MakeLayerObject(layer->index);
    for (CardGridNode& node : layer->grid) {
        node.cardLayer = layer.get();
        SortingValueCalculation(node.index(), node);
    }
    layers.push_back(std::move(layer));
}

void QivoGameLogic::DisposeObjects() {
    // Only hides the cards; they stay owned until the next Init or the destructor.
    for (const auto& card : ownedCards_) card->GetRT()->SetActive(false);
}

std::vector<CardView*> QivoGameLogic::CardsOnBoard() const {
    std::vector<CardView*> out;
    for (CardView* c : allCards) {
        if (c->cardStatus == CardStatus::InGame) out.push_back(c);
    }
    return out;
}

// ---- blocking -------------------------------------------------------------------------------------

bool QivoGameLogic::CheckBlockInSameLayer(const CardGridNode& node) const {
    const Layer& layer = *node.cardLayer;
    const int x = node.index().x;
    const int y = node.index().y;
    // The window is one-sided, so two cards of a layer cannot block each other. For a card at (10,
    // 10), one at (19, 10) blocks, while those at (20, 10) and (1, 10) do not.
    for (int dx = 1; dx <= 9; ++dx) {
        if (layer.HasCardAt(x + dx, y)) return true;
    }
    for (int dy = -8; dy <= -1; ++dy) {
        if (y + dy < 0) continue;
        for (int dx = -9; dx <= 9; ++dx) {
            if (layer.HasCardAt(x + dx, y + dy)) return true;
        }
    }
    return false;
}

// These four cells lie inside the window of CheckBlockInSameLayer, so this can be true only when
// that is true as well.
bool QivoGameLogic::CheckBlock90PercenetInSameLayer(const CardGridNode& node) const {
    const Layer& layer = *node.cardLayer;
    const int x = node.index().x;
    const int y = node.index().y;
    return layer.HasCardAt(x + 1, y) || layer.HasCardAt(x, y - 1) || layer.HasCardAt(x + 1, y - 1) ||
           layer.HasCardAt(x - 1, y - 1);
}

bool QivoGameLogic::HasAboveLayer(const CardGridNode& node) const {
    return node.cardLayer->index + 1 < static_cast<int>(layers.size());
}

bool QivoGameLogic::CheckBlockInAboveLayer(GridIndex index, const Layer& layer) const {
    // One row further up than down: for a card at (10, 10), a higher card at (10, 19) blocks and
    // one at (10, 1) does not.
    for (int dy = -8; dy <= 9; ++dy) {
        const int y = index.y + dy;
        if (y < 0 || y >= layer.height) continue;
        for (int dx = -9; dx <= 9; ++dx) {
            if (layer.HasCardAt(index.x + dx, y)) return true;
        }
    }
    return false;
}

bool QivoGameLogic::CheckBlock90InAboveLayer(const CardGridNode& node) const {
    // Requires HasAboveLayer, otherwise the index runs past the end. It looks at the next layer
    // alone, so a card covered only from two layers up is blocked with this flag false.
    const Layer& above = *layers[static_cast<std::size_t>(node.cardLayer->index + 1)];
    const int x = node.index().x;
    const int y = node.index().y;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (above.HasCardAt(x + dx, y + dy)) return true;
        }
    }
    return false;
}

BlockData QivoGameLogic::CheckCardBlock(const CardGridNode& node) const {
    // A block in the same layer decides the result at once; the layers above then affect neither
    // flag.
    if (CheckBlockInSameLayer(node)) return {true, CheckBlock90PercenetInSameLayer(node)};
    if (!HasAboveLayer(node)) return BlockData::NoBlock;
    for (std::size_t i = static_cast<std::size_t>(node.cardLayer->index) + 1; i < layers.size(); ++i) {
        if (CheckBlockInAboveLayer(node.index(), *layers[i])) return {true, CheckBlock90InAboveLayer(node)};
    }
    return BlockData::NoBlock;
}

// The refreshes answer CheckCardBlock through a bit snapshot of the board (same result, a few word
// operations per window row).
void QivoGameLogic::UpdateCardViewBasedOnBlockStatus() {
    // The snapshot must be rebuilt before any Check, or the answers would describe the board
    // before the last move.
    blockingRows_.Build(layers);
    for (CardView* card : allCards) {
        if (card->cardStatus != CardStatus::InGame || !card->cardData) continue;
        card->cardData->blockData = blockingRows_.Check(*card->cardData);
        card->UpdateCardBlockTint();
    }
}

void QivoGameLogic::UpdateCardViewBasedOnBlockStatusWithAnimation() {
    blockingRows_.Build(layers);
    for (CardView* card : allCards) {
        if (card->cardStatus != CardStatus::InGame || !card->cardData) continue;
        const BlockData block = blockingRows_.Check(*card->cardData);
        // Unchanged cards are skipped, so they start no new tint animation.
        if (block == card->cardData->blockData) continue;
        // Stored before the tint call, which receives no block state of its own.
        card->cardData->blockData = block;
        if (env_.runtime) {
            card->UpdateCardBlockTintWithAnimation(env_.runtime->tweens);
        } else {
            card->UpdateCardBlockTint();
        }
    }
}

}  // namespace lw
