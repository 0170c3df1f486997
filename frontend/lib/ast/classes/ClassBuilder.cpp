//===- ClassBuilder.cpp - Class members from syntax -----------------------===//

#include "ClassElaboration.h"

#include "../elaboration/Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

/// The qualifiers written before a class member.
struct MemberQualifiers {
  bool isStatic = false;
  bool isVirtual = false;
  bool isPure = false;
  bool isExtern = false;
  bool isConst = false;
  // A member without `local` or `protected` is public, as the language prescribes for classes.
  Visibility visibility = Visibility::Public;
  RandMode randMode = RandMode::None;

  // Collects the keywords in any order. Each one sets its own field, so `pure virtual` sets two
  // flags; where two keywords share a field, as `rand` and `randc` do, the later one stands.
  // Tokens of other kinds are passed over.
  explicit MemberQualifiers(const TokenList &tokens) {
    for (Token token : tokens) {
      switch (token.kind) {
      case TokenKind::StaticKeyword:
        isStatic = true;
        break;
      case TokenKind::VirtualKeyword:
        isVirtual = true;
        break;
      case TokenKind::PureKeyword:
        isPure = true;
        break;
      case TokenKind::ExternKeyword:
        isExtern = true;
        break;
      case TokenKind::ConstKeyword:
        isConst = true;
        break;
      case TokenKind::LocalKeyword:
        visibility = Visibility::Local;
        break;
      case TokenKind::ProtectedKeyword:
        visibility = Visibility::Protected;
        break;
      case TokenKind::RandKeyword:
        randMode = RandMode::Rand;
        break;
      case TokenKind::RandCKeyword:
        randMode = RandMode::RandC;
        break;
      default:
        break;
      }
    }
  }

  // Converts only the qualifiers that are method flags; visibility is handed on separately. Pure
  // implies virtual, so code that sets isPure alone, as addPrototype does for interface classes,
  // still gets both flags.
  MethodFlags methodFlags() const {
    MethodFlags flags = MethodFlags::None;
    if (isStatic)
      flags = flags | MethodFlags::Static;
    if (isVirtual || isPure)
      flags = flags | MethodFlags::Virtual;
    if (isPure)
      flags = flags | MethodFlags::Pure;
    return flags;
  }
};

/// The name a method declaration gives: an identifier, or `new` for a
/// constructor. Invalid for a name that is neither.
Token methodName(const FunctionPrototypeSyntax &prototype) {
  if (auto *id = prototype.name->as_if<IdentifierNameSyntax>())
    return id->identifier;
  if (prototype.name->kind == SyntaxKind::ConstructorName)
    return prototype.name->as<KeywordNameSyntax>().keyword;
  return Token();
}

/// The built-in `std` package stands outside every compilation unit.
bool isBuiltInPackage(const Scope *scope) {
  // The missing parent is what tells the built-in package from one the user happens to call `std`.
  return scope && scope->asSymbol().kind == SymbolKind::Package &&
         scope->asSymbol().name == "std" && !scope->getParent();
}

} // namespace

/// Fills a class type with the members its declaration's items declare.
class ClassBuilder {
public:
  ClassBuilder(ClassType &classType, const ClassDeclarationSyntax &syntax)
      : classType(classType), syntax(syntax), comp(classType.getCompilation()) {
  }

  // Runs once per class type, in a fixed order: the kind of class first, because the handlers for
  // the items ask whether it is an interface or abstract; then the declared items; then the
  // methods the language adds, which must give way to the declared ones.
  void populate() {
    classType.declSyntax = &syntax;
    classType.setSyntax(syntax);
    classType.isInterface =
        syntax.virtualOrInterface.kind == TokenKind::InterfaceKeyword;
    classType.isAbstract =
        syntax.virtualOrInterface.kind == TokenKind::VirtualKeyword;

    for (const MemberSyntax *item : syntax.items)
      addItem(*item);
    // Only methods written in the std source need the flag here, and they exist only after the
    // loop above. Those added by addBuiltInMethods below receive it when they are created. The
    // cast is needed because the member list hands out const symbols.
    if (isBuiltInPackage(classType.getParentScope()))
      for (const Symbol &member : classType.members())
        if (auto *method = member.as_if<SubroutineSymbol>())
          const_cast<SubroutineSymbol &>(*method).flags =
              method->flags | MethodFlags::BuiltIn;
    if (!classType.isInterface)
      addBuiltInMethods();
    // Everything that depends on other classes waits until the members are
    // first needed; by then every class of the design has its symbol.
    classType.addDeferredMember(comp.emplace<DeferredMemberSymbol>(syntax));
  }

