//===- GenericClasses.cpp - Specialisations of parameterised classes ------===//

#include "ClassElaboration.h"

#include "../elaboration/Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include "llvm/ADT/StringMap.h"

#include <string>

namespace slang::ast {

using namespace syntax;

namespace {

/// Specialisations whose parameters ask for further specialisations stop
/// here, so that a class that names itself with growing parameters ends.
constexpr uint32_t maxSpecializationDepth = 64;

/// A type given as a parameter value: a data type, or a name that denotes
/// one.
const Type *bindTypeArgument(const SyntaxNode &syntax,
                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  if (DataTypeSyntax::isKind(syntax.kind))
    return &comp.getType(syntax, context);
  // These kinds are names and so miss the data type test above. This path hands back the address
  // of a reference and never null, which leaves an error type to be caught later by appendKey.
  if (auto *name = syntax.as_if<NameSyntax>();
      name && (name->kind == SyntaxKind::IdentifierName ||
               name->kind == SyntaxKind::ClassName ||
               name->kind == SyntaxKind::ScopedName))
    return &bindClassTypeName(*name, context);
  context.addDiag(diag::NotAType, syntax.sourceRange())
      << syntax.getFirstToken().valueText();
  return nullptr;
}

// Serves one request for a specialisation. A candidate class with only its parameters is made
// first, the given values are put on those parameters, and the resulting values are turned into a
// key. Only a key not yet in the cache gets its class body filled in.
class SpecializationBuilder {
public:
  SpecializationBuilder(const GenericClassDefSymbol &generic,
                        const ASTContext &context, SourceRange range)
      : generic(generic), context(context), comp(context.getCompilation()),
        range(range) {}

  // Returns the error type on failure. The cache and the list belong to the caller and gain an
  // entry together, just once for each new key.
  const Type &build(const ParameterValueAssignmentSyntax *assignments,
                    llvm::StringMap<const ClassType *> &cache,
                    llvm::SmallVectorImpl<const ClassType *> &list) {
    const ClassDeclarationSyntax &syntax = generic.getClassSyntax();
    // A specialisation named inside another one of the same class is one
    // step deeper; a class that names itself with ever new parameters
    // stops at the limit.
    uint32_t depth = 0;
    // The nearest enclosing class of the same generic decides, since its own depth already counts
    // those further out. Named inside a specialisation of depth 3, the new one gets depth 4; named
    // from outside, it gets 0. Depths 0 to 63 are accepted.
    for (const Scope *s = &context.scope; s; s = s->getParent())
      if (auto *outer = s->asSymbol().as_if<ClassType>();
          outer && outer->genericClass == &generic) {
        depth = outer->specializationDepth + 1;
        break;
      }
    if (depth >= maxSpecializationDepth) {
      comp.addDiag(diag::ClassSpecializationTooDeep, range)
          << generic.name << uint64_t(maxSpecializationDepth);
      return comp.getErrorType();
    }
    // The candidate has to exist before the cache can be asked, because the key is read from its
    // parameter symbols. If an equal class is cached, this one stays out of the cache and the
    // list.
    auto &classType =
        comp.emplace<ClassType>(comp, generic.name, generic.location);
    classType.genericClass = &generic;
    classType.specializationDepth = depth;
    // Taking the generic's own parent and index makes lookups that leave the class go on from
    // where it was declared, not from where the specialisation is named.
    classType.setParent(*generic.getParentScope(), generic.getIndex());
    for (const ParameterDeclarationBaseSyntax *decl :
         syntax.parameters->declarations)
      addParameterMembers(classType, *decl, /*isPort=*/true,
                          /*forceLocal=*/false);

    // The class body is not filled in yet, so parameters declared there are not among the ports:
    // they can neither be assigned from outside nor enter the key.
    llvm::SmallVector<const Symbol *, 4> ports;
    for (const Symbol *member = classType.getFirstMemberUnelaborated(); member;
         member = member->getNextSibling())
      if (member->kind == SymbolKind::Parameter ||
          member->kind == SymbolKind::TypeParameter)
        ports.push_back(member);
    // The values must be in place before appendKey reads them, or the key would describe the
    // defaults.
    if (assignments && !assign(ports, *assignments))
      return comp.getErrorType();

    // One piece per port, in declaration order. Two int parameters worth 1 and 2 give
    // "Vint=1;Vint=2;" whether the values were ordered, named or left to equal defaults, so all
    // these spellings share one class.
    std::string key;
    for (const Symbol *port : ports) {
      if (!appendKey(*port, key))
        return comp.getErrorType();
    }
    if (auto it = cache.find(key); it != cache.end())
      return *it->second;
    // Registered before the body is filled in, so that a body naming this same specialisation
    // finds it here instead of building it again without end.
    cache.try_emplace(key, &classType);
    list.push_back(&classType);
    populateClass(classType, syntax);
    return classType;
  }

private:
  // Puts the given values on the candidate's ports and stops at the first error. Ports without a
  // value keep their defaults.
  bool assign(llvm::ArrayRef<const Symbol *> ports,
              const ParameterValueAssignmentSyntax &assignments) {
    size_t position = 0;
    llvm::StringMap<bool> seen;
    for (const ArgumentSyntax *arg : assignments.parameters) {
      const Symbol *port = nullptr;
      const SyntaxNode *value = nullptr;
      if (auto *ordered = arg->as_if<OrderedArgumentSyntax>()) {
        // With two ports, the third ordered value arrives with position 2 and is refused.
        if (position >= ports.size()) {
          comp.addDiag(diag::TooManyParamAssignments, arg->sourceRange())
              << generic.name << assignments.parameters.count() << ports.size();
          return false;
        }
        port = ports[position++];
        value = ordered->expr;
      } else if (auto *named = arg->as_if<NamedArgumentSyntax>()) {
        std::string_view name = named->name.valueText();
        if (!seen.try_emplace(name, true).second) {
          comp.addDiag(diag::DuplicateParamAssignment, named->name.range())
              << name;
          return false;
        }
        auto found = llvm::find_if(
            ports, [&](const Symbol *p) { return p->name == name; });
        if (found == ports.end()) {
          comp.addDiag(diag::ParameterDoesNotExist, named->name.range())
              << name << generic.name;
          return false;
        }
        port = *found;
        value = named->expr;
      } else {
        continue;
      }
      // A named assignment such as `.A()` carries no value and leaves the default in force, though
      // its name already counts for the duplicate check.
      if (!value)
        continue;
      if (auto *param = port->as_if<ParameterSymbol>()) {
        auto &target = const_cast<ParameterSymbol &>(*param);
        // The value is bound in the scope that names the specialisation, so in `C#(N)` the N is
        // looked up there and not inside the class. The const_cast changes only the candidate made
        // by this build.
        target.getDeclaredTypeRef().setInitializerSyntax(
            *value, &context.scope, context.lookupLocation);
        target.isOverridden = true;
        continue;
      }
      auto &typeParam =
          const_cast<TypeParameterSymbol &>(port->as<TypeParameterSymbol>());
      // A type is bound at once, unlike a value parameter, which gets only its syntax here.
      const Type *type = bindTypeArgument(*value, context);
      if (!type)
        return false;
      const_cast<TypeAliasSymbol &>(typeParam.typeAlias)
          .targetType.setType(*type);
      typeParam.isOverridden = true;
    }
    return true;
  }

