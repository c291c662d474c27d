#pragma once

namespace lw {

class GameScene;
class MachineScreenObjects;

// Builds the machine screen into the gameplay screen and makes the world-button manager its driver:
// the selection, upgrade and build steps, the money setter's loom and machine-screen cues, and the
// mill's and the manager panel's links to the screen. Idempotent; needs the screens' objects.
void BuildMachineScreen(GameScene& scene);

// The machine screen's objects of the scene; null before BuildMachineScreen.
MachineScreenObjects* FindMachineScreenObjects(const GameScene& scene);

}  // namespace lw
