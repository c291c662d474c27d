#pragma once
#include <cstdint>
#include <vector>

namespace lw {

class QivoGameLogic;
class Random;

// Plays one dealt sub-level without boosters, as a puzzle: a card can be picked when no card that
// blocks it (by the board's blocking windows) is still on the board; a picked card goes to the
// seven-slot holder, where three cards of one face vanish at once; seven cards without a triple
// lose. Because triples vanish at once, the holder is fully known from the set of picked cards
// (each face's count mod 3), so a search state is that set.
//
// Solve() is an exact depth-first search that remembers dead states; it gives up after a bound
// of search steps and then says Unknown, never a guess. Greedy() plays the greedy rule below.
// A plain value made from a board's layout and faces; used by `levels solve` and its tests.
class BoardSolver {
public:
    static constexpr int kHolderSize = 7;

    enum class Outcome { Cleared, Stuck, Unknown };
    struct Result {
        Outcome outcome = Outcome::Stuck;
        long long steps = 0;
        // The picks (card indices) of the clearing line, or of the greedy play.
        std::vector<int> picks;
    };
    // One card: its layer, anchor cell and face id.
    struct Card {
        int layer = 0;
        int x = 0;
        int y = 0;
        int face = 0;
    };

    explicit BoardSolver(const std::vector<Card>& cards);
    // The cards of a built board (layer, cell and face of allCards, in order).
    static std::vector<Card> CardsOf(const QivoGameLogic& board);
    // For every card, the cards that block it while they are on the board.
    static std::vector<std::vector<int>> Blockers(const std::vector<Card>& cards);

    Result Solve(long long maxSteps) const;
    // The greedy player: among the free cards, (1) one that completes a triple; else (2) one
    // whose face is already in the holder while enough free cards of that face remain to complete
    // it; else (3) one of the face with the most free cards; ties go to the card that frees the
    // most cards, then to the first in build order. Cleared or Stuck, never Unknown.
    Result Greedy() const;

    // A casual human player, not the best one: each pick looks at the free cards and takes, with
    // probability `seeTriple`, one that completes a triple, else with `seePair` one whose face is
    // in the holder once, else any free card at random; from `carefulAt` cards in the holder on it
    // always looks (both probabilities 1). Choices among equals are random. Cleared or Stuck.
    struct CasualStyle {
        float seeTriple = 0.85f;
        float seePair = 0.6f;
        int carefulAt = 5;
    };
    Result Casual(Random& random, const CasualStyle& style) const;
    Result Casual(Random& random) const { return Casual(random, CasualStyle{}); }

    int CardCount() const { return static_cast<int>(faces_.size()); }

private:
    std::vector<int> faces_;  // face index 0..F-1 per card
    int faceCount_ = 0;
    std::vector<std::vector<int>> blockers_;
    std::vector<std::vector<int>> blocks_;  // reverse: the cards each card blocks
    std::vector<std::uint64_t> zobrist_;
};

}  // namespace lw
