#pragma once

namespace lw {

class Widget;
struct Runtime;

// A sheen that sweeps across a UI element: StartHighlighter shows it at the anchored position
// (-114, 89) and, after a 1 s delay, moves it to (114, -89) over 0.7 s, then starts again from
// (-114, 89), endlessly; StopHighlighter cancels the movement and hides it. Owned by the widget's
// owner; the sheen belongs to the UI tree.
class HighlighterScript {
public:
    static constexpr float kStartX = -114.0f, kStartY = 89.0f;
    static constexpr float kDelaySeconds = 1.0f;
    static constexpr float kMoveSeconds = 0.7f;

    HighlighterScript(Runtime& runtime, Widget* sheen);
    ~HighlighterScript();
    HighlighterScript(const HighlighterScript&) = delete;
    HighlighterScript& operator=(const HighlighterScript&) = delete;

    void StartHighlighter();
    void StopHighlighter();
    bool IsRunning() const { return running_; }

private:
    void Sweep();

    Runtime& runtime_;
    Widget* sheen_;
    bool running_ = false;
};

}  // namespace lw
