#pragma once
#include "platform/services/IShareService.h"

namespace lw {

// The desktop share sheet: the shared text goes to the clipboard, with a log line.
class ClipboardShare : public IShareService {
public:
    void ShareText(const std::string& text, const std::string& subject = "",
                   const std::string& chooserTitle = "") override;
};

}  // namespace lw
