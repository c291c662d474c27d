#pragma once

namespace lw {

class GameScene;
class PrestigePanelObjects;

// Builds the prestige panel, its loading screen and reward panel over the HUD, the HUD's prestige
// button with its notification badge, and the view that draws them from the economy's prestige
// manager; installs the view as the economy's prestige scroll-view hook and as a behaviour of the
// scene. Needs the economy (BuildEconomy) and the HUD; without the economy it builds nothing.
// Idempotent.
void BuildPrestigePanel(GameScene& scene);

// The holder made by BuildPrestigePanel; null before.
PrestigePanelObjects* FindPrestigePanelObjects(GameScene& scene);

}  // namespace lw
