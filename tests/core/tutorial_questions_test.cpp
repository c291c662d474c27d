#include <gtest/gtest.h>

#include "core/TutorialProgress.h"

namespace lw {
namespace {

// The questions the works ask of the main tutorial, at the edges of the steps they name; -1 is a
// tutorial whose changes were all stopped.
TEST(TutorialQuestions, AnswersAtTheEdgesOfTheirSteps) {
    struct Case {
        int index;
        bool loomPurchaseMayStart, findsStepOnLoad, running, farmTap, vehicleLesson;
    };
    const Case cases[] = {
        {-1, false, true, false, false, false},
        {0, false, true, true, false, false},
        {4, false, true, true, true, false},
        {8, false, true, true, false, true},
        {9, false, true, true, false, true},
        {15, false, true, true, true, false},
        {20, false, true, true, false, false},
        {21, true, false, true, false, false},
        {TutorialProgress::kMainTutorialOver, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TutorialProgress p;
        p.tutorialIndex = c.index;
        EXPECT_EQ(p.LoomPurchaseMayStart(), c.loomPurchaseMayStart);
        EXPECT_EQ(p.FindsStepOnLoad(), c.findsStepOnLoad);
        EXPECT_EQ(p.IsMainTutorialRunning(), c.running);
        EXPECT_EQ(p.IsAtFarmTap(), c.farmTap);
        EXPECT_EQ(p.IsVehicleLesson(), c.vehicleLesson);
    }
}

}  // namespace
}  // namespace lw
