#pragma once
#include <string>

namespace lw {

class IAppFacts;
class IGeneralPopup;
class NativeSharing;

// The share control of the store screen: shares the game's invitation text with the store link
// (and, where the share service reports a note such as the desktop's "Copied", shows it),
// or, while the device reports no network, tells the player to connect (the general pop-up with a
// single OK button) and shares nothing. Owned by the scene; the references are not owned.
class SocialSharing {
public:
    static constexpr const char* kAppName = "Loomworks";
    static constexpr const char* kShareMessage =
        "Grow cotton, spin it and weave it into cloth for your customers. Play Loomworks";
    static constexpr const char* kNoNetworkMessage = "\nPlease connect to internet\n";
    static constexpr const char* kChooserTitle = "Share on";

    SocialSharing(IAppFacts& app, NativeSharing& sharing, IGeneralPopup* popup, std::string storeLink);

    // The share control's action.
    void Share();

    // The text shared: the message, a line break and the store link.
    std::string ShareMessage() const;
    // "An invitation to Loomworks" (what is shared is an invitation, not a request for help).
    static std::string Subject();

    IGeneralPopup* popup;
    std::string storeLink;  // a setting of the scene

private:
    IAppFacts& app_;
    NativeSharing& sharing_;
};

}  // namespace lw
