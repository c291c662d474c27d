/*
 * Waits out the frames and seconds as a coroutine, so `loader` and `out` must outlive it.
 */
#include "core/LoadingBar.h"

namespace lw::loading_bar {

Routine LoadAfterFrames(ISceneLoader* loader, std::shared_ptr<const SceneLoadOperation>* out, int frames,
                        float seconds) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    if (seconds > 0.0f) co_await Seconds{seconds};
    *out = loader->LoadSceneAsync(kGameScene);
}

}  // namespace lw::loading_bar
