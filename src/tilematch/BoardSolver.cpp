/*
 * Plays a tile board as plain indices and counters, to tell whether it can be cleared or how a
 * style of play fares on it. The constructor builds the tables: who blocks whom, in both
 * directions, and a dense number per face. Solve(), Greedy() and Casual() each start a fresh
 * Search on those tables and pick free cards through its Apply(), which keeps the holder's rules.
 * Solve() takes picks back and tries others; the other two never do, so a refused pick ends their
 * play. A pick is an index into the constructor's card list.
 */
#include "tilematch/BoardSolver.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_set>

#include "platform/base/Random.h"
#include "tilematch/QivoGameLogic.h"

namespace lw {

namespace {

// The mutable state of a play: picked cards, blockers still on the board, holder counts.
struct Play {
    std::vector<std::uint64_t> bits;
    // Per card, how many of its blockers are not yet picked; an unpicked card at 0 is free.
    std::vector<int> openBlockers;
    // Per face, the cards waiting in the holder, 0 to 2, since a third clears the face instead of
    // being stored. holderSize is the sum of these.
    std::vector<int> holderCount;
    int holderSize = 0;
    int picked = 0;
    std::uint64_t hash = 0;

    // Card 70 is bit 6 of word 1.
    bool Picked(int i) const { return (bits[static_cast<std::size_t>(i) / 64] >> (i % 64)) & 1u; }
    bool Free(int i) const { return !Picked(i) && openBlockers[static_cast<std::size_t>(i)] == 0; }
};

struct BitsHash {
    // A collision costs only time, as the set still compares whole vectors.
    std::size_t operator()(const std::vector<std::uint64_t>& v) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint64_t w : v) h = (h ^ w) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

std::vector<std::vector<int>> BoardSolver::Blockers(const std::vector<Card>& cards) {
    std::vector<std::vector<int>> out(cards.size());
    for (std::size_t a = 0; a < cards.size(); ++a) {
        for (std::size_t b = 0; b < cards.size(); ++b) {
            if (a == b) continue;
            const int dx = cards[b].x - cards[a].x;
            const int dy = cards[b].y - cards[a].y;
            // The offset runs from card a to its possible blocker b; a card on a lower layer never
            // blocks.
            const bool blocks = cards[b].layer == cards[a].layer  ? QivoGameLogic::InSameLayerWindow(dx, dy)
                                : cards[b].layer > cards[a].layer ? QivoGameLogic::InAboveLayerWindow(dx, dy)
                                                                  : false;
            if (blocks) out[a].push_back(static_cast<int>(b));
        }
    }
    return out;
}

std::vector<BoardSolver::Card> BoardSolver::CardsOf(const QivoGameLogic& board) {
    std::vector<Card> cards;
    // The list keeps the order of allCards, so a pick index also points into that list while it is
    // unchanged.
    for (const CardView* c : board.allCards) {
        cards.push_back(
            {c->cardData->cardLayer->index, c->cardData->index().x, c->cardData->index().y, c->uniqueId});
    }
    return cards;
}

BoardSolver::BoardSolver(const std::vector<Card>& cards) : blockers_(Blockers(cards)) {
    std::map<int, int> faceIndex;
    for (const Card& c : cards) {
        // The size is read before the insert, so new faces are numbered from 0 as they appear:
        // faces 5, 9, 5 become 0, 1, 0.
        auto [it, added] = faceIndex.try_emplace(c.face, static_cast<int>(faceIndex.size()));
        faces_.push_back(it->second);
    }
    faceCount_ = static_cast<int>(faceIndex.size());
    blocks_.resize(cards.size());
    for (std::size_t a = 0; a < blockers_.size(); ++a) {
        // The reverse table lets a pick update just the cards it was blocking. Each pair stands
        // once in both tables, so a card's counter reaches 0 exactly when its last blocker is
        // picked.
        for (int b : blockers_[a]) blocks_[static_cast<std::size_t>(b)].push_back(static_cast<int>(a));
    }
    Random random(0x5EEDu);
    for (std::size_t i = 0; i < cards.size(); ++i) zobrist_.push_back(random.NextU64());
}

namespace {

// One play that can go forward and back, and the depth-first search over it. It refers to the
// solver's tables without copying them, and play must come from StartPlay() before the first pick.
struct Search {
    Search(const std::vector<int>& f, const std::vector<std::vector<int>>& b, long long limit)
        : faces(f), blocks(b), maxSteps(limit) {}

