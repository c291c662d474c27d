/*
 * Only the text itself goes to SDL's clipboard; the subject and chooser title just appear in the
 * log, and a failure is logged rather than returned.
 */
#include "app/window/ClipboardShare.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace lw {

void ClipboardShare::ShareText(const std::string& text, const std::string& subject,
                               const std::string& chooserTitle) {
    if (SDL_SetClipboardText(text.c_str()) == 0)
        Log::Info("Share: '{}' ({}, {}) copied to the clipboard", text, subject, chooserTitle);
    else
        Log::Error("Share: cannot reach the clipboard: {}", SDL_GetError());
}

}  // namespace lw
