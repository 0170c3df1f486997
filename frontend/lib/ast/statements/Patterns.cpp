//===- Patterns.cpp - Binding the patterns of matches -------------------===//

#include "slang/ast/Patterns.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/Expression.h"
#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/diagnostics/DiagnosticCodes.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallPtrSet.h"

namespace slang::ast {

using namespace syntax;

SLANG_DEFINE_ENUM_TO_STRING(PatternKind, SLANG_PATTERN_KINDS)

namespace {

/// The members of a tagged union, or null when `type` is none.
const Scope *taggedUnionMembers(const Type &type) {
  // The canonical type is used so that a typedef of a tagged union is accepted. An untagged union
  // gives null, just like a type that is no union.
  const Type &canonical = type.getCanonicalType();
  if (auto *packed = canonical.as_if<PackedUnionType>())
    return packed->isTagged ? packed : nullptr;
  if (auto *unpacked = canonical.as_if<UnpackedUnionType>())
    return unpacked->isTagged ? unpacked : nullptr;
  return nullptr;
}

/// The members of a struct, or null when `type` is none.
const Scope *structMembers(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (auto *packed = canonical.as_if<PackedStructType>())
    return packed;
  if (auto *unpacked = canonical.as_if<UnpackedStructType>())
    return unpacked;
  return nullptr;
}

// Binds a pattern by recursion, passing each nested pattern the type of the part it matches. The
// nested calls share one variable list, so a name repeated at another depth is caught, and the
// list follows source order: `'{.a, tagged X .b}` gives a, then b.
class PatternBinder {
public:
  PatternBinder(const ASTContext &context,
                llvm::SmallVectorImpl<const PatternVarSymbol *> &variables)
      : context(context), comp(context.getCompilation()), variables(variables) {
  }

  const Pattern &bind(const PatternSyntax &syntax, const Type &target) {
    SourceRange range = syntax.sourceRange();
    // A bad target was reported where it came from; the pattern still
    // declares its variables so that the guarded code binds quietly.
    switch (syntax.kind) {
    case SyntaxKind::WildcardPattern:
      return comp.emplace<WildcardPattern>(target, range);
    case SyntaxKind::VariablePattern:
      return bindVariable(syntax.as<VariablePatternSyntax>(), target, range);
    case SyntaxKind::ExpressionPattern:
      return bindConstant(syntax.as<ExpressionPatternSyntax>(), target, range);
    case SyntaxKind::TaggedPattern:
      return bindTagged(syntax.as<TaggedPatternSyntax>(), target, range);
    case SyntaxKind::StructurePattern:
      return bindStructure(syntax.as<StructurePatternSyntax>(), target, range);
    default:
      context.addDiag(diag::UnsupportedExpression, range);
      return invalid(nullptr, range);
    }
  }

private:
  // The error type and bad() tell the enclosing pattern to become invalid too, without a second
  // diagnostic. `child` may be null.
  const Pattern &invalid(const Pattern *child, SourceRange range) {
    return comp.emplace<InvalidPattern>(child, comp.getErrorType(), range);
  }

  const Pattern &bindVariable(const VariablePatternSyntax &syntax,
                              const Type &target, SourceRange range) {
    std::string_view name = syntax.variableName.valueText();
    auto &variable =
        comp.emplace<PatternVarSymbol>(name, syntax.variableName.location());
    variable.setSyntax(syntax);
    // The variable takes the type of the part it stands for, or the error type if the target was
    // bad.
    variable.setType(target);
    // A repeated name is not added to the list, so the scope filled from it later gets the first
    // variable alone.
    for (const PatternVarSymbol *earlier : variables) {
      if (earlier->name == name) {
        context.addDiag(diag::PatternVariableRepeated,
                        syntax.variableName.range())
            << name;
        return invalid(nullptr, range);
      }
    }
    variables.push_back(&variable);
    return comp.emplace<VariablePattern>(target, variable, range);
  }

  const Pattern &bindConstant(const ExpressionPatternSyntax &syntax,
                              const Type &target, SourceRange range) {
    // Same scope and location as the surrounding code, with the constant flag added. The pattern's
    // own variables are not members of that scope yet, so an expression in the pattern cannot
    // refer to them.
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    // With a bad target there is no type to convert to, so the expression is bound on its own;
    // otherwise it is bound as a value assigned to the target type.
    const Expression &expr =
        target.isError()
            ? Expression::bind(*syntax.expr, constant)
            : Expression::bindRValue(target, *syntax.expr, constant);
    if (expr.bad())
      return invalid(nullptr, range);
    // The value is thrown away: evaluation here just proves that the expression is constant, and
    // the pattern keeps the expression itself. The fresh context holds no local variables.
    EvalContext evalContext(comp);
    if (expr.eval(evalContext).bad()) {
      context.addDiag(diag::PatternNotConstant, syntax.expr->sourceRange());
      return invalid(nullptr, range);
    }
    return comp.emplace<ConstantPattern>(target, expr, range);
  }

