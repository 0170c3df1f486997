//===- ImportVerilog.cpp - Verilog and SystemVerilog import ---------------===//
//
// The entry points of the importer: setting up the front end's driver from
// the caller's buffers and options, forwarding the front end's diagnostics
// into MLIR, and the registered translation.
//
//===----------------------------------------------------------------------===//

#include "orvix/ImportVerilog.h"

#include "ImportVerilogInternals.h"
#include "MlirDiagnosticClient.h"

#include "gorm/GormDialect.h"
#include "quarn/QuarnDialect.h"
#include "sarn/SarnDialect.h"
#include "wemb/WembDialect.h"
#include "zov/ZovDialect.h"

#include "slang/ast/Compilation.h"
#include "slang/diagnostics/DiagnosticClient.h"
#include "slang/driver/Driver.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"
#include "slang/util/VersionInfo.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Support/Timing.h"
#include "mlir/Tools/mlir-translate/Translation.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/FormatVariadic.h"
#include "llvm/Support/SourceMgr.h"

using namespace orvix;

// Drives one run of the slang front end and hands its result to MLIR. Both entry points fill an
// ImportDriver through prepareDriver, which must succeed before the driver is used. The import
// then parses, elaborates, analyses, stops on errors or after linting, converts into the caller's
// module and verifies it; preprocessing only loads the sources and prints their tokens. What slang
// reports reaches MLIR's diagnostic engine through the client that prepareDriver installs. The
// driver owns the source manager behind the locations, so it outlives the compilation and the
// conversion. This constant serves callers that pass no options.
static const ImportVerilogOptions defaultOptions;

//===----------------------------------------------------------------------===//
// Source locations
//===----------------------------------------------------------------------===//

/// The file-line-column location of a front-end location, or the unknown
/// location when it names no buffer.
static mlir::Location convertLocation(mlir::MLIRContext *context,
                                      const slang::SourceManager &sourceManager,
                                      slang::SourceLocation loc) {
  if (!loc.valid())
    return mlir::UnknownLoc::get(context);
  return mlir::FileLineColLoc::get(
      context, sourceManager.getFileName(loc),
      static_cast<unsigned>(sourceManager.getLineNumber(loc)),
      static_cast<unsigned>(sourceManager.getColumnNumber(loc)));
}

/// A range within one buffer becomes a file-line-column range; any other
/// range the location of its start.
static mlir::Location convertLocation(mlir::MLIRContext *context,
                                      const slang::SourceManager &sourceManager,
                                      slang::SourceRange range) {
  slang::SourceLocation start = range.start();
  slang::SourceLocation end = range.end();
  if (!start.valid())
    return mlir::UnknownLoc::get(context);
  // A range location holds one file name for both ends, so a range that starts in one buffer and
  // ends in another cannot be expressed.
  if (!end.buffer().valid() || end.buffer() != start.buffer())
    return convertLocation(context, sourceManager, start);
  return mlir::FileLineColRange::get(
      mlir::StringAttr::get(context, sourceManager.getFileName(start)),
      static_cast<unsigned>(sourceManager.getLineNumber(start)),
      static_cast<unsigned>(sourceManager.getColumnNumber(start)),
      static_cast<unsigned>(sourceManager.getLineNumber(end)),
      static_cast<unsigned>(sourceManager.getColumnNumber(end)));
}

mlir::Location
ImportVerilog::Context::convertLocation(slang::SourceLocation loc) {
  // The leading colons are needed: an unqualified name would find this class's own overloads and
  // not the static functions above.
  return ::convertLocation(getContext(), sourceManager, loc);
}

mlir::Location
ImportVerilog::Context::convertLocation(slang::SourceRange range) {
  return ::convertLocation(getContext(), sourceManager, range);
}

//===----------------------------------------------------------------------===//
// Conversion context
//===----------------------------------------------------------------------===//

