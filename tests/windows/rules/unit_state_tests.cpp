#include <gtest/gtest.h>

#include "windows/rules/state.h"

namespace {

// The names the units use are the one state, and a new run starts it afresh in one call, at the
// values a new process has.
TEST(UnitState, TheUnitsNamesAreTheStateAndResetStartsItAfresh) {
    plotaris::Scale = 7;
    plotaris::RedrawOnActivate = true;
    plotaris::PenIndex = 5;
    EXPECT_EQ(plotaris::Unit.Scale, 7);
    EXPECT_TRUE(plotaris::Unit.RedrawOnActivate);
    EXPECT_EQ(plotaris::Unit.PenIndex, 5);
    plotaris::Unit.Reset();
    EXPECT_EQ(plotaris::Scale, 200);
    EXPECT_FALSE(plotaris::RedrawOnActivate);
    EXPECT_EQ(plotaris::PenIndex, 0);
}

}  // namespace
