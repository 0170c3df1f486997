/*
 * Tests how the loader collects design files, memory buffers, library files and separate units,
 * and in what order it hands them out. Sources are first registered by name and then read by
 * loadSources, which keeps its results for later calls. Modules in search directories are read
 * only when findLibraryModule asks for them. Files that cannot be opened are gathered in the
 * loader's error list, so the tests check that list as well as the buffers.
 */
#include "slang/driver/SourceLoader.h"
#include "slang/text/SourceManager.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::driver;

namespace {

struct SourceLoaderTest : testing::Test {
  SourceManager sourceManager;
  SourceLoader loader{sourceManager};
  llvm::SmallString<128> root;

  SourceLoaderTest() {
    sourceManager.setDisableProximatePaths(true);
    [[maybe_unused]] std::error_code ec =
        llvm::sys::fs::createUniqueDirectory("loader-test", root);
  }
  ~SourceLoaderTest() override { llvm::sys::fs::remove_directories(root); }

  std::string path(std::string_view relative) const {
    llvm::SmallString<128> result(root);
    llvm::sys::path::append(result, relative);
    return std::string(result);
  }

  // Creates missing parent directories, so "a/mod.sv" works in one call. The file is closed on
  // return and can be loaded at once.
  std::string write(std::string_view relative, std::string_view text) {
    std::string file = path(relative);
    llvm::sys::fs::create_directories(llvm::sys::path::parent_path(file));
    std::error_code ec;
    llvm::raw_fd_ostream out(file, ec);
    out << text;
    return file;
  }

  // Each file holds a short text of its own, so the texts alone show which buffers came back and
  // in what order.
  std::vector<std::string> texts(const std::vector<SourceBuffer> &buffers) {
    std::vector<std::string> result;
    for (const SourceBuffer &buffer : buffers)
      result.emplace_back(buffer.data);
    return result;
  }
};

// Registers the sources in a mixed order on purpose. The design's files and buffers keep their
// order among themselves, followed by library files and then units.
TEST_F(SourceLoaderTest, SourcesComeInDesignLibraryUnitOrder) {
  std::string unitFile = write("unit.sv", "unit");
  std::string libFile = write("lib.sv", "lib");
  std::string first = write("first.sv", "first");
  std::string last = write("last.sv", "last");

  loader.addSeparateUnit({unitFile}, {});
  loader.addLibraryFiles("library 0", libFile);
  loader.addFiles(first);
  loader.addBuffer(sourceManager.assignText("buffer.sv", "buffer"));
  loader.addFiles(last);

  EXPECT_EQ(
      texts(loader.loadSources()),
      (std::vector<std::string>{"first", "buffer", "last", "lib", "unit"}));
  // Loading again gives the same buffers without reading anything twice.
  std::vector<SourceBuffer> again = loader.loadSources();
  std::vector<SourceBuffer> once = loader.loadSources();
  ASSERT_EQ(again.size(), once.size());
  // Equal ids mean the very same buffers, not new ones with equal text.
  for (size_t i = 0; i < again.size(); ++i)
    EXPECT_EQ(again[i].id, once[i].id);
  EXPECT_TRUE(loader.getErrors().empty());
}

TEST_F(SourceLoaderTest, LibraryFilesBelongToTheirLibrary) {
  for (int i = 0; i < 3; ++i)
    loader.addLibraryFiles("library " + std::to_string(i),
                           write("l" + std::to_string(i) + ".v", "x"));
  // Adds a second file to a library that already exists. It comes last in the result, so files
  // follow the order of adding and are not grouped by library.
  loader.addLibraryFiles("library 1", write("again.v", "y"));

  std::vector<SourceBuffer> sources = loader.loadSources();
  ASSERT_EQ(sources.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    const SourceLibrary *library =
        loader.getLibrary("library " + std::to_string(i));
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(sources[i].library, library);
  }
  EXPECT_EQ(sources[3].library, sources[1].library);
  EXPECT_EQ(loader.getLibrary("library 3"), nullptr);
  // Library files and search paths alone are no design.
  EXPECT_FALSE(loader.hasSources());
}

// The missing file does not keep ok.sv from loading, and the second load must not add its error
// again.
TEST_F(SourceLoaderTest, UnreadableFilesAreReportedOnce) {
  loader.addFiles(path("missing.sv"));
  loader.addFiles(write("ok.sv", "ok"));
  EXPECT_EQ(texts(loader.loadSources()), std::vector<std::string>{"ok"});
  loader.loadSources();
  ASSERT_EQ(loader.getErrors().size(), 1u);
  const Diagnostic &error = loader.getErrors()[0];
  EXPECT_EQ(error.code, diag::CouldNotOpenFile);
  ASSERT_FALSE(error.args.empty());
  EXPECT_EQ(std::get<std::string>(error.args[0]), path("missing.sv"));
}

// Directory order outranks extension order: a/mod.sv is found before b/mod.v, although ".v" is
// tried first within a directory.
TEST_F(SourceLoaderTest, LibraryModulesAreFoundInSearchOrder) {
  write("a/mod.sv", "a-sv");
  write("b/mod.v", "b-v");
  write("b/other.vh", "b-vh");
  loader.addSearchDirectories(path("a"));
  loader.addSearchDirectories(path("b"));

  // Without extensions ".v" and then ".sv" are tried in each directory.
  std::optional<SourceBuffer> found = loader.findLibraryModule("mod");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data, "a-sv");
  EXPECT_EQ(found->library, &loader.getDefaultLibrary());
  // other.vh exists in b, but its extension is not among the defaults.
  EXPECT_FALSE(loader.findLibraryModule("other"));
  EXPECT_FALSE(loader.findLibraryModule("none"));

  // Given extensions replace the defaults; "vh" and ".vh" are the same.
  loader.addSearchExtension("vh");
  found = loader.findLibraryModule("other");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data, "b-vh");
  // Neither mod.sv nor mod.v is considered any longer, now that "vh" is the only extension.
  EXPECT_FALSE(loader.findLibraryModule("mod"));
  // A module that is not found gives an empty result and is not an error.
  EXPECT_TRUE(loader.getErrors().empty());
}

} // namespace
