// orvantis-inspect run as collection authors run it: its output and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/png_picture.h"

namespace {

// A picture's path of this test process's own, so that builds testing at the same time on one
// machine never write each other's files.
std::string TempPicture(const std::string& name) {
  return ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".png";
}

// Bytes 1 to 3 of the file's signature: "PNG" for a PNG picture.
std::string PictureKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  return std::string(magic + 1, 3);
}

struct InspectResult {
  int code;
  std::string out;
};

// Runs the tool (with environment settings env, "NAME=value " each) and reads one of its
// streams: standard output, or standard error instead. (Sanitizer builds may add their own lines
// to standard error when the tool exits.)
InspectResult Inspect(const std::string& args, bool errors = false, const std::string& env = "") {
  std::string command = env + std::string(ORVANTIS_INSPECT) + " " + args +
                        (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  InspectResult run{-1, ""};
  if (pipe == nullptr) return run;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(InspectRun, LayoutPrintsTheLineTable) {
  InspectResult run = Inspect("layout 1 --width 227 --height 248 --font-size 12 --face FixedTest");
  ASSERT_EQ(run.code, 0) << run.out;
  std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "TextOffset Length X LabelWidth Width Height Style");
  // The title: its text at offset 2, larger bold (15 high), style 0xCC.
  EXPECT_EQ(lines[1].rfind("2 ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" 15 204"), std::string::npos) << lines[1];
  size_t count = lines.size() - 4;
  EXPECT_EQ(lines[lines.size() - 3].rfind("RowCount ", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 2], "LineCount " + std::to_string(count));
  EXPECT_EQ(lines.back().rfind("LastTopLine ", 0), 0u);
}

TEST(InspectRun, DrawWritesAPicture) {
  std::string png = TempPicture("inspect_draw");
  std::remove(png.c_str());
  InspectResult run = Inspect("draw 2 --width 120 --height 90 --top 3 --png " + png);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(PictureKind(png), "PNG");
  std::remove(png.c_str());
}

// FixedTest at size 10: the Bookmarks heading and its entries are 10 high, the top headings
// (large bold) 12.
// At a zoom the article is laid out as at zoom 1 and drawn with that many times the detail: its
// text is no longer made of zoom x zoom blocks, and reduced again it is close to the zoom-1
// picture.
TEST(InspectRun, ZoomKeepsTheLayoutAndSharpensTheText) {
  const std::string layout = "layout 1 --width 227 --height 248";
  InspectResult plain = Inspect(layout);
  ASSERT_EQ(plain.code, 0);
  const std::string draw = "draw 1 --width 227 --height 248 --png ";
  const std::string plain_png = TempPicture("zoom1");
  ASSERT_EQ(Inspect(draw + plain_png).code, 0);
  ZoomPicture plain_picture;
  ASSERT_TRUE(ReadPngPicture(plain_png, &plain_picture));
  for (int zoom : {2, 3}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    InspectResult zoomed = Inspect(layout + " --zoom " + std::to_string(zoom));
    ASSERT_EQ(zoomed.code, 0);
    EXPECT_EQ(zoomed.out, plain.out);
    const std::string png = TempPicture("zoom" + std::to_string(zoom));
    ASSERT_EQ(Inspect(draw + png + " --zoom " + std::to_string(zoom)).code, 0);
    ZoomPicture picture;
    ASSERT_TRUE(ReadPngPicture(png, &picture));
    ASSERT_EQ(picture.width, 227 * zoom);
    ASSERT_EQ(picture.height, 248 * zoom);
    EXPECT_GT(ZoomMixedBlocks(picture, zoom, 0, 0, 227, 248), 2000);
    // The glyphs are hinted at their own size, so their strokes may settle a fraction of a device
    // pixel apart; text out of its place would differ far more.
    ZoomDifference d = ZoomCompare(ZoomBoxReduce(picture, zoom), plain_picture);
    EXPECT_LT(d.mean, 10.0);
    EXPECT_LT(d.far_share, 0.05);
    std::remove(png.c_str());
  }
  std::remove(plain_png.c_str());
}

// The default face's file is remembered in the user's cache for the next start, which opens it
// without asking fontconfig while it is still there; a memory naming a file that is gone, or
// lines that are no memory at all, go back to fontconfig and are written anew. The layout is the
// same every time.
TEST(InspectRun, TheDefaultFaceFileIsRememberedForTheNextStart) {
  const std::string cache = ::testing::TempDir() + "cache_" + std::to_string(getpid());
  const std::string memory = cache + "/orvantis/default-face";
  const std::string layout = "layout 1 --width 227 --height 248";
  const std::string env = "XDG_CACHE_HOME=" + cache + " ";
  InspectResult expected = Inspect(layout);
  ASSERT_EQ(expected.code, 0);
  struct Case {
    const char* name;
    std::string before;  // the memory's text before the run; empty: no memory yet
  };
  const Case cases[] = {
      {"none yet", ""},
      {"a file that is gone", "0\t0\tDejaVu Sans\tDejaVu Sans\t/nonexistent/face.ttf\n"},
      {"no memory at all", "not\ta memory\n\n\t\t\t\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(cache);
    if (!c.before.empty()) {
      std::filesystem::create_directories(cache + "/orvantis");
      std::ofstream(memory) << c.before;
    }
    InspectResult run = Inspect(layout, false, env);
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.out, expected.out);
    std::ifstream in(memory);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\tDejaVu Sans\t/"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("/nonexistent/"), std::string::npos) << text.str();
    // The next run takes the face from the memory and lays out the same.
    InspectResult again = Inspect(layout, false, env);
    EXPECT_EQ(again.out, expected.out);
  }
  // A memory is taken as it stands: with the bold face's file named for the regular face, the
  // article is measured in bold.
  std::ifstream in(memory);
  std::string regular, bold;
  for (std::string line; std::getline(in, line);) {
    const std::string file = line.substr(line.rfind('\t') + 1);
    (line.rfind("0\t", 0) == 0 ? regular : bold) = file;
  }
  in.close();
  ASSERT_FALSE(regular.empty());
  ASSERT_FALSE(bold.empty());
  std::ofstream(memory) << "0\t0\tDejaVu Sans\tDejaVu Sans\t" << bold << "\n";
  InspectResult swapped = Inspect(layout, false, env);
  ASSERT_EQ(swapped.code, 0);
  EXPECT_NE(swapped.out, expected.out);
  std::filesystem::remove_all(cache);
}

TEST(InspectRun, OutlinePrintsItsLineTableAfterTheOperations) {
  InspectResult run = Inspect(
      "outline --width 240 --height 60 --font-size 10 --face FixedTest --bookmarks 7,3,12 "
      "--tap 50 15 --scroll 1 --scroll -5 --tap 5 5 --reveal 100 --resize 200 60");
  ASSERT_EQ(run.code, 0) << run.out;
  std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Hit 7");
  EXPECT_EQ(lines[1], "Scroll 0");
  EXPECT_EQ(lines[2], "Scroll 0");
  EXPECT_EQ(lines[3], "Hit -2167") << "the Bookmarks heading collapsed";
  EXPECT_EQ(lines[4], "TextOffset Length X Width Height Id Style");
  // The resize lays the stream out again and keeps the section closed, its bookmarks hidden.
  EXPECT_EQ(lines[5], "4 9 13 45 10 34935 129");
  EXPECT_EQ(lines[6].substr(lines[6].size() - 8), " 16391 1") << "bookmark 7";
  EXPECT_EQ(lines[lines.size() - 4].rfind("VisibleCount ", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 3], "LineCount " + std::to_string(lines.size() - 9));
  EXPECT_EQ(lines.back().rfind("TopLine ", 0), 0u);
}

// The value of the line `name N` of an outline's output, or -1.
long Printed(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines)
    if (line.rfind(name + " ", 0) == 0) return std::stol(line.substr(name.size() + 1));
  return -1;
}

// A resize that leaves fewer rows than the top row: the tool prints the top row the dialog
// shows after it, the last full screen, not the one from before the resize.
TEST(InspectRun, AResizePrintsTheTopRowTheDialogShows) {
  InspectResult run = Inspect(
      "outline --width 90 --height 60 --font-size 16 --reveal 231 --tap 73 11 --scroll 40 "
      "--resize 227 100");
  ASSERT_EQ(run.code, 0) << run.out;
  std::vector<std::string> lines = SplitLines(run.out);
  const long top = Printed(lines, "TopLine");
  ASSERT_GE(Printed(lines, "LastTopLine"), 0) << run.out;
  EXPECT_LE(top, Printed(lines, "VisibleCount"));
  EXPECT_EQ(top, Printed(lines, "LastTopLine"));
}

TEST(InspectRun, DrawOutlineWritesAPicture) {
  std::string png = TempPicture("inspect_outline");
  std::remove(png.c_str());
  InspectResult run = Inspect("draw --outline --width 120 --height 90 --reveal 3 --png " + png);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(PictureKind(png), "PNG");
  std::remove(png.c_str());
}

// Hits as ARTICLE OFFSET TOPLINE; a further search starts one byte after the last hit, so the
// second of two hits in a row is the first hit from there.
TEST(InspectRun, FindPrintsTheHitsInTheOrderOfSearchAgain) {
  InspectResult two = Inspect("find the --count 2");
  ASSERT_EQ(two.code, 0);
  std::vector<std::string> lines = SplitLines(two.out);
  ASSERT_EQ(lines.size(), 2u) << two.out;
  unsigned article = 0, offset = 0, top = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "%u %u %u", &article, &offset, &top), 3) << lines[0];
  EXPECT_GE(article, 1u);
  EXPECT_LE(article, 235u);
  EXPECT_GE(offset, 2u);
  InspectResult next =
      Inspect("find the --from " + std::to_string(article) + ":" + std::to_string(offset));
  EXPECT_EQ(SplitLines(next.out), std::vector<std::string>{lines[1]});

  InspectResult none = Inspect("find 'q\\x01q'");
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out, "Not Found\n");
}

TEST(InspectRun, BadArgumentsGiveOneLineAndExitTwo) {
  for (const char* args :
       {"layout 0 --width 5 --height 5", "layout 236 --width 5 --height 5",
        "layout 1 --width 0 --height 5", "layout 1 --width 5 --height -1",
        "layout 1 --width 5 --height", "draw 1 --width 5 --height 5", "",
        "layout 1 --width 5 --height 5 --bogus 1", "outline --width 5 --height 5 --tap 1",
        "outline --width 5 --height 5 --bookmarks 7,,3", "find", "find ''"}) {
    InspectResult run = Inspect(args, true);
    EXPECT_EQ(run.code, 2) << args;
    std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_FALSE(lines.empty()) << args;
    EXPECT_EQ(lines[0].rfind("orvantis-inspect: ", 0), 0u) << run.out;
    EXPECT_TRUE(lines.size() == 1 || lines[1].rfind("orvantis-inspect", 0) != 0) << run.out;
    EXPECT_TRUE(Inspect(args).out.empty()) << args;
  }
}

}  // namespace
