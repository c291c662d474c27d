#pragma once

namespace lw {

class EconomyObjects;
class GameScene;

// Builds the game scene's economy: the three saved upgrade records with their asset settings, the
// machine and farm-worker purchases and the prestige manager, kept by an EconomyObjects holder in
// the UI tree. Installs the records as the game manager's upgrade-record hook and the prestige
// cue in front of the money-cue hook installed so far (a money-cue hook installed later replaces
// it). Building a scene twice builds nothing the second time.
void BuildEconomy(GameScene& scene);

// The holder made by BuildEconomy; null before.
EconomyObjects* FindEconomyObjects(GameScene& scene);

}  // namespace lw
