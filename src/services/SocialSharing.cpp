/*
 * Checks the network first, then hands message, subject and chooser title to NativeSharing and
 * shows the note that comes back, if there is one. The pop-up may be null: the no-network case
 * then goes to the log and a note is dropped.
 */
#include "services/SocialSharing.h"

#include "platform/base/Log.h"
#include "platform/services/IAppFacts.h"
#include "services/IGeneralPopup.h"
#include "services/NativeSharing.h"

namespace lw {

SocialSharing::SocialSharing(IAppFacts& app, NativeSharing& sharing, IGeneralPopup* generalPopup,
                             std::string link)
    : popup(generalPopup), storeLink(std::move(link)), app_(app), sharing_(sharing) {}

std::string SocialSharing::ShareMessage() const { return std::string(kShareMessage) + "\n" + storeLink; }

std::string SocialSharing::Subject() { return std::string("An invitation to ") + kAppName; }

void SocialSharing::Share() {
    if (!app_.IsNetworkReachable()) {
        if (popup)
            popup->DisplayPopup(kAppName, kNoNetworkMessage, true);
        else
            Log::Error("SocialSharing: no network and no pop-up to say so");
        // Without this return the text would still be shared after the warning.
        return;
    }
    Log::Info("Share Message");
    sharing_.ShareText(ShareMessage(), Subject(), kChooserTitle);
    // Where no sheet opens (the desktop copies the text), the player is told what happened.
    if (const std::string note = sharing_.SharedNote(); !note.empty() && popup)
        popup->DisplayPopup(kAppName, note, true);
}

}  // namespace lw