    const std::vector<int>& faces;
    const std::vector<std::vector<int>>& blocks;
    long long maxSteps;
    long long steps = 0;
    bool aborted = false;
    Play play;
    std::vector<int> line;
    // Picked sets from which no clearing exists. The bits are enough as a key: a face's holder
    // count is its number of picked cards modulo 3, whatever their order.
    std::unordered_set<std::vector<std::uint64_t>, BitsHash> dead;

    // Picks card i; returns false (and changes nothing) when the pick would lose.
    bool Apply(int i) {
        const auto f = static_cast<std::size_t>(faces[static_cast<std::size_t>(i)]);
        const bool triple = play.holderCount[f] == 2;
        // A card that completes a triple passes even when one place is left, because the three
        // leave at once; another card taking that last place would lose.
        if (!triple && play.holderSize + 1 >= BoardSolver::kHolderSize) return false;
        play.bits[static_cast<std::size_t>(i) / 64] |= std::uint64_t{1} << (i % 64);
        for (int b : blocks[static_cast<std::size_t>(i)]) --play.openBlockers[static_cast<std::size_t>(b)];
        if (triple) {
            play.holderCount[f] = 0;
            // Only two cards of the face were stored, the third never entered the count: a size of
            // 5 becomes 3.
            play.holderSize -= 2;
        } else {
            ++play.holderCount[f];
            ++play.holderSize;
        }
        ++play.picked;
        return true;
    }
    void Undo(int i) {
        const auto f = static_cast<std::size_t>(faces[static_cast<std::size_t>(i)]);
        play.bits[static_cast<std::size_t>(i) / 64] &= ~(std::uint64_t{1} << (i % 64));
        for (int b : blocks[static_cast<std::size_t>(i)]) ++play.openBlockers[static_cast<std::size_t>(b)];
        // A plain pick leaves a count of 1 or 2, so 0 means that this pick completed a triple.
        // That holds only when picks are undone in reverse order.
        if (play.holderCount[f] == 0) {
            play.holderCount[f] = 2;
            play.holderSize += 2;
        } else {
            --play.holderCount[f];
            --play.holderSize;
        }
        --play.picked;
    }

