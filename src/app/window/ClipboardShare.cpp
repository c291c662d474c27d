/*
 * Puts shared text on the desktop clipboard through SDL and keeps the outcome for SharedNote().
 */
#include "app/window/ClipboardShare.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace lw {

void ClipboardShare::ShareText(const std::string& text, const std::string& subject,
                               const std::string& chooserTitle) {
    // SDL returns 0 on success. Each share overwrites the last outcome, so a failure also clears
    // an earlier note.
    copied_ = SDL_SetClipboardText(text.c_str()) == 0;
    if (copied_)
        Log::Info("Share: '{}' ({}, {}) copied to the clipboard", text, subject, chooserTitle);
    else
        Log::Error("Share: cannot reach the clipboard: {}", SDL_GetError());
}

std::string ClipboardShare::SharedNote() const {
    return copied_ ? "Copied!\n\nThe invitation is on your clipboard, ready to paste to a friend." : "";
}

}  // namespace lw
