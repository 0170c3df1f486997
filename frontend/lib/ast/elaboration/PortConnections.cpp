//===- PortConnections.cpp - Binding the connections of instances ---------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringMap.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Works in two passes: bind() sorts the written connections into slots that run parallel to the
// port list, then connect() turns each slot into a PortConnection. The result therefore follows
// the order of the ports and not the order in the source.
class ConnectionBinder {
public:
  // The connected expressions belong to the scope around the instance, not to its body, so lookups
  // start in the parent from the point just after the instance.
  ConnectionBinder(const InstanceSymbol &instance, const Scope &parent)
      : instance(instance), comp(parent.getCompilation()),
        context(parent, LookupLocation::after(instance),
                ASTFlags::PortConnection) {}

  // The returned span points into the compilation's allocator and so outlives this binder, which
  // its caller uses as a temporary.
  std::span<const PortConnection *const>
  bind(const HierarchicalInstanceSyntax &syntax) {
    std::span<const Symbol *const> ports = instance.body.getPortList();
    // A null entry here has two meanings that `connected` tells apart: with `connected` set the
    // port was left open on purpose, as in `.a()`, and a wildcard must not fill it; without it
    // nothing was written for the port.
    llvm::SmallVector<const SyntaxNode *, 8> exprs(ports.size(), nullptr);
    llvm::SmallVector<bool, 8> connected(ports.size(), false);
    llvm::SmallVector<bool, 8> implicitName(ports.size(), false);
    bool wildcard = false, sawOrdered = false, sawNamed = false;
    size_t position = 0;

    for (const PortConnectionSyntax *conn : syntax.connections) {
      if (auto *ordered = conn->as_if<OrderedPortConnectionSyntax>()) {
        sawOrdered = true;
        // `m u();` has one empty ordered connection and no port.
        if (!ordered->expr && syntax.connections.count() == 1 && ports.empty())
          break;
        // Only the first surplus connection is reported, since the loop ends here. With two ports
        // and `u(a, b, c)`, `c` arrives with position 2 and stops the pass; the two slots already
        // filled are still bound.
        if (position >= ports.size()) {
          comp.addDiag(diag::TooManyPortConnections, conn->sourceRange())
              << instance.getDefinition().name << syntax.connections.count()
              << ports.size();
          break;
        }
        // An empty ordered connection stores null but still takes its slot: `u(a, , c)` gives
        // ports 0 and 2 an expression and leaves port 1 open.
        exprs[position] = ordered->expr;
        connected[position] = true;
        ++position;
        continue;
      }
      // The wildcard is only noted here and applied once every connection is known, so it yields
      // to explicit connections wherever `.*` stands in the list.
      if (conn->kind == SyntaxKind::WildcardPortConnection) {
        sawNamed = true;
        wildcard = true;
        continue;
      }
      auto &named = conn->as<NamedPortConnectionSyntax>();
      sawNamed = true;
      std::string_view name = named.name.valueText();
      size_t index = indexOf(ports, name);
      if (index == ports.size()) {
        comp.addDiag(diag::PortDoesNotExist, named.name.range())
            << name << instance.getDefinition().name;
        continue;
      }
      // The first connection of a port wins. A slot already filled by an ordered connection counts
      // as a duplicate too.
      if (connected[index]) {
        comp.addDiag(diag::DuplicatePortConnection, named.name.range()) << name;
        continue;
      }
      connected[index] = true;
      exprs[index] = named.expr;
      // `.name` without parentheses connects the value of the same name.
      implicitName[index] = !named.openParen.valid();
    }
    // Mixing both styles is reported but does not stop the binding; the slots filled so far are
    // used as they are.
    if (sawOrdered && sawNamed)
      comp.addDiag(diag::MixingOrderedAndNamedPorts, syntax.sourceRange());

    llvm::SmallVector<const PortConnection *, 8> result;
    for (size_t i = 0; i < ports.size(); ++i) {
      const Symbol *port = ports[i];
      // A null entry in the port list gets no connection, so the result can be shorter than the
      // list and its indices need not match those of the ports.
      if (!port)
        continue;
      // `.a` and an uncovered port under `.*` are looked up by the port's name. `.a()` is neither:
      // its parenthesis is present and its slot is taken, so it stays open.
      bool byName = implicitName[i] || (wildcard && !connected[i]);
      result.push_back(&connect(*port, exprs[i], byName));
    }
    // The local vector dies on return, so its pointers are copied to the compilation's memory. One
    // element is requested even for an empty result, which keeps the allocation from having size
    // zero; the span still has length zero.
    auto *memory = comp.getAllocator().Allocate<const PortConnection *>(
        result.size() ? result.size() : 1);
    std::copy(result.begin(), result.end(), memory);
    return {memory, result.size()};
  }

private:
  // Returns ports.size() when no port has the name, which callers must test before using the
  // result as an index.
  static size_t indexOf(std::span<const Symbol *const> ports,
                        std::string_view name) {
    for (size_t i = 0; i < ports.size(); ++i) {
      if (ports[i] && ports[i]->name == name)
        return i;
    }
    return ports.size();
  }