  /// Sets what a class gives a method: flags and visibility from its
  /// qualifiers, automatic lifetime, and `this` unless it is static.
  static void configureMethod(ClassType &classType, SubroutineSymbol &method,
                              MethodFlags flags, Visibility visibility) {
    // Flags are added to those already present, so whatever was set when the symbol was created is
    // kept.
    method.flags = method.flags | flags;
    method.visibility = visibility;
    method.defaultLifetime = VariableLifetime::Automatic;
    if (method.name == "new")
      method.flags = method.flags | MethodFlags::Constructor;
    // A static method has no object to work on, so it leaves before `this` is made, and thisVar is
    // not set for it.
    if (hasFlag(method.flags, MethodFlags::Static))
      return;
    Compilation &comp = classType.getCompilation();
    // `this` is an ordinary variable in the method's scope, so the body finds it by normal name
    // lookup. It is const, as a method may change the object but not which object it works on. The
    // pointer saves others from searching for it by name.
    auto &thisVar = comp.emplace<VariableSymbol>("this", method.location,
                                                 VariableLifetime::Automatic);
    thisVar.flags = VariableFlags::Const | VariableFlags::CompilerGenerated;
    thisVar.setType(classType);
    method.addMember(thisVar);
    method.thisVar = &thisVar;
  }

private:
  // Sends each item to the handler that knows the rules of classes. What is not special to a
  // class, such as a typedef or a nested class, goes to the general addMembers with the class as
  // its scope.
  void addItem(const MemberSyntax &item) {
    switch (item.kind) {
    case SyntaxKind::ClassPropertyDeclaration:
      addProperty(item.as<ClassPropertyDeclarationSyntax>());
      return;
    case SyntaxKind::ClassMethodDeclaration:
      addMethod(item.as<ClassMethodDeclarationSyntax>());
      return;
    case SyntaxKind::ClassMethodPrototype:
      addPrototype(item.as<ClassMethodPrototypeSyntax>());
      return;
    case SyntaxKind::ConstraintDeclaration:
    case SyntaxKind::ConstraintPrototype:
      addConstraint(item);
      return;
    case SyntaxKind::ParameterDeclarationStatement:
      // Body parameters of a class with a parameter port list are local.
      addParameterMembers(
          classType, *item.as<ParameterDeclarationStatementSyntax>().parameter,
          /*isPort=*/false, /*forceLocal=*/syntax.parameters != nullptr);
      return;
    // DPI declarations are reported and dropped, since they may not appear in a class.
    case SyntaxKind::DPIImport:
    case SyntaxKind::DPIExport:
      comp.addDiag(diag::DPINotInClass, item.sourceRange());
      return;
    default: {
      // addMembers takes a list of non-const pointers, hence the one-element array and the cast.
      MemberSyntax *const list[] = {const_cast<MemberSyntax *>(&item)};
      addMembers(classType, list);
      return;
    }
    }
  }

  // Reports a second member of the same name, with a note at the first, and returns false so that
  // the caller drops the new one. The first declaration therefore stands. An empty name passes,
  // because names lost to a syntax error would otherwise be called duplicates of each other.
  bool checkUnique(std::string_view name, SourceRange range) {
    const Symbol *existing = classType.find(name);
    if (!existing || name.empty())
      return true;
    auto &diag = comp.addDiag(diag::ClassMemberDuplicate, range);
    diag << name << classType.name;
    diag.addNote(diag::NoteDeclarationHere, existing->location);
    return false;
  }

