#pragma once

namespace lw {

// The mini-game's tuning values: booster limits and starting counts, and the failure counts
// above which a level is played in an easier mode.
struct QivoGameConfig {
    int numberOfCardCanRmove = 7;
    int defaultRemoveCardBoostFirst = 5;
    int defaultShuffleFirst = 5;
    int defaultUndoFirst = 5;
    int removeCardPowerReceivedByAd = 1;
    int shufflePowerReceivedByAd = 1;
    int undoPowerReceivedByAd = 1;
    int numOfTryForMediumLevel = 5;
    int numOfTryForEasyLevel = 8;

    static QivoGameConfig Default() { return QivoGameConfig{}; }
    bool operator==(const QivoGameConfig&) const = default;
};

}  // namespace lw
