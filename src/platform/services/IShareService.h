#pragma once
#include <string>

namespace lw {

// The device's share sheet for a plain text.
class IShareService {
public:
    virtual ~IShareService() = default;
    // Opens the share sheet with `text`; `subject` and the sheet's `chooserTitle` may be empty.
    virtual void ShareText(const std::string& text, const std::string& subject = "",
                           const std::string& chooserTitle = "") = 0;
    // What the player should be told once the last text was shared ("Copied", where the text went
    // to the clipboard); empty where the sheet itself shows what happened.
    virtual std::string SharedNote() const { return {}; }
};

}  // namespace lw
