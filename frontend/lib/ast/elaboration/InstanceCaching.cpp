//===- InstanceCaching.cpp - Shared bodies of identical instances ---------===//
//
// Instances of one definition whose parameters have the same values have
// the same contents. The first of them keeps its body as the canonical
// one; the others point to it, so that clients convert each distinct body
// once. Bodies changed by a `defparam` (theirs or one below them), bodies
// with interface ports, whose contents depend on what is connected, and
// bodies of branches not taken are never shared.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

#include "llvm/Support/raw_ostream.h"

#include <string>

namespace slang::ast {

/// Decides the canonical bodies of the instances of one scope, in member
/// order, so that the earliest instance keeps its body whatever instance
/// is asked first.
class InstanceCache {
public:
  static void resolveScope(const Scope &scope) {
    for (const Symbol &member : scope.members()) {
      if (auto *instance = member.as_if<InstanceSymbol>())
        resolve(*instance);
      else if (auto *array = member.as_if<InstanceArraySymbol>())
        resolveScope(*array);
    }
  }

  static void resolve(const InstanceSymbol &instance) {
    if (instance.canonicalResolved)
      return;
    instance.canonicalResolved = true;
    std::optional<std::string> key = keyOf(instance);
    if (!key)
      return;
    Compilation &comp = instance.body.getCompilation();
    if (const InstanceBodySymbol *shared = comp.getCachedBody(*key))
      instance.canonicalBody = shared;
    else
      comp.setCachedBody(*key, instance.body);
  }

private:
  /// The definition and every parameter value, or nothing for a body that
  /// must keep its own contents.
  static std::optional<std::string> keyOf(const InstanceSymbol &instance) {
    const InstanceBodySymbol &body = instance.body;
    Compilation &comp = body.getCompilation();
    if (comp.hasFlag(CompilationFlags::DisableInstanceCaching) ||
        body.isUninstantiated || body.hasDefParams || body.hasBinds ||
        !instance.getParentScope())
      return std::nullopt;
    for (const Symbol *port : body.getPortList())
      if (port && port->kind == SymbolKind::InterfacePort)
        return std::nullopt;

    std::string key;
    llvm::raw_string_ostream os(key);
    os << static_cast<const void *>(&body.getDefinition());
    for (const Symbol *param : body.getParameters()) {
      os << ';' << param->name << '=';
      if (auto *value = param->as_if<ParameterSymbol>()) {
        const ConstantValue &constant = value->getValue();
        if (constant.bad())
          return std::nullopt;
        os << value->getType().toString() << ':' << constant.toString();
        continue;
      }
      // Types are interned: the same type is the same object.
      os << static_cast<const void *>(&param->as<TypeParameterSymbol>()
                                           .typeAlias.targetType.getType()
                                           .getCanonicalType());
    }
    return key;
  }
};

const InstanceBodySymbol *InstanceSymbol::getCanonicalBody() const {
  if (!canonicalResolved) {
    if (const Scope *scope = getParentScope())
      InstanceCache::resolveScope(*scope);
    InstanceCache::resolve(*this);
  }
  return canonicalBody;
}

} // namespace slang::ast