  const Pattern &bindTagged(const TaggedPatternSyntax &syntax,
                            const Type &target, SourceRange range) {
    if (target.isError())
      return invalid(nested(syntax.pattern, target), range);
    // On the error paths for the target and the member name, the nested pattern is still bound,
    // against the error type, so that its variables exist for the guard and the statement.
    const Scope *members = taggedUnionMembers(target);
    if (!members) {
      context.addDiag(diag::TaggedNotTaggedUnion, range) << target.toString();
      return invalid(nested(syntax.pattern, comp.getErrorType()), range);
    }
    std::string_view name = syntax.memberName.valueText();
    const FieldSymbol *member = members->find<FieldSymbol>(name);
    if (!member) {
      context.addDiag(diag::UnknownMember, syntax.memberName.range())
          << name << target.toString();
      return invalid(nested(syntax.pattern, comp.getErrorType()), range);
    }
    const Type &memberType = member->getType();
    // A void member carries no value, so `tagged Name` alone is the valid form for it.
    if (syntax.pattern && memberType.isVoid()) {
      context.addDiag(diag::TaggedVoidMemberValue,
                      syntax.pattern->sourceRange())
          << name;
      return invalid(nullptr, range);
    }
    // Stays null when no nested pattern was written; the tagged pattern then names the member
    // without looking at its value.
    const Pattern *value = nested(syntax.pattern, memberType);
    if (value && value->bad())
      return invalid(value, range);
    return comp.emplace<TaggedPattern>(target, *member, value, range);
  }

  // The pointer outlives this call because the patterns are allocated in the compilation.
  const Pattern *nested(const PatternSyntax *syntax, const Type &target) {
    return syntax ? &bind(*syntax, target) : nullptr;
  }

  const Pattern &bindStructure(const StructurePatternSyntax &syntax,
                               const Type &target, SourceRange range) {
    const Scope *members = target.isError() ? nullptr : structMembers(target);
    if (!members) {
      if (!target.isError())
        context.addDiag(diag::StructurePatternNotStruct, range)
            << target.toString();
      // Bound for their variables alone; the results are dropped.
      for (const StructurePatternMemberSyntax *item : syntax.members)
        bind(patternOf(*item), comp.getErrorType());
      return invalid(nullptr, range);
    }

    // Ordered patterns are matched to fields by position in this list, which follows declaration
    // order and leaves out members that are not fields.
    llvm::SmallVector<const FieldSymbol *, 8> fields;
    for (const Symbol &member : members->members())
      if (auto *field = member.as_if<FieldSymbol>())
        fields.push_back(field);

    llvm::SmallVector<StructurePattern::FieldPattern, 8> patterns;
    llvm::SmallPtrSet<const FieldSymbol *, 8> seen;
    bool bad = false;
    size_t position = 0;
    bool ordered = false;
    for (const StructurePatternMemberSyntax *item : syntax.members) {
      const FieldSymbol *field = nullptr;
      if (auto *named = item->as_if<NamedStructurePatternMemberSyntax>()) {
        std::string_view name = named->name.valueText();
        field = members->find<FieldSymbol>(name);
        if (!field) {
          context.addDiag(diag::UnknownMember, named->name.range())
              << name << target.toString();
        } else if (!seen.insert(field).second) {
          // The insert fails when the field was named before. Clearing `field` then makes the
          // repeated pattern bind against the error type and marks the structure bad below.
          context.addDiag(diag::StructurePatternRepeated, named->name.range())
              << name;
          field = nullptr;
        }
      } else {
        ordered = true;
        // A pattern past the last field keeps a null field and is reported once, by the count
        // check after the loop: three patterns for a struct of two fields give counts 3 and 2.
        if (position < fields.size())
          field = fields[position];
      }
      ++position;
      // Bound even when no field was found, since the pattern may declare variables that later
      // code uses.
      const Pattern &pattern = bind(
          patternOf(*item), field ? field->getType() : comp.getErrorType());
      bad |= !field || pattern.bad();
      patterns.push_back({field, &pattern});
    }
    // Ordered patterns must cover the struct exactly, while named ones may leave fields out: for
    // fields a and b, `'{a: .x}` is accepted but `'{.x}` is an error with counts 1 and 2.
    if (ordered && patterns.size() != fields.size()) {
      context.addDiag(diag::StructurePatternCount, range)
          << uint64_t(patterns.size()) << uint64_t(fields.size())
          << target.toString();
      bad = true;
    }
    // The bound sub-patterns are dropped here, but their variables stay in the shared list.
    if (bad)
      return invalid(nullptr, range);

    // `patterns` lives on the stack, so the pattern needs its own copy in the compilation's
    // allocator. At least one slot is requested, even for an empty list.
    auto *memory = comp.getAllocator().Allocate<StructurePattern::FieldPattern>(
        patterns.size() ? patterns.size() : 1);
    std::copy(patterns.begin(), patterns.end(), memory);
    return comp.emplace<StructurePattern>(
        target,
        std::span<const StructurePattern::FieldPattern>(memory,
                                                        patterns.size()),
        range);
  }

  static const PatternSyntax &
  patternOf(const StructurePatternMemberSyntax &item) {
    if (auto *named = item.as_if<NamedStructurePatternMemberSyntax>())
      return *named->pattern;
    return *item.as<OrderedStructurePatternMemberSyntax>().pattern;
  }

  const ASTContext &context;
  Compilation &comp;
  // The caller's list, filled as variables are found. The binder holds references alone and must
  // not outlive the call that made it.
  llvm::SmallVectorImpl<const PatternVarSymbol *> &variables;
};

} // namespace

// Appends to `variables` without clearing it, so names already in the list count as repeats. The
// variables belong to no scope yet; the caller has to add them to one.
const Pattern &
Pattern::bind(const PatternSyntax &syntax, const Type &target,
              llvm::SmallVectorImpl<const PatternVarSymbol *> &variables,
              const ASTContext &context) {
  return PatternBinder(context, variables).bind(syntax, target);
}

} // namespace slang::ast
