/*
 * Checks the kit's scripted clock: KitGetMilliseconds reports the script's tick cut to its low 31
 * bits, each KitPresentFrame moves the tick on by a scripted step, and calendar seconds pass
 * straight through from the script.
 */
#include "KitFixture.h"

#include <ostream>

namespace {

struct TickCase {
  uint32_t raw;
  int shown;
};

void PrintTo(const TickCase &c, std::ostream *out) {
  *out << "raw " << c.raw;
}

class KitTickMask : public KitFixture,
                    public ::testing::WithParamInterface<TickCase> {};

TEST_P(KitTickMask, KeepsThirtyOneBits) {
  KitScript::SetTick(GetParam().raw);
  EXPECT_EQ(KitGetMilliseconds(), GetParam().shown);
}

// The top bit is dropped and the rest kept: 0x80000005 reads as 5, and 0xffffffff reads as
// 0x7fffffff.
INSTANTIATE_TEST_SUITE_P(Ticks, KitTickMask,
                         ::testing::Values(TickCase{0, 0}, TickCase{1234, 1234},
                                           TickCase{0x7fffffff, 0x7fffffff},
                                           TickCase{0x80000000u, 0},
                                           TickCase{0x80000005u, 5},
                                           TickCase{0xffffffffu, 0x7fffffff}));

TEST_F(KitFixture, TheTickAdvancesOneStepPerPresentedFrame) {
  EXPECT_EQ(KitGetMilliseconds(), 0);
  KitPresentFrame();
  KitPresentFrame();
  // Two frames give 32, so the starting step is 16; after SetTickStep(20), one more frame gives
  // 52.
  EXPECT_EQ(KitGetMilliseconds(), 32);
  KitScript::SetTickStep(20);
  KitPresentFrame();
  EXPECT_EQ(KitGetMilliseconds(), 52);
}

TEST_F(KitFixture, TheTickWrapsPastThirtyOneBitsWhileRunning) {
  // 0x7ffffff8 plus one step of 16 is 0x80000008, which reads as 8 once the top bit is cut.
  KitScript::SetTick(0x7ffffff8u);
  KitPresentFrame();
  EXPECT_EQ(KitGetMilliseconds(), 8);
}

TEST_F(KitFixture, CalendarSecondsComeFromTheScript) {
  EXPECT_EQ(KitGetCalendarSeconds(), 0);
  KitScript::SetCalendarSeconds(1700000000000LL);
  EXPECT_EQ(KitGetCalendarSeconds(), 1700000000000LL);
}

} // namespace
