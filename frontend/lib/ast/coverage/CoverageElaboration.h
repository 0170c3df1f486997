//===- CoverageElaboration.h - Covergroup internals --------------*- C++
//-*-===//
//
// Internal interface of the covergroup files: options, bins, crosses and
// the access to coverage objects from expressions.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_COVERAGE_COVERAGEELABORATION_H
#define SLANG_LIB_AST_COVERAGE_COVERAGEELABORATION_H

#include "slang/parsing/Token.h"
#include "slang/syntax/AllSyntax.h"
#include "slang/text/SourceLocation.h"

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"

#include <span>

namespace slang::ast {

class ASTContext;
class CoverageBinSymbol;
class Compilation;
class Expression;
class Scope;
class Type;
class VariableSymbol;

/// What an `option` or `type_option` belongs to.
enum class CoverageLevel { Covergroup, Coverpoint, Cross };

/// Makes the `option` and `type_option` variables of a covergroup body,
/// coverpoint or cross, owned by `owner`.
void makeCoverageOptionVariables(Compilation &comp, const Scope &owner,
                                 CoverageLevel level, SourceLocation location,
                                 const VariableSymbol *&option,
                                 const VariableSymbol *&typeOption);

/// Binds the option assignments among `members`: the option variables are
/// `option` and `typeOption`, the values are bound in `valueScope`.
std::span<const Expression *const>
bindCoverageOptions(std::span<syntax::MemberSyntax *const> members,
                    const VariableSymbol *option,
                    const VariableSymbol *typeOption, const Scope &valueScope,
                    CoverageLevel level);

/// Helpers shared by the bins of coverpoints and crosses.
std::span<const Expression *const>
copyExpressions(Compilation &comp, llvm::ArrayRef<const Expression *> list);
/// A value or range of a bin, `5` or `[lo:hi]` with `$` for either bound;
/// null after reporting an error.
const Expression *bindBinValue(const syntax::ExpressionSyntax &syntax,
                               const ASTContext &context);
/// All the values of `{...}`; false when one is in error.
bool bindBinValues(const syntax::RangeListSyntax &ranges,
                   const ASTContext &context,
                   llvm::SmallVectorImpl<const Expression *> &out);
/// A `with` filter seeing `names`, of `types`, besides what `scope` sees.
const Expression *bindFilter(const syntax::ExpressionSyntax &filter,
                             llvm::ArrayRef<std::string_view> names,
                             llvm::ArrayRef<const Type *> types,
                             const Scope &scope);
const Expression *bindCoverageGuard(const syntax::CoverageIffClauseSyntax *iff,
                                    const ASTContext &context);

/// The bound expressions of a cross bin.
struct CrossBinExpressions {
  std::span<const Expression *const> values;
  const Expression *setExpr = nullptr;
  const Expression *withExpr = nullptr;
  const Expression *iffExpr = nullptr;
};
CrossBinExpressions resolveCrossBin(const CoverageBinSymbol &bin);

/// `@@(begin t or end f)`: the tasks, functions and blocks named must exist.
void checkBlockCoverageEvent(const syntax::BlockCoverageEventSyntax &syntax,
                             const ASTContext &context);

/// `cg.cp`, `cg.option`, `cg.cp.option` and the like; null when `object`
/// is not a covergroup object or one of its coverpoints or crosses.
const Expression *bindCoverageMemberAccess(const Expression &object,
                                           parsing::Token member,
                                           SourceRange range,
                                           const ASTContext &context);

/// Whether `object` names a coverpoint or cross of a covergroup object, on
/// which the coverage methods can be called.
bool isCoverageItemReference(const Expression &object);

/// `cg::get_coverage`: the covergroup type as the object of the call of
/// its static method; null when the callee is not of that form, invalid
/// (reported) when it names another method.
const Expression *staticCovergroupObject(const syntax::ExpressionSyntax &callee,
                                         const ASTContext &context,
                                         parsing::Token &method);

} // namespace slang::ast

#endif // SLANG_LIB_AST_COVERAGE_COVERAGEELABORATION_H
