/*
 * Drives the machine panel: selects a machine by kind and place, paints its prices and previews,
 * and turns a press into a run of one-level purchases. A selection goes from mainIndex and
 * subIndex through Selected() to the world-button manager, and its current machine is what the
 * offers and checks read back. Blocks and validity flags come in through the update methods, after
 * which the offer methods replace the one-level price with the total for the chosen bulk. isOpen_,
 * buttonsLocked_, bulk_ and buying_ tie these paths together. PrepareIn must run before an upgrade
 * step can pass its checks, and PrepareOut undoes it.
 */
#include "screens/MachineView.h"

#include <algorithm>

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "economy/MachineUpgrade.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerFeedback.h"
#include "managers/ManagerUpdateHandler.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "platform/ui/WidgetTweens.h"
#include "screens/PanZoom.h"
#include "screens/ScreenTutorial.h"
#include "screens/WorldButtonManager.h"
#include "services/EffectsUtil.h"
#include "services/SoundController.h"

namespace lw {
namespace {

using ui::SetText;
using ui::Show;

void ClickSound() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
}

}  // namespace

MachineView::MachineView(std::string widgetName, GameManager& manager, Runtime& runtime)
    : BaseScreen(std::move(widgetName)),
      manager_(manager),
      runtime_(runtime),
      incomeRepeat_(runtime.scheduler),
      optimizeRepeat_(runtime.scheduler) {
    // The screen widget itself takes no pointer hits; blocking the world behind is left to dim,
    // whose raycastTarget PrepareIn and PrepareOut switch.
    raycastTarget = false;
}

// The rearm timer from DisableOptimizeButtonForWhile captures this, so it is cancelled under the
// same owner before the object goes away.
MachineView::~MachineView() { runtime_.scheduler.CancelOwner(this); }

// Does not bind the two upgrade buttons: they are held buttons, attached to their repeats in
// PrepareIn and detached in PrepareOut. Top-bar entries added after this call have no click
// handler until it runs again.
void MachineView::BindButtons() {
    // Dropping the old subscriptions first keeps a second call from holding two sets of handlers.
    clicks_.clear();
    auto bind = [this](Button* b, std::function<void()> action) {
        // A button the scene leaves null is skipped, so a partly built screen can still be bound.
        if (b) clicks_.push_back(b->onClick.Subscribe(std::move(action)));
    };
    bind(closeButton, [this] { OnClose(); });
    bind(buildButton, [this] { OnBuildButtonClick(); });
    bind(managerButton, [this] { OnClickManager(); });
    bind(leftButton, [this] { LeftRightMachine(-1); });
    bind(rightButton, [this] { LeftRightMachine(1); });
    for (std::size_t i = 0; i < machineViewTopBar.size(); ++i)
        bind(machineViewTopBar[i].button, [this, i] { OnClickMachineButton(static_cast<int>(i)); });
    for (std::size_t i = 0; i < bulkButtons.size() && i < std::size(kBulkChoices); ++i)
        bind(bulkButtons[i], [this, i] {
            // The sound plays even when SetBulk then refuses the count because the buttons are
            // locked.
            ClickSound();
            SetBulk(kBulkChoices[i]);
        });
    // Colours the buttons for the starting bulk_ of 1 before any click.
    ShowBulkChoice();
}

// Null when no manager is set or nothing is selected. A non-null result therefore also proves
// worldButtonManager is set, which the upgrade steps rely on when they use it unchecked.
MachineDataTest* MachineView::CurrentMachine() const {
    return worldButtonManager ? worldButtonManager->currentCleaningMachine : nullptr;
}

const TutorialProgress& MachineView::Progress() const { return manager_.Database().tutorialProgress; }

// --- blocks ------------------------------------------------------------------------------------------

void MachineView::UpdateIncomeText(const IncomeBlock& block) {
    // A machine not yet built is painted by LockMachineData instead; filling the income block here
    // would hide its build block.
    if (!block.isUnlock) return;
    Show(buildBlock, false);
    Show(incomeBlock, true);
    Show(optimizeBlock, true);
    SetText(titleText, block.title);
    SetText(incomeCounterText, block.incomeCounter);
    SetText(incomeTitleText, block.incomeTitle);
    SetText(incomeButtonTitleText, block.buttonTitle);
    SetText(incomeButtonCostText, block.buttonCost);
    SetText(incomePerMinuteText, block.income + " / min");
    SetText(incomeCurrentLevelText, "Lv." + std::to_string(block.currentLevel));
    SetText(incomeTargetLevelText, "Lv." + std::to_string(block.targetLevel));
    if (incomeProgressFill) incomeProgressFill->SetFillAmount(block.progress);
    // Runs after the block's title and cost are set, because it overwrites both with the bulk's.
    // During a bulk purchase it leaves them alone and the block's own texts stay.
    ShowIncomeOffer();
}

