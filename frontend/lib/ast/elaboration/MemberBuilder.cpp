//===- MemberBuilder.cpp - Symbols for the members of a scope -------------===//

#include "DesignElementElaboration.h"
#include "Elaboration.h"

#include "../assertions/AssertionBinding.h"
#include "../classes/ClassElaboration.h"
#include "../expressions/AssignmentTargets.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/symbols/SubroutineSymbols.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {} // namespace

// Turns the syntax nodes of a scope's body into member symbols. addMembers feeds the nodes in
// order to a MemberBuilder, whose add switches on the syntax kind: it builds the symbol itself,
// hands the node to a helper, or parks it in a DeferredMemberSymbol for later. Declared types and
// initializers are mostly stored as syntax rather than resolved, so a member can refer to one
// declared further down. addImplicitNets is a separate pass over the same syntax that checks names
// against what the scope already holds, so the scope's own members have to be added before it
// runs. The expression of a continuous assignment is bound when getAssignment is first asked for
// it.
std::optional<NetKind> netKindForKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::WireKeyword:
    return NetKind::Wire;
  case TokenKind::WAndKeyword:
    return NetKind::WAnd;
  case TokenKind::WOrKeyword:
    return NetKind::WOr;
  case TokenKind::TriKeyword:
    return NetKind::Tri;
  case TokenKind::TriAndKeyword:
    return NetKind::TriAnd;
  case TokenKind::TriOrKeyword:
    return NetKind::TriOr;
  case TokenKind::Tri0Keyword:
    return NetKind::Tri0;
  case TokenKind::Tri1Keyword:
    return NetKind::Tri1;
  case TokenKind::TriRegKeyword:
    return NetKind::TriReg;
  case TokenKind::Supply0Keyword:
    return NetKind::Supply0;
  case TokenKind::Supply1Keyword:
    return NetKind::Supply1;
  case TokenKind::UWireKeyword:
    return NetKind::UWire;
  case TokenKind::InterconnectKeyword:
    return NetKind::Interconnect;
  default:
    return std::nullopt;
  }
}

namespace {

// An empty result is how add learns that a member is not a procedure, which sends it on to the
// unsupported-member diagnostic.
std::optional<ProceduralBlockKind> procedureKindFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::InitialBlock:
    return ProceduralBlockKind::Initial;
  case SyntaxKind::FinalBlock:
    return ProceduralBlockKind::Final;
  case SyntaxKind::AlwaysBlock:
    return ProceduralBlockKind::Always;
  case SyntaxKind::AlwaysCombBlock:
    return ProceduralBlockKind::AlwaysComb;
  case SyntaxKind::AlwaysLatchBlock:
    return ProceduralBlockKind::AlwaysLatch;
  case SyntaxKind::AlwaysFFBlock:
    return ProceduralBlockKind::AlwaysFF;
  default:
    return std::nullopt;
  }
}

// Holds just references to the scope and its compilation, so a builder is cheap enough to make for
// a single call. Symbols are allocated by the compilation and outlive the builder.
class MemberBuilder {
public:
  // `dataNames` is kept as a pointer, not copied, so the set must outlive the builder. Null means
  // that no port declaration is skipped.
  MemberBuilder(Scope &scope, const llvm::StringSet<> *dataNames = nullptr)
      : scope(scope), comp(scope.getCompilation()), dataNames(dataNames) {}

