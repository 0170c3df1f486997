//===- NonAnsiPorts.cpp - Port lists of non-ANSI headers ------------------===//
//
// `module m (a, b[3:0], .c(x), .d({y, z}), );`: each entry of the list is
// a port. A bare name refers to its port declaration in the body; a select
// or an explicit `.name(expr)` makes a port whose inside is an expression;
// a concatenation makes a `MultiPortSymbol` of one part per reference; an
// empty entry is a port with no connection inside (IEEE 1800-2017 23.2.2.1).
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

class NonAnsiPortBuilder {
public:
  NonAnsiPortBuilder(Compilation &comp, InstanceBodySymbol &body)
      : comp(comp), body(body) {}

  void build(const NonAnsiPortListSyntax &list) {
    llvm::SmallVector<const Symbol *, 8> ports;
    for (const NonAnsiPortSyntax *entry : list.ports) {
      const Symbol *port = nullptr;
      if (auto *implicit = entry->as_if<ImplicitNonAnsiPortSyntax>())
        port = fromExpression(*entry, "", *implicit->expr,
                              entry->getFirstToken().location());
      else if (auto *explicitPort = entry->as_if<ExplicitNonAnsiPortSyntax>())
        port = fromExplicit(*explicitPort);
      // An empty entry `( , a)` is a port nothing inside connects to; it
      // keeps its position for ordered connections.
      ports.push_back(port);
    }
    auto *memory = comp.getAllocator().Allocate<const Symbol *>(
        ports.size() ? ports.size() : 1);
    std::copy(ports.begin(), ports.end(), memory);
    body.setPortList({memory, ports.size()});
  }

private:
  const Symbol *fromExplicit(const ExplicitNonAnsiPortSyntax &syntax) {
    std::string_view name = syntax.name.valueText();
    if (!syntax.expr) {
      // `.p()`: a named port with nothing behind it.
      auto &port = comp.emplace<PortSymbol>(name, syntax.name.location(),
                                            ArgumentDirection::In);
      port.setSyntax(syntax);
      port.declaredType.setType(comp.getLogicType());
      body.addMember(port);
      return &port;
    }
    return fromExpression(syntax, name, *syntax.expr, syntax.name.location());
  }

  /// A port whose inside is a reference or a concatenation of references.
  const Symbol *fromExpression(const SyntaxNode &entry, std::string_view name,
                               const PortExpressionSyntax &expr,
                               SourceLocation location) {
    if (auto *ref = expr.as_if<PortReferenceSyntax>()) {
      // A bare name is the port of that name; `.p(a)` and `a[3:0]` are
      // ports given by an expression.
      bool isExplicit = entry.kind == SyntaxKind::ExplicitNonAnsiPort;
      PortSymbol *port = fromReference(*ref, isExplicit ? name : "", entry,
                                       isExplicit || ref->select);
      if (port)
        body.addMember(*port);
      return port;
    }
    auto &concat = expr.as<PortConcatenationSyntax>();
    llvm::SmallVector<PortSymbol *, 4> parts;
    std::optional<ArgumentDirection> direction;
    for (const PortReferenceSyntax *ref : concat.references) {
      PortSymbol *part = fromReference(*ref, ref->name.valueText(), *ref,
                                       ref->select != nullptr);
      if (!part)
        return nullptr;
      // Parts live in the body like other ports; the internal nets,
      // declared first, keep the names.
      body.addMember(*part);
      // Parts of mixed directions make an inout port.
      if (direction && *direction != part->direction)
        direction = ArgumentDirection::InOut;
      else if (!direction)
        direction = part->direction;
      parts.push_back(part);
    }
    auto *memory = comp.getAllocator().Allocate<const PortSymbol *>(
        parts.size() ? parts.size() : 1);
    std::copy(parts.begin(), parts.end(), memory);
    auto &multi = comp.emplace<MultiPortSymbol>(
        name, location,
        std::span<const PortSymbol *const>(memory, parts.size()),
        direction.value_or(ArgumentDirection::InOut));
    multi.setSyntax(entry);
    body.addMember(multi);
    // The parts are not members of the body, yet their types and
    // expressions are looked up there, from where the port stands.
    for (PortSymbol *part : parts)
      part->setParent(body, multi.getIndex());
    return &multi;
  }

  /// One reference to a declared port; null after an error.
  PortSymbol *fromReference(const PortReferenceSyntax &ref,
                            std::string_view name, const SyntaxNode &syntax,
                            bool byExpression) {
    std::string_view target = ref.name.valueText();
    const PortDeclarationSyntax *decl = findDeclaration(target);
    if (!decl) {
      comp.addDiag(diag::MissingPortDeclaration, ref.name.range()) << target;
      return nullptr;
    }
    auto &port = comp.emplace<PortSymbol>(
        byExpression ? name : target, ref.name.location(), directionOf(*decl));
    port.setSyntax(syntax);
    auto *internal = body.find<ValueSymbol>(target);
    // A part select leaves the port without an internal symbol of its own.
    if (internal && !ref.select)
      port.internalSymbol = internal;
    if (byExpression) {
      port.setInternalExprSyntax(ref);
      return &port;
    }
    if (internal) {
      const DeclaredType &declared = internal->getDeclaredTypeRef();
      if (declared.getTypeSyntax())
        port.declaredType.setTypeSyntax(*declared.getTypeSyntax(),
                                        declared.getDimensionSyntax());
    }
    return &port;
  }

  static ArgumentDirection directionOf(const PortDeclarationSyntax &decl) {
    Token dir;
    if (auto *var = decl.header->as_if<VariablePortHeaderSyntax>())
      dir = var->direction;
    else if (auto *net = decl.header->as_if<NetPortHeaderSyntax>())
      dir = net->direction;
    return getDirection(dir.kind).value_or(ArgumentDirection::InOut);
  }

  const PortDeclarationSyntax *findDeclaration(std::string_view name) {
    auto &syntax = body.getSyntax()->as<ModuleDeclarationSyntax>();
    for (const MemberSyntax *member : syntax.members) {
      auto *decl = member->as_if<PortDeclarationSyntax>();
      if (!decl)
        continue;
      for (const DeclaratorSyntax *d : decl->declarators)
        if (d->name.valueText() == name)
          return decl;
    }
    return nullptr;
  }

  Compilation &comp;
  InstanceBodySymbol &body;
};

} // namespace

void buildNonAnsiPorts(Compilation &comp, InstanceBodySymbol &body,
                       const NonAnsiPortListSyntax &list) {
  NonAnsiPortBuilder(comp, body).build(list);
}

} // namespace slang::ast
