/*
 * Checks the full text of one diagnostic that arises two macros deep inside an included file, and
 * then traces an expanded token back both to where it was spelled and to where its macro was used.
 */
#include "PreprocessorTestUtils.h"
#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/diagnostics/TextDiagnosticClient.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace preprocessor_test;

namespace {

// A diagnostic in a macro body, expanded from another macro, in an included
// file: the report names the usage, then each macro, after the include.
TEST_F(PreprocessorFixture, DiagnosticsThroughMacrosAndIncludes) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("orvix-ppdiag-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "inc.svh") << "`define B(x) x + `nope\n"
                                    "`define A `B(1)\n"
                                    "`A\n";
  // The expected report is built from the full path, so file names must not be shortened relative
  // to the working directory.
  sm.setDisableProximatePaths(true);
  // A false result means success.
  ASSERT_FALSE(sm.addUserDirectories(dir.string()));
  preprocess("\n`include \"inc.svh\"\n");
  // The file is gone before the report is made, so the quoted source lines must come from the
  // source manager.
  std::filesystem::remove_all(dir);

  ASSERT_EQ(codes(), std::vector<DiagCode>{diag::UnknownDirective});
  DiagnosticEngine engine(sm);
  auto client = std::make_shared<TextDiagnosticClient>();
  engine.addClient(client);
  engine.issue(diagnostics[0]);
  std::string inc = (dir / "inc.svh").string();
  EXPECT_EQ(client->getString(),
            "in file included from source.sv:2:1:\n" + inc +
                ":3:1: error: unknown macro or directive '`nope'\n"
                "`A\n"
                "^\n" +
                inc +
                ":2:11: note: expanded from macro 'A'\n"
                "`define A `B(1)\n"
                "          ^\n" +
                inc +
                ":1:18: note: expanded from macro 'B'\n"
                "`define B(x) x + `nope\n"
                "                 ^\n");
  EXPECT_EQ(engine.getNumErrors(), 1);

  // The argument "1" was written in A's body, which was used on line 3.
  ASSERT_EQ(tokens.size(), 2u);
  SourceLocation spelled = sm.getFullyOriginalLoc(tokens[0].location());
  EXPECT_EQ(sm.getLineNumber(spelled), 2u);
  EXPECT_EQ(sm.getColumnNumber(spelled), 14u);
  SourceLocation used = sm.getFileLocation(tokens[0].location());
  EXPECT_EQ(sm.getLineNumber(used), 3u);
  EXPECT_EQ(sm.getColumnNumber(used), 1u);
}

} // namespace