// Unlike UpdateIncomeText this does not switch the blocks' visibility, so it relies on that method
// or OnBuildButtonClick having shown the optimisation block.
void MachineView::UpdateMachineText(const OptimizeBlock& block) {
    if (!block.isUnlock) return;
    SetText(titleText, block.title);
    SetText(machineCounterText, block.level);
    SetText(machineTitleText, block.machineTitle);
    SetText(machineButtonTitleText, block.buttonTitle);
    SetText(machineButtonCostText, block.buttonCost);
    SetText(processTimeText, block.processTime + " s a cycle");
    SetText(evolveLevelText,
            block.note.empty() ? "Evolve Lv." + std::to_string(block.evolveLevel) : block.note);
    SetText(machineLevelText, "Lv." + block.level);
    // Must be stored before ShowOptimizeOffer runs, which reads it to decide whether it may
    // replace the button title.
    reachedMaxNote = block.note;
    ShowOptimizeOffer();
    // A button shown as not affordable keeps that look.
    if (machineUpgradeButton && machineUpgradeButton->IsInteractable())
        machineUpgradeButton->color = block.evolveColour ? evolveColor : normalColor;
}

void MachineView::LockMachineData(const std::string& unlockPrice, const std::string& title) {
    Show(buildBlock, true);
    Show(incomeBlock, false);
    Show(optimizeBlock, false);
    SetText(unlockPriceText, unlockPrice);
    SetText(incomePerMinuteText, "--/--");
    SetText(processTimeText, "--");
    SetText(titleText, title);
    SetText(buildTitleText, title);
}

// --- buttons -----------------------------------------------------------------------------------------

void MachineView::SetButton(Button* button, HeldButtonRepeat* repeat, bool isValid, const Color& validColor) {
    // The repeat is switched even when there is no button widget, so CanUpgradeIncome and
    // CanOptimize see the same validity as the look.
    if (repeat) repeat->SetEnabled(isValid);
    if (!button) return;
    button->SetInteractable(isValid);
    button->color = isValid ? validColor : notEnoughMoneyColor;
}

void MachineView::SetIncomeButton(bool isValid) {
    // Called before the && so that price and preview are refreshed even when isValid is false. The
    // caller's flag and the bulk's price must both agree: with money 300 and a x10 total of 500,
    // covered is false and the button turns grey even if isValid is true.
    const bool covered = ShowIncomeOffer();
    SetButton(incomeButton, &incomeRepeat_, isValid && covered, normalColor);
}

// --- bulk purchases ----------------------------------------------------------------------------------

namespace {
std::string Times(int count) { return "×" + std::to_string(count); }
}  // namespace

// While buying_ is set, or with no built machine shown, it touches no text and returns true,
// leaving the decision to the caller's own flag.
bool MachineView::ShowIncomeOffer() {
    const MachineDataTest* m = CurrentMachine();
    if (buying_ || !m || !m->isUnLock) return true;
    const IdleCurrency money = manager_.Gameplay().income();
    // Count, total and income after the purchase come from one calculation on the same money
    // value, so the price, the multiplier and the preview agree with each other.
    const MachineUpgrade::Bulk bulk = MachineUpgrade::IncomeBulk(*m, bulk_, money);
    SetText(incomeButtonCostText, bulk.total.ToStringInCurrency());
    SetText(incomeButtonTitleText, bulk_ == 1 ? std::string(kUpgradeButtonTitle)
                                              : std::string(kUpgradeButtonTitle) + " " + Times(bulk.count));
    SetText(incomePreviewText,
            m->income.ToStringInCurrency() + " → " + bulk.incomeAfter.ToStringInCurrency() + " / min");
    // Exactly enough money counts as covered: money 500 against a total of 500 gives true.
    return !(money < bulk.total);
}