ImportVerilog::Context::Context(const ImportVerilogOptions &options,
                                slang::ast::Compilation &compilation,
                                mlir::ModuleOp intoModuleOp,
                                const slang::SourceManager &sourceManager)
    : importOptions(options), compilation(compilation),
      intoModuleOp(intoModuleOp), sourceManager(sourceManager),
      builder(mlir::OpBuilder::atBlockEnd(intoModuleOp.getBody())),
      symbolTable(intoModuleOp), currentTimeScale(getDefaultTimeScale()) {}

//===----------------------------------------------------------------------===//
// Diagnostics bridge
//===----------------------------------------------------------------------===//

static mlir::DiagnosticSeverity
convertSeverity(slang::DiagnosticSeverity severity) {
  switch (severity) {
  case slang::DiagnosticSeverity::Ignored:
  case slang::DiagnosticSeverity::Note:
    // MLIR keeps its note severity for text attached to another diagnostic, so a note arriving on
    // its own becomes a remark.
    return mlir::DiagnosticSeverity::Remark;
  case slang::DiagnosticSeverity::Warning:
    return mlir::DiagnosticSeverity::Warning;
  case slang::DiagnosticSeverity::Error:
  case slang::DiagnosticSeverity::Fatal:
    return mlir::DiagnosticSeverity::Error;
  }
  llvm_unreachable("all severities handled");
}

void MlirDiagnosticClient::report(const slang::ReportedDiagnostic &diag) {
  mlir::Location loc =
      diag.ranges.empty()
          ? convertLocation(context, *sourceManager, diag.location)
          : convertLocation(context, *sourceManager, diag.ranges.front());
  // The diagnostic stays in flight while text and notes are added; everything must be attached
  // before report() at the end, which hands it to the handlers.
  mlir::InFlightDiagnostic mlirDiag =
      context->getDiagEngine().emit(loc, convertSeverity(diag.severity));

  mlirDiag << diag.formattedMessage;
  std::string_view optionName =
      engine->getOptionName(diag.originalDiagnostic.code);
  // Diagnostics without a warning option get no suffix; one controlled by an option named foo
  // would end in [-Wfoo].
  if (!optionName.empty())
    mlirDiag << " [-W" << optionName << "]";

  // Expansions are walked from last to first, and each note points at the original text and not
  // into the expansion's own buffer. A nameless expansion gets the shorter wording.
  for (slang::SourceLocation expansion : llvm::reverse(diag.expansionLocs)) {
    mlir::Location noteLoc = convertLocation(
        context, *sourceManager, sourceManager->getFullyOriginalLoc(expansion));
    std::string_view macroName = sourceManager->getMacroName(expansion);
    if (macroName.empty())
      mlirDiag.attachNote(noteLoc) << "expanded from here";
    else
      mlirDiag.attachNote(noteLoc)
          << "expanded from macro '" << macroName << "'";
  }

  llvm::SmallVector<slang::SourceLocation, 4> includeStack =
      getIncludeStack(diag.location.buffer());
  for (slang::SourceLocation includedFrom : llvm::reverse(includeStack))
    mlirDiag.attachNote(convertLocation(context, *sourceManager, includedFrom))
        << "included from here";

  mlirDiag.report();
}

//===----------------------------------------------------------------------===//
// Driver set-up
//===----------------------------------------------------------------------===//

namespace {

/// The front end's driver for one call of an entry point.
struct ImportDriver {
  ImportDriver(mlir::MLIRContext *mlirContext, mlir::TimingScope &ts,
               const ImportVerilogOptions &options)
      : mlirContext(mlirContext), ts(ts), options(options) {}

  /// Hands the buffers and options to the driver; true when it is ready to
  /// parse.
  bool prepareDriver(llvm::SourceMgr &sourceMgr);

  mlir::MLIRContext *mlirContext;
  mlir::TimingScope &ts;
  // Held by reference: the caller's options or the static default must outlive this object, which
  // both entry points keep on their own stack.
  const ImportVerilogOptions &options;
  slang::driver::Driver driver;
};

} // namespace

// An option the caller left unset keeps the value the driver already has instead of erasing it
// with an empty optional.
template <typename T>
static void replaceWhenSet(std::optional<T> &target,
                           const std::optional<T> &value) {
  if (value)
    target = value;
}

