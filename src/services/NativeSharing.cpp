/*
 * Passes a share request on to the share service after logging it, and reads the service's note
 * back for the caller.
 */
#include "services/NativeSharing.h"

#include "platform/base/Log.h"
#include "platform/services/IShareService.h"

namespace lw {

void NativeSharing::ShareText(const std::string& text, const std::string& subject,
                              const std::string& chooser) {
    Log::Info("Sharing => {}, {} , {}", text, subject, chooser);
    service_.ShareText(text, subject, chooser);
}

std::string NativeSharing::SharedNote() const { return service_.SharedNote(); }

}  // namespace lw