  // Makes one property symbol for each declarator. Types and initializers are mostly stored as
  // syntax and not bound here, because a property may refer to a class declared further on that
  // has no symbol yet.
  void addProperty(const ClassPropertyDeclarationSyntax &property) {
    MemberQualifiers qualifiers(property.qualifiers);
    auto *data = property.declaration->as_if<DataDeclarationSyntax>();
    if (!data) {
      // `local typedef ...` and the like: the qualifier does not change the
      // declaration.
      MemberSyntax *const list[] = {property.declaration};
      addMembers(classType, list);
      return;
    }
    if (classType.isInterface && !qualifiers.isConst) {
      comp.addDiag(diag::ClassMemberNotAllowed, property.sourceRange());
      return;
    }
    // Done once for the declaration and not in the loop below, so `enum {A, B} x, y;` adds A and B
    // to the class a single time.
    exposeEnumValues(*data->type);
    bool isStatic = qualifiers.isStatic;
    bool isConst = qualifiers.isConst;
    // `static` and `const` can reach this point either as member qualifiers or as modifiers of the
    // data declaration, so both lists are combined.
    for (Token modifier : data->modifiers) {
      isStatic |= modifier.kind == TokenKind::StaticKeyword;
      isConst |= modifier.kind == TokenKind::ConstKeyword;
    }
    for (const DeclaratorSyntax *decl : data->declarators) {
      // Only the repeated declarator is left out: `int a, a, b;` still declares the first a and b.
      if (!checkUnique(decl->name.valueText(), decl->name.range()))
        continue;
      auto &prop = comp.emplace<ClassPropertySymbol>(
          decl->name.valueText(), decl->name.location(),
          isStatic ? VariableLifetime::Static : VariableLifetime::Automatic);
      prop.visibility = qualifiers.visibility;
      prop.randMode = qualifiers.randMode;
      if (isConst)
        prop.flags = prop.flags | VariableFlags::Const;
      prop.setSyntax(*decl);
      DeclaredType &declared = prop.getDeclaredTypeRef();
      // The type syntax is shared by all declarators, while the dimensions are each one's own.
      declared.setTypeSyntax(*data->type, decl->dimensions.items());
      if (decl->initializer)
        declared.setInitializerSyntax(*decl->initializer->expr);
      classType.addMember(prop);
    }
  }

  /// Enumerands of an enum declared with a property are class members.
  void exposeEnumValues(const DataTypeSyntax &typeSyntax) {
    if (typeSyntax.kind != SyntaxKind::EnumType)
      return;
    ASTContext context(classType, LookupLocation::max);
    // An enum has to be bound at once, because its value names must be visible to the other
    // members. The type binder remembers the result for this syntax node, so the property that
    // later binds the same node gets the same enum type.
    const Type &type = comp.getType(typeSyntax, context);
    if (auto *enumType = type.getCanonicalType().as_if<EnumType>())
      for (const EnumValueSymbol &value : enumType->values())
        classType.addMember(comp.emplace<TransparentMemberSymbol>(value));
  }

  // Handles a method written with its body inside the class. A method that may not be declared
  // here, or whose name is taken, is reported and gets no symbol.
  void addMethod(const ClassMethodDeclarationSyntax &method) {
    MemberQualifiers qualifiers(method.qualifiers);
    const FunctionDeclarationSyntax &decl = *method.declaration;
    Token name = methodName(*decl.prototype);
    // This catches a qualified name, such as `C::f`, used inside the class body, where only a
    // plain identifier or `new` can name a method.
    if (!name) {
      comp.addDiag(diag::ClassScopeNotClass,
                   decl.prototype->name->sourceRange())
          << decl.prototype->name->getFirstToken().valueText();
      return;
    }
    // An interface class only declares methods, so one with a body is refused whatever its
    // qualifiers.
    if (classType.isInterface) {
      comp.addDiag(diag::ClassMemberNotAllowed, method.sourceRange());
      return;
    }
    if (!checkUnique(name.valueText(), name.range()))
      return;
    SubroutineSymbol &subroutine =
        addSubroutineSymbol(classType, *decl.prototype, decl, name, true);
    configureMethod(classType, subroutine, qualifiers.methodFlags(),
                    qualifiers.visibility);
    // Asked after configureMethod, which sets the Constructor flag on a method named `new`.
    if (subroutine.isConstructor())
      classType.constructor = &subroutine;
  }

