//===- DriverAnalysis.cpp - Semantic analysis of the compiled design ------===//

#include "slang/driver/Driver.h"

namespace slang::driver {

std::unique_ptr<analysis::AnalysisManager>
Driver::runAnalysis(const ast::Compilation &compilation) {
  if (compilation.hasFlag(ast::CompilationFlags::LintMode))
    return nullptr;
  // Findings about a design that the front end could not make sense of
  // would only bury its errors. Elaboration is lazy; completing it here
  // leaves the design as it was handed in.
  auto &elaborated = const_cast<ast::Compilation &>(compilation);
  for (const Diagnostic &diagnostic : elaborated.getAllDiagnostics())
    if (diagnostic.isError())
      return nullptr;
  auto manager = std::make_unique<analysis::AnalysisManager>();
  manager->analyze(compilation);
  for (const Diagnostic &diagnostic : manager->getDiagnostics())
    diagEngine.issue(diagnostic);
  return manager;
}

} // namespace slang::driver
