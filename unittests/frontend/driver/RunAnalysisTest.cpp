//===- RunAnalysisTest.cpp - The driver's semantic analysis step ----------===//

#include "slang/diagnostics/DiagnosticClient.h"
#include "slang/driver/Driver.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::driver;

namespace {

class RecordingClient : public DiagnosticClient {
public:
  void report(const ReportedDiagnostic &diagnostic) override {
    messages.push_back(std::string(toString(diagnostic.severity)) + ": " +
                       std::string(diagnostic.formattedMessage));
  }
  std::vector<std::string> messages;
};

// Assigns y only when a is true. Otherwise y has to keep its old value, which is what makes it a
// latch.
constexpr std::string_view latchDesign = R"(module m(input logic a, b);
  logic y;
  always_comb if (a) y = b;
endmodule
)";

// Runs the whole sequence from arguments to analysis in its constructor and keeps the results for
// the test to inspect.
struct AnalysisRun {
  Driver driver;
  std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
  std::unique_ptr<ast::Compilation> compilation;
  // Declared after the compilation and so destroyed before it, as members go in reverse order.
  std::unique_ptr<analysis::AnalysisManager> manager;

  // Uses EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in
  // a constructor.
  AnalysisRun(std::string_view text, std::vector<std::string_view> args) {
    driver.diagEngine.addClient(client);
    driver.addStandardArgs();
    args.insert(args.begin(), "tool");
    EXPECT_TRUE(driver.cmdLine.parse(std::span<const std::string_view>(args)));
    // Has to come before processOptions, which is told to require sources and would find none.
    driver.sourceLoader.addBuffer(
        driver.sourceManager.assignText("design.sv", text));
    EXPECT_TRUE(driver.processOptions(/*requireSources=*/true));
    EXPECT_TRUE(driver.parseAllSources());
    compilation = driver.createCompilation();
    manager = driver.runAnalysis(*compilation);
  }
};

TEST(RunAnalysis, IssuesFindingsThroughTheEngine) {
  AnalysisRun run(latchDesign, {});
  ASSERT_NE(run.manager, nullptr);
  EXPECT_EQ(run.client->messages,
            std::vector<std::string>{
                "warning: 'y' is not assigned on every path through this "
                "always_comb procedure, so a latch is inferred"});
  EXPECT_EQ(run.driver.diagEngine.getNumWarnings(), 1);
}

// The same finding is silenced by one option and counted as an error by the other.
TEST(RunAnalysis, WarningOptionsApplyToFindings) {
  AnalysisRun quiet(latchDesign, {"-Wno-latch"});
  EXPECT_TRUE(quiet.client->messages.empty());
  AnalysisRun strict(latchDesign, {"-Werror=latch"});
  EXPECT_EQ(strict.driver.diagEngine.getNumErrors(), 1);
}

// The null manager shows that the analysis was skipped, not merely silent.
TEST(RunAnalysis, LintOnlySkipsTheAnalysis) {
  AnalysisRun run(latchDesign, {"--lint-only"});
  EXPECT_EQ(run.manager, nullptr);
  EXPECT_TRUE(run.client->messages.empty());
}

// The second procedure would infer a latch, but the undeclared name in the first keeps the
// analysis from running. The name's own error is not issued by this step either.
TEST(RunAnalysis, DesignsWithErrorsAreNotAnalysed) {
  AnalysisRun run(R"(module m(input logic a, b);
  logic y;
  always_comb if (a) y = undeclared;
  always_comb if (b) y = a;
endmodule
)",
                  {});
  EXPECT_EQ(run.manager, nullptr);
  EXPECT_TRUE(run.client->messages.empty());
}

} // namespace
