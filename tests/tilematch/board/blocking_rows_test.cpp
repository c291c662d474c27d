// The refresh's bit snapshot gives the same blocking as the plain window scan, on random boards and
// after random picks, undos and removes.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "platform/base/Random.h"

namespace lw::test {
namespace {

// Checks two things per card: a snapshot built just now against the plain scan, and the blockData
// the board stored at its last refresh against the same scan. The second fails when a move changes
// the board without refreshing it. A failed ASSERT leaves this helper alone, so the calling test
// goes on with its next step.
void ExpectSameBlocking(QivoGameLogic& board, int trial, const char* when) {
    BlockingRows rows;
    rows.Build(board.layers);
    for (CardView* card : board.CardsOnBoard()) {
        ASSERT_EQ(rows.Check(*card->cardData), board.CheckCardBlock(*card->cardData))
            << "trial " << trial << " " << when << " card " << card->GetRT()->Name() << " layer "
            << card->cardData->cardLayer->index;
        ASSERT_EQ(card->cardData->blockData, board.CheckCardBlock(*card->cardData)) << "stored, " << when;
    }
}

TEST(BlockingRows, AgreesWithTheWindowScanOnRandomBoards) {
    // A fixed seed, so that the trial number in a failure message leads back to the same board.
    Random random(99);
    for (int trial = 0; trial < 60; ++trial) {
        const int layers = random.Range(1, 7);
        const int width = random.Range(66, 140);  // crosses the 64-column word boundary
        const int height = random.Range(10, 60);
        std::vector<Cell> cells;
        const int count = 3 * random.Range(5, 40);
        for (int i = 0; i < count; ++i) {
            cells.push_back({random.Range(0, layers), random.Range(0, width), random.Range(0, height)});
        }
        // Repeated cells keep one card; trim to a multiple of three distinct cells.
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
        });
        // unique drops neighbours only, which is why the sort above compares the same three
        // fields.
        cells.erase(std::unique(cells.begin(), cells.end(),
                                [](const Cell& a, const Cell& b) {
                                    return a.layer == b.layer && a.x == b.x && a.y == b.y;
                                }),
                    cells.end());
        // Cuts up to two cells off the sorted end, so 44 distinct cells become 42. A count that is
        // no multiple of three would make the board unplayable.
        cells.resize(cells.size() - cells.size() % 3);
        HeadlessBoard b(MapJson(width, height, layers, cells));
        QivoGameLogic& board = *b.board;
        ASSERT_TRUE(board.IsPlayable()) << board.BuildError();
        board.UpdateCardViewBasedOnBlockStatus();
        ExpectSameBlocking(board, trial, "after build");
        for (int step = 0; step < 12 && !board.IsGameOver; ++step) {
            // The upper bound is exclusive, so undo and remove each get one roll in six. A roll
            // the board can't follow falls through to a pick, and the step still changes
            // something.
            const int action = random.Range(0, 6);
            if (action == 0 && board.CanDoUndo()) {
                board.UndoLastCard();
            } else if (action == 1 && board.CanRemoveCard()) {
                board.RemoveCardFromMergeList();
            } else {
                // Picks come from the free cards, since a click on a blocked card is ignored and
                // would test nothing new.
                std::vector<CardView*> freeCards;
                for (CardView* c : board.CardsOnBoard()) {
                    if (!c->cardData->blockData.isBlocked) freeCards.push_back(c);
                }
                if (freeCards.empty()) break;
                board.OnCardClicked(
                    freeCards[static_cast<std::size_t>(random.Range(0, static_cast<int>(freeCards.size())))]);
            }
            ExpectSameBlocking(board, trial, "after a move");
        }
    }
}

}  // namespace
}  // namespace lw::test
