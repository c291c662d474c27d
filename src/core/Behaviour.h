#pragma once

namespace lw {

// A scene object that the frame loop calls into: Start once before its first Update, Update once
// per frame, and the application's pause and quit notifications. Registered with a BehaviourSet
// by its owner, which unregisters it before destroying it.
class Behaviour {
public:
    virtual ~Behaviour() = default;
    virtual void Start() {}
    virtual void Update() {}
    // `paused` is true when the app goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

}  // namespace lw
