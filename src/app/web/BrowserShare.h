#pragma once
#include <string>

#include "platform/services/IShareService.h"

namespace lw {

// The share sheet in a browser: the text goes to the clipboard (navigator.clipboard, which the
// browser allows during a tap), with a log line either way.
class BrowserShare : public IShareService {
public:
    void ShareText(const std::string& text, const std::string& subject = "",
                   const std::string& chooserTitle = "") override;
    // As the desktop's: "Copied ..." once the browser took the text; empty before and after a failure.
    std::string SharedNote() const override;

private:
    bool copied_ = false;
};

}  // namespace lw
