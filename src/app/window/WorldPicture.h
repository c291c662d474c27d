#pragma once
#include <cstdint>

#include "app/window/GlApi.h"

namespace lw {

// The world as last drawn, kept off screen: a frame whose world views show what they showed
// before (only the UI moved, or a panel covers a world kept as it was) copies it to the screen
// instead of drawing every solid again. Holds one picture, named by the fingerprint of what it
// shows. Needs the GL context; owned by the renderer.
class WorldPicture {
public:
    explicit WorldPicture(const GlApi& gl);
    ~WorldPicture();
    WorldPicture(const WorldPicture&) = delete;
    WorldPicture& operator=(const WorldPicture&) = delete;

    // True when the picture shows `fingerprint` at this size.
    bool Holds(std::uint64_t fingerprint, int width, int height) const;
    // Makes the picture the target of drawing (made anew at a new size), to hold `fingerprint`;
    // `screen` is the framebuffer to come back to. False when the driver cannot make it (the
    // picture is then not kept and the world is drawn on the screen).
    bool BeginDrawing(std::uint64_t fingerprint, int width, int height, GLuint screen);
    // Copies the picture onto `screen`'s framebuffer, which it leaves bound for drawing.
    void Show(GLuint screen) const;

private:
    void Release();

    const GlApi& gl_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t fingerprint_ = 0;
    bool holds_ = false;
    bool failed_ = false;  // the driver could not make it once: not tried again
};

}  // namespace lw
