//===- EnumNameRanges.cpp - Enumerand names declared by ranges ------------===//

#include "EnumNameRanges.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

#include <string>

namespace slang::ast {

using namespace syntax;

namespace {

/// More names than this from one declarator are a mistake, not a design.
constexpr int64_t maxEnumRangeNames = 1 << 16;

// Folds one count or bound with `constant`. A negative value comes back as nullopt, the same as
// one that does not fold, so the caller treats both as a missing bound.
std::optional<int64_t> rangeBound(const ExpressionSyntax &syntax,
                                  const ASTContext &constant) {
  std::optional<int32_t> value = constant.evalInteger(syntax);
  if (!value || *value < 0)
    return std::nullopt;
  return *value;
}

} // namespace

bool expandEnumNames(const DeclaratorSyntax &decl, const ASTContext &context,
                     llvm::SmallVectorImpl<std::string_view> &names) {
  std::string_view base = decl.name.valueText();
  if (decl.dimensions.empty()) {
    names.push_back(base);
    return true;
  }
  Compilation &comp = context.getCompilation();
  // `name[2][3]` has two dimensions and leaves `spec` null. Both bounds then stay empty and the
  // check below reports it like a bound that did not fold.
  auto *spec =
      decl.dimensions.items().size() == 1 && decl.dimensions[0]->specifier
          ? decl.dimensions[0]
                ->specifier->as_if<RangeDimensionSpecifierSyntax>()
          : nullptr;
  ASTContext constant(context.scope, context.lookupLocation,
                      ASTFlags::Constant);
  std::optional<int64_t> first, last;
  if (spec) {
    if (auto *count = spec->selector->as_if<BitSelectSyntax>()) {
      // `name[N]` counts from zero.
      if (std::optional<int64_t> n = rangeBound(*count->expr, constant)) {
        if (*n == 0) {
          context.addDiag(diag::EnumRangeCountZero, decl.sourceRange()) << base;
          return false;
        }
        first = 0;
        last = *n - 1;
      }
    } else if (auto *range = spec->selector->as_if<RangeSelectSyntax>();
               range && range->kind == SyntaxKind::SimpleRangeSelect) {
      first = rangeBound(*range->left, constant);
      last = rangeBound(*range->right, constant);
    }
  }
  if (!first || !last) {
    context.addDiag(diag::EnumRangeNotConstant, decl.sourceRange()) << base;
    return false;
  }
  int64_t step = *first <= *last ? 1 : -1;
  // The difference is one less than the number of names: `[0:65535]` gives 65535 and passes with
  // 65536 names, `[0:65536]` is refused.
  if ((*last - *first) * step >= maxEnumRangeNames) {
    context.addDiag(diag::EnumRangeTooLarge, decl.sourceRange())
        << base << uint64_t(maxEnumRangeNames);
    return false;
  }
  // The end test follows the push so that the last name is included in either direction:
  // `name[3:1]` yields name3, name2, name1.
  for (int64_t i = *first;; i += step) {
    // The joined string dies with this statement, so the view in `names` has to refer to the
    // compilation's copy.
    names.push_back(comp.copyString(std::string(base) + std::to_string(i)));
    if (i == *last)
      break;
  }
  return true;
}

} // namespace slang::ast