  // Handles a method declared without a body. A pure one is complete as it stands and becomes a
  // subroutine. Any other waits for a body outside the class and is represented by a
  // MethodPrototypeSymbol.
  void addPrototype(const ClassMethodPrototypeSyntax &prototype) {
    MemberQualifiers qualifiers(prototype.qualifiers);
    const FunctionPrototypeSyntax &proto = *prototype.prototype;
    Token name = methodName(proto);
    if (!name || !checkUnique(name.valueText(), name.range()))
      return;
    // Methods of an interface class are pure virtual without saying so.
    if (classType.isInterface)
      qualifiers.isPure = true;
    if (qualifiers.isPure) {
      // The method is still added after this diagnostic, so calls to it resolve and do not bring
      // further errors.
      if (!classType.isAbstract && !classType.isInterface)
        comp.addDiag(diag::ClassPureMethodInConcrete, name.range())
            << name.valueText();
      SubroutineSymbol &subroutine =
          addSubroutineSymbol(classType, proto, prototype, name, true);
      configureMethod(classType, subroutine, qualifiers.methodFlags(),
                      qualifiers.visibility);
      return;
    }

    // The arguments are built once, on a subroutine that stands for the
    // prototype's signature; the body found later gets its own.
    SubroutineSymbol &signature =
        addSubroutineSymbol(classType, proto, prototype, name, false);
    // This symbol is what joins the class under the method's name; the signature only lends it the
    // arguments, the return type and the kind of subroutine.
    auto &symbol = comp.emplace<MethodPrototypeSymbol>(
        comp, name.valueText(), name.location(), signature.subroutineKind);
    symbol.setSyntax(prototype);
    symbol.flags = qualifiers.methodFlags() | MethodFlags::InterfaceExtern;
    // configureMethod does not run for the prototype symbol, so the Constructor flag is set here,
    // from the kind of the name token.
    if (name.kind == TokenKind::NewKeyword)
      symbol.flags = symbol.flags | MethodFlags::Constructor;
    symbol.visibility = qualifiers.visibility;
    symbol.arguments = signature.arguments;
    // A return type that was written is passed on as syntax, which leaves its binding for later.
    // Without one there is nothing to bind, so the signature's type is taken over directly.
    if (signature.declaredReturnType.getTypeSyntax())
      symbol.declaredReturnType.setTypeSyntax(
          *signature.declaredReturnType.getTypeSyntax(), {});
    else
      symbol.declaredReturnType.setType(signature.getReturnType());
    classType.addMember(symbol);
  }

  // Accepts both forms of constraint: `constraint c { ... }` with a block, and `constraint c;`
  // without. They have different syntax classes, so the name and qualifiers are picked out first
  // and the rest is common.
  void addConstraint(const MemberSyntax &item) {
    const NameSyntax *nameSyntax;
    const TokenList *qualifierTokens;
    const ConstraintBlockSyntax *block = nullptr;
    if (auto *decl = item.as_if<ConstraintDeclarationSyntax>()) {
      nameSyntax = decl->name;
      qualifierTokens = &decl->qualifiers;
      block = decl->block;
    } else {
      auto &proto = item.as<ConstraintPrototypeSyntax>();
      nameSyntax = proto.name;
      qualifierTokens = &proto.qualifiers;
    }
    Token name = nameSyntax->getFirstToken();
    if (!checkUnique(name.valueText(), name.range()))
      return;
    MemberQualifiers qualifiers(*qualifierTokens);
    auto &constraint =
        comp.emplace<ConstraintBlockSymbol>(name.valueText(), name.location());
    constraint.setSyntax(item);
    constraint.isStatic = qualifiers.isStatic;
    constraint.isPure = qualifiers.isPure;
    // A missing block alone makes the constraint extern, while isExplicitExtern records that the
    // keyword was written. `constraint c;` sets only the first, `extern constraint c;` sets both.
    constraint.isExtern = !block;
    constraint.isExplicitExtern = qualifiers.isExtern;
    if (block)
      constraint.setBlockSyntax(*block);
    classType.addMember(constraint);
  }

