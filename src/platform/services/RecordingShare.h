#pragma once
#include <vector>

#include <string>

#include "platform/services/IShareService.h"
#include "platform/services/Types.h"

namespace lw {

// A share sheet for tests and headless runs: keeps every request in order.
class RecordingShare : public IShareService {
public:
    void ShareText(const std::string& text, const std::string& subject = "",
                   const std::string& chooserTitle = "") override;

    std::string SharedNote() const override { return note; }

    std::vector<ShareRequest> requests;
    std::string note;  // what SharedNote reports (empty by default: a phone's sheet)
};

}  // namespace lw