bool MachineView::ShowOptimizeOffer() {
    const MachineDataTest* m = CurrentMachine();
    if (buying_ || !m || !m->isUnLock) return true;
    const IdleCurrency money = manager_.Gameplay().income();
    const MachineUpgrade::Bulk bulk = MachineUpgrade::OptimizeBulk(*m, bulk_, money);
    // No level left to buy: returning false keeps the button invalid. Its title and cost stay as
    // UpdateMachineText set them.
    if (bulk.count == 0) {
        SetText(optimizePreviewText, m->processing.ToStringInCurrency() + " s a cycle: the fastest");
        return false;
    }
    SetText(machineButtonCostText, bulk.total.ToStringInCurrency());
    // With x1, or with a note present, the title from the last OptimizeBlock stays; otherwise a
    // bulk of 10 adds " ×10" to the standard title.
    if (bulk_ != 1 && reachedMaxNote.empty())
        SetText(machineButtonTitleText, std::string(kUpgradeButtonTitle) + " " + Times(bulk.count));
    SetText(optimizePreviewText, m->processing.ToStringInCurrency() + " → " +
                                     bulk.processingAfter.ToStringInCurrency() + " s a cycle, " +
                                     bulk.incomeAfter.ToStringInCurrency() + " / min");
    return !(money < bulk.total);
}

// A count other than 10 or kBulkMax falls back to 1, so SetBulk(7) selects x1. While the buttons
// are locked, a count other than 1 is ignored and bulk_ keeps its value.
void MachineView::SetBulk(int count) {
    if (buttonsLocked_ && count != 1) return;
    bulk_ = count == 10 || count == MachineUpgrade::kBulkMax ? count : 1;
    ShowBulkChoice();
    // The new total may not be covered although the old one was, so prices and validity have to be
    // worked out again at once.
    if (worldButtonManager && CurrentMachine()) worldButtonManager->UpdateButtonView();
}

void MachineView::ShowBulkChoice() {
    for (std::size_t i = 0; i < bulkButtons.size(); ++i) {
        Button* b = bulkButtons[i];
        if (!b) continue;
        const bool chosen = i < std::size(kBulkChoices) && kBulkChoices[i] == bulk_;
        b->color = chosen ? bulkChosenColor : bulkOtherColor;
        // While locked, x1 is the choice left interactive, matching what SetBulk accepts then.
        b->SetInteractable(!buttonsLocked_ || kBulkChoices[i] == 1);
    }
}

// Picks the evolve colour when the whole optimise level is a multiple of kLevelBlock, level 0
// included. With no machine the level counts as 0. A caller with another rule uses
// SetOptimizeButtonState directly.
void MachineView::SetOptimizeButton(bool isValid) {
    const MachineDataTest* m = CurrentMachine();
    const int level = m ? MachineUpgrade::WholeLevel(m->levelNumberOptimize) : 0;
    SetOptimizeButtonState(isValid, level % kLevelBlock == 0);
}

void MachineView::SetOptimizeButtonState(bool isValid, bool evolve) {
    const bool covered = ShowOptimizeOffer();
    SetButton(machineUpgradeButton, &optimizeRepeat_, isValid && covered, evolve ? evolveColor : normalColor);
}

// Disarming makes CanOptimize false without changing the button's colour or interactivity. A
// temporary call arms it again after kOptimizeRearmSeconds; a permanent one starts no timer.
void MachineView::DisableOptimizeButtonForWhile(bool isPermanent) {
    optimizeRepeat_.SetArmed(false);
    if (!isPermanent)
        runtime_.scheduler.After(this, kOptimizeRearmSeconds, [this] { optimizeRepeat_.SetArmed(true); });
}

void MachineView::ShowOptimizeButton(bool shown) {
    Show(machineUpgradeButton, shown);
    Show(maxOptimizeMarker, !shown);
}

void MachineView::SetButtonNotEnoughMoney() {
    if (!buildButton) return;
    buildButton->SetInteractable(false);
    buildButton->color = notEnoughMoneyColor;
}

void MachineView::SetNormalButton() {
    if (!buildButton) return;
    buildButton->SetInteractable(true);
    buildButton->color = normalColor;
}