  // Tries the switch first, then the assertion members, then the procedural blocks; a node that
  // none of them takes gets a diagnostic and no symbol. Each handled kind must return, since
  // falling out of the switch leads to those later attempts.
  void add(const MemberSyntax &member) {
    switch (member.kind) {
    case SyntaxKind::DataDeclaration:
      addData(member.as<DataDeclarationSyntax>());
      return;
    case SyntaxKind::NetDeclaration:
      addNets(member.as<NetDeclarationSyntax>());
      return;
    case SyntaxKind::TypedefDeclaration:
      addTypedef(member.as<TypedefDeclarationSyntax>());
      return;
    case SyntaxKind::ParameterDeclarationStatement:
      addParameters(*member.as<ParameterDeclarationStatementSyntax>().parameter,
                    /*isPort=*/false, /*forceLocal=*/false);
      return;
    case SyntaxKind::ContinuousAssign:
      addContinuousAssigns(member.as<ContinuousAssignSyntax>());
      return;
    case SyntaxKind::PackageImportDeclaration:
      addImports(member.as<PackageImportDeclarationSyntax>());
      return;
    case SyntaxKind::PackageExportDeclaration:
      addPackageExports(scope, member.as<PackageImportDeclarationSyntax>());
      return;
    case SyntaxKind::GenvarDeclaration:
      // One declaration may name several genvars: `genvar i, j;` gives two symbols, each with its
      // own identifier as syntax.
      for (const IdentifierNameSyntax *id :
           member.as<GenvarDeclarationSyntax>().identifiers) {
        auto &genvar = comp.emplace<GenvarSymbol>(id->identifier.valueText(),
                                                  id->identifier.location());
        genvar.setSyntax(*id);
        scope.addMember(genvar);
      }
      return;
    case SyntaxKind::GenerateRegion:
      // A `generate` region opens no scope of its own, so its members go straight into the
      // enclosing one, through the same dispatch.
      for (const MemberSyntax *inner :
           member.as<GenerateRegionSyntax>().members)
        add(*inner);
      return;
    case SyntaxKind::DPIImport:
      SubroutineSymbol::fromDPIImport(comp, member.as<DPIImportSyntax>(),
                                      scope);
      return;
    case SyntaxKind::DPIExport:
      addDPIExport(member.as<DPIExportSyntax>());
      return;
    case SyntaxKind::EmptyMember:
      scope.addMember(
          comp.emplace<EmptyMemberSymbol>(member.getFirstToken().location()));
      return;
    case SyntaxKind::AnonymousProgram:
      addAnonymousProgram(scope, member.as<AnonymousProgramSyntax>());
      return;
    case SyntaxKind::ExternModuleDecl:
      addExternModule(scope, member.as<ExternModuleDeclSyntax>());
      return;
    case SyntaxKind::ModuleDeclaration:
    case SyntaxKind::InterfaceDeclaration:
    case SyntaxKind::ProgramDeclaration:
      addNestedDefinition(scope, member.as<ModuleDeclarationSyntax>());
      return;
    case SyntaxKind::BindDirective: {
      // Collected with the syntax; it acts in the bodies it targets.
      auto &marker =
          comp.emplace<EmptyMemberSymbol>(member.getFirstToken().location());
      // The marker keeps the directive as its syntax, unlike the one made for an empty member, so
      // the directive can be reached from the member list.
      marker.setSyntax(member);
      scope.addMember(marker);
      return;
    }
    case SyntaxKind::FunctionDeclaration:
    case SyntaxKind::TaskDeclaration: {
      auto &decl = member.as<FunctionDeclarationSyntax>();
      // A plain identifier declares a subroutine of this scope. Any other form of name, such as
      // `C::f`, is the body of a class method written outside its class.
      if (auto *id = decl.prototype->name->as_if<IdentifierNameSyntax>())
        addSubroutine(*decl.prototype, decl, id->identifier, true);
      else
        addOutOfBlockMethod(scope, decl);
      return;
    }
    case SyntaxKind::ClassDeclaration:
      addClassDeclaration(scope, member.as<ClassDeclarationSyntax>());
      return;
    case SyntaxKind::ConstraintDeclaration:
      addOutOfBlockConstraint(scope, member.as<ConstraintDeclarationSyntax>());
      return;
    case SyntaxKind::ForwardTypedefDeclaration:
      addForwardTypedef(scope, member.as<ForwardTypedefDeclarationSyntax>());
      return;
    case SyntaxKind::ElabSystemTask:
      addElabTask(member.as<ElabSystemTaskSyntax>());
      return;
    case SyntaxKind::PortDeclaration:
      addPortDeclaration(member.as<PortDeclarationSyntax>());
      return;
    case SyntaxKind::ModportDeclaration:
      addModports(member.as<ModportDeclarationSyntax>());
      return;
    case SyntaxKind::SpecifyBlock:
      addSpecifyBlock(scope, member.as<SpecifyBlockSyntax>());
      return;
    case SyntaxKind::SpecparamDeclaration:
      addSpecparams(scope, member.as<SpecparamDeclarationSyntax>());
      return;
    case SyntaxKind::CheckerDeclaration:
      addChecker(scope, member.as<CheckerDeclarationSyntax>());
      return;
    case SyntaxKind::CovergroupDeclaration:
      addCovergroup(scope, member.as<CovergroupDeclarationSyntax>());
      return;
    case SyntaxKind::NetAlias:
      addNetAlias(scope, member.as<NetAliasSyntax>());
      return;
    case SyntaxKind::ConfigDeclaration:
      addConfigBlock(scope, member.as<ConfigDeclarationSyntax>());
      return;
    case SyntaxKind::UdpDeclaration:
      addUdp(scope, member.as<UdpDeclarationSyntax>());
      return;
    case SyntaxKind::NetTypeDeclaration:
      addNetTypeDeclaration(scope, member.as<NetTypeDeclarationSyntax>());
      return;
    case SyntaxKind::TimeUnitsDeclaration:
    case SyntaxKind::TimePrecisionDeclaration:
      addTimeUnits(member.as<TimeUnitsDeclarationSyntax>());
      return;
    case SyntaxKind::HierarchyInstantiation:
    case SyntaxKind::PrimitiveInstantiation:
    case SyntaxKind::DefParam:
    case SyntaxKind::IfGenerate:
    case SyntaxKind::LoopGenerate:
    case SyntaxKind::CaseGenerate:
      // The placeholder keeps the member's position without building anything yet. Until it is
      // expanded, the names of its instances are not declared in the scope, which is why
      // addImplicitNets reads them from the deferred syntax.
      scope.addDeferredMember(comp.emplace<DeferredMemberSymbol>(member));
      return;
    default:
      break;
    }
    // A true result means that the node has been taken care of, so nothing more may be added for
    // it.
    if (addAssertionMember(scope, member))
      return;
    if (auto kind = procedureKindFor(member.kind)) {
      auto &block = comp.emplace<ProceduralBlockSymbol>(
          member.getFirstToken().location(), *kind);
      block.setSyntax(member);
      scope.addMember(block);
      return;
    }
    // Reached when neither the switch, the assertion members nor the procedural blocks knew the
    // kind. Building goes on with the next member.
    comp.addDiag(diag::UnsupportedMember, member.sourceRange());
  }

private:
  /// Enumerands become visible in the scope of the declaration that
  /// declares their enum.
  void exposeEnumValues(const DataTypeSyntax &typeSyntax) {
    // Just an enum written in place counts. For `state_t s;` the syntax is a name, and the
    // enumerands were exposed by the typedef that spelled the enum out.
    if (typeSyntax.kind != SyntaxKind::EnumType)
      return;
    ASTContext context(scope, LookupLocation::max);
    // The type is resolved at once, unlike the declared types stored by declare, because the
    // enumerands must exist before they can be added. LookupLocation::max places no limit on how
    // far down the scope names are seen.
    const Type &type = comp.getType(typeSyntax, context);
    auto *enumType = type.getCanonicalType().as_if<EnumType>();
    // Resolution may give something other than an enum, such as the error type; there are then no
    // values to expose.
    if (!enumType)
      return;
    // The values already belong to the enum type, so the scope gets a transparent wrapper for each
    // instead of the value symbol itself.
    for (const EnumValueSymbol &value : enumType->values())
      scope.addMember(comp.emplace<TransparentMemberSymbol>(value));
  }

