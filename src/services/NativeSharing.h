#pragma once
#include <string>

namespace lw {

class IShareService;

// Opens the device's share sheet for a plain text. The phone build fills a send intent (type
// "text/plain", the text and subject extras) under a chooser titled `chooser`; here the share
// service stands in for the sheet and the request is logged as "Sharing => text, subject , chooser".
// Owned by the scene; the service is not owned.
class NativeSharing {
public:
    explicit NativeSharing(IShareService& service) : service_(service) {}

    void ShareText(const std::string& text, const std::string& subject, const std::string& chooser);
    // What the player should be told about the last share (empty: the sheet showed it).
    std::string SharedNote() const;

private:
    IShareService& service_;
};

}  // namespace lw
