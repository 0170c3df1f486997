#include "orvix/ImportVerilog.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "mlir/Support/Timing.h"

#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/raw_ostream.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace orvix;

namespace {

using Mode = ImportVerilogOptions::Mode;

static_assert(sizeof(Mode) == 4);
static_assert(static_cast<uint32_t>(Mode::LintOnly) == 0);
static_assert(static_cast<uint32_t>(Mode::FullImport) == 2);

TEST(ImportVerilogOptionsTest, Defaults) {
  ImportVerilogOptions options;
  EXPECT_EQ(options.mode, Mode::FullImport);
  EXPECT_FALSE(options.emitParameterInfo);
  EXPECT_TRUE(options.promoteImplicitAlways);
  EXPECT_TRUE(options.useRelativePaths);
  for (const std::vector<std::string> *list :
       {&options.includeDirs, &options.systemIncludeDirs, &options.libDirs,
        &options.libExts, &options.excludeExts, &options.ignoreDirectives,
        &options.defines, &options.undefines, &options.topModules,
        &options.paramOverrides, &options.warningOptions, &options.libraryFiles,
        &options.commandFiles, &options.extraArgs})
    EXPECT_TRUE(list->empty());
  EXPECT_FALSE(options.maxIncludeDepth);
  EXPECT_FALSE(options.librariesInheritMacros);
  EXPECT_FALSE(options.defaultTimeScale);
  EXPECT_FALSE(options.allowUseBeforeDeclare);
  EXPECT_FALSE(options.ignoreUnknownModules);
  EXPECT_FALSE(options.maxErrors);
  EXPECT_FALSE(options.singleUnit);
}

/// One run of an entry point, with every diagnostic it emitted as
/// "severity: message" and the timers it created.
struct ImportRun {
  bool succeeded = false;
  std::vector<std::string> diagnostics;
  std::string timers;
  bool moduleEmpty = true;
};

const char *severityName(mlir::DiagnosticSeverity severity) {
  switch (severity) {
  case mlir::DiagnosticSeverity::Note:
    return "note";
  case mlir::DiagnosticSeverity::Warning:
    return "warning";
  case mlir::DiagnosticSeverity::Error:
    return "error";
  case mlir::DiagnosticSeverity::Remark:
    return "remark";
  }
  return "?";
}

ImportRun
importSources(const std::vector<std::pair<std::string, std::string>> &buffers,
              const ImportVerilogOptions *options, bool timed) {
  mlir::MLIRContext context;
  ImportRun run;
  mlir::ScopedDiagnosticHandler handler(&context, [&](mlir::Diagnostic &diag) {
    run.diagnostics.push_back(std::string(severityName(diag.getSeverity())) +
                              ": " + diag.str());
    return mlir::success();
  });

  llvm::SourceMgr sourceMgr;
  for (const auto &[name, text] : buffers)
    sourceMgr.AddNewSourceBuffer(
        llvm::MemoryBuffer::getMemBufferCopy(text, name), llvm::SMLoc());

  mlir::DefaultTimingManager timingManager;
  timingManager.setEnabled(timed);
  mlir::OwningOpRef<mlir::ModuleOp> module(
      mlir::ModuleOp::create(mlir::UnknownLoc::get(&context)));
  {
    mlir::TimingScope ts = timingManager.getRootScope();
    run.succeeded = mlir::succeeded(
        importVerilog(sourceMgr, &context, ts, module.get(), options));
  }
  llvm::raw_string_ostream timers(run.timers);
  timingManager.dumpAsList(timers);
  timingManager.clear();
  run.moduleEmpty = module->getBody()->empty();
  return run;
}

TEST(ImportVerilogTest, NullOptionsBehaveAsDefaults) {
  ImportVerilogOptions defaults;
  for (const auto &buffers :
       std::vector<std::vector<std::pair<std::string, std::string>>>{
           {}, {{"a.sv", "module a; endmodule\n"}}}) {
    ImportRun withNull = importSources(buffers, nullptr, false);
    ImportRun withDefaults = importSources(buffers, &defaults, false);
    EXPECT_EQ(withNull.succeeded, withDefaults.succeeded);
    EXPECT_EQ(withNull.diagnostics, withDefaults.diagnostics);
    EXPECT_EQ(withNull.moduleEmpty, withDefaults.moduleEmpty);
  }
}

TEST(ImportVerilogTest, NoSourcesFailsBeforeAnyTimer) {
  ImportRun run = importSources({}, nullptr, /*timed=*/true);
  EXPECT_FALSE(run.succeeded);
  EXPECT_TRUE(run.moduleEmpty);
  EXPECT_TRUE(run.diagnostics.empty());
  EXPECT_EQ(run.timers.find("Verilog"), std::string::npos) << run.timers;
}

TEST(ImportVerilogTest, OptionErrorsAreForwarded) {
  ImportVerilogOptions options;
  options.extraArgs = {"--no-such-option", "+define+1bad"};
  ImportRun run =
      importSources({{"a.sv", "module a; endmodule\n"}}, &options, false);
  EXPECT_FALSE(run.succeeded);
  EXPECT_TRUE(run.moduleEmpty);
  EXPECT_EQ(run.diagnostics,
            std::vector<std::string>{
                "error: unknown command line argument '--no-such-option'"});

  options.extraArgs = {"+define+1bad"};
  run = importSources({{"a.sv", ""}}, &options, false);
  EXPECT_EQ(run.diagnostics,
            std::vector<std::string>{"error: invalid macro name in '1bad'"});
}

TEST(ImportVerilogTest, WarningsCarryTheirOptionName) {
  ImportVerilogOptions options;
  options.warningOptions = {"bogus"};
  ImportRun run = importSources({{"a.sv", ""}}, &options, false);
  ASSERT_FALSE(run.diagnostics.empty());
  EXPECT_EQ(run.diagnostics.front(), "warning: unknown warning option 'bogus' "
                                     "[-Wunknown-warning-option]");
}

TEST(ImportVerilogTest, RejectedIncludeDirectoryFailsSilently) {
  for (bool system : {false, true}) {
    ImportVerilogOptions options;
    (system ? options.systemIncludeDirs : options.includeDirs)
        .push_back("/no/such/include/dir");
    ImportRun run = importSources({{"a.sv", ""}}, &options, false);
    EXPECT_FALSE(run.succeeded);
    EXPECT_TRUE(run.diagnostics.empty());
  }
}

} // namespace