  void addData(const DataDeclarationSyntax &syntax) {
    // `T a;` looks the same whether T is a data type or a user-defined nettype, so this has to be
    // settled before any variable is made. If addNetsOfNetType declines, the declaration carries
    // on as variables.
    if (const NetType *netType = findDeclaredNetType(scope, *syntax.type))
      if (addNetsOfNetType(scope, syntax, *netType))
        return;
    // Runs before the variables are added, so in `enum {A, B} x = A;` the members A and B precede
    // x, whose initializer names one of them.
    exposeEnumValues(*syntax.type);
    // Variables are static unless `automatic` is written; modifiers other than `automatic` and
    // `const` leave both settings as they are.
    VariableLifetime lifetime = VariableLifetime::Static;
    bool isConst = false;
    for (Token modifier : syntax.modifiers) {
      if (modifier.kind == TokenKind::AutomaticKeyword)
        lifetime = VariableLifetime::Automatic;
      else if (modifier.kind == TokenKind::ConstKeyword)
        isConst = true;
    }
    for (const DeclaratorSyntax *decl : syntax.declarators) {
      auto &var = comp.emplace<VariableSymbol>(decl->name.valueText(),
                                               decl->name.location(), lifetime);
      if (isConst)
        var.flags = var.flags | VariableFlags::Const;
      declare(var, *syntax.type, *decl);
    }
  }

  // Shared by variables, nets and value parameters. Syntax, type and initializer are attached
  // before the value joins the scope, so the scope never holds a half-described member from here.
  void declare(ValueSymbol &value, const SyntaxNode &typeSyntax,
               const DeclaratorSyntax &decl) {
    value.setSyntax(decl);
    DeclaredType &declared = value.getDeclaredTypeRef();
    // The type syntax is shared by the declarators of a declaration, while the dimensions belong
    // to each one: in `int a[2], b;` a is an array and b a plain int.
    declared.setTypeSyntax(typeSyntax, decl.dimensions.items());
    if (decl.initializer)
      declared.setInitializerSyntax(*decl.initializer->expr);
    scope.addMember(value);
  }

  void addNets(const NetDeclarationSyntax &syntax) {
    checkInterconnectDeclaration(comp, syntax);
    // A keyword maps to a built-in net type. No result means that the token is an identifier, to
    // be looked up as a nettype.
    std::optional<NetKind> kind = netKindForKeyword(syntax.netType.kind);
    const NetType *netType = nullptr;
    if (kind) {
      netType = &comp.getNetType(*kind);
    } else {
      // A user-defined nettype, named by an identifier.
      const Symbol *found = Lookup::unqualified(
          scope, syntax.netType.valueText(), LookupLocation::max);
      // A name that is not found and a name that is found but is not a nettype both end up null
      // here and get the same diagnostic.
      netType = found ? found->as_if<NetType>() : nullptr;
      if (!netType) {
        comp.addDiag(diag::NotAType, syntax.netType.range())
            << syntax.netType.valueText();
        // The declarators still get nets, of unknown kind, so that later uses of their names do
        // not raise further errors.
        netType = &comp.getNetType(NetKind::Unknown);
      }
    }
    for (const DeclaratorSyntax *decl : syntax.declarators) {
      auto &net = comp.emplace<NetSymbol>(decl->name.valueText(),
                                          decl->name.location(), *netType);
      applyNetStrengthAndDelay(comp, syntax, net);
      declare(net, *syntax.type, *decl);
    }
  }

