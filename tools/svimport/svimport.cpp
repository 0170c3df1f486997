//===- svimport.cpp - Import Verilog and SystemVerilog into MLIR ----------===//
//
// The user's command: reads Verilog and SystemVerilog sources and prints the
// imported MLIR module, or with -E their preprocessed text. The front-end
// options carry the names the front end's own command line gives them;
// "+incdir+", "+define+" and other plus-arguments are handed to the front
// end as they are.
//
//===----------------------------------------------------------------------===//

#include "orvix/ImportVerilog.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "mlir/Support/FileUtilities.h"
#include "mlir/Support/Timing.h"

#include "llvm/Support/CommandLine.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/ToolOutputFile.h"
#include "llvm/Support/WithColor.h"
#include "llvm/Support/raw_ostream.h"

using namespace llvm;
using orvix::ImportVerilogOptions;

namespace {

/// The tool's command-line options. They live in `main`, so that nothing of
/// them outlives a run.
struct Options {
  // The two categories are declared before the options because members are initialized in
  // declaration order and each option below takes a reference to one of them through cl::cat.
  // `main` also passes both to the help filter.
  cl::OptionCategory toolCategory{"Tool options"};
  cl::OptionCategory frontEndCategory{"Front-end options"};

  cl::list<std::string> inputFiles{cl::Positional, cl::desc("<input files>"),
                                   cl::cat(toolCategory)};
  // The default "-" stands for standard output, as mlir::openOutputFile understands it.
  cl::opt<std::string> outputFile{"o", cl::desc("Output file (default: -)"),
                                  cl::value_desc("file"), cl::init("-"),
                                  cl::cat(toolCategory)};
  cl::opt<bool> preprocessOnly{
      "E", cl::desc("Only preprocess the sources and print the result"),
      cl::cat(toolCategory)};
  cl::opt<bool> lintOnly{
      "lint-only",
      cl::desc("Only check the sources for errors; print no module"),
      cl::cat(toolCategory)};
  cl::opt<bool> emitParameterInfo{
      "emit-parameter-info",
      cl::desc("Keep parameter and specparam values as wemb variables"),
      cl::cat(toolCategory)};
  // On by default, so it takes an explicit value to turn it off: -promote-implicit-always=false.
  cl::opt<bool> promoteImplicitAlways{
      "promote-implicit-always",
      cl::desc("Turn 'always @*' procedures into always_comb (default: on)"),
      cl::init(true), cl::cat(toolCategory)};

