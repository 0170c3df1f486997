//===- KindNames.cpp - Printed names of the AST's enumerations ------------===//

#include "slang/ast/AssertionKind.h"
#include "slang/ast/ExpressionKind.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/StatementKind.h"
#include "slang/ast/SymbolKind.h"
#include "slang/ast/TimingControlKind.h"

namespace slang::ast {

// Maps AST enumerations to text, and direction keyword tokens to ArgumentDirection. The macro
// lines pair an enumeration with the list macro of its enumerators, while the functions after them
// spell out source keywords by hand, since those differ from the enumerator names. The functions
// keep no state, and the string views they return point at literals, so callers may hold them
// indefinitely.
SLANG_DEFINE_ENUM_TO_STRING(SymbolKind, SLANG_SYMBOL_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(ExpressionKind, SLANG_EXPRESSION_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(UnaryOperator, SLANG_UNARY_OPERATORS)
SLANG_DEFINE_ENUM_TO_STRING(BinaryOperator, SLANG_BINARY_OPERATORS)
SLANG_DEFINE_ENUM_TO_STRING(RangeSelectionKind, SLANG_RANGE_SELECTION_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(ConversionKind, SLANG_CONVERSION_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(StatementKind, SLANG_STATEMENT_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(StatementBlockKind, SLANG_STATEMENT_BLOCK_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(CaseStatementCondition,
                            SLANG_CASE_STATEMENT_CONDITIONS)
SLANG_DEFINE_ENUM_TO_STRING(UniquePriorityCheck, SLANG_UNIQUE_PRIORITY_CHECKS)
SLANG_DEFINE_ENUM_TO_STRING(TimingControlKind, SLANG_TIMING_CONTROL_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(EdgeKind, SLANG_EDGE_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(AssertionExprKind, SLANG_ASSERTION_EXPR_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(UnaryAssertionOperator,
                            SLANG_UNARY_ASSERTION_OPERATORS)
SLANG_DEFINE_ENUM_TO_STRING(BinaryAssertionOperator,
                            SLANG_BINARY_ASSERTION_OPERATORS)
SLANG_DEFINE_ENUM_TO_STRING(AssertionKind, SLANG_ASSERTION_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(SequenceRepetitionKind,
                            SLANG_SEQUENCE_REPETITION_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(ProceduralBlockKind, SLANG_PROCEDURAL_BLOCK_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(SubroutineKind, SLANG_SUBROUTINE_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(ArgumentDirection, SLANG_ARGUMENT_DIRECTIONS)
SLANG_DEFINE_ENUM_TO_STRING(VariableLifetime, SLANG_VARIABLE_LIFETIMES)
SLANG_DEFINE_ENUM_TO_STRING(DefinitionKind, SLANG_DEFINITION_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(PrimitiveKind, SLANG_PRIMITIVE_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(NetKind, SLANG_NET_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(DriveStrength, SLANG_DRIVE_STRENGTHS)
SLANG_DEFINE_ENUM_TO_STRING(ChargeStrength, SLANG_CHARGE_STRENGTHS)
SLANG_DEFINE_ENUM_TO_STRING(ElabSystemTaskKind, SLANG_ELAB_SYSTEM_TASK_KINDS)
SLANG_DEFINE_ENUM_TO_STRING(ForwardTypedefCategory,
                            SLANG_FORWARD_TYPEDEF_CATEGORIES)
SLANG_DEFINE_ENUM_TO_STRING(Visibility, SLANG_VISIBILITIES)
SLANG_DEFINE_ENUM_TO_STRING(RandMode, SLANG_RAND_MODES)

std::string_view getProcedureKindKeyword(ProceduralBlockKind kind) {
  // There is no default label, so compilers that check switches over enumerations can point out an
  // enumerator added without a keyword here.
  switch (kind) {
  case ProceduralBlockKind::Initial:
    return "initial";
  case ProceduralBlockKind::Final:
    return "final";
  case ProceduralBlockKind::Always:
    return "always";
  case ProceduralBlockKind::AlwaysComb:
    return "always_comb";
  case ProceduralBlockKind::AlwaysLatch:
    return "always_latch";
  // The keyword can't be derived by lowercasing the enumerator: AlwaysFF would give "alwaysff",
  // not "always_ff".
  case ProceduralBlockKind::AlwaysFF:
    return "always_ff";
  }
  // Reached when the value matches none of the cases, such as an out-of-range integer cast to the
  // enumeration; the result is still printable text, not an empty view.
  return "<invalid>";
}

// Works in the opposite direction to getDirectionKeyword: InputKeyword gives In, which that
// function prints as "input". A direction added to one needs its counterpart in the other to keep
// the round trip.
std::optional<ArgumentDirection> getDirection(parsing::TokenKind kind) {
  switch (kind) {
  case parsing::TokenKind::InputKeyword:
    return ArgumentDirection::In;
  case parsing::TokenKind::OutputKeyword:
    return ArgumentDirection::Out;
  case parsing::TokenKind::InoutKeyword:
    return ArgumentDirection::InOut;
  case parsing::TokenKind::RefKeyword:
    return ArgumentDirection::Ref;
  // Token kinds cover far more than directions, so other tokens are an expected input here. The
  // empty optional tells the caller that no direction was written, and no default direction is
  // chosen on its behalf.
  default:
    return std::nullopt;
  }
}

std::string_view getDirectionKeyword(ArgumentDirection direction) {
  switch (direction) {
  case ArgumentDirection::In:
    return "input";
  case ArgumentDirection::Out:
    return "output";
  case ArgumentDirection::InOut:
    return "inout";
  case ArgumentDirection::Ref:
    return "ref";
  }
  // As with procedure kinds, a value outside the cases yields a marker that is not a keyword, so
  // it can't be mistaken for a real direction.
  return "<invalid>";
}

// The result is the bare lowercase keyword without an article or capital, so text built around it
// has to supply those.
std::string_view getDefinitionKindString(DefinitionKind kind) {
  switch (kind) {
  case DefinitionKind::Module:
    return "module";
  case DefinitionKind::Interface:
    return "interface";
  case DefinitionKind::Program:
    return "program";
  }
  return "<invalid>";
}

} // namespace slang::ast