void MachineView::SetManagerData(bool isUnlock, MachineWorkerManager* machineManager, TrollyManager* trolly) {
    // Both pointers are stored before the widget check, since OnClickManager reads
    // machineWorkerManager later. A null manager is stored too, which makes that click do nothing.
    machineWorkerManager = machineManager;
    trollyManager = trolly;
    if (!managerButton) return;
    if (!machineManager) {
        managerButton->SetInteractable(false);
        return;
    }
    // A reference into the manager's own record: setting isActive below changes that record and
    // not a copy, so the next call takes the other branch.
    ManagerCommanData& c = machineManager->managerCommanData;
    std::string sprite;
    if (isUnlock) {
        managerButton->SetInteractable(!buttonsLocked_);
        // The first call for an unlocked machine marks the record active and shows the inactive
        // sprite whatever c.isUnlock says; from the second call on c.isUnlock picks the sprite.
        if (!c.isActive) {
            c.isActive = true;
            sprite = c.managerInActiveSprite;
        } else {
            sprite = c.isUnlock ? c.managerActiveSprite : c.managerInActiveSprite;
        }
    } else {
        managerButton->SetInteractable(false);
        sprite = c.managerUnavailableSprite;
    }
    if (managerImage) managerImage->sprite = sprite;
}

void MachineView::SetActiveImage(int machineIndex) {
    if (machineIndex < 0 || machineIndex >= static_cast<int>(machineViewTopBar.size())) return;
    TopBarEntry& e = machineViewTopBar[static_cast<std::size_t>(machineIndex)];
    // Remembered even while the buttons are locked, because EnableMachineViewButton restores each
    // top-bar button from this flag.
    e.active = true;
    Show(e.lockImage, false);
    Show(e.machineImage, true);
    if (e.button) e.button->SetInteractable(!buttonsLocked_);
}

void MachineView::ShowTutorialHand() {
    if (tutorial) tutorial->Get().ShowHand(incomeButton);
}

// Leaves the income, optimise and build buttons alone, so the player can still use those. The bulk
// goes back to 1 and stays there after unlocking.
void MachineView::DisableMachineViewButton() {
    // Flag and bulk are set before ShowBulkChoice, which reads both.
    buttonsLocked_ = true;
    bulk_ = 1;
    ShowBulkChoice();
    for (Button* b : {closeButton, leftButton, rightButton, managerButton})
        if (b) b->SetInteractable(false);
    for (TopBarEntry& e : machineViewTopBar)
        if (e.button) e.button->SetInteractable(false);
}

void MachineView::EnableMachineViewButton() {
    // Cleared first: ShowBulkChoice and SetArrows both read it and would otherwise keep their
    // buttons disabled.
    buttonsLocked_ = false;
    ShowBulkChoice();
    if (closeButton) closeButton->SetInteractable(true);
    for (TopBarEntry& e : machineViewTopBar)
        if (e.button) e.button->SetInteractable(e.active);
    const MachineDataTest* m = CurrentMachine();
    // Restored only for a built machine that has a manager, not blindly to true.
    if (managerButton) managerButton->SetInteractable(machineWorkerManager && m && m->isUnLock);
    SetArrows();
}

// --- input -------------------------------------------------------------------------------------------

void MachineView::OnClose() {
    if (!isOpen_) return;
    ClickSound();
    // The button effect may call hide later, when the screen is already destroyed; the token
    // tells.
    std::weak_ptr<const void> life = LifeToken();
    auto hide = [this, life] {
        // The token is tested first because isOpen_ belongs to the screen and may be gone. The
        // second isOpen_ test lets two quick clicks, each with its own effect, hide the screen
        // once.
        if (life.expired() || !isOpen_) return;
        Hide();
        ManagerFeedback::Haptic();
        // Closing the screen ends the income upgrade lesson.
        if (Progress().IsAt(MainTutorialStep::UpgradeBobbinIncome) && tutorial) tutorial->Get().NextStep();
    };
    if (closeButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*closeButton, hide);
    else
        hide();
}

void MachineView::OnBuildButtonClick() {
    // CanBuild also guarantees that worldButtonManager is set for the call at the end.
    if (!CanBuild()) return;
    ManagerFeedback::Click();
    Show(buildBlock, false);
    Show(incomeBlock, true);
    Show(optimizeBlock, true);
    worldButtonManager->UnLockMachine();
}