  void addTypedef(const TypedefDeclarationSyntax &syntax) {
    // `typedef enum {A, B} e_t;` makes A and B visible beside e_t, not just inside the type.
    exposeEnumValues(*syntax.type);
    auto &alias = comp.emplace<TypeAliasSymbol>(syntax.name.valueText(),
                                                syntax.name.location());
    alias.setSyntax(syntax);
    // Dimensions after the name are part of the aliased type: `typedef int t[4];` makes t an array
    // of four ints.
    alias.targetType.setTypeSyntax(*syntax.type, syntax.dimensions.items());
    scope.addMember(alias);
  }

public:
  /// `parameter`/`localparam` declarations; `forceLocal` makes body
  /// parameters local when the definition has a parameter port list.
  void addParameters(const ParameterDeclarationBaseSyntax &syntax, bool isPort,
                     bool forceLocal) {
    // With `forceLocal` set, even a declaration written `parameter` becomes local; without it the
    // keyword decides.
    bool isLocal =
        forceLocal || syntax.keyword.kind == TokenKind::LocalParamKeyword;
    if (auto *value = syntax.as_if<ParameterDeclarationSyntax>()) {
      for (const DeclaratorSyntax *decl : value->declarators) {
        auto &param = comp.emplace<ParameterSymbol>(
            decl->name.valueText(), decl->name.location(), isLocal, isPort);
        // Must come before the inference step below, which changes a declared type that this call
        // has just filled in.
        declare(param, *value->type, *decl);
        // Without an explicit type or range, the value gives the type.
        auto *implicit = value->type->as_if<ImplicitTypeSyntax>();
        // `parameter P = 8'd3` takes its 8-bit type from the value. `parameter [3:0] P = 8'd3` has
        // a range and `parameter signed P = 3` a signing, so neither is marked as inferred.
        if (implicit && implicit->dimensions.empty() &&
            implicit->signing.kind == TokenKind::Unknown)
          param.getDeclaredTypeRef().setInferredFromInitializer();
      }
      return;
    }
    auto &types = syntax.as<TypeParameterDeclarationSyntax>();
    // Each type parameter needs two symbols: the parameter, which is the named member, and an
    // alias that carries the type it stands for.
    for (const TypeAssignmentSyntax *decl : types.declarators) {
      auto &alias = comp.emplace<TypeAliasSymbol>(decl->name.valueText(),
                                                  decl->name.location());
      auto &param = comp.emplace<TypeParameterSymbol>(decl->name.valueText(),
                                                      decl->name.location(),
                                                      alias, isLocal, isPort);
      param.setSyntax(*decl);
      alias.setSyntax(*decl);
      // The parameter has to be added first: the alias is parented with the parameter's index, and
      // that index comes from being a member of the scope.
      scope.addMember(param);
      // The alias lives in the same scope so that its type resolves there,
      // but only the parameter is found by name.
      alias.setParent(scope, param.getIndex());
      // Without a default, the alias is left with no target type syntax.
      if (decl->assignment)
        alias.targetType.setTypeSyntax(*decl->assignment->type, {});
    }
  }

private:
  void addContinuousAssigns(const ContinuousAssignSyntax &syntax) {
    // `assign a = b, c = d;` makes two symbols that share the statement's strength and delay. Only
    // the syntax is recorded here; getAssignment binds it later.
    for (const ExpressionSyntax *expr : syntax.assignments) {
      auto &assign = comp.emplace<ContinuousAssignSymbol>(
          expr->getFirstToken().location());
      assign.setSyntax(*expr);
      applyAssignStrengthAndDelay(comp, syntax, assign);
      scope.addMember(assign);
    }
  }

