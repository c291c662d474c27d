#pragma once
#include <string_view>

#include "platform/services/IAudioSource.h"

namespace lw {

// The game's sound sources by name (their scene paths, "SoundController/BGSound"). The service
// owns the sources; pointers stay valid for its lifetime.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    // The source of that name; null when there is none.
    virtual IAudioSource* Source(std::string_view name) = 0;
};

}  // namespace lw
