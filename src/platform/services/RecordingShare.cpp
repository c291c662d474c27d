/*
 * Appends each share request to a list, with empty subject or title kept as given.
 */
#include "platform/services/RecordingShare.h"

namespace lw {

void RecordingShare::ShareText(const std::string& text, const std::string& subject,
                               const std::string& chooserTitle) {
    requests.push_back({text, subject, chooserTitle});
}

}  // namespace lw