  void addImports(const PackageImportDeclarationSyntax &syntax) {
    // `import p::*, q::x;` gives one wildcard and one explicit import. Packages are recorded by
    // name and not looked up here, so no package has to exist yet.
    for (const PackageImportItemSyntax *item : syntax.items) {
      std::string_view package = item->package.valueText();
      if (item->item.kind == TokenKind::Star) {
        auto &import =
            comp.emplace<WildcardImportSymbol>(package, item->item.location());
        import.setSyntax(*item);
        scope.addMember(import);
        continue;
      }
      auto &import = comp.emplace<ExplicitImportSymbol>(
          package, item->item.valueText(), item->item.location());
      import.setSyntax(*item);
      scope.addMember(import);
    }
  }

public:
  /// A function or task named `name`: its arguments and return variable
  /// are members; the body's statements are bound with the procedural
  /// code. A subroutine that is not a member of `scope` (an out-of-block
  /// class method) still looks names up from it.
  SubroutineSymbol &addSubroutine(const FunctionPrototypeSyntax &proto,
                                  const SyntaxNode &syntax, Token name,
                                  bool asMember) {
    bool isTask = proto.keyword.kind == TokenKind::TaskKeyword;
    // Constructors return nothing, like tasks.
    bool isVoid = isTask || name.kind == TokenKind::NewKeyword;
    VariableLifetime lifetime =
        proto.lifetime.kind == TokenKind::AutomaticKeyword
            ? VariableLifetime::Automatic
            : VariableLifetime::Static;
    auto &subroutine = comp.emplace<SubroutineSymbol>(
        comp, name.valueText(), name.location(),
        isTask ? SubroutineKind::Task : SubroutineKind::Function, lifetime);
    subroutine.setSyntax(syntax);
    // The parent is set on both paths before the arguments are read, because an argument with
    // dimensions but no type has its type resolved during this call, from inside the subroutine,
    // and names in it may have to be found in `scope`.
    if (asMember)
      scope.addMember(subroutine);
    else
      subroutine.setParent(scope);

    if (isVoid || !proto.returnType)
      subroutine.declaredReturnType.setType(isVoid ? comp.getVoidType()
                                                   : comp.getLogicType());
    else
      subroutine.declaredReturnType.setTypeSyntax(*proto.returnType, {});

    // Arguments: a missing direction is `input` for the first and the
    // previous one's after that; a missing type likewise (IEEE 1800-2017
    // 13.3).
    llvm::SmallVector<const FormalArgumentSymbol *, 8> arguments;
    // Direction and type carry over from one port to the next, so both live outside the loop. The
    // starting value is what a first port without a direction gets.
    ArgumentDirection direction = ArgumentDirection::In;
    const DataTypeSyntax *previousType = nullptr;
    if (proto.portList) {
      for (const FunctionPortSyntax *port : proto.portList->ports) {
        if (std::optional<ArgumentDirection> written =
                getDirection(port->direction.kind))
          direction = *written;
        const DataTypeSyntax *typeSyntax = port->dataType;
        auto *implicit =
            typeSyntax ? typeSyntax->as_if<ImplicitTypeSyntax>() : nullptr;
        // An implicit type with a range or a signing, such as `[3:0] a` or `signed a`, counts as a
        // written type and is not replaced by the previous one.
        bool noType =
            !typeSyntax || (implicit && implicit->dimensions.empty() &&
                            !implicit->signing.valid());
        // A written direction stops the type from being inherited. In `(output int a, b, input
        // c)`, b has neither and becomes `output int`, while c has a direction but no type and so
        // becomes a `logic`.
        if (noType && !port->direction.valid())
          typeSyntax = previousType;
        // Stores the type after inheritance, so that it passes along a run: in `(int a, b, c)`, c
        // takes from b what b took from a.
        previousType = typeSyntax;

        const DeclaratorSyntax &decl = *port->declarator;
        auto &arg = comp.emplace<FormalArgumentSymbol>(
            decl.name.valueText(), decl.name.location(), direction,
            VariableLifetime::Automatic);
        arg.setSyntax(decl);
        if (port->constKeyword.valid())
          arg.flags = arg.flags | VariableFlags::Const;
        // Without any type written the argument is a `logic`.
        if (typeSyntax)
          arg.getDeclaredTypeRef().setTypeSyntax(*typeSyntax,
                                                 decl.dimensions.items());
        else if (decl.dimensions.empty())
          arg.setType(comp.getLogicType());
        else
          arg.setType(comp.getUnpackedType(
              comp.getLogicType(), decl.dimensions.items(),
              ASTContext(subroutine, LookupLocation::max)));
        if (decl.initializer)
          arg.getDeclaredTypeRef().setInitializerSyntax(
              *decl.initializer->expr);
        // Has to run before the argument is appended: the list then holds just the earlier
        // arguments, and the new one is not compared with itself.
        reportDuplicateArgument(arg, arguments);
        subroutine.addMember(arg);
        arguments.push_back(&arg);
      }
    }
    // Covers arguments declared inside the body instead of in the port list. They may extend
    // `arguments`, so this must come before the list is copied. A bare prototype has no body and
    // skips the step.
    if (auto *declaration = syntax.as_if<FunctionDeclarationSyntax>())
      addItemArguments(subroutine, *declaration, arguments);
    // The small vector dies with this call, so the pointers are copied into the compilation's
    // allocator, where the subroutine can keep referring to them. At least one slot is requested:
    // with no arguments, one slot is allocated but the span still has size 0.
    auto *memory = comp.getAllocator().Allocate<const FormalArgumentSymbol *>(
        arguments.size() ? arguments.size() : 1);
    std::copy(arguments.begin(), arguments.end(), memory);
    subroutine.arguments = {memory, arguments.size()};

    // The return type is resolved only when first needed: it may name a
    // class declared later in the scope.
    bool returnsVoid = isVoid || (proto.returnType && proto.returnType->kind ==
                                                          SyntaxKind::VoidType);
    // Decided from the syntax, so that the return type need not be resolved. The variable bears
    // the subroutine's name, which is what lets `f = 1;` inside function f set its result.
    if (!returnsVoid) {
      auto &result = comp.emplace<VariableSymbol>(
          subroutine.name, subroutine.location, VariableLifetime::Automatic);
      // The flag marks a variable that has no declaration of its own in the source.
      result.flags = VariableFlags::CompilerGenerated;
      if (proto.returnType)
        result.getDeclaredTypeRef().setTypeSyntax(*proto.returnType, {});
      else
        result.setType(comp.getLogicType());
      subroutine.addMember(result);
      // Stays unset for tasks, constructors and void functions, so users of the field must allow
      // for null.
      subroutine.returnValVar = &result;
    }
    return subroutine;
  }

private:
  /// `$error("...")` and its siblings outside procedures: reported while
  /// elaborating, with the message text when it is a string literal.
  void addElabTask(const ElabSystemTaskSyntax &syntax) {
    std::string_view name = syntax.name.valueText();
    // Error is both the value for `$error` and the fallback for any name not tested below.
    ElabSystemTaskKind kind = ElabSystemTaskKind::Error;
    if (name == "$fatal")
      kind = ElabSystemTaskKind::Fatal;
    else if (name == "$warning")
      kind = ElabSystemTaskKind::Warning;
    else if (name == "$info")
      kind = ElabSystemTaskKind::Info;
    // The symbol is added before the check for untaken branches, so it exists even when nothing is
    // reported.
    auto &task =
        comp.emplace<ElabSystemTaskSymbol>(syntax.name.location(), kind);
    task.setSyntax(syntax);
    scope.addMember(task);

    // A task inside a generate branch that is not taken says nothing.
    for (const Scope *s = &scope; s; s = s->getParent()) {
      // Walks up through the enclosing scopes because a block can sit inside an outer branch that
      // was not taken; one such block at any level is enough to silence the task.
      if (auto *block = s->asSymbol().as_if<GenerateBlockSymbol>();
          block && block->isUninstantiated)
        return;
    }

    // The task's own name is the message when no string literal is found, so a bare `$error;`
    // reports "$error".
    std::string message(name);
    if (syntax.arguments) {
      size_t index = 0;
      // `$fatal(1, "bad")` has two arguments, so the first is skipped and "bad" is reported.
      // `$fatal("bad")` has one, so it is kept as the message.
      for (const ArgumentSyntax *arg : syntax.arguments->parameters) {
        // `$fatal`'s first argument is its finish number.
        if (kind == ElabSystemTaskKind::Fatal && index++ == 0 &&
            syntax.arguments->parameters.count() > 1)
          continue;
        auto *ordered = arg->as_if<OrderedArgumentSyntax>();
        auto *literal = ordered && ordered->expr
                            ? ordered->expr->as_if<LiteralExpressionSyntax>()
                            : nullptr;
        // The first string literal wins and arguments of other forms are passed over. Format
        // specifiers are not expanded: `$error("W=%0d", W)` reports the text with `%0d` still in
        // it.
        if (literal && literal->kind == SyntaxKind::StringLiteralExpression) {
          message = std::string(literal->literal.valueText());
          break;
        }
      }
    }
    // `$fatal` and `$error` share this code; the difference between them remains in the symbol's
    // kind.
    DiagCode code = diag::ElabTaskError;
    if (kind == ElabSystemTaskKind::Warning)
      code = diag::ElabTaskWarning;
    else if (kind == ElabSystemTaskKind::Info)
      code = diag::ElabTaskInfo;
    comp.addDiag(code, syntax.sourceRange()) << message;
  }