// The work happens in the pulse's callback, which tests the pointers itself since SetManagerData
// may have changed them in the meantime.
void MachineView::OnClickManager() {
    ManagerFeedback::Pulse(runtime_.tweens, managerButton, [this] {
        if (managerButton) managerButton->SetScale(1.0f);
        ManagerFeedback::Click();
        if (managerUpdateHandler && machineWorkerManager)
            managerUpdateHandler->SetMachineWorkerManager(machineWorkerManager);
    });
}

void MachineView::OnClickMachineButton(int kind) {
    if (kind < 0 || kind >= static_cast<int>(machineListsData.size())) return;
    // A kind with no machines is ignored, so place 0 set in the callback exists.
    if (machineListsData[static_cast<std::size_t>(kind)].empty()) return;
    Button* button = kind < static_cast<int>(machineViewTopBar.size())
                         ? machineViewTopBar[static_cast<std::size_t>(kind)].button
                         : nullptr;
    // mainIndex and subIndex change in the callback, so until it runs the arrows still act on the
    // previous kind.
    ManagerFeedback::Pulse(runtime_.tweens, button, [this, button, kind] {
        if (button) button->SetScale(1.0f);
        ManagerFeedback::Click();
        mainIndex = kind;
        subIndex = 0;
        SelectMachine();
        HighlightTopBar(kind);
    });
}

void MachineView::LeftRightMachine(int step) {
    if (mainIndex < 0 || mainIndex >= static_cast<int>(machineListsData.size())) return;
    const int last = static_cast<int>(machineListsData[static_cast<std::size_t>(mainIndex)].size()) - 1;
    if (last < 0) return;
    Button* arrow = step < 0 ? leftButton : step > 0 ? rightButton : nullptr;
    ManagerFeedback::PulseAndBack(runtime_.tweens, arrow, {});
    // Stepping past an end stays there: with three machines and subIndex 2, a step of 1 gives
    // clamp(3, 0, 2) = 2 and the same machine is selected again.
    subIndex = std::clamp(subIndex + step, 0, last);
    SelectMachine();
}

void MachineView::SelectMachine() {
    const MachineEntry* e = Selected();
    if (!e || !worldButtonManager) return;
    worldButtonManager->ButtonClicked(e->stringId, e->machines, e->validation);
    if (e->object) worldButtonManager->MoveCameraToObject(e->object->Position());
    SetArrows();
}

// --- machine lists -----------------------------------------------------------------------------------

const MachineView::MachineEntry* MachineView::Selected() const {
    if (mainIndex < 0 || mainIndex >= static_cast<int>(machineListsData.size())) return nullptr;
    const auto& list = machineListsData[static_cast<std::size_t>(mainIndex)];
    if (subIndex < 0 || subIndex >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(subIndex)];
}

void MachineView::SetIndices(int kind, int place) {
    mainIndex = kind;
    subIndex = place;
    HighlightTopBar(kind);
    SetArrows();
}

// A kind with no top-bar entry clears every highlight.
void MachineView::HighlightTopBar(int kind) {
    for (std::size_t i = 0; i < machineViewTopBar.size(); ++i)
        Show(machineViewTopBar[i].highlightImage, static_cast<int>(i) == kind);
}

void MachineView::SetArrows() {
    // With no list for the kind, last stays 0, and for an empty list it becomes -1; either way the
    // right arrow is off at place 0. With three machines last is 2, so place 1 enables both
    // arrows.
    int last = 0;
    if (mainIndex >= 0 && mainIndex < static_cast<int>(machineListsData.size()))
        last = static_cast<int>(machineListsData[static_cast<std::size_t>(mainIndex)].size()) - 1;
    if (leftButton) leftButton->SetInteractable(!buttonsLocked_ && subIndex > 0);
    if (rightButton) rightButton->SetInteractable(!buttonsLocked_ && subIndex < last);
}

void MachineView::AddToMachineList(int kind, const MachineEntry& entry) {
    if (kind < 0) return;
    // The id is looked for in the lists of all kinds, so one machine cannot appear under two of
    // them.
    if (HasMachine(entry.stringId)) return;
    // Kinds may arrive in any order: adding kind 1 first makes two lists, with list 0 left empty
    // until its machines come.
    if (machineListsData.size() <= static_cast<std::size_t>(kind))
        machineListsData.resize(static_cast<std::size_t>(kind) + 1);
    machineListsData[static_cast<std::size_t>(kind)].push_back(entry);
    // A longer list can make the right arrow usable for the machine now shown.
    SetArrows();
}

