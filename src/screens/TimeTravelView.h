#pragma once
#include <array>
#include <string>
#include <vector>

#include "currency/IdleCurrency.h"
#include "platform/base/Event.h"
#include "platform/ui/BaseScreen.h"

namespace lw {

class Button;
class GameManager;
struct Runtime;
class Text;
class TimeTravelScreens;

// The time-travel screen: a lump of the works' production for a span of time, at the factory's
// income per second (core/FactoryIncome.h), paid into the money. Offers: the free 200 seconds
// (shown exactly when "Free_TimeTravel_Time" has passed, in UTC), or in its place the same 200
// seconds for a rewarded video watched to the end; and three purchases for gems (1000, 5000 and
// 12000 seconds for 15, 50 and 80 gems). Each shows "+" and its seconds and " SECS", and "Get "
// and the amount in the short form beside the coin picture; the rate itself is shown too, so a
// player can judge the offers. A travel closes the screen and opens the result pop-up, whose OK
// credits the amount. The close button and the back key close the screen without travelling.
//
// Made from its template by TimeTravelScreens when the HUD button is pressed, destroyed 2.5 s
// after it closes; owned by the UI tree.
class TimeTravelView : public BaseScreen {
public:
    static constexpr float kDestroyDelay = 2.5f;

    struct ButtonInfo {
        Button* button = nullptr;
        Text* priceText = nullptr;
        Text* secondsText = nullptr;
        Text* amountText = nullptr;
    };
    struct StoreUI {
        ButtonInfo videoButton;  // the large button
        std::array<ButtonInfo, 3> buttonInfos;
    };

    TimeTravelView(std::string widgetName, GameManager& manager);
    ~TimeTravelView() override;

    TimeTravelScreens* screens = nullptr;
    Button* closeButton = nullptr;
    ButtonInfo freeButtonView;
    StoreUI timeTravelStoreUI;
    Text* rateText = nullptr;

    // "+5000 SECS", "+12k SECS": the seconds in the plain-number form.
    static std::string SecondsText(int seconds);
    // "Get 1.2K": the amount in the short form (the coin picture stands beside it).
    static std::string AmountText(const IdleCurrency& amount);

    // Shows the screen, binds its buttons and fills every text from the current rate.
    void InitScreen();
    // Buys option i when the gems cover its price; otherwise nothing happens.
    void OnTimeTravelButtonClicked(int i);
    void OnTutorialFreeTimeTravelButtonClicked();
    // Asks for a rewarded video; its reward travels the free seconds. With none to show, the
    // general pop-up says so.
    void OnVidoeFreeTimeTravelButtonClicked();
    void ClosedPopup();
    // Credits rate x seconds through the result pop-up (see the class comment). Runs once per
    // screen: a second request while the first is under way is ignored.
    void TimeTravel(float seconds);
    void ReleaseResources();
    // Free button shown exactly when the free travel is available; the video button otherwise.
    void CheckFreePowerAvailable();
    bool OnBack() override;

    bool IsReleased() const { return released_; }

private:
    void Bind();
    void FillTexts(ButtonInfo& info, int seconds, const IdleCurrency& rate);

    GameManager& manager_;
    Runtime& runtime_;  // the destructor's only reach (the game manager may be gone by then)
    bool released_ = false;
    bool travelling_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