  /// `input [3:0] a, b;` in a body with a non-ANSI port list. The port
  /// symbols themselves are made from the port list once the body is built.
  void addPortDeclaration(const PortDeclarationSyntax &syntax) {
    // A token that the header form does not have stays default-constructed, so addPortInternal
    // receives either a net token or a `var` token from the header, not both.
    Token directionToken, netToken, varToken;
    const DataTypeSyntax *typeSyntax = nullptr;
    if (auto *var = syntax.header->as_if<VariablePortHeaderSyntax>()) {
      directionToken = var->direction;
      varToken = var->varKeyword;
      typeSyntax = var->dataType;
    } else if (auto *net = syntax.header->as_if<NetPortHeaderSyntax>()) {
      directionToken = net->direction;
      netToken = net->netType;
      typeSyntax = net->dataType;
    } else {
      // Header forms other than variable and net make the whole declaration unsupported, and none
      // of its names get a symbol.
      comp.addDiag(diag::UnsupportedMember, syntax.sourceRange());
      return;
    }
    // A header without a direction is treated as `inout`.
    ArgumentDirection direction =
        getDirection(directionToken.kind).value_or(ArgumentDirection::InOut);
    for (const DeclaratorSyntax *decl : syntax.declarators) {
      std::string_view name = decl->name.valueText();
      // For `output q; reg q;` with q in the set, nothing is made here and the `reg` declaration
      // alone supplies q. Making both would put two symbols of that name in the scope.
      if (dataNames && dataNames->contains(name))
        continue;
      addPortInternal(scope, name, decl->name.location(), direction,
                      *typeSyntax, netToken, varToken, *decl);
    }
  }

  void addModports(const ModportDeclarationSyntax &syntax) {
    for (const ModportItemSyntax *item : syntax.items) {
      // The modport is a member straight away, so its name can be found before its ports are
      // built. `modport m(input a), s(output a);` gives two of them.
      auto &modport = comp.emplace<ModportSymbol>(comp, item->name.valueText(),
                                                  item->name.location());
      modport.setSyntax(*item);
      scope.addMember(modport);
      // The ports take the types of interface members, which depend on
      // parameter values an instantiation may still override.
      modport.addDeferredMember(comp.emplace<DeferredMemberSymbol>(*item));
    }
  }

  /// `timeunit 1ns;`, `timeprecision 1ps;` or `timeunit 1ns / 1ps;`.
  void addTimeUnits(const TimeUnitsDeclarationSyntax &syntax) {
    // Reports a bad literal itself, so callers just return when the result is empty, leaving the
    // scope's time scale as it was.
    auto valueOf = [&](Token token) -> std::optional<TimeScaleValue> {
      // The lexer's unit enumeration lists the units in the same order.
      auto unit = slang::TimeUnit(uint8_t(token.numericFlags().unit()));
      std::optional<TimeScaleValue> value =
          TimeScaleValue::fromLiteral(token.realValue(), unit);
      if (!value)
        comp.addDiag(diag::InvalidTimeScaleValue, token.range());
      return value;
    };
    // Starts from the scope's current scale, so separate statements add up: `timeunit 1ns;`
    // followed by `timeprecision 1ps;` gives 1ns / 1ps.
    TimeScale scale = scope.getTimeScale().value_or(TimeScale());
    std::optional<TimeScaleValue> first = valueOf(syntax.time);
    if (!first)
      return;
    if (syntax.keyword.kind == TokenKind::TimeUnitKeyword) {
      // With a precision of 1ns in force, `timeunit 1ps;` would leave the precision coarser than
      // the unit, so the precision is lowered to 1ps as well.
      scale.base = *first;
      // A unit alone keeps the precision unless that is now coarser.
      if (scale.base < scale.precision)
        scale.precision = scale.base;
      // Applied after the adjustment above, so a written precision replaces it and is judged as
      // written by the validity check.
      if (syntax.divider) {
        std::optional<TimeScaleValue> precision =
            valueOf(syntax.divider->value);
        if (!precision)
          return;
        scale.precision = *precision;
      }
    } else {
      // The unit is not adjusted to suit: with a unit of 1ns, `timeprecision 1us;` fails the check
      // below and changes nothing.
      scale.precision = *first;
    }
    if (!scale.isValid()) {
      comp.addDiag(diag::TimePrecisionCoarserThanUnit, syntax.sourceRange());
      return;
    }
    // Works on a local copy until here, so an error on any earlier path leaves the scope's scale
    // untouched.
    scope.setTimeScale(scale);
  }

