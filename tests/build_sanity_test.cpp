/*
 * Checks that a default-built machine state starts in text mode.
 */
#include <gtest/gtest.h>

#include "platform/pc.h"

TEST(Build, PcStartsInTextMode) { EXPECT_EQ(rw::Pc{}.display_mode, rw::DisplayMode::Text); }
