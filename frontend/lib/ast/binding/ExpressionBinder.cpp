//===- ExpressionBinder.cpp - Expressions from syntax ---------------------===//

#include "../assertions/AssertionBinding.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/syntax/AllSyntax.h"

#include "../classes/ClassElaboration.h"
#include "../coverage/CoverageElaboration.h"
#include "../elaboration/Elaboration.h"
#include "../expressions/ArrayMethodNames.h"
#include "../expressions/SideEffectExpressions.h"
#include "../expressions/StringOperators.h"
#include "../expressions/TargetTypedBinding.h"
#include "../statements/ClockingUses.h"
#include "../types/VirtualInterfaces.h"
#include "HierarchicalNames.h"
#include "ModportAccess.h"

#include "llvm/ADT/SmallVector.h"

#include <string>
#include <utility>

namespace slang::ast {

using namespace syntax;

namespace {

// Nullopt tells bindKind to go on to the binary table. Increment and decrement are absent here
// because bindKind's switch hands them to the side effect binder first.
std::optional<UnaryOperator> unaryOperatorFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::UnaryPlusExpression:
    return UnaryOperator::Plus;
  case SyntaxKind::UnaryMinusExpression:
    return UnaryOperator::Minus;
  case SyntaxKind::UnaryBitwiseNotExpression:
    return UnaryOperator::BitwiseNot;
  case SyntaxKind::UnaryBitwiseAndExpression:
    return UnaryOperator::BitwiseAnd;
  case SyntaxKind::UnaryBitwiseOrExpression:
    return UnaryOperator::BitwiseOr;
  case SyntaxKind::UnaryBitwiseXorExpression:
    return UnaryOperator::BitwiseXor;
  case SyntaxKind::UnaryBitwiseNandExpression:
    return UnaryOperator::BitwiseNand;
  case SyntaxKind::UnaryBitwiseNorExpression:
    return UnaryOperator::BitwiseNor;
  case SyntaxKind::UnaryBitwiseXnorExpression:
    return UnaryOperator::BitwiseXnor;
  case SyntaxKind::UnaryLogicalNotExpression:
    return UnaryOperator::LogicalNot;
  default:
    return std::nullopt;
  }
}

// Nullopt sends bindKind on to its last fallbacks. Compound assignments such as `+=` have kinds of
// their own and are taken by the switch before this table is asked.
std::optional<BinaryOperator> binaryOperatorFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::AddExpression:
    return BinaryOperator::Add;
  case SyntaxKind::SubtractExpression:
    return BinaryOperator::Subtract;
  case SyntaxKind::MultiplyExpression:
    return BinaryOperator::Multiply;
  case SyntaxKind::DivideExpression:
    return BinaryOperator::Divide;
  case SyntaxKind::ModExpression:
    return BinaryOperator::Mod;
  case SyntaxKind::PowerExpression:
    return BinaryOperator::Power;
  case SyntaxKind::BinaryAndExpression:
    return BinaryOperator::BinaryAnd;
  case SyntaxKind::BinaryOrExpression:
    return BinaryOperator::BinaryOr;
  case SyntaxKind::BinaryXorExpression:
    return BinaryOperator::BinaryXor;
  case SyntaxKind::BinaryXnorExpression:
    return BinaryOperator::BinaryXnor;
  case SyntaxKind::EqualityExpression:
    return BinaryOperator::Equality;
  case SyntaxKind::InequalityExpression:
    return BinaryOperator::Inequality;
  case SyntaxKind::CaseEqualityExpression:
    return BinaryOperator::CaseEquality;
  case SyntaxKind::CaseInequalityExpression:
    return BinaryOperator::CaseInequality;
  case SyntaxKind::WildcardEqualityExpression:
    return BinaryOperator::WildcardEquality;
  case SyntaxKind::WildcardInequalityExpression:
    return BinaryOperator::WildcardInequality;
  case SyntaxKind::LessThanExpression:
    return BinaryOperator::LessThan;
  case SyntaxKind::LessThanEqualExpression:
    return BinaryOperator::LessThanEqual;
  case SyntaxKind::GreaterThanExpression:
    return BinaryOperator::GreaterThan;
  case SyntaxKind::GreaterThanEqualExpression:
    return BinaryOperator::GreaterThanEqual;
  case SyntaxKind::LogicalAndExpression:
    return BinaryOperator::LogicalAnd;
  case SyntaxKind::LogicalOrExpression:
    return BinaryOperator::LogicalOr;
  case SyntaxKind::LogicalImplicationExpression:
    return BinaryOperator::LogicalImplication;
  case SyntaxKind::LogicalEquivalenceExpression:
    return BinaryOperator::LogicalEquivalence;
  case SyntaxKind::LogicalShiftLeftExpression:
    return BinaryOperator::LogicalShiftLeft;
  case SyntaxKind::LogicalShiftRightExpression:
    return BinaryOperator::LogicalShiftRight;
  case SyntaxKind::ArithmeticShiftLeftExpression:
    return BinaryOperator::ArithmeticShiftLeft;
  case SyntaxKind::ArithmeticShiftRightExpression:
    return BinaryOperator::ArithmeticShiftRight;
  default:
    return std::nullopt;
  }
}

// Turns one syntax tree into a bound expression. `bind` is the entry for the root and for nested
// operands, and bindKind picks the helper by syntax kind. A helper that calls `bind` again shares
// this binder's concatenation state, while a `fromSyntax` factory receives just the context and so
// knows nothing of that state. Failures travel upwards as invalid expressions, which callers test
// with `bad()` before they look at a type.
class ExpressionBinder {
public:
  explicit ExpressionBinder(const ASTContext &context)
      : context(context), comp(context.getCompilation()),
        typeAllowed(hasFlag(context.flags, ASTFlags::AllowDataType)) {}

  const Expression &bind(const SyntaxNode &syntax) {
    // Only the whole expression may be a type, never an operand of it.
    bool typeHere = std::exchange(typeAllowed, false);
    // A type name is tried before the expression because an identifier that names a type would
    // otherwise go through bindKind as an ordinary value name.
    if (typeHere)
      if (const Expression *type = bindDataType(syntax))
        return *type;
    // Nesting is bounded by the parser's own depth limit.
    const Expression &result = bindKind(syntax);
    // Filled in just where it is still empty. `(a)` returns the very expression bound for `a`,
    // which already carries the inner syntax, and that link must not be replaced by the
    // parentheses.
    if (!result.syntax)
      const_cast<Expression &>(result).syntax = &syntax;
    return result;
  }

private:
  // Builds the invalid marker around an optional child. It reports nothing itself, so the
  // diagnostic has to come from the caller or from whatever the caller invoked.
  const Expression &bad(const Expression *child = nullptr) {
    return comp.emplace<InvalidExpression>(child, comp.getErrorType());
  }