  // cl::Prefix lets the value follow the letter directly, so "-Irtl" adds "rtl". The aliases
  // append to the same list as the option they name, and the order of the command line is kept.
  cl::list<std::string> includeDirs{
      "I", cl::Prefix, cl::desc("Additional include search paths"),
      cl::value_desc("dir"), cl::cat(frontEndCategory)};
  cl::alias includeDirsLong{"include-directory", cl::aliasopt(includeDirs),
                            cl::desc("Alias for -I")};
  cl::list<std::string> systemIncludeDirs{
      "isystem", cl::desc("Additional system include search paths"),
      cl::value_desc("dir"), cl::cat(frontEndCategory)};
  cl::list<std::string> libDirs{
      "y", cl::Prefix, cl::desc("Library search paths"), cl::value_desc("dir"),
      cl::cat(frontEndCategory)};
  cl::alias libDirsLong{"libdir", cl::aliasopt(libDirs),
                        cl::desc("Alias for -y")};
  cl::list<std::string> libExts{
      "Y", cl::Prefix, cl::desc("Additional library file extensions"),
      cl::value_desc("ext"), cl::cat(frontEndCategory)};
  cl::alias libExtsLong{"libext", cl::aliasopt(libExts),
                        cl::desc("Alias for -Y")};
  cl::list<std::string> libraryFiles{
      "v", cl::desc("Library files; the i-th belongs to library \"library i\""),
      cl::value_desc("file"), cl::cat(frontEndCategory)};
  cl::alias libraryFilesLong{"libfile", cl::aliasopt(libraryFiles),
                             cl::desc("Alias for -v")};
  cl::list<std::string> excludeExts{
      "exclude-ext", cl::desc("Leave out source files with this extension"),
      cl::value_desc("ext"), cl::cat(frontEndCategory)};
  cl::list<std::string> ignoreDirectives{
      "ignore-directive",
      cl::desc("Ignore this preprocessor directive and its arguments"),
      cl::value_desc("directive"), cl::cat(frontEndCategory)};
  // No cl::init here: whether the option was given at all is what counts, and toImportOptions()
  // asks for that through valueIfGiven().
  cl::opt<unsigned> maxIncludeDepth{
      "max-include-depth", cl::desc("Maximum depth of nested include files"),
      cl::value_desc("depth"), cl::cat(frontEndCategory)};
  cl::list<std::string> defines{
      "D", cl::Prefix, cl::desc("Define a macro, optionally with a value"),
      cl::value_desc("macro[=value]"), cl::cat(frontEndCategory)};
  cl::alias definesLong{"define-macro", cl::aliasopt(defines),
                        cl::desc("Alias for -D")};
  cl::list<std::string> undefines{"U", cl::Prefix, cl::desc("Undefine a macro"),
                                  cl::value_desc("macro"),
                                  cl::cat(frontEndCategory)};
  cl::alias undefinesLong{"undefine-macro", cl::aliasopt(undefines),
                          cl::desc("Alias for -U")};
  // Through valueIfGiven() this flag has three states: absent, given as true, and given as false.
  // Giving it a cl::init would not change that, since occurrences are counted, not values.
  cl::opt<bool> librariesInheritMacros{
      "libraries-inherit-macros",
      cl::desc("Library files see the macros of the primary sources"),
      cl::cat(frontEndCategory)};
  cl::opt<std::string> timeScale{
      "timescale", cl::desc("Default time scale for elements without one"),
      cl::value_desc("base/precision"), cl::cat(frontEndCategory)};
  cl::opt<bool> allowUseBeforeDeclare{
      "allow-use-before-declare",
      cl::desc("Allow names to be used before they are declared"),
      cl::cat(frontEndCategory)};
  cl::opt<bool> ignoreUnknownModules{
      "ignore-unknown-modules",
      cl::desc("Do not report unknown modules, interfaces and programs"),
      cl::cat(frontEndCategory)};
  cl::list<std::string> topModules{
      "top", cl::desc("A top-level module to instantiate"),
      cl::value_desc("name"), cl::cat(frontEndCategory)};
  cl::list<std::string> paramOverrides{
      "G", cl::Prefix, cl::desc("Override a top-level parameter"),
      cl::value_desc("name=value"), cl::cat(frontEndCategory)};
  cl::opt<unsigned> errorLimit{
      "error-limit", cl::desc("Stop reporting errors after this many"),
      cl::value_desc("limit"), cl::cat(frontEndCategory)};
  cl::opt<bool> useRelativePaths{
      "use-relative-paths",
      cl::desc("Name files read from disk relative to the working directory "
               "(default: on)"),
      cl::init(true), cl::cat(frontEndCategory)};
  cl::opt<bool> singleUnit{
      "single-unit", cl::desc("Treat all sources as one compilation unit"),
      cl::cat(frontEndCategory)};
  cl::list<std::string> commandFiles{
      "C",
      cl::desc("A file listing an independent compilation unit, with paths "
               "relative to the file"),
      cl::value_desc("file"), cl::cat(frontEndCategory)};
  cl::list<std::string> cwdCommandFiles{
      "f",
      cl::desc("A command file, with paths relative to the working "
               "directory"),
      cl::value_desc("file"), cl::cat(frontEndCategory)};
  cl::list<std::string> relativeCommandFiles{
      "F", cl::desc("A command file, with paths relative to the file"),
      cl::value_desc("file"), cl::cat(frontEndCategory)};

  /// Collected by `main` itself: LLVM's own options already claim "-W".
  std::vector<std::string> warningOptions;
  /// "+incdir+dir", "+define+NAME=1" and the other plus-arguments, handed to
  /// the front end as they are.
  std::vector<std::string> plusArgs;

  ImportVerilogOptions toImportOptions() const;
};

} // namespace

// Tells an option that was left out from one that was given with its default value. For example,
// "-error-limit=0" yields an optional holding 0, while no -error-limit yields nullopt and leaves
// the choice to the importer.
template <typename T>
static std::optional<T> valueIfGiven(const cl::opt<T> &option) {
  if (option.getNumOccurrences() == 0)
    return std::nullopt;
  return option.getValue();
}

