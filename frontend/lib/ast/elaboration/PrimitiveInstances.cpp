//===- PrimitiveInstances.cpp - Instances of gates and primitives ---------===//
//
// Built-in gates (`and #2 g (y, a, b);`) and instances of user-defined
// primitives (`udp_mux u (y, s, a, b);`) become `PrimitiveInstanceSymbol`s,
// grouped into an `InstanceArraySymbol` when the instance has a range.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Which strengths a gate accepts: MOS and pass switches pass on the
/// strength of their input and take none (IEEE 1800-2017 28.4, 28.8).
bool acceptsDriveStrength(const PrimitiveSymbol &gate) {
  // Decided before the name tests because a user may choose a primitive name that happens to
  // contain `mos` or `tran`.
  if (gate.primitiveKind == PrimitiveKind::UserDefined)
    return true;
  if (gate.primitiveKind == PrimitiveKind::Bidirectional)
    return false;
  // Substrings cover whole families at once: `mos` matches nmos, rpmos and cmos, and `tran`
  // matches tranif0 and rtran.
  std::string_view name = gate.name;
  return name.find("mos") == std::string_view::npos &&
         name.find("tran") == std::string_view::npos;
}

bool isPullGate(const PrimitiveSymbol &gate) {
  return gate.primitiveKind == PrimitiveKind::Fixed &&
         (gate.name == "pullup" || gate.name == "pulldown");
}

// Every rejection returns before the strength is set, so the instance is kept but goes on without
// a drive strength.
void applyStrength(Compilation &comp, const PrimitiveSymbol &gate,
                   const NetStrengthSyntax *syntax,
                   PrimitiveInstanceSymbol &instance) {
  if (!syntax)
    return;
  if (!acceptsDriveStrength(gate)) {
    comp.addDiag(diag::PrimitiveStrengthNotAllowed, syntax->sourceRange())
        << gate.name;
    return;
  }
  DeclaredStrength strength = readStrength(comp, *syntax);
  // Only pull gates drive a single value and take a single strength: the
  // one of the value they drive.
  bool singleFits =
      isPullGate(gate) && (gate.name == "pullup" ? strength.for1.has_value()
                                                 : strength.for0.has_value());
  // `pullup (strong1)` has a strength for 1 and passes, while `pullup (strong0)` names the value
  // it does not drive and is rejected, as is a single strength on any other gate. A pair is
  // accepted for pull gates too. Charge strengths belong to trireg nets and never fit.
  if (strength.charge || (strength.isSingle && !singleFits)) {
    comp.addDiag(diag::PrimitiveStrengthNotAllowed, syntax->sourceRange())
        << gate.name;
    return;
  }
  instance.setDriveStrength(strength.for0, strength.for1);
}

// A maximum of 0 means there is no upper limit, and then only the minimum counts. Otherwise the
// number must equal the maximum exactly: with a maximum of 3, both 2 and 4 terminals are reported.
// The check only reports; the instance is built regardless.
void checkTerminalCount(Compilation &comp, const PrimitiveSymbol &gate,
                        const HierarchicalInstanceSyntax &syntax) {
  uint32_t count = uint32_t(syntax.connections.count());
  uint32_t min = gate.getMinTerminals();
  uint32_t max = gate.getMaxTerminals();
  if (max != 0 && count != max)
    comp.addDiag(diag::WrongNumberOfTerminals, syntax.sourceRange())
        << gate.name << max << count;
  else if (count < min)
    comp.addDiag(diag::WrongNumberOfTerminalsAtLeast, syntax.sourceRange())
        << gate.name << min << count;
}

/// The instances written in one instantiation, with their shared gate,
/// strength and delay.
class PrimitiveInstanceBuilder {
public:
  // Keeps references and pointers to what the whole instantiation shares, so it must not outlive
  // the scope, gate and syntax it is given.
  PrimitiveInstanceBuilder(Scope &scope, const PrimitiveSymbol &gate,
                           const NetStrengthSyntax *strength,
                           const SyntaxNode *delay)
      : scope(scope), comp(scope.getCompilation()), gate(gate),
        strength(strength), delay(delay) {}