  /// A data type or type name where the context allows one; null when the
  /// syntax is not one.
  const Expression *bindDataType(const SyntaxNode &syntax) {
    // Null here means the syntax is not a type, and `bind` then goes on to bind it as a value.
    const Type *type = context.tryBindTypeName(syntax);
    if (!type)
      return nullptr;
    return &comp.emplace<DataTypeExpression>(*type, syntax.sourceRange());
  }

  // Runs in stages: the switch for kinds with a helper of their own, the unary and binary tables,
  // the untargeted fallback, and last the reports. A new kind that needs special handling belongs
  // in the switch, ahead of the tables.
  const Expression &bindKind(const SyntaxNode &syntax) {
    SourceRange range = syntax.sourceRange();
    switch (syntax.kind) {
    case SyntaxKind::IntegerLiteralExpression:
      return bindUnsizedInteger(syntax.as<LiteralExpressionSyntax>().literal,
                                range);
    case SyntaxKind::IntegerVectorExpression:
      return bindVector(syntax.as<IntegerVectorExpressionSyntax>(), range);
    case SyntaxKind::RealLiteralExpression:
      return comp.emplace<RealLiteral>(
          comp.getRealType(),
          syntax.as<LiteralExpressionSyntax>().literal.realValue(), range);
    case SyntaxKind::TimeLiteralExpression:
      return bindTime(syntax.as<LiteralExpressionSyntax>().literal, range);
    case SyntaxKind::UnbasedUnsizedLiteralExpression:
      return bindUnbasedUnsized(syntax.as<LiteralExpressionSyntax>().literal,
                                range);
    case SyntaxKind::StringLiteralExpression: {
      std::string_view text =
          syntax.as<LiteralExpressionSyntax>().literal.valueText();
      // Eight bits per character, so `"ab"` is an unsigned two-state vector of 16 bits. An empty
      // text still gets 8, which keeps the type from being zero bits wide.
      bitwidth_t width = text.empty() ? 8 : bitwidth_t(text.size() * 8);
      return comp.emplace<StringLiteral>(comp.getType(width, false, false),
                                         text, range);
    }
    case SyntaxKind::NullLiteralExpression:
      return comp.emplace<NullLiteral>(comp.getNullType(), range);
    case SyntaxKind::WildcardLiteralExpression:
      // Inside a queue select `$` is an `int`, so that it can take part in index arithmetic such
      // as `q[$-1]`. applySelect sets the flag; elsewhere the literal keeps the unbounded type.
      return comp.emplace<UnboundedLiteral>(
          hasFlag(context.flags, ASTFlags::QueueSelect)
              ? comp.getIntType()
              : comp.getUnboundedType(),
          range);
    case SyntaxKind::StreamingConcatenationExpression:
      return StreamingConcatenationExpression::fromSyntax(
          syntax.as<StreamingConcatenationExpressionSyntax>(), context);
    case SyntaxKind::ParenthesizedExpression:
      return bind(*syntax.as<ParenthesizedExpressionSyntax>().expression);
    case SyntaxKind::IdentifierName: {
      Token name = syntax.as<IdentifierNameSyntax>().identifier;
      LookupResult result;
      // The lookup collects its diagnostics in `result` and does not issue them. fromSymbol
      // reports them, so a lookup that goes there needs no report here.
      Lookup::unqualified(context.scope, name.valueText(),
                          context.lookupLocation, range, LookupFlags::None,
                          result);
      return fromSymbol(result, name.valueText(), range);
    }
    case SyntaxKind::ScopedName:
      return bindScopedName(syntax.as<ScopedNameSyntax>(), range);
    case SyntaxKind::ThisHandle:
    case SyntaxKind::SuperHandle:
      // The pointer is dereferenced unchecked: for these two kinds bindClassName has to return an
      // expression. For a scoped name it may return null, and bindScopedName tests for that.
      return *bindClassName(syntax.as<NameSyntax>(), context);
    case SyntaxKind::NewClassExpression:
    case SyntaxKind::CopyClassExpression:
      // Void stands for "no target" here. Where an assignment supplies the class to build,
      // bindRValue calls the same function with the real target type.
      return *bindNewExpression(comp.getVoidType(), syntax, context);
    case SyntaxKind::MemberAccessExpression: {
      auto &access = syntax.as<MemberAccessExpressionSyntax>();
      // The sequence check takes the left side as syntax, so it comes before `bind` turns that
      // side into a value.
      if (const Expression *method =
              bindSequenceMethod(*access.left, access.name, range, context))
        return *method;
      const Expression &object = bind(*access.left);
      if (object.bad())
        return object;
      if (auto *member =
              bindClassMemberAccess(object, access.name, range, context))
        return *member;
      if (auto *member =
              bindCoverageMemberAccess(object, access.name, range, context))
        return *member;
      context.addDiag(diag::UnknownMember, access.name.range())
          << access.name.valueText() << object.type->toString();
      return bad(&object);
    }
    case SyntaxKind::InsideExpression:
      return InsideExpression::fromSyntax(syntax.as<InsideExpressionSyntax>(),
                                          context);
    case SyntaxKind::AssignmentPatternExpression:
      // The null target says that no type surrounds the pattern. bindRValue and bindCast pass one
      // where an assignment or a cast provides it.
      return AssignmentPatternExpressionBase::fromSyntax(
          syntax.as<AssignmentPatternExpressionSyntax>(), nullptr, context);
    case SyntaxKind::MinTypMaxExpression:
      return MinTypMaxExpression::fromSyntax(
          syntax.as<MinTypMaxExpressionSyntax>(), context);
    case SyntaxKind::ConditionalExpression:
      return bindConditional(syntax.as<ConditionalExpressionSyntax>(), range);
    case SyntaxKind::PortReference: {
      // The inside of an explicit port, `.p(name[sel])`.
      auto &ref = syntax.as<PortReferenceSyntax>();
      LookupResult result;
      Lookup::unqualified(context.scope, ref.name.valueText(),
                          context.lookupLocation, ref.name.range(),
                          LookupFlags::None, result);
      // The name's own range is used, not the whole reference, so a failed name is marked without
      // its select.
      const Expression &value =
          fromSymbol(result, ref.name.valueText(), ref.name.range());
      return ref.select ? applySelect(value, *ref.select, range) : value;
    }
    case SyntaxKind::TypeReference:
      return TypeReferenceExpression::fromSyntax(
          syntax.as<TypeReferenceSyntax>(), context);
    case SyntaxKind::TaggedUnionExpression:
      return TaggedUnionExpression::fromSyntax(
          syntax.as<TaggedUnionExpressionSyntax>(), nullptr, context);
    case SyntaxKind::ElementSelectExpression: {
      auto &select = syntax.as<ElementSelectExpressionSyntax>();
      return applySelect(bind(*select.left), *select.select, range);
    }
    case SyntaxKind::IdentifierSelectName: {
      auto &name = syntax.as<IdentifierSelectNameSyntax>();
      LookupResult result;
      Lookup::unqualified(context.scope, name.identifier.valueText(),
                          context.lookupLocation, name.identifier.range(),
                          LookupFlags::None, result);
      // An interface array element needs its selectors to be resolved, so it is tried before
      // fromSymbol, which sees the symbol without them.
      if (result.found)
        if (const Expression *element = bindInterfaceElementReference(
                *result.found, name.selectors.items(), range, context))
          return *element;
      const Expression *current = &fromSymbol(
          result, name.identifier.valueText(), name.identifier.range());
      // Selects apply from left to right, each to the result of the one before: `m[1][2]` takes
      // element 1 of `m`, then element 2 of that.
      for (const ElementSelectSyntax *select : name.selectors)
        current = &applySelect(*current, *select, range);
      return *current;
    }
    case SyntaxKind::CastExpression:
    case SyntaxKind::SignedCastExpression:
      return bindCast(syntax, range);
    case SyntaxKind::ConcatenationExpression:
      return bindConcatenation(syntax.as<ConcatenationExpressionSyntax>(),
                               range);
    case SyntaxKind::MultipleConcatenationExpression:
      return bindReplication(syntax.as<MultipleConcatenationExpressionSyntax>(),
                             range);
    case SyntaxKind::InvocationExpression: {
      auto &call = syntax.as<InvocationExpressionSyntax>();
      return CallExpression::fromSyntax(*call.left, call.arguments, nullptr,
                                        range, context);
    }
    case SyntaxKind::SystemName:
      // A system name with no parentheses is bound as a call without an argument list.
      return CallExpression::fromSyntax(syntax.as<ExpressionSyntax>(), nullptr,
                                        nullptr, range, context);
    case SyntaxKind::ArrayOrRandomizeMethodExpression:
      return bindWithClause(syntax.as<ArrayOrRandomizeMethodExpressionSyntax>(),
                            range);
    // These forms write to an operand, so they go to the side effect binder and not through the
    // operator tables below.
    case SyntaxKind::UnaryPreincrementExpression:
    case SyntaxKind::UnaryPredecrementExpression:
    case SyntaxKind::PostincrementExpression:
    case SyntaxKind::PostdecrementExpression:
    case SyntaxKind::AssignmentExpression:
    case SyntaxKind::AddAssignmentExpression:
    case SyntaxKind::SubtractAssignmentExpression:
    case SyntaxKind::MultiplyAssignmentExpression:
    case SyntaxKind::DivideAssignmentExpression:
    case SyntaxKind::ModAssignmentExpression:
    case SyntaxKind::AndAssignmentExpression:
    case SyntaxKind::OrAssignmentExpression:
    case SyntaxKind::XorAssignmentExpression:
    case SyntaxKind::LogicalLeftShiftAssignmentExpression:
    case SyntaxKind::LogicalRightShiftAssignmentExpression:
    case SyntaxKind::ArithmeticLeftShiftAssignmentExpression:
    case SyntaxKind::ArithmeticRightShiftAssignmentExpression:
      return bindSideEffectExpression(syntax.as<ExpressionSyntax>(), context);
    default:
      break;
    }

    if (auto op = unaryOperatorFor(syntax.kind)) {
      const Expression &operand =
          bind(*syntax.as<PrefixUnaryExpressionSyntax>().operand);
      return UnaryExpression::fromComponents(comp, *op, operand, range);
    }
    if (auto op = binaryOperatorFor(syntax.kind)) {
      auto &binary = syntax.as<BinaryExpressionSyntax>();
      const Expression &lhs = bind(*binary.left);
      const Expression &rhs = bind(*binary.right);
      return BinaryExpression::fromComponents(comp, *op, lhs, rhs, range);
    }

    // Last chance for kinds that neither the switch nor the tables know. A data type is reported
    // as misplaced after this has declined it.
    if (const Expression *untargeted =
            bindUntargetedExpression(syntax, context))
      return *untargeted;
    if (DataTypeSyntax::isKind(syntax.kind)) {
      context.addDiag(diag::NotAValue, range)
          << syntax.getFirstToken().rawText();
      return bad();
    }
    context.addDiag(diag::UnsupportedExpression, range);
    return bad();
  }

