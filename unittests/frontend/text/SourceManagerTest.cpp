/*
 * Exercises the mapping from a buffer id and offset to a line, column and file name, first on
 * in-memory text and then on real files. Each test builds its own SourceManager, so buffers and
 * search directories never carry over. Expansion and include tests link locations into chains and
 * then query them from the innermost end. The file-based tests share a fixture that lays out a
 * small directory tree before each one and deletes it afterwards.
 */
#include "slang/text/SourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace slang;

namespace {

TEST(SourceLocationTest, UnknownLocations) {
  EXPECT_FALSE(SourceLocation().valid());
  EXPECT_FALSE(SourceLocation::NoLocation.valid());
  // NoLocation is invalid although its buffer id is not zero, so comparing the id with zero cannot
  // replace valid().
  EXPECT_NE(SourceLocation::NoLocation.buffer().getId(), 0u);
  EXPECT_TRUE(SourceLocation(BufferID(3), 0).valid());
}

TEST(SourceManagerTest, LineAndColumnQueries) {
  SourceManager sm;
  SourceBuffer buffer = sm.assignText("a.sv", "ab\ncd\r\nef\rgh\n\nx");
  struct Case {
    size_t offset, line, column;
  } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3},  {3, 2, 1},  {5, 2, 3},
               {7, 3, 1}, {8, 3, 2}, {10, 4, 1}, {13, 5, 1}, {14, 6, 1}};
  for (const Case &c : cases) {
    SourceLocation loc(buffer.id, c.offset);
    EXPECT_EQ(sm.getLineNumber(loc), c.line) << c.offset;
    EXPECT_EQ(sm.getColumnNumber(loc), c.column) << c.offset;
    EXPECT_EQ(sm.getFileName(loc), "a.sv");
  }
}

TEST(SourceManagerTest, EmptyAndDuplicateNamesGetDistinctBuffers) {
  SourceManager sm;
  SourceBuffer first = sm.assignText("", "x");
  SourceBuffer second = sm.assignText("", "y");
  SourceBuffer third = sm.assignText("same", "z");
  SourceBuffer fourth = sm.assignText("same", "w");
  EXPECT_NE(first.id, second.id);
  EXPECT_NE(third.id, fourth.id);
  EXPECT_EQ(sm.getFileName(SourceLocation(second.id, 0)), "");
  EXPECT_EQ(sm.getSourceText(fourth.id), "w");
  // Sort keys follow the order in which the buffers were created, even when their names are equal.
  EXPECT_LT(sm.getSortKey(first.id), sm.getSortKey(second.id));
  EXPECT_LT(sm.getSortKey(third.id), sm.getSortKey(fourth.id));
  EXPECT_EQ(sm.getAllBuffers().size(), 4u);
  // The text is followed by a NUL byte the lexer relies on.
  EXPECT_EQ(first.data.data()[first.data.size()], '\0');
}

TEST(SourceManagerTest, UnknownLocationsAnswerEmpty) {
  SourceManager sm;
  // BufferID(77) was never handed out by this manager, so it gets the same answers as the invalid
  // locations. Real lines and columns start at 1, which leaves 0 free to mean unknown.
  for (SourceLocation loc : {SourceLocation(), SourceLocation::NoLocation,
                             SourceLocation(BufferID(77), 3)}) {
    EXPECT_EQ(sm.getLineNumber(loc), 0u);
    EXPECT_EQ(sm.getColumnNumber(loc), 0u);
    EXPECT_EQ(sm.getFileName(loc), "");
    EXPECT_FALSE(sm.isMacroLoc(loc));
    EXPECT_TRUE(sm.getIncludeStack(loc.buffer()).empty());
  }
}

