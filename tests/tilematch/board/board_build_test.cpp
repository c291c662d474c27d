// Building a board: the GID table, cell decoding, depth order and the blocking windows.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "platform/base/LogCapture.h"

namespace lw::test {
namespace {

// GIDs 1 to 6 are open cards of that kind and 7 to 12 the same kinds with the reveal flag, so GID
// 8 gives kind 8 - 6 = 2. The numbers beyond, here 13 and 40, fall back to an open card of kind 1
// and log an error.
TEST(BoardGidTable, MapsEveryGidToKindAndRevealFlag) {
    struct Case {
        int gid;
        bool reveal;
        int kind;
        bool logsInvalid;
    };
    const Case cases[] = {{1, false, 1, false}, {2, false, 2, false}, {6, false, 6, false},
                          {7, true, 1, false},  {8, true, 2, false},  {12, true, 6, false},
                          {13, false, 1, true}, {40, false, 1, true}};
    for (const Case& c : cases) {
        // A capture per case, so the error logged for GID 13 can't pass for the one expected from
        // GID 40.
        LogCapture log;
        const auto [reveal, kind] = QivoGameLogic::GetFinalCardID(c.gid);
        EXPECT_EQ(reveal, c.reveal) << "GID " << c.gid;
        EXPECT_EQ(kind, c.kind) << "GID " << c.gid;
        EXPECT_EQ(log.Contains(LogLevel::Error, "Invalid level data"), c.logsInvalid) << "GID " << c.gid;
    }
}

TEST(BoardBuild, DecodesCellsFromTheBottomRowAndRefusesCountsNotAMultipleOfThree) {
    // Tiled's data starts with the top row: [1, 0, 0 / 0, 0, 2].
    const std::string map = R"({"layers":[{"type":"objectgroup","objects":[]},
        {"type":"tilelayer","width":3,"height":2,"data":[1,0,0,0,0,2]}]})";
    LogCapture log;
    HeadlessBoard b(map);
    // The object group makes no layer; the tile layer alone counts.
    ASSERT_EQ(b.board->layers.size(), 1u);
    ASSERT_EQ(b.board->allCards.size(), 2u);
    // Index 5 of the data is column 5 % 3 = 2 in the second row from the top, which is y = 0.
    // Index 0 is column 0 in the top row, y = 1. Cards are listed from the bottom row up, so the
    // last number in the data becomes the first card.
    EXPECT_EQ(b.board->allCards[0]->GetRT()->Name(), "[2,0]");
    EXPECT_EQ(b.board->allCards[0]->specificTileID, 2);
    EXPECT_EQ(b.board->allCards[1]->GetRT()->Name(), "[0,1]");
    EXPECT_EQ(b.board->allCards[1]->specificTileID, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid level cards count :2"));
    EXPECT_FALSE(b.board->IsPlayable());
    EXPECT_EQ(b.board->allCards[0]->spriteWithId.sprite, nullptr) << "no face is dealt";
}

TEST(BoardBuild, UnreadableMapLeavesAnUnplayableBoardWithTheReason) {
    // Three different ways to fail: cell data given as a string, a number too large for a double,
    // and a size whose product is 2^32. In 32 bits that product wraps to 0 and would agree with
    // the empty data array.
    for (const char* map : {R"({"layers":[{"type":"tilelayer","width":2,"height":1,"data":"AAAA"}]})",
                            R"({"version":1e999,"layers":[]})",
                            R"({"layers":[{"type":"tilelayer","width":65536,"height":65536,"data":[]}]})"}) {
        HeadlessBoard b(map);
        EXPECT_FALSE(b.board->IsPlayable()) << map;
        // rfind from position 0 can match at the start only, so the reason has to begin with the
        // map's name.
        EXPECT_EQ(b.board->BuildError().rfind("map0: ", 0), 0u) << b.board->BuildError();
    }
}

