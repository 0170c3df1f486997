//===- CoverageOptions.cpp - option and type_option of coverage items -----===//
//
// A covergroup, each coverpoint and each cross have an `option` variable,
// set per instance, and a `type_option` variable, shared by all instances
// and assigned only constants in the declaration. Both are structures whose
// members depend on the level (IEEE 1800-2017 19.7, tables 19-1 to 19-3);
// naming any other member is an error.
//
//===----------------------------------------------------------------------===//

#include "CoverageElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Builds the structures behind `option` and `type_option` from one table and binds the assignments
// to their members. `makeCoverageOptionVariables` has to run first for an item, since
// `bindCoverageOptions` looks member names up in the types of the variables passed to it. The
// table's level masks decide which fields a structure gets, so a member not allowed at a level
// fails in the same lookup as a misspelt one. Assignments that bind are returned in source order,
// in memory of the compilation's allocator.
enum class FieldType { Int, Bit, String };

/// Which levels have the member, as `option` and as `type_option`.
struct OptionField {
  std::string_view name;
  FieldType type;
  // Masks with one bit per `CoverageLevel`; 0 means that no level has the member in that variable.
  uint8_t optionLevels;
  uint8_t typeOptionLevels;
};

// The enumerators count from 0, so the bits are 1, 2 and 4 and `all` is 7. A new level needs its
// own bit here and in `all`.
constexpr uint8_t group = 1 << int(CoverageLevel::Covergroup);
constexpr uint8_t point = 1 << int(CoverageLevel::Coverpoint);
constexpr uint8_t cross = 1 << int(CoverageLevel::Cross);
constexpr uint8_t all = group | point | cross;

// The order of the rows is the order of the fields in the structures, so moving a row changes
// field indices.
constexpr OptionField optionFields[] = {
    {"name", FieldType::String, group, 0},
    {"weight", FieldType::Int, all, all},
    {"goal", FieldType::Int, all, all},
    {"comment", FieldType::String, all, all},
    {"at_least", FieldType::Int, all, 0},
    {"auto_bin_max", FieldType::Int, group | point, 0},
    {"cross_num_print_missing", FieldType::Int, group | cross, 0},
    {"detect_overlap", FieldType::Bit, group | point, 0},
    {"per_instance", FieldType::Bit, group, 0},
    {"get_inst_coverage", FieldType::Bit, group, 0},
    {"strobe", FieldType::Bit, 0, group},
    {"merge_instances", FieldType::Bit, 0, group},
    {"distribute_first", FieldType::Bit, 0, group},
};

bool hasField(const OptionField &field, CoverageLevel level, bool isType) {
  uint8_t levels = isType ? field.typeOptionLevels : field.optionLevels;
  // For `cross_num_print_missing` the option mask is 1 | 4 = 5: a coverpoint tests 5 & 2 = 0 and
  // lacks it, a cross tests 5 & 4 = 4 and has it.
  return (levels & (1 << int(level))) != 0;
}

// Text for the diagnostic on unknown members, which names the level and whether the type's options
// were meant.
std::string_view levelName(CoverageLevel level, bool isType) {
  switch (level) {
  case CoverageLevel::Covergroup:
    return isType ? "covergroup type" : "covergroup";
  case CoverageLevel::Coverpoint:
    return isType ? "coverpoint type" : "coverpoint";
  case CoverageLevel::Cross:
    return isType ? "cross type" : "cross";
  }
  return "";
}

const Type &fieldType(Compilation &comp, FieldType type) {
  switch (type) {
  case FieldType::Int:
    return comp.getIntType();
  case FieldType::Bit:
    return comp.getBitType();
  case FieldType::String:
    return comp.getStringType();
  }
  return comp.getErrorType();
}

// Every call creates a new structure type, so the `option` variables of two coverpoints have
// distinct types even though their fields are alike.
VariableSymbol &makeOptionVariable(Compilation &comp, const Scope &owner,
                                   CoverageLevel level, bool isType,
                                   SourceLocation location) {
  auto &type = comp.emplace<UnpackedStructType>(comp, location);
  type.setParent(owner);
  uint32_t index = 0;
  for (const OptionField &field : optionFields) {
    if (!hasField(field, level, isType))
      continue;
    // The index advances only for accepted fields, which keeps it without gaps: in a coverpoint's
    // `option`, `name` is skipped and `weight` gets 0, and `detect_overlap` gets 5.
    auto &member = comp.emplace<FieldSymbol>(field.name, location, 0, index++);
    member.setType(fieldType(comp, field.type));
    type.addMember(member);
  }
  // The lifetime reflects the sharing: `type_option` is static, one for all instances, while
  // `option` is automatic.
  auto &variable = comp.emplace<VariableSymbol>(
      isType ? "type_option" : "option", location,
      isType ? VariableLifetime::Static : VariableLifetime::Automatic);
  variable.flags = variable.flags | VariableFlags::CompilerGenerated;
  variable.setType(type);
  // The variable is linked to its owner but not added to the owner's members here; callers reach
  // it through the pointers they are given.
  variable.setParent(owner);
  return variable;
}