  // Converts the literal to a count of the scope's time units, rounded to its precision. With the
  // fallback scale, `2.5us` becomes 2500 and `1.6ns` becomes 2.
  const Expression &bindTime(Token literal, SourceRange range) {
    // A scope outside every `timescale and timeunit counts in whole
    // nanoseconds.
    constexpr TimeScaleValue oneNanosecond(TimeUnit::Nanoseconds,
                                           TimeScaleMagnitude::One);
    TimeScale scale = context.scope.getTimeScale().value_or(
        TimeScale(oneNanosecond, oneNanosecond));
    double value =
        scale.apply(literal.realValue(), literal.numericFlags().unit(),
                    /*roundToPrecision=*/true);
    return comp.emplace<TimeLiteral>(
        comp.getFloatingType(FloatingType::RealTime), value, range);
  }

  /// A plain decimal number: a signed 32-bit `int` unless its value needs
  /// more bits.
  const Expression &bindUnsizedInteger(Token literal, SourceRange range) {
    std::optional<SVInt> value = SVInt::fromString(literal.rawText());
    if (!value) {
      context.addDiag(diag::BadLiteral, range);
      return bad();
    }
    // The value is widened with zeros before it is marked signed. If 5 came back as the three bits
    // 101, a sign extension would turn it into -3.
    SVInt v = value->getBitWidth() < 32 ? value->extend(32, false) : *value;
    v.setSigned(true);
    // A result of 32 bits gets the `int` type itself. A wider one gets a signed two-state vector
    // of the width the parse produced.
    const Type &type = v.getBitWidth() == 32
                           ? comp.getIntType()
                           : comp.getType(v.getBitWidth(), true, false);
    return comp.emplace<IntegerLiteral>(type, v, true, range);
  }

  /// `8'hFF`, `'b1x`, `4'sd3`: four-state vectors of the written width, 32
  /// bits when unsized.
  const Expression &bindVector(const IntegerVectorExpressionSyntax &syntax,
                               SourceRange range) {
    // Size, base and digits are separate tokens. Joining their raw text drops the blanks between
    // them, so `8 'h FF` is parsed as `8'hFF`.
    std::string text;
    if (syntax.size)
      text += syntax.size.rawText();
    text += syntax.base.rawText();
    text += syntax.value.rawText();
    std::optional<SVInt> value = SVInt::fromString(text);
    if (!value) {
      context.addDiag(diag::BadLiteral, range);
      return bad();
    }
    // Four-state even when no digit is x or z: the type follows from how the literal is written,
    // not from its value.
    const Type &type =
        comp.getType(value->getBitWidth(), value->isSigned(), true);
    // The third argument marks the literal as unsized. It holds when no size token was written,
    // and bindUnsizedInteger passes a plain true for the same reason.
    return comp.emplace<IntegerLiteral>(type, *value, !syntax.size, range);
  }

