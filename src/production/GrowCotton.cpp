/*
 * Moves one plot through its states and shows each of them by scaling the stage models. StartGrow
 * chains three stages and ends ripe by calling the collectors; DisableCottonPlant empties the plot
 * after picking and calls the sowers. Both write the state through SaveData, and RestoreState
 * rebuilds the plant's look from that saved value.
 */
#include "production/GrowCotton.h"

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "production/CropPlayerManager.h"
#include "production/SeederManager.h"

namespace lw {

GrowCotton::GrowCotton(GameManager& manager) : manager_(manager), runtime_(manager.GetRuntime()) {}

GrowCotton::~GrowCotton() {
    for (Node* stage : cottonPlants) runtime_.tweens.Kill(stage);
}

Node* GrowCotton::Stage(int stage) const {
    return stage >= 0 && stage < static_cast<int>(cottonPlants.size())
               ? cottonPlants[static_cast<std::size_t>(stage)]
               : nullptr;
}

void GrowCotton::ScaleStage(int stage, float scale) {
    if (Node* node = Stage(stage)) node->SetLocalScale(Vec3(scale));
}

Vec3 GrowCotton::Position() const { return plot ? plot->Position() : Vec3(0.0f); }

bool GrowCotton::IsGrowing() const {
    for (Node* stage : cottonPlants)
        if (stage && runtime_.tweens.IsTweening(stage)) return true;
    return false;
}

void GrowCotton::StartGrow(std::function<void()> action) {
    TweenService& tweens = runtime_.tweens;
    for (Node* stage : cottonPlants) tweens.Kill(stage);
    // The stages run one after another, so the default 75 seconds gives 25 to each.
    const float t = totalTimeForGrow / 3.0f;
    cottonPlantState = CottonPlantState::Growing;
    // Saved at the start as well as when ripe: a game loaded in between finds Growing, and
    // RestoreState starts the growth again.
    SaveData();
    for (int i = 0; i < kStages; ++i) ScaleStage(i, 0.0f);
    for (Node* bud : cottonBuds)
        if (bud) bud->SetActive(true);

    // Each stage grows after the one before; a missing stage model still takes its time.
    auto grow = [this, &tweens, t](int stage, std::function<void()> then) {
        Node* node = Stage(stage);
        if (node) {
            DOScale(tweens, node, 1.0f, t).SetEase(Ease::Linear).OnComplete(std::move(then));
        } else {
            tweens.DelayedCall(this, t, std::move(then));
        }
    };
    // Each callback keeps its own copy of grow, because the local one is gone by the time a stage
    // completes. The lambdas are mutable so that action can be moved inward to the last stage.
    grow(0, [this, grow, action = std::move(action)]() mutable {
        grow(1, [this, grow, action = std::move(action)]() mutable {
            // The smaller model stays visible until the next one has reached full scale, so the
            // plot does not look empty between stages.
            ScaleStage(0, 0.0f);
            grow(2, [this, action = std::move(action)] {
                ScaleStage(1, 0.0f);
                // The state must be ripe before StartWorking, which sends collectors to ripe
                // plots.
                cottonPlantState = CottonPlantState::ReadyForCollect;
                SaveData();
                if (cropPlayerManager) cropPlayerManager->StartWorking();
                if (action) action();
            });
        });
    });
}

void GrowCotton::SaveData() {
    std::vector<CottonPlantData>& saved = manager_.Database().gameData.cottonPlantDatas;
    // Entries are matched by plantIndex, not by position, so plots may be saved in any order.
    for (CottonPlantData& entry : saved) {
        if (entry.plantIndex == index) {
            entry.cottonPlantState = cottonPlantState;
            return;
        }
    }
    saved.push_back(CottonPlantData{index, cottonPlantState});
}

void GrowCotton::EnableCottonPlant() {
    isReservForSeeder = false;
    for (Node* stage : cottonPlants)
        if (stage) stage->SetActive(true);
}

void GrowCotton::DisableCottonPlant() {
    // Frees the collector's claim; the sower's claim is freed in EnableCottonPlant.
    isReserv = false;
    for (Node* stage : cottonPlants)
        if (stage) stage->SetActive(false);
    // Set before the sowers are called, so that they find the plot empty.
    cottonPlantState = CottonPlantState::ReadyForSeeding;
    if (seederManager) seederManager->StartWorking();
    SaveData();
}

void GrowCotton::RestoreState(CottonPlantState saved) {
    switch (saved) {
        // The sower's claim is not saved, so a half-finished sowing goes back to an empty plot
        // that can be sown again.
        case CottonPlantState::Seeding:
        case CottonPlantState::ReadyForSeeding:
            cottonPlantState = CottonPlantState::ReadyForSeeding;
            for (int i = 0; i < kStages; ++i) ScaleStage(i, 0.0f);
            break;
        case CottonPlantState::Growing:
            StartGrow();
            break;
        case CottonPlantState::ReadyForCollect:
            cottonPlantState = saved;
            // Only stage 2, the last of the three, gets scale 1.
            for (int i = 0; i < kStages; ++i) ScaleStage(i, i == kStages - 1 ? 1.0f : 0.0f);
            break;
        case CottonPlantState::Collected:
            cottonPlantState = saved;
            for (int i = 0; i < kStages; ++i) ScaleStage(i, 0.0f);
            break;
    }
}

}  // namespace lw