TEST(BoardDepth, LowerRowsAndRightColumnsAreNearerAndHigherLayersAboveAll) {
    // A smaller z is nearer to the viewer, so EXPECT_LT reads as "is drawn in front of".
    const auto z = [](int x, int y) { return QivoGameLogic::ZValue(QivoGameLogic::SortingValue({x, y})); };
    // The row outweighs the column: a card in row 0 is in front of one in row 1 even when that one
    // is 67 columns further right. The column decides within a row.
    EXPECT_LT(z(3, 0), z(70, 1));
    EXPECT_LT(z(4, 5), z(3, 5));
    EXPECT_FLOAT_EQ(z(0, 89), 0.0f);  // t < 0
    EXPECT_GE(z(79, 0), -50.0f);

    HeadlessBoard b(MapJson(20, 10, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(b.board->layers.size(), 3u);
    // Layer parents stand 60 apart, counted down from 3 * 60. With card depths between -50 and 0,
    // layer 0 covers 130 to 180 and layer 1 covers 70 to 120, so the two ranges never mix.
    EXPECT_FLOAT_EQ(b.board->layers[0]->layerParent->LocalPosition().z, 180.0f);
    EXPECT_FLOAT_EQ(b.board->layers[1]->layerParent->LocalPosition().z, 120.0f);
    EXPECT_FLOAT_EQ(b.board->layers[2]->layerParent->LocalPosition().z, 60.0f);
    CardView* card = b.At(0, 0, 0);
    EXPECT_FLOAT_EQ(card->GetRT()->LocalPosition().z, z(0, 0));
    // The grid is centred on its parent. Half of 20 columns is 1.4 wide, so the middle of column 0
    // lies at 0.07 - 1.4 = -1.33; row 0 lies at 0.08 - 0.8 = -0.72 in the same way.
    EXPECT_NEAR(card->GetRT()->LocalPosition().x, 0.07f - 0.07f * 20.0f, 1e-5f);
    EXPECT_NEAR(card->GetRT()->LocalPosition().y, 0.08f - 0.08f * 10.0f, 1e-5f);
}

// Cards are placed, and the blocking of the first one is read. Filler cards far to the right keep
// the card count a multiple of three.
TEST(BoardBlocking, WindowsOfTheSameLayerAndOfHigherLayers) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;  // the first is the card under test
        BlockData expected;
    };
    const BlockData free = BlockData::NoBlock, half = BlockData::BlockHalfVisiable,
                    hidden = BlockData::BlockNoVisiable;
    // Within a layer blocking goes one way: a card to the right or lower down blocks, and the
    // reversed pairs are free. From a higher layer the window is open to the left and upwards too,
    // 9 rows up but 8 down, so row 10 is blocked from rows 19 and 2 and not from 20 or 1. A
    // diagonal neighbour hides the card from the next layer, but from two layers up it blocks it
    // by half.
    const std::vector<Case> cases = {
        {"right neighbour 9 columns away", {{0, 0, 10}, {0, 9, 10}}, half},
        {"10 columns away", {{0, 0, 10}, {0, 10, 10}}, free},
        {"the right card itself", {{0, 9, 10}, {0, 0, 10}}, free},
        {"a card 8 rows lower", {{0, 5, 10}, {0, 5, 2}}, half},
        {"9 rows lower", {{0, 5, 10}, {0, 5, 1}}, free},
        {"the lower card itself", {{0, 5, 2}, {0, 5, 10}}, free},
        {"right next to it", {{0, 5, 10}, {0, 6, 10}}, hidden},
        {"lower left diagonal", {{0, 5, 10}, {0, 4, 9}}, hidden},
        {"left in the same row", {{0, 6, 10}, {0, 5, 10}}, free},
        {"above layer 9 rows up", {{0, 5, 10}, {1, 5, 19}}, half},
        {"above layer 10 rows up", {{0, 5, 10}, {1, 5, 20}}, free},
        {"above layer 8 rows down", {{0, 5, 10}, {1, 5, 2}}, half},
        {"above layer 9 rows down", {{0, 5, 10}, {1, 5, 1}}, free},
        {"above layer 9 columns left", {{0, 10, 10}, {1, 1, 10}}, half},
        {"above layer, diagonal neighbour", {{0, 5, 10}, {1, 6, 11}}, hidden},
        {"two layers up, layer 1 empty there", {{0, 5, 10}, {2, 6, 11}, {1, 30, 0}}, half},
        {"two layers up over layer 1", {{0, 5, 10}, {2, 16, 20}, {1, 6, 11}}, hidden},
        {"top layer card", {{2, 5, 10}, {0, 5, 10}}, free},
    };
    for (const Case& c : cases) {
        std::vector<Cell> cells = c.cells;
        // The cases with two cards get one filler at column 45. Their own cards reach column 10 at
        // most, so the filler lies well outside the 9-column window and can't change the result.
        for (int i = 0; cells.size() % 3 != 0; ++i) cells.push_back({0, 45 + 10 * i, 0});
        HeadlessBoard b(MapJson(70, 30, 3, cells));
        ASSERT_TRUE(b.board->IsPlayable()) << c.what << ": " << b.board->BuildError();
        const CardView* card = b.At(c.cells[0].layer, c.cells[0].x, c.cells[0].y);
        EXPECT_EQ(card->cardData->blockData, c.expected) << c.what;
        // Two flags drive two images: the overlay follows isBlocked, while the face goes away with
        // isBlocked90Percent.
        EXPECT_EQ(card->blockImage.shown, c.expected.isBlocked) << c.what;
        EXPECT_EQ(card->mainImage.shown, !c.expected.isBlocked90Percent) << c.what;
    }
}