bool ImportDriver::prepareDriver(llvm::SourceMgr &sourceMgr) {
  // The bridge comes first so that errors in options and command files
  // reach MLIR too.
  driver.diagEngine.addClient(
      std::make_shared<MlirDiagnosticClient>(mlirContext));

  // Each listing is read as a compilation unit of its own, with its paths taken relative to the
  // listing file.
  for (const std::string &file : options.commandFiles)
    if (!driver.processCommandFiles(file, /*makeRelative=*/true,
                                    /*separateUnit=*/true))
      return false;

  driver.sourceManager.setDisableProximatePaths(!options.useRelativePaths);

  llvm::StringSet<> bufferNames;
  for (unsigned i = 0, e = sourceMgr.getNumBuffers(); i < e; ++i) {
    // SourceMgr numbers its buffers from 1.
    const llvm::MemoryBuffer *buffer = sourceMgr.getMemoryBuffer(i + 1);
    llvm::StringRef name = buffer->getBufferIdentifier();
    // The first buffer with a given name wins and later ones are skipped; nameless buffers are
    // exempt. From a.sv, a.sv and two nameless ones, three are loaded.
    if (!name.empty() && !bufferNames.insert(name).second)
      continue;
    slang::SourceBuffer slangBuffer =
        driver.sourceManager.assignText(name, buffer->getBuffer());
    driver.sourceLoader.addBuffer(slangBuffer);
  }

  for (const std::string &dir : options.libDirs)
    driver.sourceLoader.addSearchDirectories(dir);
  for (const std::string &ext : options.libExts)
    driver.sourceLoader.addSearchExtension(ext);
  // The index gives every entry a library name of its own: library 0, library 1 and so on.
  for (auto [index, file] : llvm::enumerate(options.libraryFiles))
    driver.sourceLoader.addLibraryFiles("library " + std::to_string(index),
                                        file);

  // These calls return an error code, so a true value means the directory could not be added.
  for (const std::string &dir : options.includeDirs)
    if (driver.sourceManager.addUserDirectories(dir))
      return false;
  for (const std::string &dir : options.systemIncludeDirs)
    if (driver.sourceManager.addSystemDirectories(dir))
      return false;

  // Registers slang's own flags with the command line; the extra arguments parsed below would be
  // unknown without it.
  driver.addStandardArgs();
  slang::driver::Driver::Options &values = driver.options;
  values.excludeExts.insert(options.excludeExts.begin(),
                            options.excludeExts.end());
  values.ignoreDirectives = options.ignoreDirectives;
  replaceWhenSet(values.maxIncludeDepth, options.maxIncludeDepth);
  values.defines = options.defines;
  values.undefines = options.undefines;
  replaceWhenSet(values.librariesInheritMacros, options.librariesInheritMacros);
  replaceWhenSet(values.timeScale, options.defaultTimeScale);
  values.topModules = options.topModules;
  values.paramOverrides = options.paramOverrides;
  replaceWhenSet(values.errorLimit, options.maxErrors);
  values.warningOptions = options.warningOptions;
  replaceWhenSet(values.singleUnit, options.singleUnit);

  using slang::ast::CompilationFlags;
  values.compilationFlags[CompilationFlags::AllowUseBeforeDeclare] =
      options.allowUseBeforeDeclare;
  values.compilationFlags[CompilationFlags::IgnoreUnknownModules] =
      options.ignoreUnknownModules;
  values.compilationFlags[CompilationFlags::LintMode] =
      options.mode == ImportVerilogOptions::Mode::LintOnly;
  // The flag is a negative: false keeps instance caching on.
  values.compilationFlags[CompilationFlags::DisableInstanceCaching] = false;

  if (!options.extraArgs.empty()) {
    // The parser takes the first entry as the program name, as in argv; without this one the first
    // real argument would be swallowed.
    std::vector<std::string_view> args = {"slang"};
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    bool parsed = driver.cmdLine.parse(std::span<const std::string_view>(args));
    // A unit listing named here keeps its errors apart from the command
    // line's; they are issued either way.
    driver.issueCommandLineErrors();
    if (!parsed || driver.anyFailedCommandFiles())
      return false;
  }

  // Comes last because it acts on the options gathered above; it fails when there is no source at
  // all.
  return driver.processOptions(/*requireSources=*/true);
}

