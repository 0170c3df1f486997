//===- TypeCase.cpp - Case statements over types --------------------------===//
//
// A case on `type(x)` is decided while importing: the item types are
// compared with the case type, and only the selected statement is
// converted, without blocks or branches.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

llvm::LogicalResult
ImportVerilog::convertTypeCase(Context &context,
                               const slang::ast::CaseStatement &stmt,
                               mlir::Location loc) {
  if (stmt.condition != slang::ast::CaseStatementCondition::Normal) {
    mlir::emitError(loc) << "unsupported type reference case condition";
    return llvm::failure();
  }
  const slang::ast::Type &caseType =
      stmt.expr.as<slang::ast::TypeReferenceExpression>().targetType;
  for (const auto &group : stmt.items) {
    for (const slang::ast::Expression *item : group.expressions) {
      auto *typeItem = item->as_if<slang::ast::TypeReferenceExpression>();
      if (!typeItem) {
        mlir::emitError(context.convertLocation(item->sourceRange))
            << "unsupported non-type item in type reference case statement";
        return llvm::failure();
      }
      if (!typeItem->targetType.isMatching(caseType))
        continue;
      return group.stmt ? context.convertStatement(*group.stmt)
                        : llvm::success();
    }
  }
  if (stmt.defaultCase)
    return context.convertStatement(*stmt.defaultCase);
  return llvm::success();
}