TEST(BoardBlocking, PickingTheCoveringCardFreesTheCardAndFadesItsOverlay) {
    // The layer 1 card sits diagonally next to the one under it and hides it; the third card is
    // there to make the count three.
    HeadlessBoard b(MapJson(40, 12, 2, {{0, 5, 10}, {1, 6, 11}, {0, 30, 0}}));
    CardView* under = b.At(0, 5, 10);
    CardView* over = b.At(1, 6, 11);
    // How light the card's tile is drawn (1: as a free card; the overlay darkens it).
    auto shade = [](CardView* card) {
        // The colour is read from the node tree, so the card's state has to be written there
        // first.
        card->SyncNodes();
        return card->GetRT()->Find("Images/Tile")->Sprite()->color.r;
    };
    ASSERT_TRUE(under->cardData->blockData.isBlocked);
    // The overlay is mixed into the tile's own colour: at alpha 0 the tile keeps 1, and at alpha 1
    // it would take the ink's value.
    EXPECT_NEAR(shade(under), 1.0f - CardView::kBlockTintAlpha * (1.0f - CardView::kBlockInk.r), 1e-5f);
    EXPECT_EQ(shade(over), 1.0f);
    b.board->OnCardClicked(under);  // blocked: ignored
    EXPECT_EQ(under->cardStatus, CardStatus::InGame);

    b.board->OnCardClicked(over);
    EXPECT_EQ(over->cardStatus, CardStatus::InHolder);
    // The blocking changes within the click itself; the picture follows over the next frames.
    EXPECT_EQ(under->cardData->blockData, BlockData::NoBlock);
    EXPECT_TRUE(under->blockImage.shown) << "the overlay fades out first";
    // Nine frames end inside the fade, so both alpha and shade must lie strictly between their end
    // values. The ten frames after them run past its end.
    b.Frames(9);
    EXPECT_GT(under->blockImage.alpha, 0.0f);
    EXPECT_LT(under->blockImage.alpha, CardView::kBlockTintAlpha);
    const float fading = shade(under);
    EXPECT_GT(fading, 1.0f - CardView::kBlockTintAlpha);
    EXPECT_LT(fading, 1.0f);
    b.Frames(10);
    EXPECT_FALSE(under->blockImage.shown);
    EXPECT_TRUE(under->mainImage.shown);
    EXPECT_EQ(shade(under), 1.0f);
}

// Freed and blocked again within the 0.3 s fade: the fade-out's end must not hide the new overlay.
TEST(BoardBlocking, ANewTintReplacesAFadeStillRunning) {
    HeadlessBoard b(MapJson(40, 12, 2, {{0, 5, 10}, {1, 6, 11}, {0, 30, 0}}));
    CardView* under = b.At(0, 5, 10);
    b.board->OnCardClicked(b.At(1, 6, 11));
    b.Frames(6);
    // The undo puts the covering card back while the overlay is still fading out.
    b.board->UndoLastCard();
    EXPECT_TRUE(under->cardData->blockData.isBlocked);
    // Long enough for the first fade to have ended, so a leftover end step would have hidden the
    // overlay by now.
    b.Frames(40);
    EXPECT_TRUE(under->blockImage.shown);
    EXPECT_FLOAT_EQ(under->blockImage.alpha, CardView::kBlockTintAlpha);
    EXPECT_FALSE(under->mainImage.shown) << "90 % covered again";
}

}  // namespace
}  // namespace lw::test