  /// Appends what tells this parameter's value apart; false (reported)
  /// when it has none.
  bool appendKey(const Symbol &port, std::string &key) {
    if (auto *typeParam = port.as_if<TypeParameterSymbol>()) {
      const DeclaredType &target = typeParam->typeAlias.targetType;
      if (!target.hasType() && !target.getTypeSyntax()) {
        comp.addDiag(diag::ClassParamsRequired, range) << generic.name;
        return false;
      }
      // The canonical type is used so that two aliases of one type lead to the same
      // specialisation. Its address serves as its identity within this run.
      const Type &type = typeParam->typeAlias.getCanonicalType();
      if (type.isError())
        return false;
      key += "T";
      key += std::to_string(reinterpret_cast<uintptr_t>(&type));
      key += ';';
      return true;
    }
    auto &param = port.as<ParameterSymbol>();
    // A default may be present as syntax or as a bound expression; the parameter lacks a value
    // only when both are missing.
    if (!param.getDeclaredTypeRef().getInitializerSyntax() &&
        !param.getInitializer()) {
      comp.addDiag(diag::ClassParamsRequired, range) << generic.name;
      return false;
    }
    const ConstantValue &value = param.getValue();
    if (value.bad())
      return false;
    key += "V";
    // The type goes in beside the value, so values that print alike but differ in type stay apart.
    key += param.getType().toString();
    key += '=';
    key += value.toString();
    key += ';';
    return true;
  }

  const GenericClassDefSymbol &generic;
  const ASTContext &context;
  Compilation &comp;
  SourceRange range;
};

} // namespace

// The cache and the list live in the generic class itself, so requests from different scopes share
// their results. The builder lasts only for this call.
const Type &GenericClassDefSymbol::getSpecialization(
    const ASTContext &context, const ParameterValueAssignmentSyntax *parameters,
    SourceRange range) const {
  return SpecializationBuilder(*this, context, range)
      .build(parameters, specializationMap, specializationList);
}

const Type &
GenericClassDefSymbol::getDefaultSpecialization(const ASTContext &context,
                                                SourceRange range) const {
  // Without assignments each port falls back on its default; a port that has none is reported and
  // the error type comes back.
  return getSpecialization(context, nullptr, range);
}

} // namespace slang::ast