  // The raw text is an apostrophe and one digit, so the digit sits at index 1: `'x` gives a single
  // unknown bit of type logic. Text that is too short, or another digit, falls back to 0.
  const Expression &bindUnbasedUnsized(Token literal, SourceRange range) {
    std::string_view text = literal.rawText();
    char digit = text.size() >= 2 ? text[1] : '0';
    logic_t bit(0);
    switch (digit) {
    case '1':
      bit = logic_t(1);
      break;
    case 'x':
    case 'X':
      bit = logic_t::x;
      break;
    case 'z':
    case 'Z':
    case '?':
      bit = logic_t::z;
      break;
    default:
      break;
    }
    return comp.emplace<UnbasedUnsizedIntegerLiteral>(comp.getLogicType(), bit,
                                                      range);
  }

  // Turns a lookup result into an expression by the kind of symbol found. The lookup's own
  // diagnostics are issued first, even if something was found, which is why the not-found case
  // returns without adding another. A symbol that no branch accepts is reported as not being a
  // value.
  const Expression &fromSymbol(const LookupResult &result,
                               std::string_view name, SourceRange range) {
    context.reportLookup(result);
    if (!result.found)
      return bad();
    // The use checks come before the node is built, so a name that may not be used in this context
    // yields an invalid expression and not a named value.
    if (!checkInstanceMemberUse(*result.found, range, context))
      return bad();
    if (auto *value = result.found->as_if<ValueSymbol>()) {
      if (!checkInterconnectUse(*value, range, context))
        return bad();
      return comp.emplace<NamedValueExpression>(*value, range);
    }
    // A subroutine named without parentheses is a call without arguments.
    if (auto *subroutine = result.found->as_if<SubroutineSymbol>())
      return CallExpression::fromArgs(*subroutine, nullptr, nullptr, range,
                                      context);
    if (auto *port = result.found->as_if<AssertionPortSymbol>())
      return bindAssertionPortReference(*port, range, context);
    if (isAssertionInstanceKind(result.found->kind))
      return bindAssertionInstance(*result.found, nullptr, range, context);
    if (auto *iface = bindInterfaceReference(*result.found, range, context))
      return *iface;
    context.addDiag(diag::NotAValue, range) << name;
    return bad();
  }

  /// One name of a dotted path with the selects written after it.
  struct PathComponent {
    Token name;
    std::span<ElementSelectSyntax *const> selectors;
  };

  /// Flattens `a.b[1].c` into its components; the first one may be
  /// `$root` or `$unit` (a component without a name token).
  bool flattenPath(const SyntaxNode &node,
                   llvm::SmallVectorImpl<PathComponent> &path,
                   SyntaxKind &rootKind) {
    if (auto *scoped = node.as_if<ScopedNameSyntax>()) {
      // A `::` anywhere in the name stops the flattening, since the components describe dotted
      // paths alone.
      if (scoped->separator.kind != parsing::TokenKind::Dot)
        return false;
      // The left side goes first so that the components land in source order. The tests on
      // `path.empty()` below rely on that to recognise the start of the name.
      return flattenPath(*scoped->left, path, rootKind) &&
             flattenPath(*scoped->right, path, rootKind);
    }
    if (auto *id = node.as_if<IdentifierNameSyntax>()) {
      path.push_back({id->identifier, {}});
      return true;
    }
    if (auto *select = node.as_if<IdentifierSelectNameSyntax>()) {
      path.push_back({select->identifier, select->selectors.items()});
      return true;
    }
    // A keyword can serve as a method name after a dot but cannot begin a path, hence the test
    // that something precedes it.
    if (isArrayMethodKeyword(node.kind) && !path.empty()) {
      path.push_back({node.as<KeywordNameSyntax>().keyword, {}});
      return true;
    }
    // The root is returned through `rootKind` and adds no component, so `$root.top.x` leaves `top`
    // as the first entry of `path`.
    if ((node.kind == SyntaxKind::RootScope ||
         node.kind == SyntaxKind::UnitScope) &&
        path.empty()) {
      rootKind = node.kind;
      return true;
    }
    return false;
  }

