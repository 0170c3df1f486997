//===- Driver.cpp - Runs the front end for a tool -------------------------===//

#include "slang/driver/Driver.h"

#include "slang/numeric/Time.h"
#include "slang/parsing/Preprocessor.h"

#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/WithColor.h"
#include "llvm/Support/raw_ostream.h"

namespace slang::driver {

// Gathers the settings of a front-end run from the command line and command files and passes them
// on. addStandardArgs binds options to fields and callbacks, and parsing fills these in.
// processOptions then gives source files, warning options and include directories to the loader,
// the diagnostic engine and the source manager, and createOptionBag copies the remaining settings
// into option objects. Command files run through the same cmdLine, except unit files, which get a
// parser of their own. Options must be registered before parsing starts.
Driver::Driver() : diagEngine(sourceManager), sourceLoader(sourceManager) {}

// Options are bound by pointer to the driver's fields and the callbacks capture this, so the
// driver must stay at the same address afterwards. A second call would register the same names
// again, which addOption asserts against.
void Driver::addStandardArgs() {
  using enum CommandLineFlags;

  // Include files and macros.
  cmdLine.add("-I,--include-directory,+incdir", options.includeDirs,
              "Additional include search paths", "<dir>", FilePath);
  cmdLine.add("--isystem", options.includeSystemDirs,
              "Additional system include search paths", "<dir>", FilePath);
  cmdLine.add("-D,--define-macro,+define", options.defines,
              "Define <macro> to <value> (or 1 if <value> is omitted) in all "
              "source files",
              "<macro>=<value>");
  cmdLine.add("-U,--undefine-macro", options.undefines,
              "Undefine macro name at the start of all source files",
              "<macro>");
  cmdLine.add("--max-include-depth", options.maxIncludeDepth,
              "Maximum depth of nested include files allowed", "<depth>");
  cmdLine.add("--libraries-inherit-macros", options.librariesInheritMacros,
              "Library files inherit macro definitions from the primary "
              "source files");
  cmdLine.add("--ignore-directive", options.ignoreDirectives,
              "Ignore preprocessor directive and all its arguments until EOL",
              "<directive>");

  // Source files and libraries.
  cmdLine.setPositional(
      [this](std::string_view file) -> std::string {
        // Files wait in this list because an --exclude-ext later on the command line must still
        // apply to them.
        sourceFiles.emplace_back(file);
        return "";
      },
      "files", FilePath);
  cmdLine.add(
      "--exclude-ext",
      [this](std::string_view ext) -> std::string {
        // Dropping the dot makes ".vh" and "vh" the same entry, in the form isExcluded looks up.
        options.excludeExts.emplace(ext.starts_with('.') ? ext.substr(1) : ext);
        return "";
      },
      "Exclude provided source files with these extensions", "<ext>");
  cmdLine.add(
      "-y,--libdir",
      [this](std::string_view dir) -> std::string {
        sourceLoader.addSearchDirectories(dir);
        return "";
      },
      "Library search paths, for modules not found in the design", "<dir>",
      FilePath);
  cmdLine.add(
      "-Y,--libext,+libext",
      [this](std::string_view ext) -> std::string {
        sourceLoader.addSearchExtension(ext);
        return "";
      },
      "Additional library file extensions to search", "<ext>");
  cmdLine.add(
      "-v,--libfile",
      [this](std::string_view file) -> std::string {
        sourceLoader.addLibraryFiles(sourceLoader.getDefaultLibrary().name,
                                     file);
        return "";
      },
      "Library files, whose modules are used only where instantiated", "<file>",
      FilePath);

  // Command files.
  cmdLine.add("-f", commandFileCallback(false, false),
              "One or more command files, with paths relative to the "
              "current directory",
              "<file>", FilePath);
  // If "rtl/files.f" lists "a.sv", -F yields "rtl/a.sv" on a POSIX system, while -f yields "a.sv".
  cmdLine.add("-F", commandFileCallback(true, false),
              "One or more command files, with paths relative to the file",
              "<file>", FilePath);
  cmdLine.add("-C", commandFileCallback(true, true),
              "One or more files listing an independent compilation unit, "
              "with paths relative to the file",
              "<file>", FilePath);

  // The design.
  cmdLine.add("--timescale", options.timeScale,
              "Default time scale for elements without one",
              "<base>/<precision>");
  cmdLine.add("--top", options.topModules,
              "One or more top-level modules to instantiate", "<name>");
  cmdLine.add("-G", options.paramOverrides,
              "One or more parameter overrides for top-level modules",
              "<name>=<value>");
  cmdLine.add("--single-unit", options.singleUnit,
              "Treat all input files as a single compilation unit");

  // Compilation flags.
  auto &flags = options.compilationFlags;
  // Indexing creates an entry without a value, so a flag that is not given stays unset and
  // createOptionBag skips it.
  cmdLine.add("--lint-only", flags[ast::CompilationFlags::LintMode],
              "Only check the design for errors, without analysing it");
  cmdLine.add("--allow-use-before-declare",
              flags[ast::CompilationFlags::AllowUseBeforeDeclare],
              "Allow names to be used before they are declared");
  cmdLine.add("--ignore-unknown-modules",
              flags[ast::CompilationFlags::IgnoreUnknownModules],
              "Do not report errors for unknown modules, interfaces and "
              "programs");
  cmdLine.add("--disable-instance-caching",
              flags[ast::CompilationFlags::DisableInstanceCaching],
              "Elaborate every instance separately, even with identical "
              "parameters");

  // Diagnostics.
  cmdLine.add("--error-limit", options.errorLimit,
              "Limit on the number of errors that will be printed; zero "
              "means no limit",
              "<limit>");
  // The attached text is the value: "-Wno-unused" stores "no-unused".
  cmdLine.add("-W", options.warningOptions,
              "Control the reporting of warnings: -W<name>, -Wno-<name>, "
              "-Werror, -Weverything, -Wnone",
              "<warning>");
}

std::function<std::string(std::string_view)>
Driver::commandFileCallback(bool makeRelative, bool separateUnit) {
  // Returns empty text even on failure, because the cause has already been printed or recorded and
  // a message here would add another error to cmdLine. The failure itself is kept in
  // commandFileFailed.
  return [this, makeRelative, separateUnit](std::string_view file) {
    if (!readCommandFile(file, makeRelative, separateUnit))
      commandFileFailed = true;
    return std::string();
  };
}

// Unlike the option callbacks, this issues the collected errors at once and returns the result
// instead of setting commandFileFailed.
bool Driver::processCommandFiles(std::string_view fileName, bool makeRelative,
                                 bool separateUnit) {
  bool ok = readCommandFile(fileName, makeRelative, separateUnit);
  issueCommandLineErrors();
  return ok;
}

// The file is parsed before this returns, so text can be a view of the buffer. When called from an
// option callback, the parse below is nested inside a running one on the same cmdLine and counts
// towards its nesting limit.
bool Driver::readCommandFile(std::string_view fileName, bool makeRelative,
                             bool separateUnit) {
  auto buffer = llvm::MemoryBuffer::getFile(fileName, /*IsText=*/true);
  if (!buffer) {
    llvm::WithColor::error(llvm::errs())
        << "command file '" << fileName
        << "' could not be read: " << buffer.getError().message() << "\n";
    return false;
  }

  std::string pathBase;
  // For a plain "files.f" the parent path is empty, and resolvePath then leaves relative paths as
  // they are.
  if (makeRelative)
    pathBase = llvm::sys::path::parent_path(fileName).str();
  std::string_view text = (*buffer)->getBuffer();
  if (separateUnit)
    return parseUnitFile(text, std::move(pathBase));

  CommandLine::ParseOptions parseOptions;
  parseOptions.supportComments = true;
  // Without this the first word of the file would be taken as the program name.
  parseOptions.ignoreProgramName = true;
  parseOptions.pathBase = std::move(pathBase);
  return cmdLine.parse(text, parseOptions);
}

// Parses into local settings and hands them to the loader only if the whole text parsed. The
// separate CommandLine knows just the options registered here, so "--top" or a nested "-f" is an
// error in a unit file.
bool Driver::parseUnitFile(std::string_view text, std::string pathBase) {
  using enum CommandLineFlags;
  SourceLoader::UnitSettings settings;
  std::vector<std::string> files;
  CommandLine unitLine;
  unitLine.add("-I,--include-directory,+incdir", settings.includeDirs,
               "Include search paths of the unit", "<dir>", FilePath);
  unitLine.add("-D,--define-macro,+define", settings.defines,
               "Macros defined for the unit", "<macro>=<value>");
  unitLine.add("--library", settings.libraryName,
               "The library the unit's files belong to", "<name>");
  unitLine.setPositional(files, "files", FilePath);

  CommandLine::ParseOptions parseOptions;
  parseOptions.supportComments = true;
  parseOptions.ignoreProgramName = true;
  parseOptions.pathBase = std::move(pathBase);
  if (!unitLine.parse(text, parseOptions)) {
    // Copied out because unitLine and its errors are destroyed on return.
    unitErrors.insert(unitErrors.end(), unitLine.getErrors().begin(),
                      unitLine.getErrors().end());
    return false;
  }
  sourceLoader.addSeparateUnit(std::move(files), std::move(settings));
  return true;
}

// A counter for each list remembers how many entries were issued, so this can be called again
// after more parsing: with three errors and a counter of 2, just the third is issued.
void Driver::issueCommandLineErrors() {
  auto issueFrom = [this](llvm::ArrayRef<std::string> errors, size_t &issued) {
    for (; issued < errors.size(); ++issued)
      diagEngine.issue(
          Diagnostic(diag::CommandLineError, SourceLocation::NoLocation)
          << errors[issued]);
  };
  issueFrom(cmdLine.getErrors(), issuedCmdLineErrors);
  issueFrom(unitErrors, issuedUnitErrors);
}

bool Driver::isExcluded(std::string_view path) const {
  llvm::StringRef extension = llvm::sys::path::extension(path);
  // The extension includes its dot, so "a.vh" is looked up as "vh". A name without an extension is
  // not excluded.
  return !extension.empty() &&
         options.excludeExts.contains(extension.drop_front());
}

bool Driver::processOptions(bool requireSources) {
  for (const std::string &file : sourceFiles)
    if (!isExcluded(file))
      sourceLoader.addFiles(file);
  // Emptied so that a second call does not add the same files again.
  sourceFiles.clear();

  // Tested after exclusion, so files that were filtered out do not count as input.
  if (requireSources && !sourceLoader.hasSources()) {
    llvm::WithColor::error(llvm::errs()) << "no input files\n";
    return false;
  }

  diagEngine.setErrorLimit(
      static_cast<int>(options.errorLimit.value_or(DefaultErrorLimit)));
  // Success depends on the errors raised from here on, not on those issued earlier.
  int errorsBefore = diagEngine.getNumErrors();
  for (const Diagnostic &diagnostic :
       diagEngine.setWarningOptions(options.warningOptions))
    diagEngine.issue(diagnostic);

  for (const std::string &dir : options.includeDirs)
    if (std::error_code ec = sourceManager.addUserDirectories(dir))
      diagEngine.issue(Diagnostic(diag::CouldNotAddIncludeDirectory,
                                  SourceLocation::NoLocation)
                       << dir << ec.message());
  for (const std::string &dir : options.includeSystemDirs)
    if (std::error_code ec = sourceManager.addSystemDirectories(dir))
      diagEngine.issue(Diagnostic(diag::CouldNotAddIncludeDirectory,
                                  SourceLocation::NoLocation)
                       << dir << ec.message());

  // The result can be dropped because each failed check issues a diagnostic, and the outcome is
  // read from the engine's error count.
  checkOptionValues();
  return diagEngine.getNumErrors() == errorsBefore;
}

namespace {

// '$' is allowed after the first character: "a$1" passes, "$a" and "1a" do not. The empty test
// comes first because front() needs a character.
bool isIdentifier(llvm::StringRef text) {
  if (text.empty() || llvm::isDigit(text.front()) || text.front() == '$')
    return false;
  return llvm::all_of(
      text, [](char c) { return llvm::isAlnum(c) || c == '_' || c == '$'; });
}

} // namespace

// Goes through all checks instead of stopping at the first bad value, so one run reports each of
// them.
bool Driver::checkOptionValues() {
  bool ok = true;
  auto report = [&](DiagCode code, const std::string &value) {
    diagEngine.issue(Diagnostic(code, SourceLocation::NoLocation) << value);
    ok = false;
  };
  if (options.timeScale && !TimeScale::fromString(*options.timeScale))
    report(diag::InvalidTimeScaleOption, *options.timeScale);
  // split cuts at the first '=' and returns the whole text if there is none. "DEBUG" and "WIDTH=8"
  // pass, while "=8" has an empty name and is reported.
  for (const std::string &define : options.defines)
    if (!isIdentifier(llvm::StringRef(define).split('=').first))
      report(diag::InvalidMacroDefine, define);
  for (const std::string &undefine : options.undefines)
    if (!isIdentifier(undefine))
      report(diag::InvalidMacroDefine, undefine);
  for (const std::string &override : options.paramOverrides) {
    auto [name, value] = llvm::StringRef(override).split('=');
    // Unlike a macro, an override needs a value, so "WIDTH" and "WIDTH=" are both reported.
    if (!isIdentifier(name) || value.empty())
      report(diag::InvalidParamOverrideOption, override);
  }
  return ok;
}

// Copies the settings and leaves the driver unchanged, so it can be called more than once. It
// reports no invalid values; processOptions does that and should run first.
Bag Driver::createOptionBag() const {
  parsing::PreprocessorOptions ppOptions;
  ppOptions.predefines = options.defines;
  ppOptions.undefines = options.undefines;
  if (options.maxIncludeDepth)
    ppOptions.maxIncludeDepth = *options.maxIncludeDepth;
  // Directives may be named with or without their backtick.
  for (llvm::StringRef directive : options.ignoreDirectives) {
    directive.consume_front("`");
    ppOptions.ignoreDirectives.push_back(directive.str());
  }

  ast::CompilationOptions compilationOptions;
  // Flags set to true are OR-ed together; one that is unset or given as "=false" adds nothing.
  for (const auto &[flag, value] : options.compilationFlags)
    if (value.value_or(false))
      compilationOptions.flags = compilationOptions.flags | flag;
  if (options.timeScale)
    compilationOptions.defaultTimeScale =
        TimeScale::fromString(*options.timeScale);
  compilationOptions.topModules = options.topModules;
  compilationOptions.paramOverrides = options.paramOverrides;

  Bag bag;
  bag.set(ppOptions);
  bag.set(parsing::LexerOptions());
  bag.set(compilationOptions);
  return bag;
}

} // namespace slang::driver
