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
};

}  // namespace lw
