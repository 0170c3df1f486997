//===- ImportVerilog.h - Verilog and SystemVerilog import -------*- C++ -*-===//
//
// The public entry points of the Verilog and SystemVerilog importer.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "mlir/IR/BuiltinOps.h"
#include "mlir/Support/LLVM.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace llvm {
class SourceMgr;
class raw_ostream;
} // namespace llvm

namespace mlir {
class MLIRContext;
class TimingScope;
} // namespace mlir

namespace orvix {

/// Options of the import and of the preprocess-only entry. The front-end
/// settings are handed to the front end's driver as the options of the same
/// name would be on its command line.
struct ImportVerilogOptions {
  enum class Mode : uint32_t {
    /// Parse, elaborate and report diagnostics; convert nothing.
    LintOnly = 0,
    /// Convert the elaborated design into the module.
    FullImport = 2,
  };

  Mode mode = Mode::FullImport;
  /// Parameters and specparams also become wemb variables holding their
  /// value.
  bool emitParameterInfo = false;
  /// An `always` procedure whose body waits on the implicit event control
  /// becomes `always_comb`.
  bool promoteImplicitAlways = true;

  std::vector<std::string> includeDirs;
  std::vector<std::string> systemIncludeDirs;
  std::vector<std::string> libDirs;
  std::vector<std::string> libExts;
  std::vector<std::string> excludeExts;
  std::vector<std::string> ignoreDirectives;
  std::optional<uint32_t> maxIncludeDepth;
  /// Macro definitions, each "NAME" or "NAME=value".
  std::vector<std::string> defines;
  std::vector<std::string> undefines;
  std::optional<bool> librariesInheritMacros;
  /// A base/precision pair such as "1ns/1ps".
  std::optional<std::string> defaultTimeScale;
  std::optional<bool> allowUseBeforeDeclare;
  std::optional<bool> ignoreUnknownModules;
  std::vector<std::string> topModules;
  /// Overrides of top-level parameters, each "NAME=value".
  std::vector<std::string> paramOverrides;
  std::optional<uint32_t> maxErrors;
  /// Warning options without their "-W", such as "no-missing-top".
  std::vector<std::string> warningOptions;
  /// Name files read from disk by their path relative to the working
  /// directory; false keeps paths as written. The caller's buffers keep
  /// their own names either way.
  bool useRelativePaths = true;
  std::optional<bool> singleUnit;
  /// Library files; the one at position i belongs to library "library i".
  std::vector<std::string> libraryFiles;
  /// Files that each list an independent compilation unit, with paths
  /// relative to the file itself.
  std::vector<std::string> commandFiles;
  /// Further front-end command-line arguments, parsed after all of the
  /// above.
  std::vector<std::string> extraArgs;
};

/// Imports the source buffers of `sourceMgr` into the body of `module`.
/// Without `options` the defaults of `ImportVerilogOptions` apply. Every
/// problem is reported through the context's diagnostic engine.
mlir::LogicalResult
importVerilog(llvm::SourceMgr &sourceMgr, mlir::MLIRContext *context,
              mlir::TimingScope &ts, mlir::ModuleOp module,
              const ImportVerilogOptions *options = nullptr);

/// Writes the preprocessed text of the source buffers of `sourceMgr` to
/// `os`.
mlir::LogicalResult
preprocessVerilog(llvm::SourceMgr &sourceMgr, mlir::MLIRContext *context,
                  mlir::TimingScope &ts, llvm::raw_ostream &os,
                  const ImportVerilogOptions *options = nullptr);

/// Registers the "import-verilog" translation. Calling it again does
/// nothing.
void registerFromVerilogTranslation();

/// The front end's version: "slang version MAJOR.MINOR.PATCH+HASH".
std::string getSlangVersion();

} // namespace orvix
