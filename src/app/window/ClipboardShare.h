#pragma once
#include <string>

#include "platform/services/IShareService.h"

namespace lw {

// The desktop share sheet: the shared text goes to the clipboard, with a log line.
class ClipboardShare : public IShareService {
public:
    void ShareText(const std::string& text, const std::string& subject = "",
                   const std::string& chooserTitle = "") override;
    // "Copied ..." after a text reached the clipboard; empty before and after a failure.
    std::string SharedNote() const override;

private:
    bool copied_ = false;
};

}  // namespace lw