    bool Dfs() {
        const int n = static_cast<int>(faces.size());
        if (play.picked == n) return true;
        // With a limit of 1000, the 1001st unfinished position aborts the search.
        if (++steps > maxSteps) {
            aborted = true;
            return false;
        }
        if (dead.contains(play.bits)) return false;
        // Moves: triples first, then faces already in the holder, then the rest.
        std::vector<int> moves[3];
        for (int i = 0; i < n; ++i) {
            if (!play.Free(i)) continue;
            const int held = play.holderCount[static_cast<std::size_t>(faces[static_cast<std::size_t>(i)])];
            moves[held == 2 ? 0 : held == 1 ? 1 : 2].push_back(i);
        }
        for (const auto& group : moves) {
            for (int i : group) {
                if (!Apply(i)) continue;
                line.push_back(i);
                if (Dfs()) return true;
                line.pop_back();
                Undo(i);
                // An abort must leave before the insert below, or a set whose moves were not all
                // tried would be marked dead.
                if (aborted) return false;
            }
        }
        dead.insert(play.bits);
        return false;
    }
};

Play StartPlay(int n, int faceCount, const std::vector<std::vector<int>>& blockers) {
    Play play;
    play.bits.assign(static_cast<std::size_t>((n + 63) / 64), 0);
    for (const auto& b : blockers) play.openBlockers.push_back(static_cast<int>(b.size()));
    play.holderCount.assign(static_cast<std::size_t>(faceCount), 0);
    return play;
}

}  // namespace

BoardSolver::Result BoardSolver::Solve(long long maxSteps) const {
    Search search{faces_, blocks_, maxSteps};
    search.play = StartPlay(CardCount(), faceCount_, blockers_);
    const bool cleared = search.Dfs();
    Result result;
    result.steps = search.steps;
    // Stuck means that the search ran out of moves to try; a search cut off by the limit proves
    // nothing and gives Unknown.
    result.outcome = cleared ? Outcome::Cleared : search.aborted ? Outcome::Unknown : Outcome::Stuck;
    if (cleared) result.picks = search.line;
    return result;
}

BoardSolver::Result BoardSolver::Greedy() const {
    const int n = CardCount();
    Search sim{faces_, blocks_, 0};
    sim.play = StartPlay(n, faceCount_, blockers_);
    Result result;
    while (sim.play.picked < n) {
        std::vector<int> freeOfFace(static_cast<std::size_t>(faceCount_), 0);
        for (int i = 0; i < n; ++i) {
            if (sim.play.Free(i)) ++freeOfFace[static_cast<std::size_t>(faces_[static_cast<std::size_t>(i)])];
        }
        int best = -1;
        std::tuple<int, int, int> bestKey{-1, -1, -1};
        for (int i = 0; i < n; ++i) {
            if (!sim.play.Free(i)) continue;
            const auto f = static_cast<std::size_t>(faces_[static_cast<std::size_t>(i)]);
            const int held = sim.play.holderCount[f];
            int rule = 0;
            // One held and two free make 3, a triple within reach; one held and one free make 2
            // and fall to the last rule.
            if (held == 2) {
                rule = 3;
            } else if (held == 1 && held + freeOfFace[f] >= 3) {
                rule = 2;
            } else {
                rule = 1;
            }
            int freed = 0;
            for (int b : blocks_[static_cast<std::size_t>(i)]) {
                // A single open blocker must be card i itself, so picking i frees b.
                if (sim.play.openBlockers[static_cast<std::size_t>(b)] == 1) ++freed;
            }
            // Keys compare from left to right, so {1, 3, 0} beats {1, 2, 5}. On equal keys the
            // strict comparison keeps the lowest index.
            const std::tuple<int, int, int> key{rule, rule == 1 ? freeOfFace[f] : 0, freed};
            if (key > bestKey) {
                bestKey = key;
                best = i;
            }
        }
        ++result.steps;
        // A completing card would have ranked first, so a refusal here means that no free card can
        // be placed.
        if (best < 0 || !sim.Apply(best)) {
            result.outcome = Outcome::Stuck;
            result.picks = sim.line;
            return result;
        }
        sim.line.push_back(best);
    }
    result.outcome = Outcome::Cleared;
    result.picks = sim.line;
    return result;
}

BoardSolver::Result BoardSolver::Casual(Random& random, const CasualStyle& style) const {
    const int n = CardCount();
    Search sim{faces_, blocks_, 0};
    sim.play = StartPlay(n, faceCount_, blockers_);
    Result result;
    std::vector<int> triples, pairs, any;
    while (sim.play.picked < n) {
        triples.clear();
        pairs.clear();
        any.clear();
        for (int i = 0; i < n; ++i) {
            if (!sim.play.Free(i)) continue;
            const int held =
                sim.play.holderCount[static_cast<std::size_t>(faces_[static_cast<std::size_t>(i)])];
            (held == 2 ? triples : held == 1 ? pairs : any).push_back(i);
        }
        const bool careful = sim.play.holderSize >= style.carefulAt;
        // A careful player notices without drawing a random number, and an empty group is skipped
        // before the draw, so both change the random sequence that follows.
        auto looks = [&](float p) { return careful || random.Chance(p); };
        const std::vector<int>* from = nullptr;
        if (!triples.empty() && looks(style.seeTriple)) {
            from = &triples;
        } else if (!pairs.empty() && looks(style.seePair)) {
            from = &pairs;
        } else {
            // Any free card: what is left of all three groups.
            any.insert(any.end(), pairs.begin(), pairs.end());
            any.insert(any.end(), triples.begin(), triples.end());
            from = &any;
        }
        ++result.steps;
        if (from->empty()) break;
        const int pick = (*from)[static_cast<std::size_t>(random.Range(0, static_cast<int>(from->size())))];
        // There is no second choice after a refusal; the attempt counts as a step but is not among
        // the picks.
        if (!sim.Apply(pick)) break;
        sim.line.push_back(pick);
    }
    result.outcome = sim.play.picked == n ? Outcome::Cleared : Outcome::Stuck;
    result.picks = sim.line;
    return result;
}

}  // namespace lw
