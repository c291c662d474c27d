#pragma once
#include <functional>

#include "core/Wallet.h"
#include "currency/IdleCurrency.h"
#include "platform/base/Event.h"
#include "platform/ui/BaseScreen.h"

namespace lw {

class GameManager;
class Image;
class Text;

// The main screen with the player's three balances. Money and business coins are held in the game
// manager's wallet, and this screen's setters are their entry points; gems live in GameData::userGems
// itself. Every change of a balance goes through the adding setters, which add a signed amount and
// never leave a balance below zero: a payment adds the negated price, a refresh adds zero. The screen
// listens to the wallet three times, in this order: its HUD (the short form, the copy into GameData),
// the money cues (loom cues, the open machine screen, the prestige cue) and a spending's purchase
// sound and save request. Owned by the UI tree; the game manager outlives it.
class GameplayView : public BaseScreen {
public:
    GameplayView(std::string widgetName, GameManager& manager);

    // The money setter: adds `amount`, clamps at zero, shows the rounding short form, copies the
    // balance into userMoney, then gives the loom purchase cues, refreshes the machine screen's
    // upgrade buttons when it is open, and shows or hides the prestige cue (starting the prestige
    // tutorial in the first game when money crosses the threshold upwards).
    void AddIncome(const IdleCurrency& amount);
    // Sets the money to `amount` (a tutorial's fixed purse) through the same setter: not a
    // spending, so no purchase sound and no save request.
    void SetIncome(const IdleCurrency& amount);
    // Adds to the business coins (clamped at zero), shows the rounding short form, copies to bizCoins.
    void AddBizCoin(const IdleCurrency& amount);
    // Adds to GameData::userGems (clamped at zero) and shows the default short form.
    void AddGem(const IdleCurrency& amount);

    const IdleCurrency& income() const;
    const IdleCurrency& bizCoin() const;
    IdleCurrency gem() const;

    // Sets money and business coins back to zero (a new game replacing a half-restored one).
    void ResetBalances();

    // Widgets set by the scene builder; any of them may be absent.
    Text* incomeText = nullptr;
    Text* gemText = nullptr;
    Text* bizCoinText = nullptr;
    Image* splashImage = nullptr;
    // Plays the splash fade on display (the button-effect service provides it).
    std::function<void(Image*)> splashEffect;

    // Display loads the per-machine upgrade records and plays the splash.
    void PrepareIn(const ScreenData& data) override;

private:
    // A spending of any currency: the purchase sound, and a save soon.
    void Spent();
    void ShowBalances(const WalletChange& change);
    void MoneyCues(const WalletChange& change);
    void LoomPurchaseCues();
    void PrestigeCue();

    GameManager& manager_;
    Subscription hud_;
    Subscription cues_;
    Subscription spending_;
    // Money stood at the prestige threshold at the last change (the prestige tutorial is started
    // when it is crossed upwards).
    bool prestigeReached_ = false;
};

}  // namespace lw
