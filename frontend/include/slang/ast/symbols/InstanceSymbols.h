//===- InstanceSymbols.h - Definitions, instances and bodies ----*- C++ -*-===//

#ifndef SLANG_AST_SYMBOLS_INSTANCESYMBOLS_H
#define SLANG_AST_SYMBOLS_INSTANCESYMBOLS_H

#include "slang/ast/Scope.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/numeric/ConstantRange.h"

#include <optional>
#include <span>
#include <utility>

namespace slang::ast {

class Expression;
class InstanceBodySymbol;
class ModportSymbol;
class NetType;

/// A module, interface or program declaration, before instantiation.
class DefinitionSymbol : public Symbol {
public:
  DefinitionKind definitionKind;
  VariableLifetime defaultLifetime = VariableLifetime::Static;
  /// The net type of implicit nets (`default_nettype`); null for `none`.
  const NetType *defaultNetType = nullptr;
  std::optional<TimeScale> timeScale;
  /// The scope in which the definition was declared (a compilation unit,
  /// or the body of an enclosing definition for nested modules).
  const Scope &declaringScope;

  DefinitionSymbol(std::string_view name, SourceLocation location,
                   DefinitionKind definitionKind, const Scope &declaringScope)
      : Symbol(SymbolKind::Definition, name, location),
        definitionKind(definitionKind), declaringScope(declaringScope) {}

  /// `module`, `interface` or `program`.
  std::string_view getKindString() const {
    return getDefinitionKindString(definitionKind);
  }
  /// Whether some instance of the definition exists in the design; tops
  /// are the definitions never instantiated.
  bool isInstantiated() const { return instantiated; }
  void setInstantiated() const { instantiated = true; }

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Definition; }

private:
  mutable bool instantiated = false;
};

/// One port of an instance and what it is connected to.
class PortConnection {
public:
  /// A `PortSymbol`, `MultiPortSymbol` or `InterfacePortSymbol`.
  const Symbol &port;

  PortConnection(const Symbol &port, const Expression *expr)
      : port(port), expr(expr) {}
  PortConnection(const Symbol &port, const Symbol *ifaceInstance,
                 const ModportSymbol *modport)
      : port(port), ifaceInstance(ifaceInstance), modport(modport) {}

  /// The connected expression; null for an unconnected port. Connections
  /// of output and inout ports are assignments whose left side is the
  /// connected expression.
  const Expression *getExpression() const { return expr; }
  /// The instance (or interface port) and modport an interface port is
  /// connected to.
  std::pair<const Symbol *, const ModportSymbol *> getIfaceConn() const {
    return {ifaceInstance, modport};
  }

private:
  const Expression *expr = nullptr;
  const Symbol *ifaceInstance = nullptr;
  const ModportSymbol *modport = nullptr;
};

/// One instance of a module, interface or program.
class InstanceSymbol : public Symbol {
public:
  const InstanceBodySymbol &body;
  /// The indices of this instance within the instance arrays containing
  /// it, outermost first.
  std::span<const int32_t> arrayPath;

  InstanceSymbol(std::string_view name, SourceLocation location,
                 const InstanceBodySymbol &body)
      : Symbol(SymbolKind::Instance, name, location), body(body) {}

  const DefinitionSymbol &getDefinition() const;
  bool isModule() const;
  bool isInterface() const;

  /// The body shared by every instance of the same definition with the
  /// same parameter values, when it is not this instance's own body.
  /// Decided on first use, once the parameters have their final values;
  /// the earliest instance of a scope with given values keeps its body.
  const InstanceBodySymbol *getCanonicalBody() const;
  void setCanonicalBody(const InstanceBodySymbol &canonical) {
    canonicalBody = &canonical;
    canonicalResolved = true;
  }

  /// The connections of the body's ports, in port order; bound from the
  /// instantiation's syntax on first use.
  std::span<const PortConnection *const> getPortConnections() const;
  void setPortConnections(std::span<const PortConnection *const> list) {
    connections = list;
    connectionsBound = true;
  }
  /// The connection of one port, or null.
  const PortConnection *getPortConnection(const Symbol &port) const;

  static bool isKind(SymbolKind kind) { return kind == SymbolKind::Instance; }

private:
  friend class InstanceCache;
  mutable const InstanceBodySymbol *canonicalBody = nullptr;
  mutable bool canonicalResolved = false;
  mutable std::span<const PortConnection *const> connections;
  mutable bool connectionsBound = false;
};

/// The elaborated contents of an instance: ports, parameters with their
/// values for this instance, and every member of the definition.
class InstanceBodySymbol : public Symbol, public Scope {
public:
  const DefinitionSymbol &definition;
  /// Set for bodies inside a generate block that was not selected; such
  /// bodies are elaborated for checking only.
  bool isUninstantiated = false;
  /// Set when a `defparam` changed one of the parameters; such a body is
  /// never shared with other instances.
  bool hasDefParams = false;
  /// Set when a `bind` directive naming particular instances may add
  /// members; such a body is never shared either.
  bool hasBinds = false;
  /// Set for the body of an instance a `bind` directive created.
  bool isFromBind = false;

  InstanceBodySymbol(Compilation &compilation,
                     const DefinitionSymbol &definition)
      : Symbol(SymbolKind::InstanceBody, definition.name, definition.location),
        Scope(compilation, this), definition(definition) {}

  const DefinitionSymbol &getDefinition() const { return definition; }

  /// The instance whose body this is; null for a canonical body shared by
  /// several instances until the first one claims it.
  const InstanceSymbol *getParentInstance() const { return parentInstance; }
  void setParentInstance(const InstanceSymbol &instance) {
    parentInstance = &instance;
  }

  /// The ports in declaration order: `PortSymbol`, `MultiPortSymbol` or
  /// `InterfacePortSymbol`; an empty port `()` entry is null.
  std::span<const Symbol *const> getPortList() const { return portList; }
  void setPortList(std::span<const Symbol *const> list) { portList = list; }
  /// The port of this name, or null.
  const Symbol *findPort(std::string_view portName) const;

  /// Value and type parameters in declaration order.
  std::span<const Symbol *const> getParameters() const { return parameters; }
  void setParameters(std::span<const Symbol *const> list) { parameters = list; }

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::InstanceBody;
  }

private:
  const InstanceSymbol *parentInstance = nullptr;
  std::span<const Symbol *const> portList;
  std::span<const Symbol *const> parameters;
};

/// An array of instances `m u[3:0] (...)`: its members are the element
/// instances (or nested arrays) in range order.
class InstanceArraySymbol : public Symbol, public Scope {
public:
  ConstantRange range;

  InstanceArraySymbol(Compilation &compilation, std::string_view name,
                      SourceLocation location, ConstantRange range)
      : Symbol(SymbolKind::InstanceArray, name, location),
        Scope(compilation, this), range(range) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::InstanceArray;
  }
};

/// An instance of a definition that is not elaborated: the definition is
/// unknown (with unknown modules allowed), or the instance sits inside a
/// generate block that was not selected and names something that is not a
/// module.
class UninstantiatedDefSymbol : public Symbol {
public:
  std::string_view definitionName;

  UninstantiatedDefSymbol(std::string_view name, SourceLocation location,
                          std::string_view definitionName)
      : Symbol(SymbolKind::UninstantiatedDef, name, location),
        definitionName(definitionName) {}

  static bool isKind(SymbolKind kind) {
    return kind == SymbolKind::UninstantiatedDef;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_INSTANCESYMBOLS_H
