#pragma once
#include <string>
#include <vector>

#include "tilematch/LevelData.h"
#include "tilematch/SpriteWithId.h"
#include "tilematch/Types.h"

namespace lw {

class Random;

// The face catalogue (an asset, loaded by FaceCatalogue): the reward faces `specialCards` with
// their own ids and the normal face images `sprites`, whose ids are their indices. It also deals
// faces onto the cards of a freshly built board. One shared object for the mini-game's run;
// the face records' `sprite` pointers point into it, so it must not be moved or changed while
// they are in use.
class SpriteScriptableWrapper {
public:
    std::vector<SpriteWithId> specialCards;
    std::vector<FaceSprite> sprites;
    // Images of the special faces; specialCards[i].sprite points at specialSprites[i].
    std::vector<FaceSprite> specialSprites;

    SpriteScriptableWrapper() = default;
    SpriteScriptableWrapper(const SpriteScriptableWrapper&) = delete;
    SpriteScriptableWrapper& operator=(const SpriteScriptableWrapper&) = delete;
    SpriteScriptableWrapper(SpriteScriptableWrapper&&) = default;
    SpriteScriptableWrapper& operator=(SpriteScriptableWrapper&&) = default;

    // The normal face list: one record per image of `sprites`, id = index, not special.
    std::vector<SpriteWithId> MakeNormalFaces() const;

    // What the dealing needs to know about the board.
    struct DealInput {
        // Card kind (specificTileID, 1 to 6) of every card of the board, in build order.
        std::vector<int> cardKinds;
        // Index of the sub-level being dealt (currentActiveSubLevelIndex).
        int subLevel = 0;
        // The level: its sub-level count, maxCardValues, levelMode and useSpecialCard.
        const LevelData* level = nullptr;
        // Face groups of the board: card kind (2 to 6) -> group number.
        FaceGroupMap spriteMappingForLevel;
    };

    struct DealResult {
        // Face of every card, in the order of DealInput::cardKinds; empty when `error` is set.
        std::vector<SpriteWithId> faces;
        // The wanted face count after the fallback ("max tile after calculation").
        int faceCount = 0;
        // Set when the deal would leave a card without a valid face (more face groups than
        // faces, a special face with fewer than three cards left, triples with no face left);
        // the level is then not playable.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Deals faces in threes (SetRandomCardsSprite): chooses how many distinct faces the board
    // shows, the special faces first when the level uses them (they are marked special here and
    // stay marked), gives every face group one face, each special face three cards, and the
    // remaining cards triples cycling over the remaining faces. Draws from `random` in a fixed
    // order, so a seed fixes the deal. Logs "max tile after calculation : f", or the error
    // "Invalid tile count for this level. for safety side it set as total unique tile" and the
    // fallback count when the wanted count is zero or below.
    DealResult DealFaces(const DealInput& input, const std::vector<SpriteWithId>& normalFaces,
                         Random& random);

    // d = c / 3 × 0.5 rounded to the nearest whole number, halves to even (9 cards: 2, 15: 2).
    static int HalfTripleCount(int cardCount);

    // The uniform in-place shuffle: for n from the length down to 2, draw k in [0, n - 1] and
    // exchange the items at k and n - 1.
    template <class T>
    static void UniformShuffle(std::vector<T>& items, Random& random) {
        for (std::size_t n = items.size(); n >= 2; --n) {
            std::size_t k = DrawBelow(random, n);
            std::swap(items[k], items[n - 1]);
        }
    }

private:
    static std::size_t DrawBelow(Random& random, std::size_t n);
};

}  // namespace lw
