//===- DeclarationDelays.cpp - Delays and strengths of declarations -------===//
//
// Nets, continuous assignments and gate instances carry a delay and drive
// or charge strengths written before their names. Strengths are read when
// the symbol is built; delays are bound on first use, once parameter
// values are final.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "../statements/StatementBinding.h"
#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Statement.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

/// The strength and the value a strength keyword stands for: `strong0` is
/// strong for 0.
struct StrengthKeyword {
  DriveStrength strength;
  // Picks the side the strength is stored on: true fills `for1` of a `DeclaredStrength`, false
  // fills `for0`.
  bool forOne;
};

// Returns none for charge keywords and every other token. `readStrength` relies on this to reject
// a word that is not a drive strength.
std::optional<StrengthKeyword> strengthKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::Supply0Keyword:
    return StrengthKeyword{DriveStrength::Supply, false};
  case TokenKind::Strong0Keyword:
    return StrengthKeyword{DriveStrength::Strong, false};
  case TokenKind::Pull0Keyword:
    return StrengthKeyword{DriveStrength::Pull, false};
  case TokenKind::Weak0Keyword:
    return StrengthKeyword{DriveStrength::Weak, false};
  case TokenKind::HighZ0Keyword:
    return StrengthKeyword{DriveStrength::HighZ, false};
  case TokenKind::Supply1Keyword:
    return StrengthKeyword{DriveStrength::Supply, true};
  case TokenKind::Strong1Keyword:
    return StrengthKeyword{DriveStrength::Strong, true};
  case TokenKind::Pull1Keyword:
    return StrengthKeyword{DriveStrength::Pull, true};
  case TokenKind::Weak1Keyword:
    return StrengthKeyword{DriveStrength::Weak, true};
  case TokenKind::HighZ1Keyword:
    return StrengthKeyword{DriveStrength::HighZ, true};
  default:
    return std::nullopt;
  }
}

// Shares no keyword with `strengthKeyword`, so a single strength in parentheses is either a charge
// or a drive strength, never both.
std::optional<ChargeStrength> chargeKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::SmallKeyword:
    return ChargeStrength::Small;
  case TokenKind::MediumKeyword:
    return ChargeStrength::Medium;
  case TokenKind::LargeKeyword:
    return ChargeStrength::Large;
  default:
    return std::nullopt;
  }
}

// Binds a delay in the scope that holds `symbol`. Null means there is no delay syntax or the
// symbol has no parent scope yet; a later call can still succeed once it has one.
const TimingControl *bindLazyDelay(const TimingControlSyntax *syntax,
                                   const Symbol &symbol) {
  if (!syntax || !symbol.getParentScope())
    return nullptr;
  // Names in the delay are looked up from just after the symbol, so declarations that follow it
  // are not visible by ordinary lookup.
  ASTContext context(*symbol.getParentScope(), LookupLocation::after(symbol));
  return &bindTimingControl(*syntax, context, StatementContext());
}

} // namespace

// Turns strength syntax into values without knowing what it is written on; the callers decide
// which forms their symbol accepts. After an error every field stays empty, so a caller does not
// report the same strength twice.
DeclaredStrength readStrength(Compilation &comp,
                              const NetStrengthSyntax &syntax) {
  DeclaredStrength result;
  if (auto *drive = syntax.as_if<DriveStrengthSyntax>()) {
    std::optional<StrengthKeyword> first =
        strengthKeyword(drive->strength0.kind);
    std::optional<StrengthKeyword> second =
        strengthKeyword(drive->strength1.kind);
    // One keyword for each value, in either order, and not both high
    // impedance (IEEE 1800-2017 28.3.1).
    if (!first || !second || first->forOne == second->forOne ||
        (first->strength == DriveStrength::HighZ &&
         second->strength == DriveStrength::HighZ)) {
      comp.addDiag(diag::InvalidDriveStrengthPair, syntax.sourceRange())
          << drive->strength0.rawText() << drive->strength1.rawText();
      return result;
    }
    // Each keyword goes to its own side, whatever the written order: `(weak1, strong0)` gives
    // `for0` = Strong and `for1` = Weak. The check above ensures that both sides are filled.
    for (const StrengthKeyword &keyword : {*first, *second})
      (keyword.forOne ? result.for1 : result.for0) = keyword.strength;
    return result;
  }
  auto &single = syntax.as<ChargeStrengthSyntax>();
  if (auto charge = chargeKeyword(single.strength.kind)) {
    result.charge = charge;
    return result;
  }
  // `(pull1)`: the single strength of a pull gate.
  if (auto keyword = strengthKeyword(single.strength.kind)) {
    (keyword->forOne ? result.for1 : result.for0) = keyword->strength;
    // Tells a lone drive strength apart from a pair, since only one of `for0` and `for1` is set
    // here. Nets and continuous assignments reject it by this flag.
    result.isSingle = true;
    return result;
  }
  // The message takes two strength texts, so the missing second one is passed as an empty string.
  comp.addDiag(diag::InvalidDriveStrengthPair, syntax.sourceRange())
      << single.strength.rawText() << "";
  return result;
}