  // Works in three phases: find the symbol the path starts from, walk the remaining names through
  // scopes while recording the symbols met, then bind the final symbol by its kind. A start that
  // proves to be a value leaves early through bindMemberAccess, because its dots select members
  // and not scopes.
  const Expression &bindHierarchical(const ScopedNameSyntax &syntax,
                                     SourceRange range) {
    llvm::SmallVector<PathComponent, 4> path;
    SyntaxKind rootKind = SyntaxKind::Unknown;
    if (!flattenPath(syntax, path, rootKind) || path.empty()) {
      context.addDiag(diag::UnsupportedExpression, range);
      return bad();
    }

    const Symbol *current = nullptr;
    // Index of the next name to look up. It stays 0 after `$root` or `$unit`, where the first
    // component still has to be found inside the start symbol.
    size_t next = 0;
    bool firstIsPort = false;
    if (rootKind == SyntaxKind::RootScope) {
      current = &comp.getRoot();
    } else if (rootKind == SyntaxKind::UnitScope) {
      // Climbs to the enclosing compilation unit. Without one `current` stays null, and the walk
      // below then reports that there is no scope to step into.
      for (const Scope *s = &context.scope; s; s = s->getParent()) {
        if (s->asSymbol().kind == SymbolKind::CompilationUnit) {
          current = &s->asSymbol();
          break;
        }
      }
    } else {
      std::string_view first = path[0].name.valueText();
      // This lookup just decides the route. If the name proves to be a value, bindMemberAccess
      // looks it up again with a LookupResult, so that the diagnostics are issued there.
      current =
          Lookup::unqualified(context.scope, first, context.lookupLocation);
      // `s.field` and `a[i].field` on values are member accesses, not
      // paths.
      if (current && current->isValue() &&
          (!path[0].selectors.empty() || current->as<ValueSymbol>()
                                             .getType()
                                             .getCanonicalType()
                                             .scopeOrNull()))
        return bindMemberAccess(path, range);
      // A value found lexically (a struct variable) does not start a
      // hierarchical path; an instance up the hierarchy may.
      if (!current || current->isValue()) {
        if (const Symbol *upward = findUpwardInstance(context.scope, first))
          current = upward;
      }
      // Named blocks are the last resort, after the lexical lookup and the search up the hierarchy
      // have both come back empty.
      if (!current)
        current = findEnclosingNamedBlock(context.scope, first);
      // With no instance of that name, the dot is a member or built-in
      // method of the value.
      if (current && current->isValue())
        return bindMemberAccess(path, range);
      if (!current) {
        context.addDiag(diag::UnknownHierarchicalName, path[0].name.range())
            << first;
        return bad();
      }
      next = 1;
      // Read before the selects below, which replace `current` with the selected element.
      firstIsPort = current->kind == SymbolKind::InterfacePort;
      // Selects on a start symbol pick a hierarchy element, as in `u[2].x`. Selects on a value
      // have already gone to bindMemberAccess.
      for (const ElementSelectSyntax *select : path[0].selectors) {
        current = selectHierarchyElement(*current, *select, context);
        if (!current) {
          context.addDiag(diag::UnknownHierarchicalName, path[0].name.range())
              << first;
          return bad();
        }
      }
    }

    // The symbols passed through, in order, with array elements in place of their arrays.
    // routeInterfaceValue looks back into this list, and the finished reference keeps a copy.
    llvm::SmallVector<HierarchicalReference::Element, 4> elements;
    bool viaIfacePort = firstIsPort;
    // `$root` and `$unit` start the walk but are not part of the path,
    // which begins with an instance or scope.
    if (current && rootKind == SyntaxKind::Unknown)
      elements.push_back({current});
    // Each round opens the scope of `current`, finds the next name in it and makes that the new
    // `current`. For `top.u[1].sig` the list starts as top, then gains element 1 of u, then sig.
    for (; next < path.size(); ++next) {
      // Step into what the current symbol holds.
      const Scope *scope = nullptr;
      const ModportSymbol *modport = nullptr;
      if (auto *instance = current ? current->as_if<InstanceSymbol>() : nullptr)
        scope = &instance->body;
      else if (auto *checker =
                   current ? current->as_if<CheckerInstanceSymbol>() : nullptr)
        scope = &checker->body;
      else if (auto *port =
                   current ? current->as_if<InterfacePortSymbol>() : nullptr) {
        // Once set it stays set for the rest of the path. The walk continues in the instance
        // connected to the port, and a port that does not lead to an instance leaves `scope` null
        // and ends in the report below.
        viaIfacePort = true;
        modport = getEffectiveModport(*port);
        if (auto *target = resolveInterfacePort(*port))
          if (auto *instance = target->as_if<InstanceSymbol>())
            scope = &instance->body;
      } else if (current && !current->isValue()) {
        scope = current->scopeOrNull();
      }
      if (!scope) {
        context.addDiag(diag::HierarchicalNameNotAScope, range)
            << (current ? current->name : std::string_view());
        return bad();
      }
      std::string_view name = path[next].name.valueText();
      const Symbol *member = scope->find(name);
      if (!member)
        member = findNamedBlock(*scope, name);
      // This check runs ahead of the test for a missing member, so restrictToModport has to cope
      // with a null `member`. Its refusal ends the walk without the unknown-name report.
      if (modport &&
          !restrictToModport(*modport, path[next].name, member, context))
        return bad();
      if (!member) {
        context.addDiag(diag::UnknownHierarchicalName, path[next].name.range())
            << name;
        return bad();
      }
      // In `u.arr[1].x` the select picks an instance and is consumed here. In `u.bus[3:0]` the
      // member is a value, so the loop stops and leaves the select for the end of the function.
      for (const ElementSelectSyntax *select : path[next].selectors) {
        // Selects on the final value are part selects, bound below.
        if (member->isValue())
          break;
        member = selectHierarchyElement(*member, *select, context);
        if (!member) {
          context.addDiag(diag::UnknownHierarchicalName,
                          path[next].name.range())
              << name;
          return bad();
        }
      }
      current = member;
      elements.push_back({current});
    }

    // Symbols that need a binding of their own are handled before the ValueSymbol test, which
    // would otherwise report those that are not values.
    if (auto *block = current ? current->as_if<ClockingBlockSymbol>() : nullptr)
      return bindClockingBlockReference(*block, nullptr, range, context);
    // This is a check and not a binding: its outcome is not looked at, and the clock variable goes
    // on through the tests below like other symbols.
    if (auto *clockVar = current ? current->as_if<ClockVarSymbol>() : nullptr)
      checkClockVarAccess(*clockVar, range, context);
    if (current)
      if (auto *iface = routeInterfaceValue(*current, elements, range))
        return *iface;
    if (current && isAssertionInstanceKind(current->kind))
      return bindAssertionInstance(*current, nullptr, range, context);
    auto *value = current ? current->as_if<ValueSymbol>() : nullptr;
    if (!value) {
      context.addDiag(diag::NotAValue, range)
          << (current ? current->name : std::string_view());
      return bad();
    }
    // `elements` is a local vector while the reference keeps a span, so the path is copied into
    // the compilation's allocator to outlive this call.
    auto *stored = comp.getAllocator().Allocate<HierarchicalReference::Element>(
        elements.size());
    std::copy(elements.begin(), elements.end(), stored);
    HierarchicalReference ref;
    ref.target = value;
    ref.path = {stored, elements.size()};
    ref.viaIfacePort = viaIfacePort;
    const Expression *result =
        &comp.emplace<HierarchicalValueExpression>(*value, ref, range);
    // The walk left the last component's selects alone because they act on the value itself, so
    // they are applied now.
    for (const ElementSelectSyntax *select : path.back().selectors)
      result = &applySelect(*result, *select, range);
    return *result;
  }

  /// `u.sub_if`, `u.mp`: an interface instance, interface port or modport
  /// reached by a path, used as a virtual interface value.
  const Expression *
  routeInterfaceValue(const Symbol &target,
                      llvm::ArrayRef<HierarchicalReference::Element> elements,
                      SourceRange range) {
    // A modport needs the symbol it was reached through, which is the second to last element: for
    // `u.mp` the list is u, mp and index 0 is u. With no such symbol null is returned and the
    // caller goes on with its other tests.
    if (auto *modport = target.as_if<ModportSymbol>())
      return elements.size() >= 2
                 ? bindModportReference(*elements[elements.size() - 2].symbol,
                                        *modport, range, context)
                 : nullptr;
    return bindInterfaceReference(target, range, context);
  }