  // Chooses the binding by the kind of port. For a value port, `bound` staying null to the end
  // means an open connection, which is recorded without a message.
  const PortConnection &connect(const Symbol &port, const SyntaxNode *expr,
                                bool byName) {
    if (auto *iface = port.as_if<InterfacePortSymbol>())
      return connectInterface(*iface, expr, byName);

    if (auto *multi = port.as_if<MultiPortSymbol>())
      return connectMultiPort(*multi, expr);

    auto &valuePort = port.as<PortSymbol>();
    const Expression *bound = nullptr;
    if (byName) {
      // A symbol that exists but is not a value, such as a type of the same name, is treated like
      // a missing one.
      const Symbol *found =
          Lookup::unqualified(context.scope, port.name, context.lookupLocation);
      auto *value = found ? found->as_if<ValueSymbol>() : nullptr;
      if (!value) {
        comp.addDiag(diag::ImplicitNamedPortNotFound, instance.location)
            << port.name;
        return comp.emplace<PortConnection>(port, nullptr);
      }
      // There is no written expression to point at, so the instance's location serves as the
      // source range.
      bound = &comp.emplace<NamedValueExpression>(
          *value, SourceRange(instance.location, instance.location));
      if (valuePort.direction == ArgumentDirection::In)
        bound = &ConversionExpression::convertAssignment(
            comp, valuePort.getType(), *bound);
    } else if (expr && valuePort.direction == ArgumentDirection::In &&
               AssignmentPatternExpressionBase::asUntyped(*expr)) {
      // A pattern takes its type from the port it drives.
      bound = &Expression::bindRValue(valuePort.getType(), *expr, context);
    } else if (expr) {
      // Bound by itself first: an element of an instance array may take a
      // part of it before the conversion to the port's type.
      bound =
          &sliceForArrayElement(Expression::bind(*expr, context), valuePort);
      // Only an input is converted to the port's type here. An output is converted the other way
      // further down, and the remaining directions keep the expression as bound.
      if (valuePort.direction == ArgumentDirection::In && !bound->bad()) {
        if (!valuePort.getType().isAssignmentCompatible(*bound->type)) {
          comp.addDiag(diag::BadAssignment, bound->sourceRange)
              << bound->type->toString() << valuePort.getType().toString();
          bound = &comp.emplace<InvalidExpression>(bound, comp.getErrorType());
        } else {
          bound = &ConversionExpression::convertAssignment(
              comp, valuePort.getType(), *bound);
        }
      }
    }
    if (!bound)
      return comp.emplace<PortConnection>(port, nullptr);

    // An output drives the connected expression: the connection is an
    // assignment of the port's value to it.
    if (valuePort.direction == ArgumentDirection::Out && !bound->bad()) {
      // The empty argument stands for the value coming out of the port and has the port's type.
      // Converting it to the type of the connected expression fits the widths: an 8-bit output on
      // a 4-bit net is cut to 4 bits on the right-hand side.
      auto &value = comp.emplace<EmptyArgumentExpression>(valuePort.getType(),
                                                          bound->sourceRange);
      const Expression &rhs =
          ConversionExpression::convertAssignment(comp, *bound->type, value);
      bound = &comp.emplace<AssignmentExpression>(*bound->type, *bound, rhs,
                                                  false, bound->sourceRange);
    }
    return comp.emplace<PortConnection>(port, bound);
  }

