#pragma once
#include <string>

#include "platform/store/JsonRecord.h"

namespace lw {

// What one won level pays into the works: business coins, gems and manager cards. `level` is the
// level number that was won. A saved record (JSON) while it waits to be credited.
struct QivoLevelReward {
    int level = 0;
    int bizCoins = 0;
    int gems = 0;
    int managerCards = 0;

    bool IsEmpty() const { return bizCoins <= 0 && gems <= 0 && managerCards <= 0; }
    bool operator==(const QivoLevelReward&) const = default;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("level", level);
        v("bizCoins", bizCoins);
        v("gems", gems);
        v("managerCards", managerCards);
    }
};

}  // namespace lw
