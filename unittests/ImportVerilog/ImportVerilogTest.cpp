/*
 * Runs the importer and the preprocessor on sources held in memory and checks results,
 * diagnostics, timers and output text. Two helpers do the setup: each builds a fresh context,
 * source manager and timing manager for one call, so that no state passes from one run to the
 * next, and returns what the call left behind. The tests vary the options and sources and compare
 * these records. Several also check what must not happen, such as a timer started or a dialect
 * loaded before a failure.
 */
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

#include <optional>
#include <type_traits>

using namespace orvix;

namespace {

using Mode = ImportVerilogOptions::Mode;

// The build fails if the width or the numbering of the modes changes. The two values are 0 and 2,
// not consecutive.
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
  // These are optionals, so the checks ask whether a value is present; an optional holding false
  // or 0 would fail them.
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
  /// Dialects the call loaded into the context.
  size_t dialectsLoaded = 0;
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

// Performs one import and records its effects. `options` may be null, and `timed` decides whether
// the timing manager hands out real timers or inert ones.
ImportRun
importSources(const std::vector<std::pair<std::string, std::string>> &buffers,
              const ImportVerilogOptions *options, bool timed) {
  mlir::MLIRContext context;
  ImportRun run;
  // Collects the diagnostics in the order they are emitted and reports them as handled, so none is
  // printed during the test.
  mlir::ScopedDiagnosticHandler handler(&context, [&](mlir::Diagnostic &diag) {
    run.diagnostics.push_back(std::string(severityName(diag.getSeverity())) +
                              ": " + diag.str());
    return mlir::success();
  });

  llvm::SourceMgr sourceMgr;
  // The text is copied into the buffer, and the name becomes the buffer's identifier, which is the
  // file name the importer sees.
  for (const auto &[name, text] : buffers)
    sourceMgr.AddNewSourceBuffer(
        llvm::MemoryBuffer::getMemBufferCopy(text, name), llvm::SMLoc());

  // The stream outlives the manager, which prints once more when it goes.
  llvm::raw_string_ostream timers(run.timers);
  mlir::DefaultTimingManager timingManager;
  timingManager.setEnabled(timed);
  timingManager.setOutput(mlir::createOutputStrategy(
      mlir::DefaultTimingManager::OutputFormat::Text, timers));
  mlir::OwningOpRef<mlir::ModuleOp> module(
      mlir::ModuleOp::create(mlir::UnknownLoc::get(&context)));
  // Taken right before the call, so that dialects loaded by creating the context and the module
  // are not counted.
  size_t dialectsBefore = context.getLoadedDialects().size();
  {
    // The inner block ends the root scope before the report is printed below, so the root timer
    // has stopped by then.
    mlir::TimingScope ts = timingManager.getRootScope();
    run.succeeded = mlir::succeeded(
        importVerilog(sourceMgr, &context, ts, module.get(), options));
  }
  run.dialectsLoaded = context.getLoadedDialects().size() - dialectsBefore;
  timingManager.print();
  run.moduleEmpty = module->getBody()->empty();
  return run;
}

TEST(ImportVerilogTest, NullOptionsBehaveAsDefaults) {
  ImportVerilogOptions defaults;
  // Covers a failing run without sources as well as a run with a minimal module, since null must
  // match the defaults in both.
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
  // "Verilog" occurs in the names of the importer's parser, elaboration and mapping timers, so its
  // absence shows that none of them was started.
  EXPECT_EQ(run.timers.find("Verilog"), std::string::npos) << run.timers;
}

TEST(ImportVerilogTest, OptionErrorsAreForwarded) {
  ImportVerilogOptions options;
  // Both arguments are bad, but only the first kind is reported: the unknown argument ends the run
  // before the macro definition is looked at. The second run drops it, and the macro error
  // appears.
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
  // Fatal, because front() on an empty vector is undefined behaviour. Only the first diagnostic is
  // compared; others may follow it.
  ASSERT_FALSE(run.diagnostics.empty());
  EXPECT_EQ(run.diagnostics.front(), "warning: unknown warning option 'bogus' "
                                     "[-Wunknown-warning-option]");
}

TEST(ImportVerilogTest, RejectedIncludeDirectoryFailsSilently) {
  // The conditional below selects one of the two lists by reference, so the same check covers
  // ordinary and system directories. This silence is why the svimport tool checks the directories
  // itself.
  for (bool system : {false, true}) {
    ImportVerilogOptions options;
    (system ? options.systemIncludeDirs : options.includeDirs)
        .push_back("/no/such/include/dir");
    ImportRun run = importSources({{"a.sv", ""}}, &options, false);
    EXPECT_FALSE(run.succeeded);
    EXPECT_TRUE(run.diagnostics.empty());
  }
}

TEST(ImportVerilogTest, LintOnlySucceedsWithoutConverting) {
  ImportVerilogOptions options;
  options.mode = Mode::LintOnly;
  ImportRun run =
      importSources({{"a.sv", "module a(input logic x, output logic y);\n"
                              "  assign y = x;\nendmodule\n"}},
                    &options, /*timed=*/true);
  EXPECT_TRUE(run.succeeded);
  EXPECT_TRUE(run.diagnostics.empty());
  EXPECT_TRUE(run.moduleEmpty);
  // Together with the missing mapping timer below, this shows that linting stops after the
  // semantic analysis and never reaches the conversion.
  EXPECT_EQ(run.dialectsLoaded, 0u);
  for (const char *scope :
       {"Verilog parser", "Verilog elaboration", "Semantic analysis"})
    EXPECT_NE(run.timers.find(scope), std::string::npos) << scope;
  EXPECT_EQ(run.timers.find("Verilog to dialect mapping"), std::string::npos);

  // The same without a timing manager.
  ImportRun untimed =
      importSources({{"a.sv", "module a(input logic x, output logic y);\n"
                              "  assign y = x;\nendmodule\n"}},
                    &options, /*timed=*/false);
  EXPECT_TRUE(untimed.succeeded);
  // With timing disabled no report is written, so the text stays free of timer names.
  EXPECT_TRUE(untimed.timers.find("Verilog") == std::string::npos);
}

TEST(ImportVerilogTest, SyntaxErrorsAreAllForwarded) {
  // The source has two faulty declarations, and both are reported: the parser carries on after the
  // first. A full import fails at the same point, before it loads a dialect or adds anything to
  // the module.
  for (Mode mode : {Mode::LintOnly, Mode::FullImport}) {
    ImportVerilogOptions options;
    options.mode = mode;
    ImportRun run = importSources(
        {{"a.sv", "module a;\n  wire x = ;\n  wire y = ;\nendmodule\n"}},
        &options, false);
    EXPECT_FALSE(run.succeeded);
    EXPECT_TRUE(run.moduleEmpty);
    EXPECT_EQ(run.dialectsLoaded, 0u);
    EXPECT_EQ(run.diagnostics,
              (std::vector<std::string>{"error: expected expression",
                                        "error: expected expression"}));
  }
}

/// Preprocesses in-memory buffers; returns the text written, or nothing on
/// failure, with the timers created on the side.
std::optional<std::string> preprocessSources(
    const std::vector<std::pair<std::string, std::string>> &buffers,
    const ImportVerilogOptions *options, std::string *timers) {
  mlir::MLIRContext context;
  // Drops the diagnostics; callers learn about a failure only from the missing result.
  mlir::ScopedDiagnosticHandler handler(
      &context, [](mlir::Diagnostic &) { return mlir::success(); });
  llvm::SourceMgr sourceMgr;
  for (const auto &[name, text] : buffers)
    sourceMgr.AddNewSourceBuffer(
        llvm::MemoryBuffer::getMemBufferCopy(text, name), llvm::SMLoc());

  std::string timerText;
  llvm::raw_string_ostream timerStream(timerText);
  mlir::DefaultTimingManager timingManager;
  // The pointer doubles as the switch: null turns timing off, and otherwise the report is stored
  // through it.
  timingManager.setEnabled(timers != nullptr);
  timingManager.setOutput(mlir::createOutputStrategy(
      mlir::DefaultTimingManager::OutputFormat::Text, timerStream));
  std::string output;
  llvm::raw_string_ostream os(output);
  bool ok;
  {
    // As in importSources(), the scope has to end before the report is printed.
    mlir::TimingScope ts = timingManager.getRootScope();
    ok = mlir::succeeded(
        preprocessVerilog(sourceMgr, &context, ts, os, options));
  }
  // The report is copied out here, so what the manager prints when it is destroyed reaches only
  // the local string.
  if (timers) {
    timingManager.print();
    *timers = timerText;
  }
  // Text written before a failure is discarded rather than returned.
  if (!ok)
    return std::nullopt;
  return output;
}

TEST(PreprocessVerilogTest, BuffersWithoutNamesAreAllRead) {
  // Unnamed buffers are all handed over; a named one given twice once.
  std::optional<std::string> text = preprocessSources(
      {{"", "one\n"}, {"", "two\n"}, {"x.sv", "three\n"}, {"x.sv", "four\n"}},
      nullptr, nullptr);
  ASSERT_TRUE(text);
  // "four" is missing because its buffer repeats the name x.sv, while the two unnamed buffers are
  // not taken for duplicates of each other.
  EXPECT_EQ(*text, "one\ntwo\nthree\n");
}

TEST(PreprocessVerilogTest, NullOptionsBehaveAsDefaults) {
  ImportVerilogOptions defaults;
  std::vector<std::pair<std::string, std::string>> buffers = {
      {"a.sv", "`define X 1\n`X // c\n"}};
  EXPECT_EQ(preprocessSources(buffers, nullptr, nullptr),
            preprocessSources(buffers, &defaults, nullptr));
}

TEST(PreprocessVerilogTest, TimesItsWorkInOneScope) {
  std::string timers;
  EXPECT_TRUE(preprocessSources({{"a.sv", "x\n"}}, nullptr, &timers));
  EXPECT_NE(timers.find("Verilog preprocessing"), std::string::npos) << timers;

  // A failed preparation opens no scope.
  timers.clear();
  // Without buffers the call fails. The string was cleared first, so the earlier report cannot be
  // mistaken for this one.
  EXPECT_FALSE(preprocessSources({}, nullptr, &timers));
  EXPECT_EQ(timers.find("Verilog"), std::string::npos) << timers;

  // Without a timing manager the result is the same.
  EXPECT_EQ(preprocessSources({{"a.sv", "x\n"}}, nullptr, nullptr), "x\n");
}

TEST(PreprocessVerilogTest, OptionsReachThePreprocessor) {
  ImportVerilogOptions options;
  // B is defined and undefined at once, and the undefinition wins: the `ifdef line leaves only its
  // line break. The ignored directives are given once with a backtick and once without, and both
  // forms work. Each leaves an empty line, which makes three between "1" and "z".
  options.defines = {"A=1", "B"};
  options.undefines = {"B"};
  options.ignoreDirectives = {"`tool", "other"};
  EXPECT_EQ(preprocessSources({{"a.sv", "`A\n`ifdef B b `endif\n`tool x\n"
                                        "`other y\nz\n"}},
                              &options, nullptr),
            "1\n\n\n\nz\n");

  // The default macros of the command line apply to every source of a
  // split run, and a source's own macros to that source only.
  options = {};
  options.defines = {"A=1"};
  // With separate units, A from the command line expands to 1 in both files. The empty first line
  // is what remains of the `define in a.sv.
  options.singleUnit = false;
  EXPECT_EQ(preprocessSources({{"a.sv", "`define C 3\n`A\n"}, {"b.sv", "`A\n"}},
                              &options, nullptr),
            "\n1\n1\n");
  // The extra argument overrides singleUnit, which is still false. Both files now form one unit,
  // so C from a.sv expands to 3 in b.sv.
  options.extraArgs = {"--single-unit"};
  EXPECT_EQ(preprocessSources({{"a.sv", "`define C 3\n"}, {"b.sv", "`C\n"}},
                              &options, nullptr),
            "\n3\n");
}

} // namespace