// Copies the parsed values into the importer's own option struct, whose strings and vectors do not
// refer back to the cl:: objects. The command line must be parsed first, and `main` must have
// filled warningOptions and plusArgs. The input files, the output file and -E are not carried
// over; run() deals with those itself.
ImportVerilogOptions Options::toImportOptions() const {
  ImportVerilogOptions result;
  result.mode = lintOnly ? ImportVerilogOptions::Mode::LintOnly
                         : ImportVerilogOptions::Mode::FullImport;
  result.emitParameterInfo = emitParameterInfo;
  result.promoteImplicitAlways = promoteImplicitAlways;
  result.includeDirs.assign(includeDirs.begin(), includeDirs.end());
  result.systemIncludeDirs.assign(systemIncludeDirs.begin(),
                                  systemIncludeDirs.end());
  result.libDirs.assign(libDirs.begin(), libDirs.end());
  result.libExts.assign(libExts.begin(), libExts.end());
  result.excludeExts.assign(excludeExts.begin(), excludeExts.end());
  result.ignoreDirectives.assign(ignoreDirectives.begin(),
                                 ignoreDirectives.end());
  // The options passed through valueIfGiven() stay unset unless the user named them, whereas the
  // plain assignments hand over the tool's own default.
  result.maxIncludeDepth = valueIfGiven(maxIncludeDepth);
  result.defines.assign(defines.begin(), defines.end());
  result.undefines.assign(undefines.begin(), undefines.end());
  result.librariesInheritMacros = valueIfGiven(librariesInheritMacros);
  result.defaultTimeScale = valueIfGiven(timeScale);
  result.allowUseBeforeDeclare = valueIfGiven(allowUseBeforeDeclare);
  result.ignoreUnknownModules = valueIfGiven(ignoreUnknownModules);
  result.topModules.assign(topModules.begin(), topModules.end());
  result.paramOverrides.assign(paramOverrides.begin(), paramOverrides.end());
  result.maxErrors = valueIfGiven(errorLimit);
  // `main` has already removed the "-W", so "-Wno-foo" arrives here as "no-foo".
  result.warningOptions.assign(warningOptions.begin(), warningOptions.end());
  result.useRelativePaths = useRelativePaths;
  result.singleUnit = valueIfGiven(singleUnit);
  result.libraryFiles.assign(libraryFiles.begin(), libraryFiles.end());
  result.commandFiles.assign(commandFiles.begin(), commandFiles.end());
  // "-f" and "-F" files hold arbitrary front-end arguments, so the front end
  // reads them itself, as it does the plus-arguments.
  for (const std::string &file : cwdCommandFiles)
    result.extraArgs.insert(result.extraArgs.end(), {"-f", file});
  for (const std::string &file : relativeCommandFiles)
    result.extraArgs.insert(result.extraArgs.end(), {"-F", file});
  // The plus-arguments go last, whatever their place on the command line. With "+define+A -F b.f
  // -f a.f" the extra arguments become -f a.f -F b.f +define+A.
  result.extraArgs.insert(result.extraArgs.end(), plusArgs.begin(),
                          plusArgs.end());
  return result;
}

/// Reads the input files into `sourceMgr`; reports the first one that
/// cannot be read.
static bool readInputs(ArrayRef<std::string> files, SourceMgr &sourceMgr) {
  // Files are read in command-line order, and reading stops at the first failure; buffers added
  // before it stay in `sourceMgr`.
  for (const std::string &file : files) {
    // The name "-" reads standard input instead of a file.
    auto buffer = MemoryBuffer::getFileOrSTDIN(file, /*IsText=*/true);
    if (!buffer) {
      WithColor::error(errs(), "svimport")
          << "cannot open input file '" << file
          << "': " << buffer.getError().message() << "\n";
      return false;
    }
    // The source manager takes ownership of the buffer. The empty SMLoc says that no other buffer
    // includes this one.
    sourceMgr.AddNewSourceBuffer(std::move(*buffer), SMLoc());
  }
  return true;
}