  /// `value.member.member...` through structs and unions.
  const Expression &bindMemberAccess(llvm::ArrayRef<PathComponent> path,
                                     SourceRange range) {
    // The first name is looked up again here since bindHierarchical kept just the symbol. Going
    // through fromSymbol brings the use checks and the lookup diagnostics with it.
    LookupResult result;
    Lookup::unqualified(context.scope, path[0].name.valueText(),
                        context.lookupLocation, path[0].name.range(),
                        LookupFlags::None, result);
    const Expression *current =
        &fromSymbol(result, path[0].name.valueText(), path[0].name.range());
    for (const ElementSelectSyntax *select : path[0].selectors)
      current = &applySelect(*current, *select, range);
    // Each component is applied to the value built so far. Virtual interfaces, coverage and class
    // objects are tried ahead of plain fields, and each branch applies the component's own selects
    // before moving on, so `s.a[1].b` selects within `a` before it looks for `b`.
    for (const PathComponent &component : path.drop_front()) {
      // Stops at the first invalid step, so one mistake does not cause a further report for each
      // name behind it.
      if (current->bad())
        return *current;
      // A declaration whose type failed has been reported already.
      if (current->type->isError())
        return bad(current);
      if (isVirtualInterfaceAccess(*current)) {
        current = &bindVirtualInterfaceMember(*current, component.name, range,
                                              context);
        for (const ElementSelectSyntax *select : component.selectors)
          current = &applySelect(*current, *select, range);
        continue;
      }
      if (const Expression *coverage = bindCoverageMemberAccess(
              *current, component.name, range, context)) {
        current = coverage;
        for (const ElementSelectSyntax *select : component.selectors)
          current = &applySelect(*current, *select, range);
        continue;
      }
      if (current->type->isClass()) {
        current =
            bindClassMemberAccess(*current, component.name, range, context);
        for (const ElementSelectSyntax *select : component.selectors)
          current = &applySelect(*current, *select, range);
        continue;
      }
      // The canonical type looks through type aliases, so a struct declared by typedef still
      // offers its fields.
      const Scope *scope = current->type->getCanonicalType().scopeOrNull();
      std::string_view name = component.name.valueText();
      const Symbol *member = scope ? scope->find(name) : nullptr;
      auto *field = member ? member->as_if<FieldSymbol>() : nullptr;
      // A built-in method is considered for the last name without selects, and after the field
      // search, so a field of the same name wins. Comparing addresses identifies the last
      // component because `component` refers into `path` itself.
      if (!field && &component == &path.back() && component.selectors.empty())
        if (auto *call = CallExpression::bindBuiltInMethod(
                *current, component.name, range, context))
          return *call;
      if (!field) {
        context.addDiag(diag::UnknownMember, component.name.range())
            << name << current->type->toString();
        return bad(current);
      }
      // The new node takes the field's type and wraps the previous one, so a chain of dots becomes
      // nested member accesses.
      current = &comp.emplace<MemberAccessExpression>(field->getType(),
                                                      *current, *field, range);
      for (const ElementSelectSyntax *select : component.selectors)
        current = &applySelect(*current, *select, range);
    }
    return *current;
  }

  /// `type'(expr)`, `8'(expr)` and `signed'(expr)`: explicit conversions
  /// that convert as an assignment to the target type would.
  const Expression &bindCast(const SyntaxNode &syntax, SourceRange range) {
    const Type *target = nullptr;
    const Expression *operand = nullptr;
    if (auto *sign = syntax.as_if<SignedCastExpressionSyntax>()) {
      // The sign cast has no type of its own to offer, so its operand is bound first and supplies
      // the width.
      operand = &bind(*sign->inner->expression);
      if (operand->bad())
        return *operand;
      if (!operand->type->isIntegral()) {
        context.addDiag(diag::BadCastType, range)
            << operand->type->toString() << sign->signing.rawText();
        return bad(operand);
      }
      // Just the sign changes. An 8-bit four-state operand of `signed'(v)` gives a signed 8-bit
      // four-state target.
      target =
          &comp.getType(operand->type->getBitWidth(),
                        sign->signing.kind == parsing::TokenKind::SignedKeyword,
                        operand->type->isFourState());
    } else {
      auto &cast = syntax.as<CastExpressionSyntax>();
      // A pattern takes the type it is cast to as its own.
      if (auto *pattern = AssignmentPatternExpressionBase::asUntyped(
              *cast.right->expression))
        return AssignmentPatternExpressionBase::fromSyntax(
            *pattern, castTypeName(*cast.left), context);
      operand = &bind(*cast.right->expression);
      if (operand->bad())
        return *operand;
      // Needs the bound operand: a width cast takes its sign and its two-state or four-state
      // nature from there.
      target = castTarget(*cast.left, *operand);
      if (!target)
        return bad(operand);
      // `void'(f(...))` discards the value of a function call.
      if (target->isVoid()) {
        // Discarding makes sense for a call that yields something, so other operands and calls
        // that already return void are refused. The branch returns here because the compatibility
        // and width steps below concern value types.
        if (operand->kind != ExpressionKind::Call || operand->type->isVoid()) {
          context.addDiag(diag::BadCastType, range)
              << operand->type->toString() << target->toString();
          return bad(operand);
        }
        return comp.emplace<ConversionExpression>(
            *target, ConversionKind::Explicit, *operand, range);
      }
    }
    if (!target->isCastCompatible(*operand->type)) {
      context.addDiag(diag::BadCastType, range)
          << operand->type->toString() << target->toString();
      return bad(operand);
    }
    const Expression *sized = operand;
    // A widening cast first pushes the target width down into the operand, as an assignment would.
    // For 8-bit values 200 and 100, `16'(a + b)` is then added in 16 bits and gives 300 instead of
    // 44. The operand's own sign is kept for this step, so it governs the extension.
    if (target->isIntegral() && operand->type->isIntegral() &&
        operand->type->getBitWidth() < target->getBitWidth())
      sized = &ConversionExpression::propagateType(
          comp, *operand,
          comp.getType(target->getBitWidth(), operand->type->isSigned(),
                       operand->type->isFourState()));
    // The explicit conversion wraps the operand even after widening, since the target may still
    // differ in sign or state.
    return comp.emplace<ConversionExpression>(*target, ConversionKind::Explicit,
                                              *sized, range);
  }

  /// The type a cast names: a data type, a type name, or a constant width
  /// that keeps the operand's signedness.
  const Type *castTarget(const SyntaxNode &left, const Expression &operand) {
    // A type name comes first; what is not one is taken as a width expression.
    if (const Type *type = castTypeName(left))
      return type;
    // The width is folded with the Constant flag alone, so flags that describe the place of the
    // cast do not affect it.
    ASTContext constant(context.scope, context.lookupLocation,
                        ASTFlags::Constant);
    std::optional<int32_t> width = constant.evalInteger(left);
    // No report is added for a width that did not fold, and bindCast turns the null into an
    // invalid expression.
    if (!width)
      return nullptr;
    // Accepts 1 up to SVInt::MAX_BITS. Zero and negative widths are caught by the first test,
    // before the conversion to unsigned.
    if (*width <= 0 || uint32_t(*width) > SVInt::MAX_BITS) {
      context.addDiag(diag::ValueOutOfRange, left.sourceRange())
          << std::to_string(*width);
      return nullptr;
    }
    // With a signed 32-bit operand, `8'(x)` yields a signed 8-bit type, and x or z bits remain
    // possible if the operand could hold them.
    return &comp.getType(bitwidth_t(*width), operand.type->isSigned(),
                         operand.type->isFourState());
  }

  /// The type a cast names by a data type or a type name; null for a
  /// width.
  const Type *castTypeName(const SyntaxNode &left) {
    // Type syntax is resolved outright. A plain name is just tried, since it may be a constant: in
    // `WIDTH'(x)` the null result lets castTarget evaluate WIDTH.
    if (DataTypeSyntax::isKind(left.kind))
      return &comp.getType(left, context);
    return context.tryBindTypeName(left);
  }

