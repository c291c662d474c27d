/*
 * Keeps one colour picture of the world in an off-screen framebuffer, tagged with a fingerprint
 * and a size. When Holds says no, BeginDrawing redirects drawing into it and the world has to be
 * drawn before Show copies it out. Storage is made on first use and reused until the size changes.
 */
#include "app/window/WorldPicture.h"

#include "platform/base/Log.h"

namespace lw {

WorldPicture::WorldPicture(const GlApi& gl) : gl_(gl) {}

WorldPicture::~WorldPicture() { Release(); }

// Zeroed names and size make a second call harmless and force the next BeginDrawing to allocate;
// failed_ survives.
void WorldPicture::Release() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl_.DeleteRenderbuffers(1, &colour_);
    if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
    holds_ = false;
}

bool WorldPicture::Holds(std::uint64_t fingerprint, int width, int height) const {
    return holds_ && fingerprint_ == fingerprint && width_ == width && height_ == height;
}

bool WorldPicture::BeginDrawing(std::uint64_t fingerprint, int width, int height, GLuint screen) {
    // Dropped first, so an early return cannot leave the old picture claimed as current.
    holds_ = false;
    if (failed_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        gl_.GenRenderbuffers(1, &colour_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, colour_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl_.GenRenderbuffers(1, &depth_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        // The world's shadows use the stencil, as on the screen.
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
        // Back to the screen before the status is judged, so a failure leaves the caller drawing
        // there.
        gl_.BindFramebuffer(GL_FRAMEBUFFER, screen);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error(
                "WorldPicture: the driver cannot keep the world's picture (status {:#x}); every frame "
                "draws the world",
                status);
            Release();
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    fingerprint_ = fingerprint;
    // Set before anything is drawn: the picture is a promise the caller has to fulfil.
    holds_ = true;
    return true;
}

void WorldPicture::Show(GLuint screen) const {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    // Equal rectangles copy pixel for pixel; the screen's depth and stencil stay untouched.
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Joins the read and draw bindings again, which were split for the copy.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, screen);
}

}  // namespace lw