  /// A port made of several parts connects to one expression as wide as
  /// all of them; it is read for an input and driven otherwise.
  const PortConnection &connectMultiPort(const MultiPortSymbol &port,
                                         const SyntaxNode *expr) {
    // An open multi-part port is no error and is recorded with a null expression.
    if (!expr)
      return comp.emplace<PortConnection>(port, nullptr);
    const Expression *bound = &Expression::bind(*expr, context);
    if (bound->bad())
      return comp.emplace<PortConnection>(port, bound);
    const Type &type = port.getType();
    if (port.direction == ArgumentDirection::In) {
      if (!type.isAssignmentCompatible(*bound->type)) {
        comp.addDiag(diag::BadAssignment, bound->sourceRange)
            << bound->type->toString() << type.toString();
        return comp.emplace<PortConnection>(
            port, &comp.emplace<InvalidExpression>(bound, comp.getErrorType()));
      }
      return comp.emplace<PortConnection>(
          port, &ConversionExpression::convertAssignment(comp, type, *bound));
    }
    // As for a plain output, a placeholder of the port's whole type is converted to the type of
    // the connected expression and assigned to it.
    auto &value =
        comp.emplace<EmptyArgumentExpression>(type, bound->sourceRange);
    const Expression &rhs =
        ConversionExpression::convertAssignment(comp, *bound->type, value);
    return comp.emplace<PortConnection>(
        port, &comp.emplace<AssignmentExpression>(*bound->type, *bound, rhs,
                                                  false, bound->sourceRange));
  }

  /// An element of an instance array whose connection is as wide as the
  /// port times the number of elements takes its own part of it, the left
  /// element the most significant part (IEEE 1800-2017 23.3.3.5).
  const Expression &sliceForArrayElement(const Expression &expr,
                                         const PortSymbol &port) {
    auto *array =
        instance.getParentScope()
            ? instance.getParentScope()->asSymbol().as_if<InstanceArraySymbol>()
            : nullptr;
    // Outside an array, or when either side is not integral and so has no bits to divide, the
    // whole expression goes to the port.
    if (!array || instance.arrayPath.empty() || expr.bad() ||
        !expr.type->isIntegral() || !port.getType().isIntegral())
      return expr;
    uint64_t portWidth = port.getType().getBitWidth();
    uint64_t count = array->range.fullWidth();
    // The product is formed in 64 bits so that a wide port in a large array cannot wrap around to
    // a matching width. Any other width passes through whole: an expression as wide as one port
    // goes to every element, and the caller converts the rest as usual.
    if (uint64_t(expr.type->getBitWidth()) != portWidth * count || count == 1)
      return expr;
    // Positions count from the right end of the array. For elements [3:0] with 8-bit ports and a
    // 32-bit expression, element 3 has position 3 and takes bits 24 to 31, while element 0 takes
    // bits 0 to 7.
    int64_t position = array->range.translateIndex(instance.arrayPath.back());
    ConstantRange exprRange = expr.type->getFixedRange();
    int64_t lowBit = position * int64_t(portWidth);
    int64_t highBit = lowBit + int64_t(portWidth) - 1;
    // Turns an offset from the least significant bit into an index of the expression's own range.
    // Offsets 31 and 24 become [31:24] for a range [31:0], but [0:7] for a range [0:31], so the
    // select keeps the declared direction.
    auto toIndex = [&](int64_t bit) {
      return int32_t(exprRange.isLittleEndian() ? exprRange.right + bit
                                                : exprRange.right - bit);
    };
    // The value is sign-extended before it becomes a signed literal because a declared range may
    // have negative bounds.
    auto literal = [&](int32_t value) -> const Expression & {
      return comp.emplace<IntegerLiteral>(
          comp.getIntType(), SVInt(32, uint64_t(int64_t(value)), true), true,
          expr.sourceRange);
    };
    return RangeSelectExpression::fromComponents(
        comp, RangeSelectionKind::Simple, expr, literal(toIndex(highBit)),
        literal(toIndex(lowBit)), expr.sourceRange);
  }

