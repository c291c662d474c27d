/*
 * Decides which face each card of a sub-level gets. DealFaces first fixes how many different faces
 * to use, then chooses them, and then deals them over a shuffled deck of card indexes: fixed
 * groups first, special faces next, the remaining faces in threes. The randomness comes from the
 * generator passed in. A deal that cannot be completed returns with `error` set and no faces.
 */
#include "tilematch/SpriteScriptableWrapper.h"

#include <algorithm>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace lw {

std::size_t SpriteScriptableWrapper::DrawBelow(Random& random, std::size_t n) {
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
}

std::vector<SpriteWithId> SpriteScriptableWrapper::MakeNormalFaces() const {
    std::vector<SpriteWithId> faces;
    faces.reserve(sprites.size());
    // The id is the index in `sprites`, and the record points into that vector, so the faces hold
    // only while it is not resized.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        faces.push_back({&sprites[i], static_cast<int>(i), false});
    return faces;
}

int SpriteScriptableWrapper::HalfTripleCount(int cardCount) {
    // (c / 3) × 0.5 is a whole number or a half: round halves to the even neighbour.
    const int triples = cardCount / 3;
    // 9 cards make 3 triples, and 1.5 rounds to 2; 15 cards make 5 triples, and 2.5 also rounds to
    // 2.
    const int whole = triples / 2;
    if (triples % 2 == 0) return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

SpriteScriptableWrapper::DealResult SpriteScriptableWrapper::DealFaces(
    const DealInput& input, const std::vector<SpriteWithId>& normalFaces, Random& random) {
    DealResult result;
    const LevelData& level = *input.level;
    const int c = static_cast<int>(input.cardKinds.size());
    const int s = input.subLevel;
    const int d = HalfTripleCount(c);

    std::vector<SpriteWithId> pool = normalFaces;
    UniformShuffle(pool, random);
    const int poolSize = static_cast<int>(pool.size());
    const int specialCount = static_cast<int>(specialCards.size());

    int f;
    // A level with a single part may use a face for each triple. Otherwise the first part uses
    // about half as many, the second follows the level's own limit and later ones use half again.
    if (level.miniLevel.size() == 1) {
        f = std::min(c / 3, poolSize);
    } else if (s == 0) {
        f = std::min(d, poolSize);
    } else if (s == 1) {
        const int m = level.MaxCardValue(level.levelMode);
        // At least one face more than the special ones is asked for: with 3 special cards a limit
        // of 2 gives 4, while a limit of 10 with `d` 6 gives 6.
        f = m < specialCount + 1 ? specialCount + 1 : std::min(m, d);
    } else {
        f = d;
    }
    // Small decks get here by rounding: 3 cards make one triple, half of it rounds to 0, and the
    // fallback then gives 1 face.
    if (f <= 0) {
        Log::Error("Invalid tile count for this level. for safety side it set as total unique tile");
        f = std::min(c / 3, poolSize);
    } else {
        Log::Info("max tile after calculation : " + std::to_string(f));
    }
    result.faceCount = f;
    // `faceCount` reports the number before this cap. The cap keeps the filling of `chosen` below
    // from reading past the end of `pool`.
    const int n = std::min(f, poolSize);

    std::vector<SpriteWithId> chosen;
    if (level.useSpecialCard) {
        for (int i = 0; i < std::min(specialCount, n); ++i) {
            specialCards[static_cast<std::size_t>(i)].isSpecial = true;
            chosen.push_back(specialCards[static_cast<std::size_t>(i)]);
        }
    }
    // Shuffled before the normal faces are added, so the special faces stay in front but in random
    // order. Positions matter because the face groups refer to `chosen` by index.
    UniformShuffle(chosen, random);
    std::size_t next = 0;
    while (static_cast<int>(chosen.size()) < n) chosen.push_back(pool[next++]);

    // The deck holds card indexes, so the dealing order is random while `faces` stays in card
    // order.
    std::vector<std::size_t> deck(static_cast<std::size_t>(c));
    for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = i;
    UniformShuffle(deck, random);

    std::vector<SpriteWithId> faces(deck.size());
    if (!input.spriteMappingForLevel.empty()) {
        std::vector<std::size_t> rest;
        std::set<int> groupFaceIds;
        for (std::size_t card : deck) {
            const int kind = input.cardKinds[card];
            // Kind 1 marks a card without a group, which is dealt later. The cards of another kind
            // share one face: a mapping of kind 2 to 0 gives them all `chosen[0]`.
            if (kind == 1) {
                rest.push_back(card);
                continue;
            }
            auto group = input.spriteMappingForLevel.find(kind);
            if (group == input.spriteMappingForLevel.end() || group->second < 0 ||
                group->second >= static_cast<int>(chosen.size())) {
                result.error =
                    "Face group of card kind " + std::to_string(kind) + " needs face " +
                    std::to_string(group == input.spriteMappingForLevel.end() ? -1 : group->second) +
                    " but only " + std::to_string(chosen.size()) + " faces are chosen";
                return result;
            }
            faces[card] = chosen[static_cast<std::size_t>(group->second)];
            groupFaceIds.insert(faces[card].id);
        }
        // Faces used by the groups are withdrawn, so the free cards do not add further copies of
        // them.
        std::erase_if(chosen, [&](const SpriteWithId& face) { return groupFaceIds.count(face.id) > 0; });
        deck = std::move(rest);
    }

    std::size_t first = 0;  // cards before `first` of deck have a face
    if (level.useSpecialCard && deck.size() > 2) {
        for (const SpriteWithId& face : chosen) {
            if (!face.isSpecial) continue;
            if (deck.size() - first < 3) {
                result.error =
                    "Special face " + std::to_string(face.id) + " finds fewer than three cards left";
                return result;
            }
            // Each special face goes to exactly three cards, which makes one triple of it.
            for (int k = 0; k < 3; ++k) faces[deck[first++]] = face;
        }
        std::erase_if(chosen, [](const SpriteWithId& face) { return face.isSpecial; });
    }

    // Also protects the loop below, whose cycle takes a remainder by `chosen.size()`.
    if (first < deck.size() && chosen.empty()) {
        result.error = std::to_string(deck.size() - first) + " cards are left without a face";
        return result;
    }
    // 9 cards and the faces A and B are dealt as AAA, BBB, AAA. If the count is not a multiple of
    // three, the last group is shorter.
    for (std::size_t i = first, cycle = 0; i < deck.size(); i += 3, cycle = (cycle + 1) % chosen.size()) {
        for (std::size_t k = i; k < std::min(i + 3, deck.size()); ++k) faces[deck[k]] = chosen[cycle];
    }
    result.faces = std::move(faces);
    return result;
}

}  // namespace lw
