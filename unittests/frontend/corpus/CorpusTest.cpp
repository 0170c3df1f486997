// Parses the hand-written designs of the benchmark corpus: every valid design
// must parse without a diagnostic, the ones written without macro usages and
// includes must print back byte for byte, and every deliberately broken input
// must give the error its first line names, at the place it names.

#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace slang;
using namespace slang::syntax;
namespace fs = std::filesystem;

const fs::path corpusDir = ORVIX_CORPUS_DIR;

std::string readFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A design parsed with the corpus header directory on the include path.
struct ParsedDesign {
  SourceManager sourceManager;
  std::shared_ptr<SyntaxTree> tree;

  explicit ParsedDesign(const fs::path &path) {
    EXPECT_FALSE(
        sourceManager.addUserDirectories((corpusDir / "include").string()));
    auto result = SyntaxTree::fromFile(path, sourceManager);
    EXPECT_TRUE(bool(result)) << "cannot read " << path;
    if (result)
      tree = *result;
  }

  std::string location(SourceLocation loc) const {
    return std::to_string(sourceManager.getLineNumber(loc)) + ":" +
           std::to_string(sourceManager.getColumnNumber(loc));
  }

  std::string message(const Diagnostic &diag) const {
    return DiagnosticEngine::formatMessage(getDefaultMessage(diag.code),
                                           diag.args);
  }

  /// One "line:column: message" line per diagnostic.
  std::string describeDiagnostics() const {
    std::string out;
    for (const Diagnostic &diag : tree->diagnostics())
      out += location(diag.location) + ": " + message(diag) + "\n";
    return out;
  }
};

// Designs with neither macro usages nor includes: their tree holds exactly
// the tokens of their text.
const char *const plainDesigns[] = {
    "bus_fabric.sv",     "cpu_pipeline.sv", "dsp_blocks.sv",
    "fifo_mem.sv",       "gates_cells.sv",  "generate_tree.sv",
    "irq_controller.sv", "tb_classes.sv",   "verif_framework.sv",
};

// Designs that include the shared header and expand macros: their tree
// holds the expansions, so only a clean parse is expected of them.
const char *const macroDesigns[] = {
    "handshake_checks.sv",
    "macro_regs.sv",
    "uart.sv",
};

class PlainDesign : public testing::TestWithParam<const char *> {};
class MacroDesign : public testing::TestWithParam<const char *> {};

TEST_P(PlainDesign, ParsesCleanlyAndPrintsBackExactly) {
  fs::path path = corpusDir / GetParam();
  ParsedDesign design(path);
  ASSERT_TRUE(design.tree);
  EXPECT_EQ(design.describeDiagnostics(), "");
  EXPECT_EQ(SyntaxPrinter::printFile(*design.tree), readFile(path));
}

TEST_P(MacroDesign, ParsesCleanly) {
  ParsedDesign design(corpusDir / GetParam());
  ASSERT_TRUE(design.tree);
  EXPECT_EQ(design.describeDiagnostics(), "");
}

std::string testName(const testing::TestParamInfo<const char *> &info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, PlainDesign, testing::ValuesIn(plainDesigns),
                         testName);
INSTANTIATE_TEST_SUITE_P(Corpus, MacroDesign, testing::ValuesIn(macroDesigns),
                         testName);

/// The error an invalid input names on its first line: "// error: MESSAGE
/// -- ... line L, column C ...".
struct ExpectedError {
  std::string message;
  std::string location;
};

bool parseExpectedError(const std::string &text, ExpectedError &expected) {
  std::string firstLine = text.substr(0, text.find('\n'));
  static const std::regex pattern(
      R"(^// error: (.*) -- .*line (\d+), column (\d+).*$)");
  std::smatch match;
  if (!std::regex_match(firstLine, match, pattern))
    return false;
  expected.message = match[1];
  expected.location = std::string(match[2]) + ":" + std::string(match[3]);
  return true;
}

std::vector<fs::path> invalidInputs() {
  std::vector<fs::path> paths;
  for (const fs::directory_entry &entry :
       fs::directory_iterator(corpusDir / "invalid"))
    if (entry.path().extension() == ".sv")
      paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(CorpusTest, InvalidInputsReportTheirNamedError) {
  std::vector<fs::path> paths = invalidInputs();
  ASSERT_FALSE(paths.empty());
  for (const fs::path &path : paths) {
    SCOPED_TRACE(path.filename().string());
    ExpectedError expected;
    ASSERT_TRUE(parseExpectedError(readFile(path), expected))
        << "the first line does not name the expected error";
    ParsedDesign design(path);
    ASSERT_TRUE(design.tree);
    bool found = false;
    for (const Diagnostic &diag : design.tree->diagnostics())
      found |= diag.isError() && design.message(diag) == expected.message &&
               design.location(diag.location) == expected.location;
    EXPECT_TRUE(found) << "expected at " << expected.location << ": "
                       << expected.message << "\ngot:\n"
                       << design.describeDiagnostics();
  }
}

} // namespace