  // Two symbols are kept apart: `target` is what the connection names and what gets stored,
  // `resolved` is what stands behind it and is what gets checked. Each failure ends in a
  // connection with a null target.
  const PortConnection &connectInterface(const InterfacePortSymbol &port,
                                         const SyntaxNode *expr, bool byName) {
    const Symbol *target = nullptr;
    const ModportSymbol *modport = nullptr;
    SourceRange range(instance.location, instance.location);
    if (byName) {
      LookupResult result;
      Lookup::unqualified(context.scope, port.name, context.lookupLocation,
                          range, LookupFlags::None, result);
      context.reportLookup(result);
      target = result.found;
      // By name, only an interface instance or an interface port of the parent will do. Clearing
      // the target afterwards leads to the unconnected result below without a second message.
      if (target && target->kind != SymbolKind::InterfacePort &&
          !(target->kind == SymbolKind::Instance &&
            target->as<InstanceSymbol>().isInterface())) {
        comp.addDiag(diag::NotAnInterface, range) << port.name;
        target = nullptr;
      }
    } else if (expr) {
      range = expr->sourceRange();
      target = bindInterfaceConnection(*expr, context, modport);
    } else {
      // Unlike a value port, an interface port may not be left open.
      comp.addDiag(diag::InterfacePortNotConnected, instance.location)
          << port.name;
    }
    if (!target)
      return comp.emplace<PortConnection>(port, nullptr, nullptr);

    // The parent may pass on one of its own interface ports; the modport has to be looked up in
    // the interface behind that port. The result can be null, hence the test below.
    const Symbol *resolved = target;
    if (auto *passed = target->as_if<InterfacePortSymbol>())
      resolved = resolveInterfacePort(*passed);
    // A modport that came with the connection takes precedence; the one declared on the port is
    // used only when there is none.
    if (!modport && !port.modport.empty() && resolved &&
        resolved->kind == SymbolKind::Instance) {
      modport = findDeclaredModport(port, *resolved);
      if (!modport)
        comp.addDiag(diag::UnknownModport, range) << port.modport << port.name;
    }
    if (!checkInterfaceConnection(port, resolved, modport, range))
      return comp.emplace<PortConnection>(port, nullptr, nullptr);
    // The port list hands out const symbols, so storing the connection in the port needs the cast.
    // It happens only after the check has passed, so a rejected connection is never stored there.
    const_cast<InterfacePortSymbol &>(port).setConnection(target, modport);
    return comp.emplace<PortConnection>(port, target, modport);
  }

  const InstanceSymbol &instance;
  Compilation &comp;
  ASTContext context;
};

} // namespace

std::span<const PortConnection *const>
bindPortConnections(const InstanceSymbol &instance) {
  const Scope *parent = instance.getParentScope();
  auto *syntax = instance.getSyntax()
                     ? instance.getSyntax()->as_if<HierarchicalInstanceSyntax>()
                     : nullptr;
  // Without a parent the result is empty. With a parent but no instance syntax, each port still
  // gets an entry with no expression, so the result has the same shape as for an instance whose
  // ports are all open.
  if (!parent || !syntax) {
    // A top-level instance has nothing connected to its ports.
    if (!parent)
      return {};
    Compilation &comp = parent->getCompilation();
    llvm::SmallVector<const PortConnection *, 8> result;
    for (const Symbol *port : instance.body.getPortList()) {
      if (port)
        result.push_back(&comp.emplace<PortConnection>(*port, nullptr));
    }
    auto *memory = comp.getAllocator().Allocate<const PortConnection *>(
        result.size() ? result.size() : 1);
    std::copy(result.begin(), result.end(), memory);
    return {memory, result.size()};
  }
  return ConnectionBinder(instance, *parent).bind(*syntax);
}

std::span<const PortConnection *const>
InstanceSymbol::getPortConnections() const {
  // The flag is set before binding starts, so a request for the same connections made while they
  // are being bound gets the current, still unfilled value instead of recursing without end.
  if (!connectionsBound) {
    connectionsBound = true;
    connections = bindPortConnections(*this);
  }
  return connections;
}

} // namespace slang::ast