TEST(SourceManagerTest, MacroExpansionChains) {
  SourceManager sm;
  SourceBuffer file =
      sm.assignText("top.sv", "`define B x+1\n`define A `B\n`A\n");
  SourceLocation bodyOfB(file.id, 10);  // "x+1"
  SourceLocation bodyOfA(file.id, 24);  // "`B"
  SourceLocation usageOfA(file.id, 27); // "`A"
  SourceLocation inA =
      sm.createExpansionLoc(bodyOfA, SourceRange(usageOfA, usageOfA + 2), "A");
  SourceLocation inB =
      sm.createExpansionLoc(bodyOfB, SourceRange(inA, inA + 2), "B");

  EXPECT_TRUE(sm.isMacroLoc(inB));
  EXPECT_FALSE(sm.isMacroArgLoc(inB));
  EXPECT_EQ(sm.getMacroName(inB), "B");
  EXPECT_EQ(sm.getMacroName(inA), "A");
  EXPECT_EQ(sm.getOriginalLoc(inB + 2), bodyOfB + 2);
  EXPECT_EQ(sm.getFullyOriginalLoc(inB + 1), bodyOfB + 1);
  EXPECT_EQ(sm.getExpansionLoc(inB), inA);
  EXPECT_EQ(sm.getFullyExpandedLoc(inB), usageOfA);
  EXPECT_EQ(sm.getLineNumber(inB), 3u);
  EXPECT_EQ(sm.getFileName(inB), "top.sv");

  // An argument's tokens map back to where the argument was written.
  SourceLocation argText(file.id, 12);
  // Passing true in place of a macro name marks an argument expansion, which therefore has no name
  // of its own.
  SourceLocation arg =
      sm.createExpansionLoc(argText, SourceRange(inB, inB + 1), true);
  EXPECT_TRUE(sm.isMacroArgLoc(arg));
  EXPECT_EQ(sm.getMacroName(arg), "");
  EXPECT_EQ(sm.getFileLocation(arg), argText);
  EXPECT_EQ(sm.getFullyExpandedLoc(arg), usageOfA);
}

TEST(SourceManagerTest, IncludeStackIsInnermostFirst) {
  SourceManager sm;
  SourceBuffer top = sm.assignText("top.sv", "`include \"a.svh\"\n");
  SourceLocation inTop(top.id, 0);
  SourceBuffer a = sm.assignText("a.svh", "`include \"b.svh\"\n", inTop);
  SourceLocation inA(a.id, 0);
  SourceBuffer b = sm.assignText("b.svh", "x", inA);
  auto stack = sm.getIncludeStack(b.id);
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0], inA);
  EXPECT_EQ(stack[1], inTop);
  EXPECT_TRUE(sm.isIncludedFileLoc(SourceLocation(b.id, 0)));
  EXPECT_FALSE(sm.isIncludedFileLoc(inTop));
  // The include sits at offset 0 of top.sv, so all of b.svh comes before offset 5 there, although
  // its buffer was created later.
  EXPECT_TRUE(sm.isBeforeInCompilationUnit(SourceLocation(b.id, 0),
                                           SourceLocation(top.id, 5)));
}

TEST(SourceManagerTest, LineDirectivesRenameAndRenumber) {
  SourceManager sm;
  SourceBuffer buffer =
      sm.assignText("a.sv", "l1\n`line 100 \"b.sv\" 0\nl3\nl4\n");
  sm.addLineDirective(SourceLocation(buffer.id, 3), 100, "b.sv", 0);
  EXPECT_EQ(sm.getLineNumber(SourceLocation(buffer.id, 0)), 1u);
  EXPECT_EQ(sm.getFileName(SourceLocation(buffer.id, 0)), "a.sv");
  EXPECT_EQ(sm.getLineNumber(SourceLocation(buffer.id, 22)), 100u);
  EXPECT_EQ(sm.getLineNumber(SourceLocation(buffer.id, 25)), 101u);
  EXPECT_EQ(sm.getFileName(SourceLocation(buffer.id, 25)), "b.sv");
  EXPECT_EQ(sm.getRawLineNumber(SourceLocation(buffer.id, 25)), 4u);
}

class SourceManagerFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("orvix-sm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "inc");
    std::filesystem::create_directories(root / "sys");
    std::filesystem::create_directories(root / "src");
    write(root / "inc" / "user.svh", "user");
    write(root / "sys" / "sys.svh", "system");
    write(root / "sys" / "both.svh", "system both");
    write(root / "inc" / "both.svh", "user both");
    write(root / "src" / "local.svh", "local");
    write(root / "src" / "top.sv", "top");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  static void write(const std::filesystem::path &path, std::string_view text) {
    // The temporary stream closes at the end of the statement, so the text is on disk when write()
    // returns.
    std::ofstream(path) << text;
  }
  std::filesystem::path root;
};

TEST_F(SourceManagerFilesTest, DirectoriesMustExist) {
  SourceManager sm;
  // The result tests true on failure, the opposite of readSource() and readHeader(). A rejected
  // path is not added, which the sizes below confirm.
  EXPECT_FALSE(sm.addUserDirectories((root / "inc").string()));
  EXPECT_TRUE(sm.addUserDirectories((root / "missing").string()));
  EXPECT_TRUE(sm.addSystemDirectories((root / "src" / "top.sv").string()));
  EXPECT_EQ(sm.getUserDirectories().size(), 1u);
  EXPECT_TRUE(sm.getSystemDirectories().empty());
}

TEST_F(SourceManagerFilesTest, IncludeSearchOrder) {
  SourceManager sm;
  ASSERT_FALSE(sm.addUserDirectories((root / "inc").string()));
  ASSERT_FALSE(sm.addSystemDirectories((root / "sys").string()));
  auto top = sm.readSource(root / "src" / "top.sv");
  ASSERT_TRUE(bool(top));
  SourceLocation from(top->id, 0);

  // A quoted include tries the includer's directory, then the user and then the system
  // directories, so both.svh gives "user both". A system include skips the first two, so it finds
  // "system both" but not local.svh.
  struct Case {
    const char *name;
    bool system;
    const char *text; // null: not found
  } cases[] = {
      {"local.svh", false, "local"},    {"user.svh", false, "user"},
      {"both.svh", false, "user both"}, {"both.svh", true, "system both"},
      {"sys.svh", false, "system"},     {"local.svh", true, nullptr},
      {"nothere.svh", false, nullptr},  {"", false, nullptr},
  };
  for (const Case &c : cases) {
    auto buffer = sm.readHeader(c.name, from, nullptr, c.system);
    if (!c.text) {
      EXPECT_FALSE(bool(buffer)) << c.name;
      continue;
    }
    ASSERT_TRUE(bool(buffer)) << c.name;
    EXPECT_EQ(buffer->data, c.text) << c.name;
    EXPECT_EQ(sm.getIncludedFrom(buffer->id), from);
  }
}

TEST_F(SourceManagerFilesTest, NamesAreProximateUnlessKeptAsWritten) {
  std::filesystem::path saved = std::filesystem::current_path();
  // Names are made relative to the working directory, which belongs to the whole process and so is
  // restored further down.
  std::filesystem::current_path(root);
  {
    SourceManager sm;
    auto buffer = sm.readSource(root / "src" / "top.sv");
    ASSERT_TRUE(bool(buffer));
    EXPECT_EQ(sm.getFileName(SourceLocation(buffer->id, 0)), "src/top.sv");
    EXPECT_FALSE(sm.getFullPath(buffer->id).empty());
  }
  {
    SourceManager sm;
    sm.setDisableProximatePaths(true);
    auto buffer = sm.readSource(root / "src" / "top.sv");
    ASSERT_TRUE(bool(buffer));
    EXPECT_EQ(sm.getFileName(SourceLocation(buffer->id, 0)),
              (root / "src" / "top.sv").string());
  }
  std::filesystem::current_path(saved);

  SourceManager sm;
  EXPECT_FALSE(bool(sm.readSource(root / "none.sv")));
  EXPECT_FALSE(bool(sm.readSource(root / "src")));
}

} // namespace
