#include "screens/SaveNotice.h"

#include "core/SaveScheduler.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {

SaveNotice::SaveNotice(SaveScheduler& saves, Widget& hud) {
    panel = hud.AddChild<Panel>("SaveNotice");
    panel->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    panel->pivot = {0.5f, 1.0f};
    panel->anchoredPosition = {0.0f, -118.0f};  // just under the balances' bar
    panel->sizeDelta = {-24.0f, 96.0f};
    panel->color = {0.55f, 0.12f, 0.1f, 0.92f};
    panel->raycastTarget = false;
    panel->stayOnTop = true;
    text = panel->AddChild<Text>("SaveNoticeText", "", 26.0f);
    text->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    text->sizeDelta = {-24.0f, -12.0f};
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    panel->SetActive(false);

    stopped_ = saves.onSavingStopped.Subscribe([this](const std::string& why) {
        text->text = MessageFor(why) + "\nThe game goes on and keeps trying.";
        panel->SetActive(true);
    });
    resumed_ = saves.onSavingResumed.Subscribe([this] { panel->SetActive(false); });
    if (saves.FailureReason()) {
        text->text = MessageFor(*saves.FailureReason()) + "\nThe game goes on and keeps trying.";
        panel->SetActive(true);
    }
}

std::string SaveNotice::MessageFor(const std::string& why) {
    return "Progress is not being saved: " + why + ".";
}

}  // namespace lw
