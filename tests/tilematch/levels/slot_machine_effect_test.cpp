/*
 * Runs the slot machine effect against a fake card and a clock stepped by hand. Preparing an
 * effect hides the card's face, blocks taps and fills a reel from an image cycle that all effects
 * share; displaying it then spins the reel with a tween, and the end of the spin gives the card
 * back its face and taps and releases the effect. The shared cycle outlives the single effect, so
 * it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/base/Ease.h"
#include "platform/base/Runtime.h"
#include "tilematch/SlotMachineEffect.h"

namespace lw {
namespace {

FaceSprite Named(const char* name) {
    FaceSprite sprite;
    sprite.name = name;
    return sprite;
}

// A card that records what the effect does to it and, like the board's card, drops its effect
// when released.
struct FakeCard : SpecialCardEffectBase::Card {
    FaceSprite face = Named("own");
    bool tapEnabled = true;
    bool faceShown = true;
    std::unique_ptr<SlotMachineEffect> effect;
    const FaceSprite* EffectFace() const override { return &face; }
    void SetEffectTapEnabled(bool enabled) override { tapEnabled = enabled; }
    void SetEffectFaceShown(bool shown) override { faceShown = shown; }
    // This destroys the effect while its release is being reported, so the effect must not touch
    // its own members after making this call.
    void OnEffectReleased() override { effect.reset(); }
};

class SlotMachineEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SlotMachineEffect::ResetSharedCycle();
        images = {Named("a"), Named("b"), Named("c")};
        // Four empty slots, so each prepared reel gets four images.
        reelTemplate.strip.assign(4, nullptr);
        // The context only points at the fixture's members. The cards are locals of the test
        // bodies, so their effects are gone before these members are.
        context = {&runtime.tweens, &images, &reelTemplate};
    }
    void TearDown() override { SlotMachineEffect::ResetSharedCycle(); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under 63 for 1.05
        // seconds still gives 63 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) runtime.Tick(1.0f / 60.0f);
    }

    Runtime runtime;
    std::vector<FaceSprite> images;
    SlotMachineEffect::Reel reelTemplate;
    SlotMachineEffect::Context context;
};

TEST_F(SlotMachineEffectTest, PrepareHidesFaceAndFillsReelFromSharedCycle) {
    FakeCard first, second;
    first.effect = std::make_unique<SlotMachineEffect>(first, context);
    second.effect = std::make_unique<SlotMachineEffect>(second, context);
    first.effect->PrepareForSlotMachineEffect();
    images.clear();  // the cycle was copied when the first reel was prepared
    second.effect->PrepareForSlotMachineEffect();

    EXPECT_FALSE(first.tapEnabled);
    EXPECT_FALSE(first.faceShown);
    const auto* reel = first.effect->scrollRect;
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->verticalNormalizedPosition, 0.0f);
    EXPECT_TRUE(reel->scrollViewShown);
    auto names = [](const SlotMachineEffect::Reel& r) {
        std::vector<std::string> out;
        for (const FaceSprite* image : r.strip) out.push_back(image->name);
        return out;
    };
    // The first image is the card's own face; the rest continue the cycle from reel to reel.
    EXPECT_EQ(names(*reel), (std::vector<std::string>{"own", "b", "c", "a"}));
    // Each reel uses up four steps of the cycle, and the card's own face covers the first. The
    // first reel takes a, b, c, a and the second b, c, a, b, so the next shared image is c.
    EXPECT_EQ(names(*second.effect->scrollRect), (std::vector<std::string>{"own", "c", "a", "b"}));
    EXPECT_EQ(SlotMachineEffect::NextSharedImage()->name, "c");
}

TEST_F(SlotMachineEffectTest, SpinsForTwoSecondsWithCubicEaseOutThenReleases) {
    FakeCard card;
    card.effect = std::make_unique<SlotMachineEffect>(card, context);
    card.effect->PrepareForSlotMachineEffect();
    card.effect->DisplayCardEffect();
    const SlotMachineEffect::Reel* reel = card.effect->scrollRect;
    Run(1.0f);
    ASSERT_TRUE(card.effect);
    // Halfway through the two seconds the curve stands at 1 - 0.5^3 = 0.875, well past the middle.
    // The tolerance leaves room for stepping in whole frames.
    EXPECT_NEAR(reel->verticalNormalizedPosition, Evaluate(Ease::OutCubic, 0.5f), 0.02f);
    EXPECT_FALSE(card.faceShown);
    EXPECT_FALSE(card.tapEnabled);
    // Goes a little past two seconds in total, so that rounding in the frame steps cannot leave
    // the spin unfinished.
    Run(1.05f);
    EXPECT_FALSE(card.effect);  // released and dropped by the card
    EXPECT_TRUE(card.faceShown);
    EXPECT_TRUE(card.tapEnabled);
}

TEST_F(SlotMachineEffectTest, DestroyingMidSpinStopsIt) {
    FakeCard card;
    card.effect = std::make_unique<SlotMachineEffect>(card, context);
    card.effect->PrepareForSlotMachineEffect();
    card.effect->DisplayCardEffect();
    Run(0.5f);
    card.effect.reset();
    Run(2.0f);  // no callback reaches the destroyed effect (ASan would see it)
    // The face stays hidden because destroying the effect does not run the steps that end a normal
    // spin.
    EXPECT_FALSE(card.faceShown);
    EXPECT_EQ(runtime.tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace lw
