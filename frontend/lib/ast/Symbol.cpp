//===- Symbol.cpp - Base class of every elaborated symbol -----------------===//

#include "slang/ast/Symbol.h"

#include "slang/ast/AllSymbols.h"

#include <type_traits>

namespace slang::ast {

namespace {

// Answers questions about a symbol from its kind and from the scopes around it: its view as a
// scope, its declared type, its hierarchical path and its enclosing definition. Paths are built by
// recursion: appendHierarchicalPath climbs through pathParent to the outermost symbol, and on the
// way back each level adds a separator and its own text to one shared buffer. The other queries
// inspect the symbol itself or walk the parent scopes, and return null when nothing applies.
template <typename T> const Scope *asScope(const Symbol &symbol) {
  // The return converts T to Scope, which would not compile for a class without that base, so the
  // branch must be chosen at compile time.
  if constexpr (std::is_base_of_v<Scope, T>)
    return static_cast<const T *>(&symbol);
  else
    return nullptr;
}

} // namespace

const Scope *Symbol::scopeOrNull() const {
  switch (kind) {
#define SLANG_SCOPE_CASE(k, cls)                                               \
  case SymbolKind::k:                                                          \
    return asScope<cls>(*this);
    SLANG_SYMBOL_CLASSES(SLANG_SCOPE_CASE)
#undef SLANG_SCOPE_CASE
  }
  return nullptr;
}

// The classes are tried in turn and the pointer refers into the symbol itself, so it lives as long
// as the symbol does.
const DeclaredType *Symbol::getDeclaredType() const {
  if (auto *value = as_if<ValueSymbol>())
    return &value->getDeclaredTypeRef();
  if (auto *alias = as_if<TypeAliasSymbol>())
    return &alias->targetType;
  if (auto *netType = as_if<NetType>())
    return &netType->declaredType;
  if (auto *port = as_if<PortSymbol>())
    return &port->declaredType;
  if (auto *subroutine = as_if<SubroutineSymbol>())
    return &subroutine->declaredReturnType;
  return nullptr;
}

namespace {

/// The name a path shows for a symbol: external names of generate blocks
/// and the index of array entries.
void appendPathName(const Symbol &symbol, std::string &buffer) {
  if (auto *block = symbol.as_if<GenerateBlockSymbol>()) {
    const Scope *parent = block->getParentScope();
    // An index alone is not enough: only an entry directly inside a generate block array prints as
    // `[i]`; other blocks show their external name.
    if (block->arrayIndex && parent &&
        parent->asSymbol().kind == SymbolKind::GenerateBlockArray) {
      buffer += '[';
      buffer += block->arrayIndex->toString(128, false);
      buffer += ']';
      return;
    }
    buffer += block->getExternalName();
    return;
  }
  if (auto *array = symbol.as_if<GenerateBlockArraySymbol>()) {
    buffer += array->getExternalName();
    return;
  }
  // Only the last index is printed, so an arrayPath of {1, 3} adds `[3]`. The emptiness test must
  // precede back().
  if (auto *instance = symbol.as_if<InstanceSymbol>();
      instance && !instance->arrayPath.empty() && instance->name.empty()) {
    buffer += '[';
    buffer += std::to_string(instance->arrayPath.back());
    buffer += ']';
    return;
  }
  buffer += symbol.name;
}

/// The symbol a path continues from: bodies stand for their instances.
const Symbol *pathParent(const Symbol &symbol) {
  const Scope *scope = symbol.getParentScope();
  if (!scope)
    return nullptr;
  const Symbol *parent = &scope->asSymbol();
  if (auto *body = parent->as_if<InstanceBodySymbol>())
    return body->getParentInstance();
  if (auto *body = parent->as_if<CheckerInstanceBodySymbol>())
    return body->getParentInstance();
  // These outer containers never appear in a path, so it starts at the first symbol below them.
  if (parent->kind == SymbolKind::Root ||
      parent->kind == SymbolKind::CompilationUnit)
    return nullptr;
  return parent;
}

} // namespace

void Symbol::appendHierarchicalPath(std::string &buffer) const {
  if (const Symbol *parent = pathParent(*this)) {
    // The parent writes first, so names come out from the outside in. For instance `u` in entry 2
    // of generate array `g` in `top`, the buffer grows as `top`, `top.g`, `top.g[2]`,
    // `top.g[2].u`.
    parent->appendHierarchicalPath(buffer);
    bool isArrayElement = (kind == SymbolKind::GenerateBlock &&
                           parent->kind == SymbolKind::GenerateBlockArray &&
                           as<GenerateBlockSymbol>().arrayIndex) ||
                          (kind == SymbolKind::Instance && name.empty());
    // An index follows its array's name directly, without a separator.
    if (!isArrayElement)
      buffer += parent->kind == SymbolKind::Package ? "::" : ".";
  }
  appendPathName(*this, buffer);
}

std::string Symbol::getHierarchicalPath() const {
  std::string buffer;
  appendHierarchicalPath(buffer);
  return buffer;
}

const DefinitionSymbol *Symbol::getDeclaringDefinition() const {
  // The walk starts at the parent scope, so an instance body does not report its own definition.
  for (const Scope *scope = getParentScope(); scope;
       scope = scope->getParent()) {
    if (auto *body = scope->asSymbol().as_if<InstanceBodySymbol>())
      return &body->getDefinition();
  }
  return nullptr;
}

} // namespace slang::ast