//===----------------------------------------------------------------------===//
// Entry points
//===----------------------------------------------------------------------===//

mlir::LogicalResult orvix::importVerilog(llvm::SourceMgr &sourceMgr,
                                         mlir::MLIRContext *context,
                                         mlir::TimingScope &ts,
                                         mlir::ModuleOp module,
                                         const ImportVerilogOptions *options) {
  ImportDriver importDriver(context, ts, options ? *options : defaultOptions);
  if (!importDriver.prepareDriver(sourceMgr))
    return mlir::failure();
  slang::driver::Driver &driver = importDriver.driver;

  // A failed parse does not return at once: elaboration still runs so that its diagnostics are
  // reported too, and the flag is checked afterwards.
  bool parseSucceeded;
  {
    mlir::TimingScope parseScope = ts.nest("Verilog parser");
    parseSucceeded = driver.parseAllSources();
  }

  // The scopes of elaboration and analysis are siblings whose extents
  // overlap: the elaboration scope ends once the design is known to be
  // free of errors, the analysis scope only when the call returns.
  mlir::TimingScope elaborationScope = ts.nest("Verilog elaboration");
  std::unique_ptr<slang::ast::Compilation> compilation =
      driver.createCompilation();

  mlir::TimingScope analysisScope = ts.nest("Semantic analysis");
  const ImportVerilogOptions &opts = importDriver.options;
  bool lintOnly = opts.mode == ImportVerilogOptions::Mode::LintOnly;
  // The driver issues the findings itself; nothing of the result is kept.
  driver.runAnalysis(*compilation);

  for (const slang::Diagnostic &diagnostic : compilation->getAllDiagnostics())
    driver.diagEngine.issue(diagnostic);
  // The count covers the whole run so far, including errors from the options, the parse and the
  // analysis. Warnings alone do not stop the import.
  if (!parseSucceeded || driver.diagEngine.getNumErrors() != 0)
    return mlir::failure();
  elaborationScope.stop();

  // Linting converts nothing.
  if (lintOnly)
    return mlir::success();

  // Operations of a dialect can only be created once it is loaded. Loading waits until the design
  // is accepted, so lint runs and failed ones do not add these dialects to the context.
  context
      ->loadDialect<quarn::QuarnDialect, zov::ZovDialect,
                    mlir::cf::ControlFlowDialect, mlir::func::FuncDialect,
                    gorm::GormDialect, sarn::SarnDialect, wemb::WembDialect>();

  mlir::TimingScope mappingScope = ts.nest("Verilog to dialect mapping");
  // The conversion appends to the end of the caller's module and keeps what it already holds.
  ImportVerilog::Context conversion(opts, *compilation, module,
                                    driver.sourceManager);
  // Nothing is rolled back here, so after a failure the module may hold part of the design and is
  // the caller's to discard.
  if (mlir::failed(conversion.convertCompilation()))
    return mlir::failure();
  mappingScope.stop();

  mlir::TimingScope verificationScope = ts.nest("Post-parse verification");
  return mlir::verify(module, /*verifyRecursively=*/true);
}

/// Prints everything one preprocessor produces, up to and including the end
/// of the input. Fails, writing nothing, at the first error the
/// preprocessor reported; only that error is issued.
static mlir::LogicalResult
printPreprocessed(slang::parsing::Preprocessor &preprocessor,
                  const slang::Diagnostics &diagnostics,
                  slang::driver::Driver &driver, llvm::raw_ostream &os) {
  slang::syntax::SyntaxPrinter printer;
  printer.setIncludeComments(false);
  while (true) {
    slang::parsing::Token token = preprocessor.next();
    // The end-of-file token is printed as well, because slang attaches blank space and line ends
    // to the token after them, and the last of it hangs on this one.
    printer.print(token);
    if (token.kind == slang::parsing::TokenKind::EndOfFile)
      break;
  }

  // The list fills as tokens are pulled, so it can be judged only after the loop. The text has
  // stayed in the printer until now, which is why an error leaves the stream untouched.
  for (const slang::Diagnostic &diagnostic : diagnostics) {
    if (diagnostic.isError()) {
      driver.diagEngine.issue(diagnostic);
      return mlir::failure();
    }
  }
  os << printer.str();
  return mlir::success();
}