  /// Exports are directives only, checked once the design is complete.
  void addDPIExport(const DPIExportSyntax &syntax) {
    // The placeholder carries the export's syntax, which is what the later check needs to find.
    auto &member = comp.emplace<EmptyMemberSymbol>(syntax.name.location());
    member.setSyntax(syntax);
    scope.addMember(member);
  }

  Scope &scope;
  Compilation &comp;
  // Null when the caller has no names to exclude; consulted just for port declarations.
  const llvm::StringSet<> *dataNames;
};

} // namespace

// Source order is kept, since a member's position in the scope matters to lookups made from a
// given location.
void addMembers(Scope &scope, std::span<MemberSyntax *const> members,
                const llvm::StringSet<> *dataNames) {
  MemberBuilder builder(scope, dataNames);
  for (const MemberSyntax *member : members)
    builder.add(*member);
}

namespace {

/// The net type implicit nets of `scope` get; null under
/// `default_nettype none`.
const NetType *defaultNetTypeOf(const Scope &scope) {
  auto *body = scope.getContainingInstance()
                   ? scope.getContainingInstance()->as_if<InstanceBodySymbol>()
                   : nullptr;
  // A scope outside any instance body, such as a package, has no definition to ask and gets
  // `wire`.
  if (!body)
    return &scope.getCompilation().getWireNetType();
  // The setting belongs to the definition, so it does not depend on where the module is
  // instantiated.
  return body->getDefinition().defaultNetType;
}

/// Whether `name` already names something for an implicit net in `scope`.
/// The scope itself is searched without elaborating it: its generate
/// constructs must wait until overrides and defparams have set its
/// parameters.
bool isDeclaredForImplicitNet(const Scope &scope, std::string_view name,
                              const llvm::StringSet<> &instanceNames) {
  // Deferred instances are not declared in the scope yet, so their names are checked through the
  // separate set.
  if (scope.findDeclared(name) || instanceNames.contains(name))
    return true;
  Compilation &comp = scope.getCompilation();
  // A net declared in the scope would hide a name offered by a wildcard import, so imported names
  // count as declared. A package that cannot be found is passed over here.
  for (const Symbol *import : scope.getWildcardImports()) {
    const PackageSymbol *package =
        comp.getPackage(import->as<WildcardImportSymbol>().packageName);
    if (package && package->find(name))
      return true;
  }
  // An instance body continues outward to the place where its definition was written, not to where
  // it is instantiated. If a parent module declares `w` and a separately declared child uses `w`
  // implicitly, the child still gets its own net.
  const Scope *outer = scope.asSymbol().kind == SymbolKind::InstanceBody
                           ? &scope.asSymbol()
                                  .as<InstanceBodySymbol>()
                                  .getDefinition()
                                  .declaringScope
                           : scope.getParent();
  return outer && Lookup::unqualified(*outer, name);
}

/// The bare identifier an expression is, if it is one.
const IdentifierNameSyntax *bareIdentifier(const SyntaxNode *expr) {
  // Accepts null, which an empty port connection produces. Selects and concatenations such as
  // `a[0]` or `{a, b}` are not bare identifiers and give null.
  return expr ? expr->as_if<IdentifierNameSyntax>() : nullptr;
}

// Appends names in source order without removing repeats; addImplicitNets sorts those out when it
// checks each name.
void collectImplicitNetNames(const SyntaxNode &member,
                             llvm::SmallVectorImpl<Token> &names) {
  auto fromConnections =
      [&](const SeparatedSyntaxList<HierarchicalInstanceSyntax> &instances) {
        for (const HierarchicalInstanceSyntax *inst : instances) {
          for (const PortConnectionSyntax *conn : inst->connections) {
            // Stays null for an empty connection such as `.p()` and for other forms such as `.*`,
            // neither of which yields a name.
            const SyntaxNode *expr = nullptr;
            if (auto *ordered = conn->as_if<OrderedPortConnectionSyntax>())
              expr = ordered->expr;
            else if (auto *named = conn->as_if<NamedPortConnectionSyntax>())
              expr = named->expr;
            if (auto *id = bareIdentifier(expr))
              names.push_back(id->identifier);
          }
        }
      };
  if (auto *assign = member.as_if<ContinuousAssignSyntax>()) {
    for (const ExpressionSyntax *expr : assign->assignments) {
      auto *binary = expr->as_if<BinaryExpressionSyntax>();
      // Just the left side can create a net: `assign y = a & b;` contributes y, while a and b must
      // be declared by other means.
      if (binary && binary->kind == SyntaxKind::AssignmentExpression)
        if (auto *id = bareIdentifier(binary->left))
          names.push_back(id->identifier);
    }
  } else if (auto *inst = member.as_if<HierarchyInstantiationSyntax>()) {
    fromConnections(inst->instances);
  } else if (auto *gates = member.as_if<PrimitiveInstantiationSyntax>()) {
    fromConnections(gates->instances);
  }
}

} // namespace

