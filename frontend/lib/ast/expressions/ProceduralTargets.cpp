//===- ProceduralTargets.cpp - What a procedure may write ---------------===//
//
// The left side of a procedural assignment and the operand of `++`/`--`
// must denote storage: a variable, a select or member of one, or a
// concatenation of such. Parameters, enum values, constants, literals and
// the results of operators and calls are values only.
//
//===----------------------------------------------------------------------===//

#include "ProceduralTargets.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"

namespace slang::ast {

namespace {

class TargetChecker {
public:
  explicit TargetChecker(const ASTContext &context) : context(context) {}

  bool check(const Expression &expr) {
    switch (expr.kind) {
    case ExpressionKind::Invalid:
      return false;
    case ExpressionKind::NamedValue:
      return symbol(expr.as<NamedValueExpression>().symbol, expr);
    case ExpressionKind::HierarchicalValue:
      return symbol(expr.as<HierarchicalValueExpression>().symbol, expr);
    case ExpressionKind::ElementSelect:
      return check(expr.as<ElementSelectExpression>().value());
    case ExpressionKind::RangeSelect:
      return check(expr.as<RangeSelectExpression>().value());
    case ExpressionKind::MemberAccess: {
      auto &access = expr.as<MemberAccessExpression>();
      // A member of a struct or union is storage when the whole value is;
      // a class property or an interface member is storage of its own.
      if (access.member.kind == SymbolKind::Field)
        return check(access.value());
      return symbol(access.member, expr);
    }
    case ExpressionKind::Concatenation:
      for (const Expression *operand :
           expr.as<ConcatenationExpression>().operands())
        if (!check(*operand))
          return false;
      return true;
    case ExpressionKind::IntegerLiteral:
    case ExpressionKind::RealLiteral:
    case ExpressionKind::TimeLiteral:
    case ExpressionKind::UnbasedUnsizedIntegerLiteral:
    case ExpressionKind::NullLiteral:
    case ExpressionKind::StringLiteral:
    case ExpressionKind::UnboundedLiteral:
    case ExpressionKind::UnaryOp:
    case ExpressionKind::BinaryOp:
    case ExpressionKind::ConditionalOp:
    case ExpressionKind::Inside:
    case ExpressionKind::Replication:
    case ExpressionKind::Conversion:
    case ExpressionKind::Call:
    case ExpressionKind::Assignment:
      context.addDiag(diag::AssignTargetNotLValue, expr.sourceRange);
      return false;
    default:
      // Streams, patterns and other targets check their own parts.
      return true;
    }
  }

private:
  bool symbol(const Symbol &target, const Expression &expr) {
    switch (target.kind) {
    case SymbolKind::Variable:
      if (hasFlag(target.as<VariableSymbol>().flags, VariableFlags::Const)) {
        report(diag::AssignTargetConst, target, expr);
        return false;
      }
      return true;
    case SymbolKind::Net:
      // Procedural writes to nets are reported by the statement binder.
      return true;
    case SymbolKind::ModportPort:
      if (target.as<ModportPortSymbol>().direction == ArgumentDirection::In)
        return report(diag::AssignTargetNotVariable, target, expr);
      return true;
    case SymbolKind::FormalArgument:
    case SymbolKind::Field:
    case SymbolKind::ClassProperty:
    case SymbolKind::Iterator:
    case SymbolKind::PatternVar:
    case SymbolKind::ClockVar:
    case SymbolKind::LocalAssertionVar:
      return true;
    case SymbolKind::Parameter:
    case SymbolKind::EnumValue:
    case SymbolKind::Specparam:
    case SymbolKind::Genvar:
      return report(diag::AssignTargetNotVariable, target, expr);
    default:
      return true;
    }
  }

  bool report(DiagCode code, const Symbol &target, const Expression &expr) {
    Diagnostic &diag = context.addDiag(code, expr.sourceRange);
    diag << target.name;
    diag.addNote(diag::NoteAssignTargetDeclared, target.location)
        << target.name;
    return false;
  }

  const ASTContext &context;
};

} // namespace

bool checkProceduralTarget(const Expression &target,
                           const ASTContext &context) {
  return TargetChecker(context).check(target);
}

} // namespace slang::ast
