#pragma once
#include <filesystem>

#include "tutorial/TutorialContent.h"

namespace lw {

class GameScene;
class TutorialObjects;

// Reads the tutorial's scene data; throws std::runtime_error naming the file when it cannot be read
// or has no step for an index of the main tutorial.
TutorialContent LoadTutorialContent(const std::filesystem::path& file);

// Builds the tutorial (tutorial/) into the game scene, after every other builder: its view over the
// HUD, its references to the HUD buttons, tap areas, stations and screens, and its place in every
// hook through which they report to it. Runs once per scene.
void BuildTutorial(GameScene& scene);
TutorialObjects* FindTutorialObjects(const GameScene& scene);

}  // namespace lw
