/*
 * Checks that refused input fails with the expected module, place and operation, for each of
 * these: the floor map's loading and saving, the random chooser, the floor table and the window
 * frame drawing. FloorFailures pairs a description with a lambda that makes one bad call, and the
 * Floor fixture feeds every entry to ExpectFailure. FrameFailures changes one DrawWindowFrame
 * argument per case and records only the expected place.
 */
#include "FloorTest.h"

#include "_GameTools.h"

namespace {

// Says yes to the first four calls in the whole run and no afterwards, since the static counter is
// never reset. Four matches the 2 x 2 table of the case that uses it, so a cell asked about a
// second time gets a different answer.
int passEveryCellOnce(MCell_st *, int, int) {
  static int answers = 0;
  return ++answers <= 4;
}

int passAll(MCell_st *, int, int) {
  return 1;
}

void loadBlank(int width, int height) {
  LoadMap(NewPicture(width, height));
}

// Setting the kind of cell (0, 0) before saving into a 1 x 1 picture makes SaveMap meet that kind;
// KindCount and -1 are reported at the same place.
void saveKind(int kind) {
  FloorCellAt(0, 0)->kind = kind;
  SaveMap(NewPicture(1, 1));
}

// Each false flag becomes a null argument, so every chooseRnd case leaves out exactly one input,
// and passAll keeps the test itself from refusing any cell.
void choose(bool table, bool test, bool generator, int n) {
  chooseRnd(table ? Game.FloorTable : nullptr, test ? passAll : nullptr,
            generator ? Game.FloorRandom : nullptr, n);
}

// The 39 x 29 case is wrong in both sizes yet expects the width check's place, which pins width as
// the one checked first.
const FailureCase FloorFailures[] = {
    {"no picture", [] { LoadMap(nullptr); }, "_Map.cpp", 120, "LoadMap"},
    {"39 x 30", [] { loadBlank(39, 30); }, "_Map.cpp", 124, "LoadMap"},
    {"1001 x 30", [] { loadBlank(1001, 30); }, "_Map.cpp", 124, "LoadMap"},
    {"39 x 29, width first", [] { loadBlank(39, 29); }, "_Map.cpp", 124,
     "LoadMap"},
    {"40 x 29", [] { loadBlank(40, 29); }, "_Map.cpp", 126, "LoadMap"},
    {"40 x 1001", [] { loadBlank(40, 1001); }, "_Map.cpp", 126, "LoadMap"},
    {"no pixel table",
     [] { SaveMap(static_cast<autoTable<unsigned int> *>(nullptr)); },
     "_Map.cpp", 160, "SaveMap"},
    {"kind 94", [] { saveKind(KindCount); }, "_Map.cpp", 166, "SaveMap"},
    {"kind -1", [] { saveKind(-1); }, "_Map.cpp", 166, "SaveMap"},
    {"no byte list",
     [] { SaveMap(static_cast<autoList<unsigned char> *>(nullptr)); },
     "_Map.cpp", 180, "SaveMap"},
    {"no path", [] { SaveMap(static_cast<const char *>(nullptr)); }, "_Map.cpp",
     190, "SaveMap"},
    {"no table", [] { choose(false, true, true, 1); }, "Tools.cpp", 130,
     "chooseRnd"},
    {"no test", [] { choose(true, false, true, 1); }, "Tools.cpp", 131,
     "chooseRnd"},
    {"no generator", [] { choose(true, true, false, 1); }, "Tools.cpp", 132,
     "chooseRnd"},
    {"n -1", [] { choose(true, true, true, -1); }, "Tools.cpp", 133,
     "chooseRnd"},
    {"n 1000000001", [] { choose(true, true, true, 1000000001); }, "Tools.cpp",
     133, "chooseRnd"},
    {"a test that changes its answer",
     [] {
       ResizeFloorTable(Game.FloorTable, 2, 2);
       chooseRnd(Game.FloorTable, passEveryCellOnce, Game.FloorRandom, 2);
     },
     "Tools.cpp", 170, "chooseRnd"},
    {"width 0", [] { ResizeFloorTable(Game.FloorTable, 0, 1); }, "autoTable.h",
     60, "autoTable<struct MCell_st *>::Resize"},
    {"a cell off the table", [] { FloorCellAt(1, 0); }, "autoTable.h", 103,
     "autoTable<struct MCell_st *>::CellAt"},
};

TEST_F(Floor, FailuresNameModuleLineAndOperation) {
  for (const FailureCase &c : FloorFailures)
    ExpectFailure(c);
}

struct FrameCase {
  const char *what;
  int width;
  int height;
  int x;
  int y;
  int line;
};

const FrameCase FrameFailures[] = {
    {"x too far left", 16, 16, -1000000001, 0, 99},
    {"x too far right", 16, 16, 1000000001, 0, 99},
    {"y too far up", 16, 16, 0, -1000000001, 100},
    {"y too far down", 16, 16, 0, 1000000001, 100},
    {"width 0", 0, 16, 0, 0, 101},
    {"negative width", -16, 16, 0, 0, 101},
    {"width 40", 40, 16, 0, 0, 101},
    {"height 0", 16, 0, 0, 0, 102},
    {"height 8", 16, 8, 0, 0, 102},
};

TEST(WindowFrame, FailuresNameModuleLineAndOperation) {
  for (const FrameCase &c : FrameFailures) {
    SCOPED_TRACE(c.what);
    EXPECT_FAILURE(DrawWindowFrame(c.width, c.height, 318, c.x, c.y),
                   "_GameTools.cpp", c.line, "DrawWindowFrame");
  }
}

} // namespace