mlir::LogicalResult
orvix::preprocessVerilog(llvm::SourceMgr &sourceMgr, mlir::MLIRContext *context,
                         mlir::TimingScope &ts, llvm::raw_ostream &os,
                         const ImportVerilogOptions *options) {
  ImportDriver importDriver(context, ts, options ? *options : defaultOptions);
  if (!importDriver.prepareDriver(sourceMgr))
    return mlir::failure();
  slang::driver::Driver &driver = importDriver.driver;

  mlir::TimingScope preprocessScope = ts.nest("Verilog preprocessing");
  slang::Bag optionBag = driver.createOptionBag();

  // Each preprocessor gets fresh memory and a fresh diagnostics list, and
  // inherits no macros.
  auto preprocess = [&](llvm::ArrayRef<slang::SourceBuffer> sources) {
    // Declared before the preprocessor, which refers to both, so they are destroyed after it.
    // Tokens point into this memory, so printing has to finish before the lambda returns.
    slang::BumpAllocator alloc;
    slang::Diagnostics diagnostics;
    slang::parsing::Preprocessor preprocessor(driver.sourceManager, alloc,
                                              diagnostics, optionBag);
    // The last source pushed is read first.
    for (const slang::SourceBuffer &source : llvm::reverse(sources))
      preprocessor.pushSource(source);
    return printPreprocessed(preprocessor, diagnostics, driver, os);
  };

  // Files named on the front end's command line that cannot be read are
  // errors, as they are for the import.
  std::vector<slang::SourceBuffer> sources = driver.sourceLoader.loadSources();
  // All load errors are issued before giving up, so that several missing files show up in one run.
  for (const slang::Diagnostic &error : driver.sourceLoader.getErrors())
    driver.diagEngine.issue(error);
  if (!driver.sourceLoader.getErrors().empty())
    return mlir::failure();

  // An unset option counts as false. As a single unit, a macro defined in one source is visible in
  // the ones after it; otherwise each source starts afresh.
  if (driver.options.singleUnit.value_or(false))
    return preprocess(sources);

  // Output goes out source by source, so when the third fails the text of the first two has
  // already been written.
  for (const slang::SourceBuffer &source : sources)
    if (mlir::failed(preprocess(source)))
      return mlir::failure();
  return mlir::success();
}

void orvix::registerFromVerilogTranslation() {
  // A static local registers the translation on the first call only and lives to the end of the
  // program.
  static mlir::TranslateToMLIRRegistration registration(
      "import-verilog", "import Verilog or SystemVerilog",
      [](llvm::SourceMgr &sourceMgr,
         mlir::MLIRContext *context) -> mlir::OwningOpRef<mlir::Operation *> {
        // The owning reference destroys the module on the early return; on success ownership moves
        // to the caller.
        mlir::OwningOpRef<mlir::ModuleOp> module(
            mlir::ModuleOp::create(mlir::UnknownLoc::get(context)));
        ImportVerilogOptions options;
        options.mode = ImportVerilogOptions::Mode::FullImport;
        options.emitParameterInfo = true;
        options.promoteImplicitAlways = true;
        options.useRelativePaths = true;
        // Silences the warning about a missing top module, so a lone package imports quietly.
        options.warningOptions.push_back("no-missing-top");
        // A default timing scope is inactive, so nothing is measured here.
        mlir::TimingScope ts;
        if (mlir::failed(
                importVerilog(sourceMgr, context, ts, module.get(), &options)))
          return {};
        return module;
      });
}

std::string orvix::getSlangVersion() {
  return llvm::formatv(
             "slang version {0}.{1}.{2}+{3}", slang::VersionInfo::getMajor(),
             slang::VersionInfo::getMinor(), slang::VersionInfo::getPatch(),
             slang::VersionInfo::getHash())
      .str();
}
