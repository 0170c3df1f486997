//===- Driver.h - Runs the front end for a tool -----------------*- C++ -*-===//
//
// The driver ties the front end's pieces together the way a command-line
// tool uses them: it registers the standard options on its command line,
// reads command files, applies the option values to its source manager,
// source loader and diagnostic engine, and reports what went wrong.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/analysis/AnalysisManager.h"
#include "slang/ast/Compilation.h"
#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/driver/CommandLine.h"
#include "slang/driver/SourceLoader.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"
#include "slang/util/Bag.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace slang::driver {

class Driver {
public:
  /// The values of the standard options. Lists collect every value given;
  /// unset optionals leave the front end's own default in force.
  struct Options {
    // Include files and macros.
    std::vector<std::string> includeDirs;
    std::vector<std::string> includeSystemDirs;
    std::vector<std::string> defines;
    std::vector<std::string> undefines;
    std::optional<uint32_t> maxIncludeDepth;
    std::optional<bool> librariesInheritMacros;
    std::vector<std::string> ignoreDirectives;

    // Source files.
    std::set<std::string, std::less<>> excludeExts;

    // The design.
    std::optional<std::string> timeScale;
    std::vector<std::string> topModules;
    std::vector<std::string> paramOverrides;
    std::optional<bool> singleUnit;

    /// Compilation flags of the standard options ("--lint-only" and
    /// others); an unset flag keeps the compilation's default.
    std::map<ast::CompilationFlags, std::optional<bool>> compilationFlags;

    // Diagnostics.
    std::optional<uint32_t> errorLimit;
    std::vector<std::string> warningOptions;
  };

  /// The error limit in force when none is given.
  static constexpr uint32_t DefaultErrorLimit = 20;

  SourceManager sourceManager;
  DiagnosticEngine diagEngine;
  SourceLoader sourceLoader;
  CommandLine cmdLine;
  Options options;
  /// The trees `parseAllSources` produced, in the order of the sources.
  std::vector<std::shared_ptr<syntax::SyntaxTree>> syntaxTrees;

  Driver();
  Driver(const Driver &) = delete;
  Driver &operator=(const Driver &) = delete;

  /// Registers the standard options on `cmdLine`, with `options` and the
  /// source loader receiving their values.
  void addStandardArgs();

  /// Reads a command file and applies the arguments it holds. With
  /// `makeRelative`, relative paths in it are taken relative to the file's
  /// directory. With `separateUnit`, the file lists one compilation unit of
  /// its own: its files with the include directories ("-I"), macros ("-D")
  /// and library ("--library") that apply to them. A file that cannot be
  /// read is reported on the standard error stream; errors in its contents
  /// are issued through the diagnostic engine.
  bool processCommandFiles(std::string_view fileName, bool makeRelative,
                           bool separateUnit);

  /// Whether a command file named by a parsed argument ("-f", "-F", "-C")
  /// could not be processed.
  bool anyFailedCommandFiles() const { return commandFileFailed; }

  /// Issues the command-line errors not issued yet through the diagnostic
  /// engine, in the order they were found.
  void issueCommandLineErrors();

  /// Checks and applies the option values. With `requireSources`, fails
  /// with "no input files" on the standard error stream when there is no
  /// source at all.
  bool processOptions(bool requireSources);

  /// The settings of the front end's components (lexer, preprocessor,
  /// compilation) as the option values give them.
  Bag createOptionBag() const;

  /// Loads and parses every source: each file on its own, or all of them
  /// as one unit with "--single-unit"; each library file and each separate
  /// unit on its own. Modules the design instantiates without defining are
  /// then looked for in the library search directories. Fails when a source
  /// cannot be read; syntax errors stay with the trees.
  bool parseAllSources();

  /// A compilation of every parsed tree, with the settings of the option
  /// values.
  std::unique_ptr<ast::Compilation> createCompilation() const;

  /// Runs the semantic analysis over `compilation` and issues its findings
  /// through the diagnostic engine. A compilation in lint-only mode
  /// ("--lint-only") and one with errors are not analysed; the result is
  /// then null.
  std::unique_ptr<analysis::AnalysisManager>
  runAnalysis(const ast::Compilation &compilation);

private:
  bool readCommandFile(std::string_view fileName, bool makeRelative,
                       bool separateUnit);
  bool parseUnitFile(std::string_view text, std::string pathBase);
  std::function<std::string(std::string_view)>
  commandFileCallback(bool makeRelative, bool separateUnit);
  bool isExcluded(std::string_view path) const;
  bool checkOptionValues();

  /// Source files named on the command line, handed to the loader once the
  /// excluded extensions are known.
  std::vector<std::string> sourceFiles;
  /// Errors of separate-unit command files, which have a command line of
  /// their own.
  std::vector<std::string> unitErrors;
  size_t issuedCmdLineErrors = 0;
  size_t issuedUnitErrors = 0;
  bool commandFileFailed = false;
};

} // namespace slang::driver
