/*
 * Builds a dimmed full-screen panel with a centred card and two buttons, and hands both answers to
 * the controller, which removes the popup itself.
 */
#include "tilematch/LeaveConfirmPopup.h"

#include "tilematch/HudStyle.h"
#include "tilematch/QivoGameController.h"

namespace lw {

LeaveConfirmPopup::LeaveConfirmPopup(std::string widgetName, QivoGameController& controller)
    : Panel(std::move(widgetName), Color{0.0f, 0.0f, 0.0f, 0.55f}) {
    StretchToParent();
    auto* card = AddChild<Panel>("QivoLeaveCard", hud::kPaper);
    card->SetAnchorPoint({0.5f, 0.5f}, {600.0f, 420.0f});
    hud::Label(card, "QivoLeaveTitle", "LEAVE THE PUZZLE?", 46.0f, {0.5f, 1.0f}, {0.0f, -60.0f},
               {560.0f, 64.0f});
    hud::Label(card, "QivoLeaveText", "Leaving now gives up this level. You can play it again later.", 30.0f,
               {0.5f, 0.5f}, {0.0f, 20.0f}, {540.0f, 110.0f}, hud::kInk, false);
    stayButton = hud::WordButton(card, "QivoLeaveStayButton", "STAY", {0.5f, 0.0f}, {-140.0f, 80.0f},
                                 {240.0f, 100.0f}, hud::kGreen, 34.0f);
    leaveButton = hud::WordButton(card, "QivoLeaveConfirmButton", "LEAVE", {0.5f, 0.0f}, {140.0f, 80.0f},
                                  {240.0f, 100.0f}, hud::kRed, 34.0f);
    // The handlers hold the controller's address, so it must outlive the popup. Gated drops a tap
    // made while input is off, and clicks_ keeps the subscriptions for as long as the popup
    // exists.
    QivoGameController* c = &controller;
    clicks_.push_back(stayButton->onClick.Subscribe(c->Gated([c] { c->CancelLeave(); })));
    clicks_.push_back(leaveButton->onClick.Subscribe(c->Gated([c] { c->ConfirmLeave(); })));
}

}  // namespace lw