  // Tries the readings of a scoped name in a fixed order: sequence method, class or package name,
  // hierarchical path. The first two return null to decline; bindHierarchical comes last because
  // it reports whatever it cannot resolve.
  const Expression &bindScopedName(const ScopedNameSyntax &syntax,
                                   SourceRange range) {
    if (auto *method = syntax.right->as_if<IdentifierNameSyntax>();
        method && syntax.separator.kind == parsing::TokenKind::Dot)
      if (const Expression *call = bindSequenceMethod(
              *syntax.left, method->identifier, range, context))
        return *call;
    // `pkg::x`, `C::x`, `this.x` and `super.x`.
    if (const Expression *expr = bindClassName(syntax, context))
      return *expr;
    return bindHierarchical(syntax, range);
  }

  const Expression &bindConditional(const ConditionalExpressionSyntax &syntax,
                                    SourceRange range) {
    auto &conditions = syntax.predicate->conditions;
    // Several conditions, or one with `matches`, go to the pattern form, which works from the
    // syntax. The plain `c ? a : b` is bound from its three parts below.
    if (conditions.count() != 1 || conditions[0]->matchesClause)
      return ConditionalExpression::fromPatternSyntax(syntax, context);
    const Expression &condition = bind(*conditions[0]->expr);
    const Expression &lhs = bind(*syntax.left);
    const Expression &rhs = bind(*syntax.right);
    return ConditionalExpression::fromComponents(comp, condition, lhs, rhs,
                                                 range);
  }

  // Applies one bracketed select to a bound value. It may re-enter itself through a new binder to
  // change the flags for the index expressions; `value` is already bound and is passed along
  // unchanged.
  const Expression &applySelect(const Expression &value,
                                const ElementSelectSyntax &select,
                                SourceRange range) {
    // Empty brackets have no selector, and the code below would dereference it.
    if (!select.selector) {
      context.addDiag(diag::UnsupportedExpression, select.sourceRange());
      return bad(&value);
    }
    // Indices are read even where the selected value is written.
    if (hasFlag(context.flags, ASTFlags::LValue)) {
      // For `a[i] = 1` the element is written but `i` is read. Without the new context the index
      // would be bound as a target as well.
      ASTContext indexContext(context.scope, context.lookupLocation,
                              context.flags & ~ASTFlags::LValue);
      return ExpressionBinder(indexContext).applySelect(value, select, range);
    }
    // The flag gives `$` its meaning as an index. The test for its absence ends the recursion, so
    // a select on a written queue re-enters twice: once to drop LValue, once to add QueueSelect.
    if (value.type->isQueue() &&
        !hasFlag(context.flags, ASTFlags::QueueSelect)) {
      ASTContext queueContext(context.scope, context.lookupLocation,
                              context.flags | ASTFlags::QueueSelect);
      return ExpressionBinder(queueContext).applySelect(value, select, range);
    }
    if (auto *bit = select.selector->as_if<BitSelectSyntax>())
      return ElementSelectExpression::fromComponents(comp, value,
                                                     bind(*bit->expr), range);
    auto &rangeSelect = select.selector->as<RangeSelectSyntax>();
    // `a[7:0]` stays simple, `a[i+:4]` counts up from `i` and `a[i-:4]` counts down from it. For
    // the indexed kinds the right operand is a width, not a bound.
    RangeSelectionKind kind = RangeSelectionKind::Simple;
    if (rangeSelect.kind == SyntaxKind::AscendingRangeSelect)
      kind = RangeSelectionKind::IndexedUp;
    else if (rangeSelect.kind == SyntaxKind::DescendingRangeSelect)
      kind = RangeSelectionKind::IndexedDown;
    const Expression &left = bind(*rangeSelect.left);
    const Expression &right = bind(*rangeSelect.right);
    return RangeSelectExpression::fromComponents(comp, kind, value, left, right,
                                                 range);
  }

  // Binds the operands with the concatenation flag raised, which permits a replication of zero
  // bits among them, and judges the result by the state outside these braces.
  const Expression &
  bindConcatenation(const ConcatenationExpressionSyntax &syntax,
                    SourceRange range) {
    llvm::SmallVector<const Expression *, 8> operands;
    // The previous state is saved and put back instead of being cleared. In `{a, {b}, {0{c}}}`
    // leaving `{b}` must not make `{0{c}}` look as if it stood alone.
    bool outer = inConcatenation;
    inConcatenation = true;
    for (const ExpressionSyntax *operand : syntax.expressions)
      operands.push_back(&bind(*operand));
    inConcatenation = outer;
    const Expression &result =
        ConcatenationExpression::fromComponents(comp, operands, range);
    // Void is the type of a concatenation that contributes no bits. The flag is restored by now,
    // so it tells whether another concatenation encloses this one and can absorb the empty result.
    if (!result.bad() && result.type->isVoid() && !inConcatenation) {
      context.addDiag(diag::ZeroReplicationOutsideConcatenation, range);
      return bad(&result);
    }
    return result;
  }

  // Binds `{count{inner}}`. The count is bound for the tree and then evaluated separately from its
  // syntax, because the result type depends on its value.
  const Expression &
  bindReplication(const MultipleConcatenationExpressionSyntax &syntax,
                  SourceRange range) {
    // The count is bound before the flag is raised, as it is not an operand of the braces: a zero
    // replication inside it is judged by the surrounding state.
    const Expression &count = bind(*syntax.expression);
    bool outer = inConcatenation;
    inConcatenation = true;
    const Expression &inner = bind(*syntax.concatenation);
    inConcatenation = outer;
    // Strings leave here before the count is folded, so the constant count demanded below does not
    // apply to them.
    if (!inner.bad() && inner.type->isString())
      return bindStringReplication(comp, count, inner, range);
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    std::optional<int32_t> times = constant.evalInteger(*syntax.expression);
    // Neither case is reported here: evalInteger and the binding of the inner part deal with their
    // own diagnostics.
    if (!times || inner.bad())
      return bad(&inner);
    if (*times < 0) {
      context.addDiag(diag::ReplicationCountNegative,
                      syntax.expression->sourceRange());
      return bad(&inner);
    }
    // Multiplied in 64 bits so that a large count times a wide operand does not wrap around before
    // the limit is tested.
    uint64_t width = uint64_t(*times) * inner.type->getBitWidth();
    // Reached by a count of 0 or by an inner part without bits. Inside other braces, as in `{b,
    // {0{a}}}`, the node gets void type and adds nothing to the width; alone it has no valid type
    // and is reported.
    if (width == 0) {
      if (!inConcatenation) {
        context.addDiag(diag::ZeroReplicationOutsideConcatenation, range);
        return bad(&inner);
      }
      return comp.emplace<ReplicationExpression>(comp.getVoidType(), count,
                                                 inner, range);
    }
    if (width > SVInt::MAX_BITS) {
      context.addDiag(diag::PackedTypeTooLarge, range)
          << width << uint64_t(SVInt::MAX_BITS);
      return bad(&inner);
    }
    // The result is unsigned whatever the inner sign, and four-state if the inner part is: three
    // copies of a 4-bit logic value make 12 unsigned four-state bits.
    const Type &type =
        comp.getType(bitwidth_t(width), false, inner.type->isFourState());
    return comp.emplace<ReplicationExpression>(type, count, inner, range);
  }

