/*
 * Builds a frame in two stages: the world views, drawn afresh or copied from the kept picture, and
 * then the UI trees on top, which are drawn every time. One atlas and one batch serve the world,
 * flat and UI renderers; they are declared before these, so they are constructed first and
 * destroyed last.
 */
#include "app/window/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRoot.h"

namespace lw {

Renderer::Renderer(const GlApi& gl, const FontSet& fonts)
    : gl_(gl),
      atlas_(gl, fonts),
      batch_(gl, atlas_),
      world_(gl, atlas_, batch_),
      flat_(gl, atlas_, batch_),
      ui_(gl, atlas_, batch_, fonts),
      picture_(gl) {}

void Renderer::Draw(Vec2 screen, const std::vector<WorldView>& worlds, const std::vector<UIRoot*>& uis,
                    const WorldKeeping* keeping) {
    const auto width = static_cast<GLsizei>(screen.x), height = static_cast<GLsizei>(screen.y);
    gl_.Viewport(0, 0, width, height);
    gl_.Disable(GL_SCISSOR_TEST);  // a scissor would cut the picture's copy too
    GLint bound = 0;
    // The target is whatever framebuffer the caller has bound, which need not be 0. It is
    // remembered here because drawing into the kept picture needs a way back to it.
    gl_.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto screenBuffer = static_cast<GLuint>(bound);
    showedKept_ = keeping && picture_.Holds(keeping->fingerprint, width, height);
    if (showedKept_) {
        picture_.Show(screenBuffer);
    } else if (keeping && keeping->keep &&
               picture_.BeginDrawing(keeping->fingerprint, width, height, screenBuffer)) {
        DrawWorlds(worlds);
        picture_.Show(screenBuffer);
    } else {
        // Reached when no keeping is given, when the picture is not to be kept, and when it cannot
        // be begun, so the frame gets its world in each case.
        DrawWorlds(worlds);
    }
    for (UIRoot* ui : uis)
        if (ui) ui_.Draw(*ui, screen);
}

void Renderer::DrawWorlds(const std::vector<WorldView>& worlds) {
    // The first view's own background when it has one (the puzzle's plain table-cloth colour), else the sky.
    Color clear{WorldRenderer::kSkyColour.r, WorldRenderer::kSkyColour.g, WorldRenderer::kSkyColour.b, 1.0f};
    if (!worlds.empty() && worlds.front().camera && worlds.front().camera->background)
        clear = *worlds.front().camera->background;
    gl_.ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Disable(GL_CULL_FACE);
    bool first = true;
    for (const WorldView& view : worlds) {
        if (!view.scene || !view.camera) continue;
        if (view.flat) {
            flat_.Draw(*view.scene, *view.camera);
        } else {
            world_.Draw(*view.scene, *view.camera, first);
        }
        // Views without a scene or camera are skipped before this line, so the flag stays true
        // until a view has really been drawn, flat ones included.
        first = false;
    }
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> out(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Turns the rows over: with a height of 3, output row 0 is copied from GL row 2, row 1 from
    // row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(height - 1 - y) * stride], stride,
                    &out[static_cast<std::size_t>(y) * stride]);
    return out;
}

}  // namespace lw
