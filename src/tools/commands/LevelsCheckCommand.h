#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace lw::tools {

// `loomworks-tool levels check PATH...`: validates tile-match content before it ships.
//
// A PATH is a folder or a file. In a folder every level map (*.json under it, recursively, other
// than the catalogue "levels.json" and the face catalogue "faces.json") is checked; when the
// folder holds the catalogue, the level table "QivoGameLevels.csv" and the face catalogue, those
// are checked too, together: a folder without a table is checked as maps alone. A file is
// checked by its kind (a .csv file as a level table, levels.json as a catalogue, faces.json as a
// face catalogue, any other .json as a map), with the catalogue and faces of its own folder when
// present.
//
// Checked: the map decodes (JSON form, CSV tile layers, no flipped tiles); it has tile layers of
// one size, at least 66 columns wide (the remove booster lays cards on columns 5 to 65) and with
// more rows than layers (it lays them on row a of layer a, adding a layer above the top);
// every GID is 0 to 12; the card count is a multiple of 3, and so is each face group's; table
// lines are readable and name catalogue levels; the catalogue's maps exist; the faces can be
// read; and every playable sub-level can be dealt in every mode without leaving a card without a
// valid face.
//
// One line per problem, "FILE: ..." naming the cell, key or line; a one-line summary at the end.

struct LevelsCheckReport {
    int problems = 0;
    int maps = 0;
    int levels = 0;
    int tables = 0;
};

// Checks every path, writing problem lines and the summary to `out`.
LevelsCheckReport CheckLevelContent(const std::vector<std::filesystem::path>& paths, std::ostream& out);

// The check command: runs CheckLevelContent; throws CLI::RuntimeError(1) when there are problems.
void RunLevelsCheck(const std::vector<std::string>& paths, std::ostream& out);

// Creates the "levels" command with its "check" subcommand. Other level tools add their own
// subcommands to root.get_subcommand("levels") from setups that run after this one.
void AddLevelsCommands(CLI::App& root);

}  // namespace lw::tools