  /// The symbol for one instance of the list: the instance, an array of
  /// instances, or null after an error.
  const Symbol *build(const HierarchicalInstanceSyntax &syntax,
                      SourceLocation fallbackLocation) {
    // Checked here and not in make(), so that an array reports a wrong count once and not for each
    // element.
    checkTerminalCount(comp, gate, syntax);
    // Gates may be unnamed, as in `and (y, a, b);`. The name is then empty and the location is the
    // one the caller supplies, that of the gate type.
    std::string_view name = syntax.decl ? syntax.decl->name.valueText() : "";
    SourceLocation location =
        syntax.decl ? syntax.decl->name.location() : fallbackLocation;
    if (!syntax.decl || syntax.decl->dimensions.empty())
      return &make(syntax, name, location, {});

    // Gate arrays have a single range (IEEE 1800-2017 28.3.6).
    auto dims = syntax.decl->dimensions.items();
    ASTContext context(scope, LookupLocation::max, ASTFlags::Constant);
    // More than one dimension takes the same path as a range that cannot be evaluated: one
    // diagnostic and no symbol.
    std::optional<ConstantRange> range =
        dims.size() == 1 ? evalInstanceDimension(*dims.front(), context)
                         : std::nullopt;
    if (!range) {
      comp.addDiag(diag::InvalidInstanceArrayRange,
                   dims.front()->sourceRange());
      return nullptr;
    }
    // Compared before any element is created, so a huge range costs nothing. The full width is
    // used because a range over all 32-bit indices has more elements than 32 bits can count.
    if (range->fullWidth() > comp.getOptions().maxInstanceArray) {
      comp.addDiag(diag::InstanceArrayTooLarge, dims.front()->sourceRange())
          << range->fullWidth() << comp.getOptions().maxInstanceArray;
      return nullptr;
    }
    auto &array =
        comp.emplace<InstanceArraySymbol>(comp, name, location, *range);
    array.setSyntax(syntax);
    // Elements are added from left to right in the declared order: [3:0] yields 3, 2, 1, 0 and
    // [0:3] yields 0, 1, 2, 3.
    int32_t step = range->isLittleEndian() ? -1 : 1;
    for (int32_t index = range->left;; index += step) {
      // The index lives in the compilation's allocator because the instance is given a span over
      // it that has to stay valid after the loop.
      auto *path = comp.getAllocator().Allocate<int32_t>(1);
      *path = index;
      // The name belongs to the array and its elements have none. They share one syntax node, so
      // the index in the path is what tells them apart when their terminals are bound.
      array.addMember(make(syntax, "", location, {path, 1}));
      // Testing after the element is added makes a range such as [2:2] yield one element, and
      // leaving before the step keeps the index from overflowing when the right bound is the
      // largest or smallest integer.
      if (index == range->right)
        break;
    }
    return &array;
  }

private:
  // Creates one instance without adding it to a scope: build() puts array elements into their
  // array and hands a single instance back to the caller. The delay is passed on as syntax and is
  // not evaluated here.
  PrimitiveInstanceSymbol &make(const HierarchicalInstanceSyntax &syntax,
                                std::string_view name, SourceLocation location,
                                std::span<const int32_t> arrayPath) {
    auto &instance =
        comp.emplace<PrimitiveInstanceSymbol>(name, location, gate);
    instance.setSyntax(syntax);
    instance.arrayPath = arrayPath;
    applyStrength(comp, gate, strength, instance);
    if (delay)
      instance.setDelaySyntax(*delay);
    return instance;
  }

  Scope &scope;
  Compilation &comp;
  const PrimitiveSymbol &gate;
  const NetStrengthSyntax *strength;
  const SyntaxNode *delay;
};

} // namespace

// Returns no range for anything but a constant size or a simple `[left:right]`; build() turns that
// into a diagnostic.
std::optional<ConstantRange>
evalInstanceDimension(const VariableDimensionSyntax &dim,
                      const ASTContext &context) {
  auto *spec = dim.specifier
                   ? dim.specifier->as_if<RangeDimensionSpecifierSyntax>()
                   : nullptr;
  if (!spec)
    return std::nullopt;
  if (auto *bit = spec->selector->as_if<BitSelectSyntax>()) {
    // A single size counts up from zero, so `[4]` means [0:3]. Zero and negative sizes would give
    // no valid range and are refused.
    std::optional<int32_t> size = context.evalInteger(*bit->expr);
    if (size && *size > 0)
      return ConstantRange(0, *size - 1);
    return std::nullopt;
  }
  auto *select = spec->selector->as_if<RangeSelectSyntax>();
  // Indexed selects with `+:` or `-:` parse as range selects as well, so the kind has to be
  // tested.
  if (!select || select->kind != SyntaxKind::SimpleRangeSelect)
    return std::nullopt;
  std::optional<int32_t> left = context.evalInteger(*select->left);
  std::optional<int32_t> right = context.evalInteger(*select->right);
  if (!left || !right)
    return std::nullopt;
  // Both directions are valid and kept as written, since the order decides which element is
  // leftmost.
  return ConstantRange(*left, *right);
}

void expandPrimitiveInstances(Scope &scope,
                              const PrimitiveInstantiationSyntax &syntax,
                              llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  // The raw text keeps the backslash of an escaped identifier, so `\and ` is not taken for the
  // keyword; the lookup of user-defined primitives below uses the plain name instead.
  std::string_view keyword = syntax.type.rawText();
  // A user-defined primitive written with a strength reads like a gate.
  const PrimitiveSymbol *gate = comp.getGateType(keyword);
  if (!gate)
    gate = comp.getPrimitive(syntax.type.valueText());
  // A name that is neither is reported once for the statement, and none of its instances are
  // created.
  if (!gate) {
    comp.addDiag(diag::NotAGate, syntax.type.range()) << keyword;
    return;
  }
  // The delay is shared by all instances of the statement, so its number of values is checked
  // once, before the list is walked.
  if (syntax.delay)
    checkPrimitiveDelayCount(comp, *gate, *syntax.delay);
  PrimitiveInstanceBuilder builder(scope, *gate, syntax.strength, syntax.delay);
  // A failed instance yields null and is skipped, so the others in the list are still added. An
  // array counts as one result.
  for (const HierarchicalInstanceSyntax *inst : syntax.instances)
    if (const Symbol *symbol = builder.build(*inst, syntax.type.location()))
      results.push_back(symbol);
}

// An instantiation such as `udp_mux #(3) u (y, s, a, b);` has the syntax of a module instance, so
// what would be parameter assignments is read as the delay.
void addUdpInstances(Scope &scope, const PrimitiveSymbol &primitive,
                     const HierarchyInstantiationSyntax &syntax,
                     llvm::SmallVectorImpl<const Symbol *> &results) {
  Compilation &comp = scope.getCompilation();
  if (syntax.parameters)
    checkPrimitiveDelayCount(comp, primitive, *syntax.parameters);
  // This syntax has no place for a strength; null makes applyStrength() leave the instances as
  // they are.
  PrimitiveInstanceBuilder builder(scope, primitive, nullptr,
                                   syntax.parameters);
  for (const HierarchicalInstanceSyntax *inst : syntax.instances)
    if (const Symbol *symbol = builder.build(*inst, syntax.type.location()))
      results.push_back(symbol);
}

} // namespace slang::ast