  /// The randomisation methods every class has (IEEE 1800-2017 18.5-18.8);
  /// a class that declares one of them itself keeps its own.
  void addBuiltInMethods() {
    // A derived class finds them in its base.
    if (syntax.extendsClause)
      return;
    Compilation &c = comp;
    // Adds one method and returns it, or returns null when the class already has a member of that
    // name. The check works because the declared items are in the class by now.
    auto add = [&](std::string_view name, const Type &returnType,
                   bool isVirtual) -> SubroutineSymbol * {
      if (classType.find(name))
        return nullptr;
      auto &method = c.emplace<SubroutineSymbol>(c, name, classType.location,
                                                 SubroutineKind::Function,
                                                 VariableLifetime::Automatic);
      method.declaredReturnType.setType(returnType);
      classType.addMember(method);
      MethodFlags flags = MethodFlags::BuiltIn;
      if (isVirtual)
        flags = flags | MethodFlags::Virtual;
      configureMethod(classType, method, flags, Visibility::Public);
      if (!returnType.isVoid()) {
        // A function's result is held in a variable of the function's own name, as in any
        // SystemVerilog function. A void function has none, and its returnValVar is left alone.
        auto &result = c.emplace<VariableSymbol>(name, classType.location,
                                                 VariableLifetime::Automatic);
        result.flags = VariableFlags::CompilerGenerated;
        result.setType(returnType);
        method.addMember(result);
        method.returnValVar = &result;
      }
      return &method;
    };
    // Accepts the null that add returns for a method the class declares itself, so the two calls
    // can be nested below and the user's own arguments are not touched.
    auto addArgument = [&](SubroutineSymbol *method, std::string_view name,
                           const Type &type) {
      if (!method)
        return;
      auto &arg = c.emplace<FormalArgumentSymbol>(name, classType.location,
                                                  ArgumentDirection::In,
                                                  VariableLifetime::Automatic);
      arg.setType(type);
      method->addMember(arg);
      // The argument list only refers to its storage, so the array is taken from the compilation's
      // allocator. A local array would be gone as soon as this lambda returned.
      auto *memory = c.getAllocator().Allocate<const FormalArgumentSymbol *>(1);
      memory[0] = &arg;
      method->arguments = {memory, 1};
    };
    // `randomize` is the only virtual one: called through a base class handle, it has to act on
    // the object's real class.
    add("randomize", c.getIntType(), true);
    add("pre_randomize", c.getVoidType(), false);
    add("post_randomize", c.getVoidType(), false);
    addArgument(add("srandom", c.getVoidType(), false), "seed", c.getIntType());
    add("get_randstate", c.getStringType(), false);
    addArgument(add("set_randstate", c.getVoidType(), false), "state",
                c.getStringType());
  }

  // All three are references, and the builder is used as a temporary by populateClass. What it
  // creates belongs to the compilation and outlives it.
  ClassType &classType;
  const ClassDeclarationSyntax &syntax;
  Compilation &comp;
};

// Gives code outside this file access to the same set-up that methods declared in the class
// receive, so that both end up with the same flags, lifetime and `this`.
void configureClassMethod(ClassType &classType, SubroutineSymbol &method,
                          MethodFlags flags, Visibility visibility) {
  ClassBuilder::configureMethod(classType, method, flags, visibility);
}

