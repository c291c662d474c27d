#pragma once

namespace lw {

// One named sound of the game (music, a click, a reward sound). A muted source still plays (and
// reports IsPlaying) but is not heard. A source that does not loop stops by itself when its sound
// ends.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    // Starts the sound from its beginning (restarting it when it is playing).
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool IsMute() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool IsLoop() const = 0;
    // 0..1 (values outside are clamped).
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
};

}  // namespace lw