void MachineView::OpenOnMachine(const std::string& stringId) {
    for (std::size_t k = 0; k < machineListsData.size(); ++k) {
        const auto& list = machineListsData[k];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].stringId != stringId) continue;
            // Indices go first, since SelectMachine reads the machine through them.
            SetIndices(static_cast<int>(k), static_cast<int>(i));
            SelectMachine();
            return;
        }
    }
    if (!worldButtonManager) return;
    // rfind with position 0 tests the prefix only: "loom_3" is a loom, while "old_loom_3" counts
    // as a bobbin machine. On this path the indices, highlight and camera are left as they were.
    const Machines kind = stringId.rfind("loom_", 0) == 0 ? Machines::Loom : Machines::Boobin;
    worldButtonManager->ButtonClicked(stringId, kind, ValidationFor ? ValidationFor(stringId) : nullptr);
}

bool MachineView::HasMachine(const std::string& stringId) const {
    for (const auto& list : machineListsData)
        for (const MachineEntry& e : list)
            if (e.stringId == stringId) return true;
    return false;
}

// --- headless operations -----------------------------------------------------------------------------

void MachineView::IncomeStep() {
    if (!CanUpgradeIncome()) return;
    ManagerFeedback::Click();
    const MachineDataTest* m = CurrentMachine();
    // The number is fixed before the first purchase, on the money held now. With the max choice,
    // income arriving during the loop does not extend it.
    const int count = MachineUpgrade::IncomeBulk(*m, bulk_, manager_.Gameplay().income()).count;
    // Makes ShowIncomeOffer return true, so validity follows the one-level price inside the loop.
    // Without it, ten levels costing exactly the money held would stop after the first, because
    // the rest no longer covers another ten.
    buying_ = true;
    // Checked again before each purchase, so the run ends early if a step closes the screen or
    // makes the button invalid.
    for (int i = 0; i < count && CanUpgradeIncome(); ++i) worldButtonManager->UpdateIncomeButton();
    buying_ = false;
    // Must follow the reset of buying_, so that the repaint shows the next bulk's total again.
    // Skipped if a purchase closed the screen.
    if (isOpen_) worldButtonManager->UpdateButtonView();
    if (incomeParticleHolder)
        manager_.ShowParticle(ParticleTypes::ButtonClickCashEffect, incomeParticleHolder, nullptr);
    if (incomeButton && EffectsUtil::Instance) EffectsUtil::Instance->ButtonClickEffect(*incomeButton, {});
}

void MachineView::OptimizeStep() {
    if (!CanOptimize()) return;
    ManagerFeedback::Click();
    const MachineDataTest* m = CurrentMachine();
    const int count = MachineUpgrade::OptimizeBulk(*m, bulk_, manager_.Gameplay().income()).count;
    buying_ = true;
    // CanOptimize also tests the arming, so a step that calls DisableOptimizeButtonForWhile ends
    // the run and the remaining levels are not bought.
    for (int i = 0; i < count && CanOptimize(); ++i) worldButtonManager->UpdateMachineButton();
    buying_ = false;
    if (isOpen_) worldButtonManager->UpdateButtonView();
    if (optimizeParticleHolder)
        manager_.ShowParticle(ParticleTypes::ButtonClickCashEffect, optimizeParticleHolder, nullptr);
    if (machineUpgradeButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*machineUpgradeButton, {});
}

void MachineView::UpgradeIncomeOnce() { IncomeStep(); }

void MachineView::OptimizeOnce() { OptimizeStep(); }

// Reads the same repeat and widget state a player's press depends on, so a scripted purchase obeys
// the greyed-out button and a hidden block too.
bool MachineView::CanUpgradeIncome() const {
    const MachineDataTest* m = CurrentMachine();
    return isOpen_ && m && m->isUnLock && incomeRepeat_.IsEnabled() && incomeButton &&
           incomeButton->IsInteractable() && incomeButton->IsActiveInHierarchy();
}

// Adds one condition to the income rule: the repeat must be armed, so it is false during the pause
// after DisableOptimizeButtonForWhile even if the button looks valid.
bool MachineView::CanOptimize() const {
    const MachineDataTest* m = CurrentMachine();
    return isOpen_ && m && m->isUnLock && optimizeRepeat_.IsEnabled() && optimizeRepeat_.IsArmed() &&
           machineUpgradeButton && machineUpgradeButton->IsInteractable() &&
           machineUpgradeButton->IsActiveInHierarchy();
}