void applyNetStrengthAndDelay(Compilation &comp,
                              const NetDeclarationSyntax &syntax,
                              NetSymbol &net) {
  // Stored before the strength is looked at, so a net with a delay but no strength, or with a bad
  // strength, still keeps its delay.
  if (syntax.delay)
    net.setDelaySyntax(*syntax.delay);
  if (!syntax.strength)
    return;
  DeclaredStrength strength = readStrength(comp, *syntax.strength);
  if (strength.charge) {
    // A charge strength on any other net kind is reported and dropped; the net is left without
    // one.
    if (net.netType.netKind != NetKind::TriReg)
      comp.addDiag(diag::ChargeStrengthNotTrireg,
                   syntax.strength->sourceRange());
    else
      net.chargeStrength = strength.charge;
    return;
  }
  if (strength.isSingle) {
    comp.addDiag(diag::InvalidDriveStrengthPair, syntax.strength->sourceRange())
        << syntax.strength->as<ChargeStrengthSyntax>().strength.rawText() << "";
    return;
  }
  // After a rejected pair both values are empty here, which leaves the net with no explicit drive
  // strength.
  net.setDriveStrength(strength.for0, strength.for1);
}

void applyAssignStrengthAndDelay(Compilation &comp,
                                 const ContinuousAssignSyntax &syntax,
                                 ContinuousAssignSymbol &assign) {
  if (syntax.delay)
    assign.setDelaySyntax(*syntax.delay);
  if (!syntax.strength)
    return;
  DeclaredStrength strength = readStrength(comp, *syntax.strength);
  // Both forms come from `ChargeStrengthSyntax`, which makes the cast below valid. A continuous
  // assignment accepts only a pair.
  if (strength.charge || strength.isSingle) {
    comp.addDiag(diag::InvalidDriveStrengthPair, syntax.strength->sourceRange())
        << syntax.strength->as<ChargeStrengthSyntax>().strength.rawText() << "";
    return;
  }
  assign.setDriveStrength(strength.for0, strength.for1);
}

const TimingControl *NetSymbol::getDelay() const {
  // A successful bind is never null, even for an invalid delay, so it runs once and its errors are
  // reported once. Without delay syntax the result stays null and each call repeats only a cheap
  // test.
  if (!delay)
    delay = bindLazyDelay(delaySyntax, *this);
  return delay;
}

const TimingControl *ContinuousAssignSymbol::getDelay() const {
  if (!delay)
    delay = bindLazyDelay(delaySyntax, *this);
  return delay;
}

/// `udp #(1, 2) u (...)`: the value list of a user-defined primitive's
/// instance is its delay, `#5` a single delay and `#(...)` a list.
const TimingControl *
bindValueListDelay(const ParameterValueAssignmentSyntax &syntax,
                   const Symbol &symbol) {
  // The parent scope is dereferenced unchecked; `PrimitiveInstanceSymbol::getDelay` tests it
  // before calling.
  ASTContext context(*symbol.getParentScope(), LookupLocation::after(symbol));
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  llvm::SmallVector<const Expression *, 3> values;
  for (const ArgumentSyntax *arg : syntax.parameters) {
    auto *ordered = arg->as_if<OrderedArgumentSyntax>();
    // An ordered argument fails here only as the fourth value, so the choice of message depends on
    // `ordered` alone.
    if (!ordered || values.size() == 3) {
      comp.addDiag(ordered ? diag::Delay3TooManyValues : diag::DelayNamedValue,
                   arg->sourceRange());
      return &comp.emplace<InvalidTimingControl>(range);
    }
    const Expression &value = Expression::bind(*ordered->expr, context);
    if (value.bad())
      return &comp.emplace<InvalidTimingControl>(range);
    if (!value.type->isNumeric()) {
      comp.addDiag(diag::DelayNotNumeric, value.sourceRange)
          << value.type->toString();
      return &comp.emplace<InvalidTimingControl>(range);
    }
    values.push_back(&value);
  }
  if (values.empty()) {
    comp.addDiag(diag::Delay3TooManyValues, range);
    return &comp.emplace<InvalidTimingControl>(range);
  }
  if (!syntax.openParen.valid())
    return &comp.emplace<DelayControl>(*values[0], range);
  // Pads the missing values with null so that indexes 1 and 2 exist: `#(1, 2)` becomes 1, 2, null.
  values.resize(3, nullptr);
  return &comp.emplace<Delay3Control>(*values[0], values[1], values[2], range);
}

const TimingControl *PrimitiveInstanceSymbol::getDelay() const {
  if (delay || !delaySyntax || !getParentScope())
    return delay;
  // The delay has two syntax forms: a parameter-style value list, or an ordinary timing control.
  if (auto *list = delaySyntax->as_if<ParameterValueAssignmentSyntax>())
    delay = bindValueListDelay(*list, *this);
  else
    delay = bindLazyDelay(&delaySyntax->as<TimingControlSyntax>(), *this);
  return delay;
}

void checkPrimitiveDelayCount(Compilation &comp, const PrimitiveSymbol &gate,
                              const SyntaxNode &syntax) {
  // Gates take at most one delay per output transition they can make.
  uint32_t allowed = gate.getMaxDelays();
  // Any syntax that is not one of the two lists below counts as one value. With two allowed, `#5`
  // passes and `#(1, 2, 3)` is reported.
  uint32_t given = 1;
  if (auto *list = syntax.as_if<Delay3Syntax>())
    given = uint32_t(list->delays.count());
  else if (auto *values = syntax.as_if<ParameterValueAssignmentSyntax>())
    given = uint32_t(values->parameters.count());
  if (given <= allowed)
    return;
  // A gate that takes no delay gets its own message, which carries no limit.
  if (allowed == 0)
    comp.addDiag(diag::PrimitiveDelayNotAllowed, syntax.sourceRange())
        << gate.name;
  else
    comp.addDiag(diag::PrimitiveDelayTooManyValues, syntax.sourceRange())
        << gate.name << allowed;
}

} // namespace slang::ast
