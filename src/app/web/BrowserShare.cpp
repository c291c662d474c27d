/*
 * Hands shared text to the browser's clipboard through a small JavaScript bridge and remembers in
 * copied_ whether the request could be made; SharedNote() turns that into the player's message or
 * an empty string.
 */
#include "app/web/BrowserShare.h"

#include <emscripten.h>

#include "platform/base/Log.h"

namespace {

// clang-format off
EM_JS(int, lw_copy_to_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.error("loomworks: the clipboard refused the shared text: " + e);
    });
    return 1;
});
// clang-format on

}  // namespace

namespace lw {

void BrowserShare::ShareText(const std::string& text, const std::string& subject,
                             const std::string& chooserTitle) {
    // The browser writes asynchronously: 1 means the write was requested, and a later refusal
    // reaches only the console.
    copied_ = lw_copy_to_clipboard(text.c_str()) != 0;
    if (copied_)
        Log::Info("Share: '{}' ({}, {}) copied to the clipboard", text, subject, chooserTitle);
    else
        Log::Error("Share: this browser gives no clipboard");
}

std::string BrowserShare::SharedNote() const {
    return copied_ ? "Copied!\n\nThe invitation is on your clipboard, ready to paste to a friend." : "";
}

}  // namespace lw
