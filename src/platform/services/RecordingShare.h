#pragma once
#include <vector>

#include "platform/services/IShareService.h"
#include "platform/services/Types.h"

namespace lw {

// A share sheet for tests and headless runs: keeps every request in order.
class RecordingShare : public IShareService {
public:
    void ShareText(const std::string& text, const std::string& subject = "",
                   const std::string& chooserTitle = "") override;

    std::vector<ShareRequest> requests;
};

}  // namespace lw