/// `option.name` or `type_option.name` on the left of an option
/// assignment: the two name tokens, or false when it is not of that form.
bool optionTarget(const ExpressionSyntax &syntax, parsing::Token &prefix,
                  parsing::Token &member) {
  // The same text can arrive as a scoped name or as a member access, so both shapes are taken
  // apart. A scoped name must use a dot, which rules out `option::weight`.
  if (auto *scoped = syntax.as_if<ScopedNameSyntax>()) {
    auto *left = scoped->left->as_if<IdentifierNameSyntax>();
    auto *right = scoped->right->as_if<IdentifierNameSyntax>();
    if (!left || !right || scoped->separator.kind != parsing::TokenKind::Dot)
      return false;
    prefix = left->identifier;
    member = right->identifier;
  } else if (auto *access = syntax.as_if<MemberAccessExpressionSyntax>()) {
    auto *left = access->left->as_if<IdentifierNameSyntax>();
    if (!left)
      return false;
    prefix = left->identifier;
    member = access->name;
  } else {
    return false;
  }
  // The tokens are already written when this test fails, so they are meaningful only after a true
  // result.
  return prefix.valueText() == "option" || prefix.valueText() == "type_option";
}

const Expression *bindOption(const CoverageOptionSyntax &syntax,
                             const VariableSymbol *option,
                             const VariableSymbol *typeOption,
                             const Scope &valueScope, CoverageLevel level) {
  Compilation &comp = valueScope.getCompilation();
  ASTContext context(valueScope, LookupLocation::max);
  // What the parser could not read has been reported already.
  if (!syntax.expr->sourceRange().start().valid())
    return nullptr;
  auto *assign = syntax.expr->as_if<BinaryExpressionSyntax>();
  parsing::Token prefix, member;
  if (!assign || assign->kind != SyntaxKind::AssignmentExpression ||
      !optionTarget(*assign->left, prefix, member)) {
    context.addDiag(diag::CoverageOptionNotOption, syntax.expr->sourceRange());
    return nullptr;
  }
  bool isType = prefix.valueText() == "type_option";
  const VariableSymbol *variable = isType ? typeOption : option;
  const Scope *fields =
      variable ? variable->getType().getCanonicalType().scopeOrNull() : nullptr;
  const Symbol *found = fields ? fields->find(member.valueText()) : nullptr;
  auto *field = found ? found->as_if<FieldSymbol>() : nullptr;
  // A missing variable ends up here too, as `fields` is then null. Past this check `variable` is
  // therefore known to be non-null. For example, `type_option.at_least` in a coverpoint is
  // reported with `coverpoint type`, its type mask being 0.
  if (!field) {
    context.addDiag(diag::CoverageOptionUnknown, member.range())
        << member.valueText() << levelName(level, isType);
    return nullptr;
  }

  SourceRange targetRange = assign->left->sourceRange();
  // The target is built by hand from the variable passed in, so it does not depend on what
  // `option` would mean to a lookup in `valueScope`.
  const Expression &lhs = comp.emplace<MemberAccessExpression>(
      field->getType(),
      comp.emplace<NamedValueExpression>(*variable, prefix.range()), *field,
      targetRange);
  // Binding against the field's type applies the assignment rules, so the value of `weight` must
  // be assignable to `int`.
  const Expression &rhs =
      Expression::bindRValue(*lhs.type, *assign->right, context);
  if (rhs.bad())
    return nullptr;
  // Only `type_option` values must be constant. The evaluation is a check; its result is dropped
  // and the assignment keeps the bound expression.
  if (isType) {
    EvalContext evalContext(comp);
    if (rhs.eval(evalContext).bad()) {
      context.addDiag(diag::CoverageTypeOptionNotConstant, rhs.sourceRange)
          << member.valueText();
      return nullptr;
    }
  }
  return &comp.emplace<AssignmentExpression>(*lhs.type, lhs, rhs, false,
                                             syntax.expr->sourceRange());
}

} // namespace

void makeCoverageOptionVariables(Compilation &comp, const Scope &owner,
                                 CoverageLevel level, SourceLocation location,
                                 const VariableSymbol *&option,
                                 const VariableSymbol *&typeOption) {
  option = &makeOptionVariable(comp, owner, level, false, location);
  typeOption = &makeOptionVariable(comp, owner, level, true, location);
}

std::span<const Expression *const>
bindCoverageOptions(std::span<MemberSyntax *const> members,
                    const VariableSymbol *option,
                    const VariableSymbol *typeOption, const Scope &valueScope,
                    CoverageLevel level) {
  Compilation &comp = valueScope.getCompilation();
  llvm::SmallVector<const Expression *, 4> bound;
  // Members other than option assignments are passed over and failed assignments are left out, so
  // the result may be shorter than the number of assignments written.
  for (const MemberSyntax *member : members)
    if (auto *assignment = member->as_if<CoverageOptionSyntax>())
      if (const Expression *expr =
              bindOption(*assignment, option, typeOption, valueScope, level))
        bound.push_back(expr);
  if (bound.empty())
    return {};
  // The vector dies with this call, so the pointers are copied to memory that the returned span
  // can refer to.
  auto *memory = comp.getAllocator().Allocate<const Expression *>(bound.size());
  std::copy(bound.begin(), bound.end(), memory);
  return {memory, bound.size()};
}

} // namespace slang::ast
