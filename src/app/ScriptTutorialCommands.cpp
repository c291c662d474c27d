// Script commands that follow the tutorials as a new player does (tap where the hand points, press
// the dialog's button), and dump-state's "tutorial" and "vip" sections.
#include <fmt/format.h>

#include "app/InputHub.h"
#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "app/ScriptPress.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/VipBuilder.h"
#include "core/GameDatabase.h"
#include "core/PrefKeys.h"
#include "core/TutorialGuides.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

// The guides of the running game, with the UI laid out for the screen as it is now (a panel may
// have moved since the last frame was drawn, or none is drawn when headless).
const TutorialGuides* Guides(ScriptContext& ctx) {
    // The pointer returned is null both without a game scene and when the scene has no guides, so
    // callers test it once for either case. It belongs to the scene, so nobody keeps it beyond the
    // command.
    ctx.Input().Sync();
    GameScene* game = ctx.Host().Game();
    if (!game) return nullptr;
    game->ui->Layout();
    return game->tutorialGuides.get();
}

// The edges count as on screen: with a size of 720 by 1280, the point (720, 1280) passes and
// (-0.5, 10) does not.
bool OnScreen(Vec2 at, Vec2 size) { return at.x >= 0.0f && at.y >= 0.0f && at.x <= size.x && at.y <= size.y; }

// Where a tap reaches what the shown hand points at; none, with the reason, when no hand is shown
// or a player could not tap there (off screen, or another control on top).
std::optional<Vec2> HandTapPoint(ScriptContext& ctx, std::string& whyNot, std::string& name) {
    // Guides has to run first: it lays out the UI, and both the hand's point and the hit test
    // below depend on where the controls are now.
    const TutorialGuides* guides = Guides(ctx);
    const std::optional<GuideHand> hand = guides ? guides->ShownHand() : std::nullopt;
    if (!hand) {
        whyNot = "no tutorial hand is shown";
        return std::nullopt;
    }
    // The name is set before the checks that follow, so it is filled even when the tap is then
    // refused. It stays untouched only when no hand is shown.
    name = hand->name;
    const std::string what = "the hand's target '" + hand->name + "'";
    if (!OnScreen(hand->screenPoint, ctx.Input().ScreenSize())) {
        whyNot = what + " is off screen";
        return std::nullopt;
    }
    const Widget* hit = ctx.Input().WidgetAt(hand->screenPoint);
    // A hand with a widget needs the hit to be that widget or something inside it, such as a label
    // on a button. A hand without one points at no control, so there any control under the point
    // is in the way and the hit must be null.
    const bool reached =
        hand->widget ? hit == hand->widget || (hit && hit->IsDescendantOf(hand->widget)) : !hit;
    if (!reached) {
        // A null hit gets here only when the hand has a widget, because without one a null hit
        // counts as reached. The clipped message is therefore about a control that the hit test
        // does not find at its own point.
        whyNot = hit ? what + " is behind '" + hit->Name() + "'" : what + " is clipped out of view";
        return std::nullopt;
    }
    return hand->screenPoint;
}

// The shown tutorial dialog's button, where a tap reaches it.
std::optional<Vec2> DialogTapPoint(ScriptContext& ctx, std::string& whyNot) {
    const TutorialGuides* guides = Guides(ctx);
    // Each step passes null on, so one test of the button covers no game, no guides, no dialog and
    // a dialog without a button. The guide then tells which reason to report.
    const ITutorialGuide* guide = guides ? guides->DialogGuide() : nullptr;
    const Button* button = guide ? guide->DialogButton() : nullptr;
    if (!button) {
        whyNot = guide ? "the tutorial dialog has no button" : "no tutorial dialog is shown";
        return std::nullopt;
    }
    // The centre is taken in the button's own frame and then mapped to the screen, because the hit
    // test and the press both work in screen coordinates.
    const Vec2 at = button->LocalToScreen().Apply(button->LocalRect().Center());
    const Widget* hit = ctx.Input().WidgetAt(at);
    // A null hit is refused as well, since the button itself is not null here. In that case the
    // message names no covering control.
    if (!OnScreen(at, ctx.Input().ScreenSize()) || !(hit == button || (hit && hit->IsDescendantOf(button)))) {
        whyNot =
            "the tutorial dialog's button cannot be reached" + (hit ? " (behind '" + hit->Name() + "')" : "");
        return std::nullopt;
    }
    return at;
}

// The point is passed as both ends of the press and the time is 0, so the pointer does not travel.
// It is the same press that tap-widget makes.
std::unique_ptr<ScriptActivity> TapAt(ScriptContext& ctx, Vec2 at) {
    return std::make_unique<ScriptPress>(ctx.Input(), at, at, 0.0, false);
}

const char* StatusName(TutorialStatus status) {
    // The names match the enumerators letter for letter and end up in the state dump, so renaming
    // one changes what readers of the dump see. A value outside the four cases falls through to
    // the return after the switch.
    switch (status) {
        case TutorialStatus::notReadyForStart:
            return "notReadyForStart";
        case TutorialStatus::awaitForStart:
            return "awaitForStart";
        case TutorialStatus::Started:
            return "Started";
        case TutorialStatus::Completed:
            return "Completed";
    }
    return "notReadyForStart";
}

