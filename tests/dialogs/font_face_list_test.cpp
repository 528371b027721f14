// The font dialog's face list: nodes in blocks of 25 with the block-start mark, the order of
// the enumeration, freeing block by block, a block that cannot be allocated, and the dialog
// opening with every allocation of its initialisation failing in turn.
#include <string>

#include "platform/heap_control.h"
#include "resources/ui_font_dialog.h"
#include "tests/dialogs/font_dialog_test_support.h"

namespace {

LOGFONTW Named(const std::u16string& name) {
  LOGFONTW lf{};
  lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
  return lf;
}

struct Walked {
  std::vector<std::u16string> names;
  std::vector<size_t> block_starts;
};

Walked Walk() {
  Walked w;
  for (const FaceNode* n = g_font_dialog.FirstFace; n != nullptr; n = n->Next) {
    if (n->BlockStart) w.block_starts.push_back(w.names.size());
    w.names.push_back(n->FaceName);
  }
  return w;
}

class FaceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFaceList();
    live = HeapLiveBlocks();
  }
  void TearDown() override {
    HeapFailAllocation(0);
    FreeFaceList();
  }
  // Adds n faces "Face 0", "Face 1", ...; the results of the calls.
  std::vector<int> Add(int n, int from = 0) {
    std::vector<int> results;
    for (int i = from; i < from + n; ++i) {
      LOGFONTW lf = Named(u"Face " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                          static_cast<char16_t>(u'0' + i / 26));
      results.push_back(AddFaceName(&lf, nullptr, 0, 0));
    }
    return results;
  }
  ScopedDevice device;
  size_t live = 0;
};

TEST_F(FaceListTest, NodesComeInBlocksOf25AndAreFreedBlockByBlock) {
  struct Case {
    int faces;
    std::vector<size_t> block_starts;
  } cases[] = {{0, {}}, {1, {0}}, {25, {0}}, {26, {0, 25}}, {60, {0, 25, 50}}};
  for (const Case& c : cases) {
    ResetFaceList();
    EXPECT_EQ(Add(c.faces), std::vector<int>(c.faces, 1)) << c.faces;
    Walked w = Walk();
    ASSERT_EQ(w.names.size(), static_cast<size_t>(c.faces));
    if (c.faces > 27) {
      EXPECT_EQ(Ascii(w.names[27]), "Face B1") << "in the order added";
    }
    EXPECT_EQ(w.block_starts, c.block_starts) << c.faces;
    EXPECT_EQ(HeapLiveBlocks(), live + c.block_starts.size()) << c.faces;
    FreeFaceList();
    EXPECT_EQ(HeapLiveBlocks(), live) << c.faces;
    EXPECT_EQ(g_font_dialog.FirstFace, nullptr);
  }
}

TEST_F(FaceListTest, ABlockThatCannotBeAllocatedStopsTheEnumeration) {
  HeapFailAllocation(1);
  EXPECT_EQ(Add(1), std::vector<int>{0}) << "no block: no face";
  EXPECT_TRUE(Walk().names.empty());
  EXPECT_EQ(Add(25), std::vector<int>(25, 1)) << "a later call tries again";
  HeapFailAllocation(1);
  EXPECT_EQ(Add(1, 25), std::vector<int>{0}) << "the 26th face needs a second block";
  EXPECT_EQ(Walk().names.size(), 25u) << "the faces gathered so far";
  FreeFaceList();
  EXPECT_EQ(HeapLiveBlocks(), live);
}

// Every allocation of the dialog's opening failing in turn: the dialog still opens and ends,
// gives back every block, and once (the face block) shows no faces at all; OK then keeps the
// stored face.
TEST_F(FontDialogTest, EveryAllocationOfTheOpeningFailingInTurn) {
  bool saw_no_faces = false;
  for (unsigned n = 1; n <= 60; ++n) {
    size_t live = HeapLiveBlocks();
    before_init = [n] { HeapFailAllocation(n); };
    FontSpec spec = MakeFontSpec(u"DejaVu Serif", 12, 97);
    EXPECT_EQ(Run(&spec, "key Return\n"), kFontDialogOk) << n;
    bool reached = HeapPendingFailure() == 0;
    HeapFailAllocation(0);
    EXPECT_EQ(HeapLiveBlocks(), live) << n;
    if (opened.faces.empty()) {
      saw_no_faces = true;
      EXPECT_EQ(std::u16string(spec.FontName), u"DejaVu Serif") << n;
    }
    if (!reached) break;  // the opening made fewer allocations than n
  }
  EXPECT_TRUE(saw_no_faces);
}

}  // namespace
