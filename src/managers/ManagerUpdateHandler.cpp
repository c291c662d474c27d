/*
 * Fills the manager panel for one machine or trolley manager and carries out its unlock and
 * level-ups. Opening with a manager stores it as the one shown, hides the manager list and fills
 * the widgets; passing null refills them for the manager already held. A press checks coins and
 * cards, pays, raises the level, recomputes the needs, refreshes the panel, then saves the
 * manager's record and the game's. Closing brings the list back if it was open and forgets the
 * manager.
 */
#include "managers/ManagerUpdateHandler.h"

#include <string>

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "managers/AllManager.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerFeedback.h"
#include "managers/TrollyManager.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "services/AnalyticsEvents.h"

namespace lw {
namespace {

using ui::SetSprite;
using ui::SetText;
using ui::Show;

// A speed multiplier to two decimals, without trailing zeros (1, 1.25, 1.56).
std::string Multiplier(float value) {
    // Two decimals guarantee a point, which stops the zero trimming before it reaches the whole
    // part: 1.50 becomes 1.5, and 10.00 becomes "10." and then 10.
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return "x" + text;
}

}  // namespace

ManagerUpdateHandler::ManagerUpdateHandler(GameManager& manager, Runtime& runtime)
    : manager_(manager), runtime_(runtime) {}

ManagerUpdateHandler::~ManagerUpdateHandler() = default;

void ManagerUpdateHandler::BindButtons() {
    // Binding again starts from an empty list, so the subscriptions of an earlier binding are not
    // kept beside the new ones.
    clicks_.clear();
    if (unlockButton)
        clicks_.push_back(unlockButton->onClick.Subscribe([this] { OnClickUpdateManager(unlockButton); }));
    if (levelUpButton)
        clicks_.push_back(levelUpButton->onClick.Subscribe([this] { OnClickUpdateManager(levelUpButton); }));
    if (closeButton) clicks_.push_back(closeButton->onClick.Subscribe([this] { OnClickClose(); }));
}

bool ManagerUpdateHandler::IsOpen() const { return managerPanel && managerPanel->IsActiveInHierarchy(); }

// --- opening and filling ---------------------------------------------------------------------------

void ManagerUpdateHandler::AdvanceTutorialIfStarted() {
    if (links.Tutorial().IsManagerTutorialStarted()) links.Tutorial().UpdateManagerTutorialIndex();
}

void ManagerUpdateHandler::SetMachineWorkerManager(MachineWorkerManager* m) {
    Show(machineSection, true);
    Show(trollySection, false);
    // Runs for a null refresh too, so while the manager tutorial is started a level-up moves it on
    // one step, just as opening the panel does.
    AdvanceTutorialIfStarted();
    // Null must skip Init: the list is already hidden by then, so a second Init would record it as
    // closed and Hide would no longer bring it back.
    if (m) {
        Init();
        machineWorkerManager = m;
        // Clearing the other kind keeps at most one of the two pointers set, which the button
        // handler relies on to choose the level-up.
        trollyManager = nullptr;
    }
    if (machineWorkerManager) FillMachine(*machineWorkerManager);
}

void ManagerUpdateHandler::SetTrollyManager(TrollyManager* m) {
    Show(machineSection, false);
    Show(trollySection, true);
    AdvanceTutorialIfStarted();
    if (m) {
        Init();
        trollyManager = m;
        machineWorkerManager = nullptr;
    }
    if (trollyManager) FillTrolly(*trollyManager);
}

void ManagerUpdateHandler::FillCommon(const ManagerCommanData& c) {
    if (c.isActive || c.isUnlock) {
        SetSprite(managerImage, c.isUnlock ? c.managerActiveSprite : c.managerInActiveSprite);
        Show(unlockPart, !c.isUnlock);
        Show(levelUpPart, c.isUnlock);
    }
    SetText(levelText, fmt::format("Level {}", c.managerLevel));
    // A scene value of no cards needed reads as a full bar rather than a division by zero.
    const float fill = c.requiredCard > 0
                           ? static_cast<float>(c.currentCardTotal) / static_cast<float>(c.requiredCard)
                           : 1.0f;
    // Holding 3 of 4 cards gives 0.75. Cards beyond the need give more than 1, as nothing here
    // limits the value.
    if (progressFill) progressFill->SetFillAmount(fill);
    const std::string cards = fmt::format("{}/{}", c.currentCardTotal, c.requiredCard);
    SetText(progressText, cards);
    SetText(levelUpCardText, cards);
    SetText(unlockCardText, cards);
    SetText(unlockPriceText, std::to_string(c.requiredBizCoin));
    SetText(levelUpPriceText, std::to_string(c.requiredBizCoin));
    SetText(nameText, c.managerName);
    SetSprite(machineImage, c.managerMachineSprite);
}

void ManagerUpdateHandler::FillMachine(const MachineWorkerManager& m) {
    FillCommon(m.managerCommanData);
    SetText(subTypeText,
            fmt::format("Manager: {}", ManagerSubTypeDisplayName(m.managerCommanData.managerSubType)));
    m.GetIncomeMultiplier([this](float current, float next) {
        SetText(currentMultiplierText, "x" + ManagerFeedback::Number(current));
        SetText(nextMultiplierText, "x" + ManagerFeedback::Number(next));
        Show(nextMultiplierText, true);
    });
}

void ManagerUpdateHandler::FillTrolly(const TrollyManager& m) {
    FillCommon(m.managerCommanData);
    SetText(subTypeText,
            fmt::format("Manager: {}", ManagerSubTypeDisplayName(m.managerCommanData.managerSubType)));
    // What the line has now, and after the next level-up.
    const TrollyManagerData now =
        m.managerCommanData.isUnlock ? m.trollyManagerData : TrollyManager::GrantAt(0);
    // A locked manager compares level 0 with level 1. At level 1 the texts read "+1 > +2" for
    // capacity and "x1.25 > x1.56" for speed.
    const TrollyManagerData next = TrollyManager::GrantAt(m.managerCommanData.managerLevel + 1);
    SetText(capacityText, fmt::format("Capacity: +{} > +{}", now.capacity, next.capacity));
    SetText(speedText,
            fmt::format("Speed: {} > {}", Multiplier(now.speedMultiplier), Multiplier(next.speedMultiplier)));
    SetText(automationText, now.automate ? "Automation: On" : "Automation: Off > On");
}

void ManagerUpdateHandler::Init() {
    if (managerPanel) managerPanel->BringToFront();  // over the screen it was opened from
    Show(managerPanel, true);
    // Has to be read before the list is hidden on the next line, or it would be false every time.
    isManagerListOpen = allManager && allManager->IsOpen();
    if (allManager) allManager->Hide();
}

void ManagerUpdateHandler::Hide() {
    if (allManager) {
        if (isManagerListOpen)
            allManager->Show();
        else
            allManager->Hide();
    }
    machineWorkerManager = nullptr;
    trollyManager = nullptr;
    Show(managerPanel, false);
}

// --- level-ups -------------------------------------------------------------------------------------

bool ManagerUpdateHandler::ShortOf(const ManagerCommanData& c, bool hideManagerPanel) {
    // Coins are tested before cards, so when both are short only the money message is logged. A
    // balance equal to the price is enough.
    const char* missing = nullptr;
    if (IdleCurrency(c.requiredBizCoin) > manager_.Gameplay().bizCoin())
        missing = "No enough Money";
    else if (c.currentCardTotal < c.requiredCard)
        missing = "No Enough Card";
    if (!missing) return false;
    Log::Info(missing);
    if (allManager) allManager->ShowNotEnoughResource();
    // Hides just the panel; the manager shown stays set, unlike in Hide. The trolley level-up
    // passes false and leaves its panel up.
    if (hideManagerPanel) Show(managerPanel, false);
    return true;
}

void ManagerUpdateHandler::UpdateMachineManager() {
    MachineWorkerManager* m = machineWorkerManager;
    if (!m) return;
    ManagerCommanData& c = m->managerCommanData;
    if (ShortOf(c, true)) return;

    // The price is taken before UpdateCardAndBizCoin below sets the needs of the next level.
    manager_.Gameplay().AddBizCoin(-IdleCurrency(c.requiredBizCoin));
    c.isUnlock = true;
    // Runs with the manager already marked unlocked but managerLevel still at its old value.
    m->SetMultiPlier();
    c.managerLevel += 1;
    c.currentCardTotal -= c.requiredCard;
    m->UpdateCardAndBizCoin();

    // The stored income itself is multiplied, so level-ups compound: an income of 100 with a
    // multiplier of 2 becomes 200, and the next level-up starts from 200. Only the first machine
    // of this kind is changed.
    for (MachineDataTest& machine : manager_.defaultGameData().machineDataTests) {
        if (machine.managerSubType != c.managerSubType) continue;
        machine.income = machine.income * static_cast<double>(m->machineManagerData.incomeMultiplier);
        break;
    }
    // Level 1 is reached by the unlock from level 0, so later level-ups do not start the figure
    // again.
    if (c.managerLevel == 1) m->ShowFigureWalking();

    SetMachineWorkerManager(nullptr);
    m->SaveData();
    // The balance and the machine's income live in the game record: saving it with the manager's
    // record keeps a kill right after the level-up from losing one half of it.
    manager_.SaveData();
}

void ManagerUpdateHandler::UpdateTrollyManager() {
    TrollyManager* m = trollyManager;
    if (!m) return;
    ManagerCommanData& c = m->managerCommanData;
    if (ShortOf(c, false)) return;

    manager_.Gameplay().AddBizCoin(-IdleCurrency(c.requiredBizCoin));
    c.isUnlock = true;
    c.managerLevel += 1;
    // Cards are paid at the old need, before it grows: holding 5 with 4 required leaves 1, and the
    // default factor of 2 then asks for 8. The coin price uses the level already raised, so level
    // 2 asks 25 × 2 = 50.
    c.currentCardTotal -= c.requiredCard;
    m->UpdateCardAndBizCoin();
    // The grant is worked out afresh from the new level instead of being multiplied onto the old
    // one, so it cannot drift from managerLevel.
    m->trollyManagerData = TrollyManager::GrantAt(c.managerLevel);
    if (c.managerLevel == 1) m->ShowFigureWalking();

    SetTrollyManager(nullptr);
    m->SaveData();
    manager_.SaveData();
}

// --- buttons ---------------------------------------------------------------------------------------

void ManagerUpdateHandler::OnClickUpdateManager(Button* pressed) {
    ManagerFeedback::Pulse(runtime_.tweens, pressed, [this, pressed] {
        ManagerFeedback::Click();
        GameData& data = manager_.defaultGameData();
        // Counted before the balances are checked, so a press that is refused also raises the
        // count and sends the event.
        data.managerUpdateCount += 1;
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::manager,
                                         AnalyticsEvents::manager_unlock_upgrade,
                                         std::to_string(data.managerUpdateCount));
        // On the manager's picture, which stays shown when the unlock part gives way to the level-up part.
        if (managerImage) manager_.ShowParticle(ParticleTypes::MachineUpgradeEffect, managerImage, nullptr);
        if (pressed) pressed->SetScale(1.0f);
        if (machineWorkerManager)
            UpdateMachineManager();
        else if (trollyManager)
            UpdateTrollyManager();
    });
}

void ManagerUpdateHandler::OnClickClose() {
    ManagerFeedback::Pulse(runtime_.tweens, closeButton, [this] {
        ManagerFeedback::Click();
        if (closeButton) closeButton->SetScale(1.0f);
        // Must come before Hide, which clears machineWorkerManager.
        if (machineWorkerManager && links.Screens().IsMachineViewOpen())
            links.Screens().RefreshMachineViewManager(*machineWorkerManager);
        Hide();
    });
}

}  // namespace lw
