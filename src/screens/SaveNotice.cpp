/*
 * Turns the save scheduler's events into one coloured panel on the HUD. The constructor builds the
 * panel hidden, subscribes to four events and then reads the current state; after that the
 * callbacks alone change it. Failures and store notices share the same text and panel, so the
 * latest one replaces the other.
 */
#include "screens/SaveNotice.h"

#include <cctype>

#include "core/SaveScheduler.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

constexpr const char* kGoesOn = "\nThe game goes on; what you do now may be lost.";
// Red while progress is not saved; green while it tells of a save file replaced.
constexpr Color kFailingColour{0.55f, 0.12f, 0.1f, 0.92f};
constexpr Color kSavedColour{0.1f, 0.38f, 0.2f, 0.92f};

}  // namespace

SaveNotice::SaveNotice(SaveScheduler& saves, Widget& hud) {
    panel = hud.AddChild<Panel>("SaveNotice");
    panel->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    panel->pivot = {0.5f, 1.0f};
    // Just under the balances' bar, left of the HUD's column of buttons.
    panel->anchoredPosition = {-58.0f, -118.0f};
    // The width follows the HUD's: 140 units less, shifted 58 left, which leaves 12 at the left
    // edge and 128 at the right.
    panel->sizeDelta = {-140.0f, 112.0f};
    panel->color = kFailingColour;
    panel->raycastTarget = false;
    panel->stayOnTop = true;
    text = panel->AddChild<Text>("SaveNoticeText", "", 24.0f);
    text->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    text->sizeDelta = {-24.0f, -12.0f};
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    panel->SetActive(false);

    stopped_ = saves.onSavingStopped.Subscribe([this](const std::string& why) {
        text->text = MessageFor(why) + kGoesOn;
        panel->color = kFailingColour;
        panel->SetActive(true);
    });
    resumed_ = saves.onSavingResumed.Subscribe([this] { panel->SetActive(false); });
    noticed_ = saves.onStoreNotice.Subscribe([this](const std::string& what) {
        text->text = NoticeFor(what);
        panel->color = kSavedColour;
        panel->SetActive(true);
    });
    noticeOver_ = saves.onStoreNoticeOver.Subscribe([this, &saves] {
        // A failure may have taken over the panel since the notice appeared, and its message must
        // stay up.
        if (!saves.IsFailing()) panel->SetActive(false);
    });
    // Saves that were failing before this subscribed raise no new event, so the reason is read
    // here.
    if (saves.FailureReason()) {
        text->text = MessageFor(*saves.FailureReason()) + kGoesOn;
        panel->SetActive(true);
    }
}

std::string SaveNotice::NoticeFor(const std::string& what) {
    std::string sentence = what;
    // Guards the first-character access; the unsigned cast is needed because toupper is undefined
    // for negative char values.
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".\nYour progress is saved.";
}

std::string SaveNotice::MessageFor(const std::string& why) {
    return "Progress is not being saved: " + why + ".";
}

}  // namespace lw