// Does the work once the command line is parsed and returns the exit code, 0 or 1. The cheap
// checks and the reading of the inputs come before the output is opened, so that a mistyped path
// does not touch an existing output file. From then on, each failing return leaves out keep(), and
// ToolOutputFile then deletes the named file when it is destroyed.
static int run(const Options &options) {
  // Command files can name sources themselves, so any one of -f, -F and -C is enough without a
  // positional input. Library files and plus-arguments alone are not.
  if (options.inputFiles.empty() && options.cwdCommandFiles.empty() &&
      options.relativeCommandFiles.empty() && options.commandFiles.empty()) {
    WithColor::error(errs(), "svimport") << "no input files\n";
    return 1;
  }

  // The importer rejects a missing include directory without saying why, so
  // the tool names it first.
  for (const auto *dirs : {&options.includeDirs, &options.systemIncludeDirs}) {
    // Both lists are checked in full before any source is read, and the first directory that fails
    // ends the run.
    for (const std::string &dir : *dirs) {
      if (!sys::fs::is_directory(dir)) {
        WithColor::error(errs(), "svimport")
            << "include directory '" << dir << "' does not exist\n";
        return 1;
      }
    }
  }

  SourceMgr sourceMgr;
  if (!readInputs(options.inputFiles, sourceMgr))
    return 1;

  // Filled in by openOutputFile when it returns null.
  std::string errorMessage;
  std::unique_ptr<ToolOutputFile> output =
      mlir::openOutputFile(options.outputFile, &errorMessage);
  if (!output) {
    WithColor::error(errs(), "svimport") << errorMessage << "\n";
    return 1;
  }

  // From here on, the declaration order matters: locals are destroyed in reverse, so the handler
  // goes before the context it is registered with, and the timing scope goes before its manager.
  mlir::MLIRContext context;
  // Prints the diagnostics emitted on this context, quoting source lines out of `sourceMgr`.
  mlir::SourceMgrDiagnosticHandler diagHandler(sourceMgr, &context);
  mlir::DefaultTimingManager timingManager;
  // Takes over the values of -mlir-timing and its companions. They exist because `main` registers
  // them before it parses the command line.
  mlir::applyDefaultTimingManagerCLOptions(timingManager);
  mlir::TimingScope ts = timingManager.getRootScope();

  ImportVerilogOptions importOptions = options.toImportOptions();
  // Tested before anything else is done with the options, so -E wins when -lint-only is given as
  // well.
  if (options.preprocessOnly) {
    // The text goes straight into the output stream. After a failure a named file is removed, but
    // what has already gone to standard output stays there.
    if (mlir::failed(orvix::preprocessVerilog(sourceMgr, &context, ts,
                                              output->os(), &importOptions)))
      return 1;
    output->keep();
    return 0;
  }

  // The importer fills this empty module. OwningOpRef erases it on each way out, and since it is
  // declared after the context, it does so while the context is still alive.
  mlir::OwningOpRef<mlir::ModuleOp> module(
      mlir::ModuleOp::create(mlir::UnknownLoc::get(&context)));
  if (mlir::failed(orvix::importVerilog(sourceMgr, &context, ts, module.get(),
                                        &importOptions)))
    return 1;
  // A lint run prints nothing but still reaches keep(), so a file named with -o is left behind
  // empty.
  if (!options.lintOnly)
    module->print(output->os());
  output->keep();
  return 0;
}

int main(int argc, char **argv) {
  // Takes argc and argv by reference and may replace them, as it does on Windows to obtain UTF-8
  // arguments, so it has to come before they are read.
  InitLLVM initLLVM(argc, argv);
  // Constructing the struct registers its options with LLVM's parser, so it must exist before
  // ParseCommandLineOptions and stay alive until run() returns.
  Options options;
  // Must come before the lookup of the timing options below, which would otherwise find nothing to
  // add to the help.
  mlir::registerDefaultTimingManagerCLOptions();
  cl::SetVersionPrinter(
      [](raw_ostream &os) { os << orvix::getSlangVersion() << "\n"; });

  // Plus-arguments and warning options are the front end's; the rest is
  // parsed here.
  std::vector<const char *> toolArgs = {argv[0]};
  // Splits the arguments in one pass. "+define+A" goes to plusArgs whole, "-Wfoo" and "-W foo"
  // both add "foo" to warningOptions, and everything else is kept in order for LLVM's parser.
  for (int i = 1; i < argc; ++i) {
    StringRef arg = argv[i];
    if (arg.starts_with("+")) {
      options.plusArgs.push_back(arg.str());
    } else if (arg == "-W" && i + 1 < argc) {
      // The increment consumes the next argument as the value. A "-W" at the very end has none and
      // falls through to LLVM's parser.
      options.warningOptions.emplace_back(argv[++i]);
    } else if (arg.starts_with("-W") && arg != "-W") {
      options.warningOptions.push_back(arg.drop_front(2).str());
    } else {
      // Only the pointers are stored; the strings belong to argv, which outlives the parsing.
      toolArgs.push_back(argv[i]);
    }
  }
  // The help lists this tool's options and the timing options, not the
  // many options of the libraries it links.
  auto &registered = cl::getRegisteredOptions();
  for (StringRef name : {"mlir-timing", "mlir-timing-display"})
    if (cl::Option *option = registered.lookup(name))
      option->addCategory(options.toolCategory);
  // Hides each option in neither category, so the timing options must have been added to
  // toolCategory before this call.
  cl::HideUnrelatedOptions({&options.toolCategory, &options.frontEndCategory});
  // On a bad command line this prints the error and exits the process, so run() sees only options
  // that parsed.
  cl::ParseCommandLineOptions(
      static_cast<int>(toolArgs.size()), toolArgs.data(),
      "Import Verilog and SystemVerilog sources into MLIR\n\n"
      "Warnings are controlled with -W<name> and -Wno-<name>; plus-arguments "
      "such as +incdir+<dir> and +define+<macro>=<value> are accepted as the "
      "front end defines them.\n");
  return run(options);
}