  /// `callee(args) with (expr)` of the array methods.
  const Expression &
  bindWithClause(const ArrayOrRandomizeMethodExpressionSyntax &syntax,
                 SourceRange range) {
    // Array methods have one parenthesized expression after `with`. Another argument shape leaves
    // this null, which sends the call to the randomize branch.
    auto *withExpr = syntax.args
                         ? syntax.args->as_if<ParenthesizedExpressionSyntax>()
                         : nullptr;
    if (syntax.constraints || !withExpr) {
      const ExpressionSyntax *callee = syntax.method;
      const ArgumentListSyntax *args = nullptr;
      // The call may come with or without an argument list. With one, the callee and its arguments
      // are taken apart; without, `syntax.method` is itself the callee.
      if (auto *call = callee->as_if<InvocationExpressionSyntax>()) {
        callee = call->left;
        args = call->arguments;
      }
      // Null means the callee is not a randomize call. The array method path can still take it,
      // provided there is a `with` expression.
      if (const Expression *randomize =
              bindRandomizeCall(*callee, args, &syntax, range, context))
        return *randomize;
    }
    if (!withExpr) {
      context.addDiag(diag::UnsupportedExpression, range);
      return bad();
    }
    const ExpressionSyntax *callee = syntax.method;
    const ArgumentListSyntax *args = nullptr;
    if (auto *call = callee->as_if<InvocationExpressionSyntax>()) {
      callee = call->left;
      args = call->arguments;
    }
    return CallExpression::fromSyntax(*callee, args, withExpr->expression,
                                      range, context);
  }

  // Held by reference, so the context must outlive the binder. applySelect respects this by using
  // its temporary binders up within one statement.
  const ASTContext &context;
  Compilation &comp;
  // True while the operands of a concatenation or the inner part of a replication are bound.
  // Helpers that raise it put the old value back afterwards.
  bool inConcatenation = false;
  // Taken from the context's flags at construction and used up by the first call of `bind`.
  bool typeAllowed;
};

} // namespace

// Starts a new binder, so whatever is bound through here counts as standing outside a
// concatenation, even if the caller is inside one.
const Expression &Expression::bind(const SyntaxNode &syntax,
                                   const ASTContext &context) {
  return ExpressionBinder(context).bind(syntax);
}

// Binds the right side of an assignment to `target`. Forms that take their meaning from the target
// are tried first, since binding them alone would lose that type. What remains is bound on its
// own, checked for compatibility and then converted.
const Expression &Expression::bindRValue(const Type &target,
                                         const SyntaxNode &syntax,
                                         const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  if (auto *pattern = AssignmentPatternExpressionBase::asUntyped(syntax))
    return AssignmentPatternExpressionBase::fromSyntax(*pattern, &target,
                                                       context);
  if (const Expression *typed =
          bindTargetTypedExpression(target, syntax, context))
    return *typed;
  if (auto *tagged = syntax.as_if<TaggedUnionExpressionSyntax>())
    return TaggedUnionExpression::fromSyntax(*tagged, &target, context);
  // `new` takes the class it builds from the target.
  const Expression &expr =
      syntax.kind == SyntaxKind::NewClassExpression ||
              syntax.kind == SyntaxKind::CopyClassExpression
          ? *bindNewExpression(target, syntax, context)
          : bind(syntax, context);
  // An invalid side has no meaningful type to compare, so the expression is returned as it is and
  // no mismatch is added.
  if (expr.bad() || target.isError())
    return expr;
  // A string literal is a packed value by type, yet converts to `string`
  // without a cast, unlike any other integral value.
  bool literalToString = target.isString() && isStringLiteralValue(expr);
  if (!literalToString && !target.isAssignmentCompatible(*expr.type)) {
    context.addDiag(diag::BadAssignment, expr.sourceRange)
        << expr.type->toString() << target.toString();
    return comp.emplace<InvalidExpression>(&expr, comp.getErrorType());
  }
  // Reached with compatible types, or with the string literal exception; the implicit conversion
  // is left to this call.
  return ConversionExpression::convertAssignment(comp, target, expr);
}

Compilation &ASTContext::getCompilation() const {
  return scope.getCompilation();
}

Diagnostic &ASTContext::addDiag(DiagCode code, SourceLocation location) const {
  return getCompilation().addDiag(code, location);
}

Diagnostic &ASTContext::addDiag(DiagCode code, SourceRange range) const {
  return getCompilation().addDiag(code, range);
}

// Passes on what a lookup collected. Lookups keep their diagnostics in the result, so a caller
// that tries a name and drops the result stays silent.
void ASTContext::reportLookup(const LookupResult &result) const {
  getCompilation().addDiagnostics(result.diagnostics);
}

// Binds with this context's flags as they are. A caller that needs constant rules must have set
// ASTFlags::Constant itself, as castTarget does.
ConstantValue ASTContext::evalConstant(const SyntaxNode &syntax) const {
  const Expression &expr = Expression::bind(syntax, *this);
  // An empty value stands for failure, and evalInteger recognises it by `bad()`.
  if (expr.bad())
    return ConstantValue();
  EvalContext evalContext(getCompilation());
  ConstantValue value = expr.eval(evalContext);
  // Evaluation gathers its diagnostics in its own context. They are handed over even when a value
  // was produced, and would be lost with `evalContext` otherwise.
  getCompilation().addDiagnostics(evalContext.getDiagnostics());
  return value;
}

// Narrows a constant to 32 signed bits. Callers get nullopt for whatever does not fit and need not
// tell the causes apart, because the reports for type and range are made here.
std::optional<int32_t> ASTContext::evalInteger(const SyntaxNode &syntax) const {
  ConstantValue value = evalConstant(syntax);
  if (value.bad())
    return std::nullopt;
  // A value with x or z bits, such as `4'b1x0`, has no number to return and is refused together
  // with non-integers.
  if (!value.isInteger() || value.integer().hasUnknown()) {
    addDiag(diag::ValueMustBeIntegral, syntax.sourceRange());
    return std::nullopt;
  }
  // The conversion yields nothing if the value does not fit: 4294967296 needs 33 bits and ends in
  // the out-of-range report.
  std::optional<int32_t> result = value.integer().as<int32_t>();
  if (!result)
    addDiag(diag::ValueOutOfRange, syntax.sourceRange())
        << value.integer().toString();
  return result;
}

} // namespace slang::ast
