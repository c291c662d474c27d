#pragma once

#include "tilematch/Types.h"

namespace lw {

// One card face: its image, its id (cards with equal ids match) and whether it is a reward
// face. A small value; `sprite` points into the face catalogue (SpriteScriptableWrapper) or
// into a copy made for a normal face list, which must outlive the record.
struct SpriteWithId {
    const FaceSprite* sprite = nullptr;
    int id = 0;
    bool isSpecial = false;

    bool operator==(const SpriteWithId&) const = default;
};

}  // namespace lw