void addImplicitNets(Scope &scope, std::span<MemberSyntax *const> members) {
  Compilation &comp = scope.getCompilation();
  // `default_nettype none` turns implicit nets off: the names stay
  // undeclared and binding reports them.
  const NetType *netType = defaultNetTypeOf(scope);
  if (!netType)
    return;
  llvm::SmallVector<Token, 8> names;
  for (const MemberSyntax *member : members)
    collectImplicitNetNames(*member, names);
  if (names.empty())
    return;
  // Instances are still deferred; their names are taken all the same.
  llvm::StringSet<> instanceNames;
  // Uses the unelaborated list on purpose: elaborating the scope here would expand its generate
  // constructs before its parameters are final.
  for (const Symbol *member = scope.getFirstMemberUnelaborated(); member;
       member = member->getNextSibling()) {
    auto *deferred = member->as_if<DeferredMemberSymbol>();
    auto *inst = deferred ? deferred->node.as_if<HierarchyInstantiationSyntax>()
                          : nullptr;
    if (!inst)
      continue;
    // `sub u1(x), u2(y);` contributes u1 and u2. An instance without a declarator has no name to
    // reserve.
    for (const HierarchicalInstanceSyntax *instance : inst->instances)
      if (instance->decl)
        instanceNames.insert(instance->decl->name.valueText());
  }
  for (Token name : names) {
    // Checked against the scope anew for each name, so repeats are harmless: if w occurs in two
    // gate connections, the first creates the net and the second finds it declared.
    if (isDeclaredForImplicitNet(scope, name.valueText(), instanceNames))
      continue;
    // Implicit nets are single-bit nets of the default net type, visible
    // throughout the scope (IEEE 1800-2017 6.10).
    auto &net =
        comp.emplace<NetSymbol>(name.valueText(), name.location(), *netType);
    net.isImplicit = true;
    net.setType(comp.getLogicType());
    // With no member given to insert after, the net goes to the front of the scope, so lookups
    // made from earlier members see it too.
    scope.insertMember(net, nullptr);
  }
}

// Lets other code build a subroutine without a whole member list. The returned reference stays
// valid after the temporary builder is gone, because the symbol lives in the compilation.
SubroutineSymbol &addSubroutineSymbol(Scope &scope,
                                      const FunctionPrototypeSyntax &prototype,
                                      const SyntaxNode &syntax, Token name,
                                      bool asMember) {
  return MemberBuilder(scope).addSubroutine(prototype, syntax, name, asMember);
}

// The way in for parameter port lists, which need `isPort`, and for bodies whose parameters must
// be local. Parameters met through add have both flags false.
void addParameterMembers(Scope &scope,
                         const ParameterDeclarationBaseSyntax &syntax,
                         bool isPort, bool forceLocal) {
  MemberBuilder(scope).addParameters(syntax, isPort, forceLocal);
}

// Binds on the first call and keeps the result in `assignment`, so later calls neither repeat the
// work nor the diagnostics. Returns null while the symbol has no syntax or no parent scope; that
// outcome is not stored, so a later call can still bind.
const Expression *ContinuousAssignSymbol::getAssignment() const {
  if (assignment || !getSyntax() || !getParentScope())
    return assignment;
  // Lookups are made from just after this member, so declarations further down the scope lie
  // beyond that point.
  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  Compilation &comp = context.getCompilation();
  auto *syntax = getSyntax()->as_if<BinaryExpressionSyntax>();
  if (!syntax || syntax->kind != SyntaxKind::AssignmentExpression) {
    comp.addDiag(diag::UnsupportedExpression, getSyntax()->sourceRange());
    // An invalid expression is stored rather than null, so the next call returns it instead of
    // reporting the same error again.
    assignment = &comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
    return assignment;
  }
  // The target is bound first because its type shapes the right side: with an 8-bit target, the
  // sum of two 4-bit operands is computed in 8 bits.
  const Expression &lhs =
      bindAssignmentTarget(*syntax->left, AssignmentTargetKind::Continuous,
                           context);
  // With a bad target there is no type to convert to, so the right side is bound on its own and
  // its errors are still reported. A streaming target uses its own source rule, and any other
  // target converts the value to its type.
  const Expression &rhs =
      lhs.bad() ? Expression::bind(*syntax->right, context)
      : lhs.kind == ExpressionKind::Streaming
          ? StreamingConcatenationExpression::bindSource(
                lhs.as<StreamingConcatenationExpression>(), *syntax->right,
                context)
          : Expression::bindRValue(*lhs.type, *syntax->right, context);
  // Built and stored even when a side is bad, so callers must check for that before relying on it.
  assignment = &comp.emplace<AssignmentExpression>(*lhs.type, lhs, rhs, false,
                                                   syntax->sourceRange());
  return assignment;
}

} // namespace slang::ast