void populateClass(ClassType &classType, const ClassDeclarationSyntax &syntax) {
  ClassBuilder(classType, syntax).populate();
}

// Declares a class in a scope. One with a parameter list becomes a generic definition that keeps
// the syntax and gets no members here, since their types may depend on the parameters. A plain
// class becomes a type and is filled at once.
void addClassDeclaration(Scope &scope, const ClassDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  std::string_view name = syntax.name.valueText();
  if (syntax.parameters) {
    auto &generic = comp.emplace<GenericClassDefSymbol>(
        name, syntax.name.location(), syntax);
    generic.setSyntax(syntax);
    generic.isInterface =
        syntax.virtualOrInterface.kind == TokenKind::InterfaceKeyword;
    generic.isAbstract =
        syntax.virtualOrInterface.kind == TokenKind::VirtualKeyword;
    scope.addMember(generic);
    return;
  }
  auto &classType = comp.emplace<ClassType>(comp, name, syntax.name.location());
  // The class joins its scope before it is filled. Filling it reads the parent scope to recognise
  // the std package, and binds enum types whose names may lie further out.
  scope.addMember(classType);
  populateClass(classType, syntax);
}

void addForwardTypedef(Scope &scope,
                       const ForwardTypedefDeclarationSyntax &syntax) {
  // `typedef T;` has no keyword and stays at None; the other forms record what kind of type the
  // later definition is announced to be.
  ForwardTypedefCategory category = ForwardTypedefCategory::None;
  switch (syntax.keyword.kind) {
  case TokenKind::EnumKeyword:
    category = ForwardTypedefCategory::Enum;
    break;
  case TokenKind::StructKeyword:
    category = ForwardTypedefCategory::Struct;
    break;
  case TokenKind::UnionKeyword:
    category = ForwardTypedefCategory::Union;
    break;
  case TokenKind::ClassKeyword:
    category = ForwardTypedefCategory::Class;
    break;
  case TokenKind::InterfaceKeyword:
    category = ForwardTypedefCategory::InterfaceClass;
    break;
  default:
    break;
  }
  Compilation &comp = scope.getCompilation();
  auto &forward = comp.emplace<ForwardingTypedefSymbol>(
      syntax.name.valueText(), syntax.name.location(), category);
  forward.setSyntax(syntax);
  scope.addMember(forward);
}

// Records a body written outside its class, as in `function void C::f();`. The class is not looked
// up here, only its name is noted together with the scope, so this step does not depend on the
// class having its symbol already.
void addOutOfBlockMethod(Scope &scope,
                         const FunctionDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto *scoped = syntax.prototype->name->as_if<ScopedNameSyntax>();
  auto *className =
      scoped ? scoped->left->as_if<IdentifierNameSyntax>() : nullptr;
  // Only a simple class name followed by `::` is accepted. With a longer name such as `P::C::f`
  // the left side is not an identifier, so it is reported and dropped.
  if (!scoped || !className ||
      scoped->separator.kind != TokenKind::DoubleColon) {
    comp.addDiag(diag::ClassScopeNotClass,
                 syntax.prototype->name->sourceRange())
        << syntax.prototype->name->getFirstToken().valueText();
    return;
  }
  Token method = scoped->right->getFirstToken();
  // The empty member marks where the body stands among the members of the scope and carries its
  // syntax. It joins the scope before the registration, so it is there even when the body proves
  // to be a duplicate.
  auto &slot = comp.emplace<EmptyMemberSymbol>(method.location());
  slot.setSyntax(syntax);
  scope.addMember(slot);
  // The entry is made under the scope, the class name and the method name. A false result means
  // that a body was already registered for them, which is reported at the name of the new one.
  if (!comp.addOutOfBlockDecl(scope, className->identifier.valueText(),
                              method.valueText(), slot))
    comp.addDiag(diag::ClassMethodBodyDuplicate, method.range())
        << method.valueText() << className->identifier.valueText();
}

} // namespace slang::ast
