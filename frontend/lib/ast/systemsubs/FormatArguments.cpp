//===- FormatArguments.cpp - Matching format specifiers with arguments ----===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/SFormat.h"
#include "slang/ast/types/AllTypes.h"

#include <cctype>

namespace slang::ast {

namespace {

/// A format string written as a literal, seen through the conversions
/// binding may have put around it.
const StringLiteral *formatLiteral(const Expression &arg) {
  // Conversions can be nested, so they are peeled until something else appears. The result is null
  // when that is not a string literal.
  const Expression *current = &arg;
  while (auto *conversion = current->as_if<ConversionExpression>())
    current = &conversion->operand();
  return current->as_if<StringLiteral>();
}

/// Whether a value of `type` can be printed with `specifier`.
bool acceptsType(char specifier, const Type &type, const ASTContext &context,
                 const Expression &arg) {
  // The canonical type lets typedefs be judged by what they name. A false result leaves the
  // diagnostic to the caller.
  const Type &canonical = type.getCanonicalType();
  // Upper and lower case specifiers are equivalent here. The cast is needed because `std::tolower`
  // is undefined for negative `char` values.
  switch (std::tolower(static_cast<unsigned char>(specifier))) {
  case 'b':
  case 'o':
  case 'd':
  case 'h':
  case 'x':
  case 'c':
  case 'v':
  case 'u':
  case 'z':
    // A real gets its own diagnostic, and returning true then keeps the caller from adding a type
    // mismatch and failing the call.
    if (canonical.isFloating()) {
      context.addDiag(diag::FormatRealForInteger, arg.sourceRange) << specifier;
      return true;
    }
    return canonical.isIntegral() || canonical.isString() || canonical.isEnum();
  case 't':
  case 'e':
  case 'f':
  case 'g':
    return canonical.isNumeric();
  case 's':
    return canonical.isIntegral() || canonical.isString();
  default:
    // `%p` prints any value.
    return !canonical.isVoid();
  }
}

} // namespace

// `index` is a cursor shared by the loop and the specifier callback. In `$display("%d %s", a, b,
// "%h", c)` the first literal consumes `a` and `b`, so the loop resumes at the second literal,
// which consumes `c`. `first` indexes the full argument list, including a method's object.
bool checkFormatArguments(const ASTContext &context,
                          SystemSubroutine::Args args, size_t first,
                          std::string_view name, bool strict) {
  size_t index = first;
  bool ok = true;
  bool sawFormat = false;
  while (index < args.size()) {
    const Expression &arg = *args[index++];
    const StringLiteral *literal = formatLiteral(arg);
    // Outside strict mode a non-literal that no specifier consumed is simply printed, and each
    // literal starts a new format.
    if (!literal || (strict && sawFormat)) {
      if (strict) {
        if (!sawFormat) {
          // A format built at run time cannot be checked here.
          return ok;
        }
        // `index` has already moved past `arg`, hence the + 1: for `$sformatf("%d", a, b)` it is 3
        // of 3, giving one surplus argument. The surplus is reported without turning `ok` false.
        context.addDiag(diag::FormatTooManyArguments, arg.sourceRange)
            << uint64_t(args.size() - index + 1);
        return ok;
      }
      continue;
    }
    sawFormat = true;
    std::string_view text = literal->getValue();
    SFormat::parse(
        text, [](std::string_view) {},
        [&](char specifier, std::string_view spec,
            const SFormat::FormatOptions &) {
          if (!SFormat::isArgumentSpecifier(specifier))
            return;
          if (index >= args.size()) {
            context.addDiag(diag::FormatTooFewArguments, arg.sourceRange)
                << spec;
            ok = false;
            return;
          }
          const Expression &value = *args[index++];
          // An empty argument still uses up its specifier, but it has no value whose type could be
          // checked.
          if (value.kind == ExpressionKind::EmptyArgument)
            return;
          if (!acceptsType(specifier, *value.type, context, value)) {
            context.addDiag(diag::FormatMismatchedType, value.sourceRange)
                << value.type->toString() << specifier;
            ok = false;
          }
        },
        [&](DiagCode code, std::string_view spec) {
          // These three codes take the specifier character as a parameter, which is the last one
          // in the specifier text.
          auto &diag = context.addDiag(code, arg.sourceRange);
          if (code == diag::FormatSpecifierUnknown ||
              code == diag::FormatSpecifierWidthNotAllowed ||
              code == diag::FormatSpecifierPrecisionNotAllowed)
            diag << spec.back();
          ok = false;
        });
  }
  return ok;
}

} // namespace slang::ast
