//===- GenerateBlockNames.cpp - Names of unnamed generate blocks ----------===//
//
// An unnamed generate construct is known as `genblk<N>`, N counting the
// generate constructs of its scope from 1; when a declared name already
// takes that, zeros go before the number until the name is free (IEEE
// 1800-2017 27.6). The name is used by hierarchical references only: the
// symbol itself stays unnamed.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Scope.h"

#include <string>

namespace slang::ast {

namespace {

/// The construct number of an unnamed generate block or loop; null for any
/// other member.
std::optional<uint32_t> unnamedConstruct(const Symbol &symbol) {
  if (!symbol.name.empty())
    return std::nullopt;
  if (auto *block = symbol.as_if<GenerateBlockSymbol>())
    return block->constructIndex;
  if (auto *array = symbol.as_if<GenerateBlockArraySymbol>())
    return array->constructIndex;
  return std::nullopt;
}

} // namespace

void Scope::nameUnnamedGenerateBlocks() {
  for (const Symbol *member = firstMember; member;
       member = member->nextInScope) {
    std::optional<uint32_t> construct = unnamedConstruct(*member);
    if (!construct)
      continue;
    std::string number = std::to_string(*construct);
    std::string text = "genblk" + number;
    // Branches of one construct share its name: the one taken answers
    // lookups.
    auto sameConstruct = [&](const Symbol *other) {
      return other->getParentScope() == this && unnamedConstruct(*other) &&
             *unnamedConstruct(*other) == *construct;
    };
    while (true) {
      auto it = nameMap.find(text);
      if (it == nameMap.end() || sameConstruct(it->second))
        break;
      number.insert(0, "0");
      text = "genblk" + number;
    }
    std::string_view name = compilation.copyString(text);
    auto &target = const_cast<Symbol &>(*member);
    if (auto *block = target.as_if<GenerateBlockSymbol>()) {
      block->setGeneratedName(name);
      auto [it, inserted] = nameMap.try_emplace(name, member);
      if (!inserted && !block->isUninstantiated)
        it->second = member;
    } else {
      target.as<GenerateBlockArraySymbol>().setGeneratedName(name);
      nameMap.try_emplace(name, member);
    }
  }
}

} // namespace slang::ast
