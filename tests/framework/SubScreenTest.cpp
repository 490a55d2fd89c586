/*
 * Tests the sub-screen registry against the scripted kit. GetHandle makes a surface only on first
 * use, UnloadAllSubScreenHandle drops every surface, and the next GetHandle makes a new one.
 * Releasing a record fills its place with the last record in the list. The SubScreens fixture runs
 * with the kit up and empties the registry in its tear-down, so each case starts with none listed.
 * The death cases check where the failure is reported for bad sizes, a null handle request, a
 * double release, an unknown draw target and a surface the kit cannot make.
 */
#include "FrameworkTest.h"

#include "SubScreen.h"

#include <vector>

namespace {

class SubScreens : public KitRunning {
protected:
  void TearDown() override {
    // This always releases index 0, because each release moves the last record into the freed
    // place.
    while (getSubScreenList()->count > 0)
      ReleaseSubScreen(getSubScreenList()->GetElement(0));
    KitRunning::TearDown();
  }

  std::vector<SubScreen_st *> listed() {
    autoList<SubScreen_st *> *list = getSubScreenList();
    // Copies the registry into a vector so that a whole list can be compared in one expectation.
    return std::vector<SubScreen_st *>(list->elements,
                                       list->elements + list->count);
  }
};

TEST_F(SubScreens, SurfaceIsMadeOnFirstUseOnly) {
  SubScreen_st *screen = CreateSubScreen(800, 600, 0);
  EXPECT_EQ(screen->handle, KIT_NO_HANDLE);
  KitScript::ClearCalls();
  UnloadAllSubScreenHandle();
  for (const std::string &call : KitScript::Calls())
    EXPECT_EQ(call.rfind("KitCreateRenderTarget", 0), std::string::npos);
  int handle = GetHandle(screen);
  EXPECT_NE(handle, KIT_NO_HANDLE);
  EXPECT_NE(handle, KIT_BACK_BUFFER);
  EXPECT_EQ(GetHandle(screen), handle);
}

TEST_F(SubScreens, UnloadingDeletesSurfacesAndSelectsTheBackBuffer) {
  SubScreen_st *screen = CreateSubScreen(64, 32, 1);
  ChangeDrawScreen(screen);
  int old = screen->handle;
  EXPECT_EQ(CurrDrawScreen, old);
  UnloadAllSubScreenHandle();
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
  EXPECT_EQ(screen->handle, KIT_NO_HANDLE);
  // The kit refuses the deleted handle as a target by returning non-zero.
  EXPECT_NE(KitSetRenderTarget(old), 0) << "the old surface is gone";
  EXPECT_NE(GetHandle(screen), KIT_NO_HANDLE);
}

TEST_F(SubScreens, ReleasingMovesTheLastRecordIntoThePlace) {
  SubScreen_st *first = CreateSubScreen(1, 1, 0);
  SubScreen_st *second = CreateSubScreen(2, 2, 0);
  SubScreen_st *third = CreateSubScreen(3, 3, 0);
  GetHandle(first);
  ReleaseSubScreen(first);
  // first goes, third moves into its slot 0, and second stays in slot 1.
  EXPECT_EQ(listed(), (std::vector<SubScreen_st *>{third, second}));
  // A null release is ignored, so the count stays at two.
  ReleaseSubScreen(nullptr);
  EXPECT_EQ(listed().size(), 2u);
}

TEST_F(SubScreens, ChangingToAnUnknownTargetFailsAndKeepsTheCurrentOne) {
  EXPECT_EXIT(ChangeDrawScreen(12345), ::testing::ExitedWithCode(1),
              FailureMessage("SubScreen.cpp", 65, "ChangeDrawScreen"));
  EXPECT_EQ(CurrDrawScreen, KIT_BACK_BUFFER);
}

TEST(SubScreenDeath, BadRecordsFail) {
  EXPECT_FAILURE(CreateSubScreen(0, 10, 0), "SubScreen.cpp", 7,
                 "CreateSubScreen");
  // A zero width and a height of 1000000001 are caught by two different checks.
  EXPECT_FAILURE(CreateSubScreen(10, 1000000001, 0), "SubScreen.cpp", 8,
                 "CreateSubScreen");
  EXPECT_FAILURE(GetHandle(nullptr), "SubScreen.cpp", 43, "GetHandle");
  SubScreen_st *screen = CreateSubScreen(4, 4, 0);
  ReleaseSubScreen(screen);
  EXPECT_FAILURE(ReleaseSubScreen(screen), "SubScreen.cpp", 33,
                 "ReleaseSubScreen");
}

TEST_F(SubScreens, SurfaceTheKitCannotMakeFails) {
  SubScreen_st *huge = CreateSubScreen(1000000, 1000000, 0);
  // Creating the record succeeds; the failure comes only when GetHandle asks the kit for a
  // million-by-million surface.
  EXPECT_EXIT(GetHandle(huge), ::testing::ExitedWithCode(1),
              FailureMessage("SubScreen.cpp", 48, "GetHandle"));
}

} // namespace