std::optional<nlohmann::ordered_json> TutorialState(ScriptContext& ctx) {
    GameScene* game = ctx.Host().Game();
    if (!game || !game->gameDatabase) return std::nullopt;
    ctx.Input().Sync();
    const TutorialProgress& p = game->gameDatabase->tutorialProgress;
    nlohmann::ordered_json out;
    out["index"] = p.tutorialIndex;
    const TutorialGuides* guides = game->tutorialGuides.get();
    const std::optional<GuideHand> hand = guides ? guides->ShownHand() : std::nullopt;
    out["hand"] = hand ? nlohmann::ordered_json(hand->name) : nlohmann::ordered_json(nullptr);
    const ITutorialGuide* dialog = guides ? guides->DialogGuide() : nullptr;
    out["dialog"] = dialog ? nlohmann::ordered_json(*dialog->ShownDialog()) : nlohmann::ordered_json(nullptr);
    // Where a player's tap reaches the hand's target and the dialog's button (screen pixels), for
    // a test program that taps there with real input events; null when it cannot.
    const auto point = [](const std::optional<Vec2>& at) {
        return at ? nlohmann::ordered_json::array({at->x, at->y}) : nlohmann::ordered_json(nullptr);
    };
    std::string whyNot, name;
    out["handAt"] = point(HandTapPoint(ctx, whyNot, name));
    out["dialogButtonAt"] = point(DialogTapPoint(ctx, whyNot));
    nlohmann::ordered_json side = nlohmann::ordered_json::object();
    side[keys::kManagerTutorial] = StatusName(p.managerTutorialData.tutorialStatus);
    side[keys::kPackagingTutorial] = StatusName(p.packagingTutorialData.tutorialStatus);
    side[keys::kOrderTutorial] = StatusName(p.orderTutorialData.tutorialStatus);
    side[keys::kVipTickets] = StatusName(p.vipTicketsTutorialData.tutorialStatus);
    side[keys::kPrestigeTutorial] = StatusName(p.prestigeTutorialData.tutorialStatus);
    side[keys::kLoomMachinePurchaseTutorial] = StatusName(p.loomMachinePurchaseTutorial.tutorialStatus);
    side[keys::kStoreIncomeTutorial] = StatusName(p.storeIncomeTutorialData.tutorialStatus);
    out["side"] = std::move(side);
    return out;
}

// While the visiting investor's visit is under way (his car out, his offer not yet answered):
// whether he stands at the office and whether his panel is open. None between visits.
std::optional<nlohmann::ordered_json> VipState(ScriptContext& ctx) {
    GameScene* game = ctx.Host().Game();
    VipObjects* objects = game ? FindVipObjects(*game) : nullptr;
    if (!objects || !objects->vipHandler || !objects->vipHandler->IsVisitUnderway()) return std::nullopt;
    const VIPHandler& vip = *objects->vipHandler;
    nlohmann::ordered_json out;
    out["atOffice"] = vip.IsVipAtOffice();
    out["panel"] = vip.IsPanelShown();
    return out;
}

}  // namespace

void AddTutorialCommands(ScriptCommandTable& table) {
    table.Add({"tap-hand", "tap-hand", 0, false, {}, [](ScriptContext& ctx, const ScriptCommand& c) {
                   std::string whyNot, name;
                   const std::optional<Vec2> at = HandTapPoint(ctx, whyNot, name);
                   if (!at) ctx.Fail(c, "tap-hand: " + whyNot);
                   return TapAt(ctx, *at);
               }});
    table.Add({"tap-hand-if-shown",
               "tap-hand-if-shown",
               0,
               false,
               {},
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   std::string whyNot, name;
                   const std::optional<Vec2> at = HandTapPoint(ctx, whyNot, name);
                   if (!at) {
                       ctx.Note(c, whyNot + ": no tap");
                       return nullptr;
                   }
                   ctx.Note(c, "taps '" + name + "'");
                   return TapAt(ctx, *at);
               }});
    table.Add({"tap-dialog", "tap-dialog", 0, false, {}, [](ScriptContext& ctx, const ScriptCommand& c) {
                   std::string whyNot;
                   const std::optional<Vec2> at = DialogTapPoint(ctx, whyNot);
                   if (!at) ctx.Fail(c, "tap-dialog: " + whyNot);
                   return TapAt(ctx, *at);
               }});
    table.Add({"tap-dialog-if-shown",
               "tap-dialog-if-shown",
               0,
               false,
               {},
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   std::string whyNot;
                   const std::optional<Vec2> at = DialogTapPoint(ctx, whyNot);
                   if (!at) {
                       ctx.Note(c, whyNot + ": no tap");
                       return nullptr;
                   }
                   return TapAt(ctx, *at);
               }});
    table.AddStateSection({"tutorial", TutorialState});
    table.AddStateSection({"vip", VipState});
}

}  // namespace lw
