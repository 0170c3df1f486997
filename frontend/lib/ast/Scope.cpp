//===- Scope.cpp - Symbols that hold members ------------------------------===//

#include "slang/ast/Scope.h"

#include "elaboration/Elaboration.h"

namespace slang::ast {

void Scope::indexName(const Symbol &symbol) {
  if (symbol.name.empty())
    return;
  auto [it, inserted] = nameMap.try_emplace(symbol.name, &symbol);
  if (!inserted)
    checkRedeclaration(*it->second, symbol);
}

void Scope::addMember(const Symbol &symbol) {
  insertMember(symbol, lastMember);
  const_cast<Symbol &>(symbol).indexInScope = SymbolIndex(nextIndex++);
}

void Scope::insertMember(const Symbol &symbol, const Symbol *after) {
  auto &member = const_cast<Symbol &>(symbol);
  assert((!member.parentScope || member.parentScope == this) &&
         !member.nextInScope && "a symbol belongs to one scope");
  member.parentScope = this;
  member.indexInScope = after ? after->indexInScope : SymbolIndex(0);
  if (after) {
    member.nextInScope = after->nextInScope;
    after->nextInScope = &member;
  } else {
    member.nextInScope = firstMember;
    firstMember = &member;
  }
  if (after == lastMember)
    lastMember = &member;
  indexName(member);
  if (member.kind == SymbolKind::WildcardImport)
    wildcardImports.push_back(&member);
}

void Scope::elaborateDeferred() const {
  // Expansion looks names up in this scope; it must see the scope as
  // elaborated to avoid expanding again.
  deferredMembers = 0;
  auto &self = const_cast<Scope &>(*this);
  uint32_t generateConstructs = 0;
  llvm::SmallVector<const Symbol *, 4> replacements;
  // `defparam`s go last: they change parameters of the instances the
  // first pass creates, wherever in the scope those are declared.
  for (bool defParamPass : {false, true}) {
    const Symbol *prev = nullptr;
    const Symbol *current = firstMember;
    while (current) {
      const Symbol *next = current->nextInScope;
      auto *deferred = current->as_if<DeferredMemberSymbol>();
      if (!deferred || (deferred->node.kind == syntax::SyntaxKind::DefParam) !=
                           defParamPass) {
        prev = current;
        current = next;
        continue;
      }

      replacements.clear();
      switch (deferred->node.kind) {
      case syntax::SyntaxKind::HierarchyInstantiation:
      case syntax::SyntaxKind::PrimitiveInstantiation:
      case syntax::SyntaxKind::DefParam:
      case syntax::SyntaxKind::BindDirective:
        break;
      default:
        ++generateConstructs;
      }
      expandDeferredMember(self, *deferred, generateConstructs, replacements);

      // Splice the replacements in where the deferred member stood; they
      // share its position for lookups.
      const Symbol *tail = prev;
      for (const Symbol *symbol : replacements) {
        auto &member = const_cast<Symbol &>(*symbol);
        member.parentScope = this;
        member.indexInScope = deferred->indexInScope;
        if (tail)
          tail->nextInScope = &member;
        else
          self.firstMember = &member;
        tail = &member;
        self.indexName(member);
      }
      if (tail)
        tail->nextInScope = next;
      else
        self.firstMember = next;
      if (lastMember == deferred)
        self.lastMember = tail;
      prev = tail;
      current = next;
    }
  }
  self.nameUnnamedGenerateBlocks();
}

const Symbol *Scope::find(std::string_view name) const {
  elaborate();
  auto it = nameMap.find(name);
  return it == nameMap.end() ? nullptr : it->second;
}

const Symbol *Scope::findDeclared(std::string_view name) const {
  auto it = nameMap.find(name);
  return it == nameMap.end() ? nullptr : it->second;
}

std::optional<TimeScale> Scope::getTimeScale() const {
  // A scope without a time scale of its own inherits the one of the scope
  // it is declared in; an instance body the one of its definition.
  for (const Scope *scope = this; scope;) {
    if (scope->timeScale)
      return scope->timeScale;
    if (auto *body = scope->asSymbol().as_if<InstanceBodySymbol>()) {
      if (body->getDefinition().timeScale)
        return body->getDefinition().timeScale;
      scope = &body->getDefinition().declaringScope;
      continue;
    }
    scope = scope->getParent();
  }
  return std::nullopt;
}

const Symbol *Scope::getContainingInstance() const {
  for (const Scope *scope = this; scope; scope = scope->getParent()) {
    SymbolKind kind = scope->asSymbol().kind;
    if (kind == SymbolKind::InstanceBody ||
        kind == SymbolKind::CheckerInstanceBody)
      return &scope->asSymbol();
  }
  return nullptr;
}

} // namespace slang::ast
