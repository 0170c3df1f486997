//===- ConstantEvaluation.h - Locals of constant function calls -*- C++ -*-===//

#ifndef SLANG_LIB_AST_STATEMENTS_CONSTANTEVALUATION_H
#define SLANG_LIB_AST_STATEMENTS_CONSTANTEVALUATION_H

#include "slang/numeric/ConstantValue.h"

#include "llvm/ADT/STLFunctionalExtras.h"

namespace slang::ast {

class EvalContext;
class Expression;
class Type;

/// The value a variable of `type` holds before any assignment: X or zero
/// bits, zero reals, empty strings and dynamic arrays, and arrays and
/// structs of such values. Empty for types without a constant form.
ConstantValue defaultConstantValue(const Type &type);

/// Writes `value` to the local variable, or the element, member or part
/// of one, that `target` denotes. Writes to elements outside an array are
/// dropped; false, reported, when `target` is not the storage of a local.
bool storeConstant(EvalContext &context, const Expression &target,
                   ConstantValue value);

/// Reads, changes and writes back the storage `target` denotes, as
/// `storeConstant` does for a plain write.
bool updateConstant(EvalContext &context, const Expression &target,
                    llvm::function_ref<bool(ConstantValue &)> update);

} // namespace slang::ast

#endif // SLANG_LIB_AST_STATEMENTS_CONSTANTEVALUATION_H
