#include "app/web/BrowserAppFacts.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, lw_page_online, (), {
    return (typeof navigator == "undefined" || navigator.onLine != false) ? 1 : 0;
});
// clang-format on

}  // namespace

namespace lw {

bool BrowserAppFacts::IsNetworkReachable() const { return lw_page_online() != 0; }

}  // namespace lw