bool MachineView::CanBuild() const {
    return isOpen_ && worldButtonManager && buildButton && buildButton->IsInteractable() &&
           buildButton->IsActiveInHierarchy() && worldButtonManager->CanUnLockMachine();
}

// --- screen steps ------------------------------------------------------------------------------------

void MachineView::Slide(float y, std::function<void()> onDone) {
    if (!panel) {
        if (onDone) onDone();
        return;
    }
    // The running slide is stopped first; otherwise closing during the opening would leave two
    // tweens pulling the panel to different heights.
    runtime_.tweens.Kill(panel);
    if (dim) {
        runtime_.tweens.Kill(dim);
        // The exact float comparison holds because the callers pass the constants themselves:
        // kShownY fades to 1, kHiddenY to 0.
        DOFade(runtime_.tweens, dim, y == kShownY ? 1.0f : 0.0f, kSlideSeconds);
    }
    Tween slide = DOAnchorPosY(runtime_.tweens, panel, y, kSlideSeconds).SetEase(Ease::InOutBack);
    if (onDone) slide.OnComplete(std::move(onDone));
}

void MachineView::PrepareIn(const ScreenData& data) {
    BaseScreen::PrepareIn(data);
    // Set before the repeats are attached, since their steps do nothing while the screen counts as
    // closed.
    isOpen_ = true;
    if (dim) dim->raycastTarget = true;
    // Also forgets a finger that is dragging the camera, without an end event, so the view does
    // not move behind the panel.
    if (panZoom) panZoom->SetEnabled(false);
    if (tutorial) {
        tutorial->Get().EnableWorldColliders(false);
        tutorial->Get().StopHudButtonAnimation();
    }
    SetArrows();
    if (incomeButton) incomeRepeat_.Attach(*incomeButton, [this] { IncomeStep(); });
    if (machineUpgradeButton) optimizeRepeat_.Attach(*machineUpgradeButton, [this] { OptimizeStep(); });
}

void MachineView::InAnimation(std::function<void()> onDone) {
    BringToFront();  // over the HUD's controls, and under any panel opened from here later
    // Tested before Slide, which kills the running fade. Reopening during the closing slide
    // continues from the current alpha instead of jumping to 0.
    if (dim && !runtime_.tweens.IsTweening(dim)) dim->alpha = 0.0f;
    Slide(kShownY, std::move(onDone));
}

void MachineView::PrepareOut() {
    // Cleared first, so upgrade steps, a delayed hide from OnClose and OnBack are all refused
    // while the panel is still sliding out.
    isOpen_ = false;
    if (dim) dim->raycastTarget = false;  // the HUD is back while the sheet slides away
    // Enabling arms one start, so a finger still on the screen can begin a pan with its next drag
    // step.
    if (panZoom) panZoom->SetEnabled(true);
    // Past the vehicle screen's opening the world's colliders come back when the screen closes.
    if (tutorial && Progress().IsPast(MainTutorialStep::OpenVehicleScreen))
        tutorial->Get().EnableWorldColliders(true);
    if (tutorial) tutorial->Get().ResumeHudButtonAnimation();
    if (worldButtonManager) worldButtonManager->ResetCamera();
    incomeRepeat_.Detach();
    optimizeRepeat_.Detach();
    // Runs last, once the camera, HUD and held buttons are back in their closed state.
    if (tutorial) tutorial->Get().CheckPendingSteps();
}

void MachineView::OutAnimation(std::function<void()> onDone) {
    std::weak_ptr<const void> life = LifeToken();
    // The widget stays active until the slide ends, so the movement is visible. If the screen is
    // destroyed first, neither the hiding nor done runs.
    Slide(kHiddenY, [this, life, done = std::move(onDone)] {
        if (life.expired()) return;
        SetActive(false);
        if (done) done();
    });
}

// Goes through OnClose, so it gets the same effect and tutorial step as the close button. It
// returns true even though the hiding may wait for the effect.
bool MachineView::OnBack() {
    if (!isOpen_) return false;
    OnClose();
    return true;
}

}  // namespace lw
