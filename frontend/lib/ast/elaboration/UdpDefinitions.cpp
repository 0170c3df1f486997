//===- UdpDefinitions.cpp - User-defined primitives -----------------------===//
//
// `primitive ... endprimitive` becomes a `PrimitiveSymbol` of kind
// `UserDefined` whose members are its terminals, output first. The table
// is checked row by row: every row lists one field per input, and only the
// symbols IEEE 1800-2017 29.3 allows for a combinational or sequential
// primitive.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringMap.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

// Builds the symbol of a user-defined primitive and validates its ports, initial value and table.
// UdpBuilder works in a fixed order: declarations are collected by name, ports are built from the
// port list, and the first port then decides whether the primitive is sequential, which the
// initial value and row checks depend on. Rows that pass checkRow go on to checkUdpRowConflicts.
// Errors are reported as diagnostics, and the primitive stays in its scope even when parts are
// rejected. Compilation keeps primitives by name, and the first definition of a name wins.
bool isLevelSymbol(char c) {
  switch (c) {
  case '0':
  case '1':
  case 'x':
  case 'X':
  case '?':
  case 'b':
  case 'B':
    return true;
  default:
    return false;
  }
}

// Shorthand for a transition in one character. checkRow accepts these only in sequential
// primitives; none of them is also a level symbol, so in a combinational row they fail the level
// test and are reported.
bool isEdgeSymbol(char c) {
  switch (c) {
  case 'r':
  case 'R':
  case 'f':
  case 'F':
  case 'p':
  case 'P':
  case 'n':
  case 'N':
  case '*':
    return true;
  default:
    return false;
  }
}

/// The text of a table field list, without the spaces between tokens.
llvm::SmallString<16> fieldText(std::span<const Token> tokens) {
  llvm::SmallString<16> text;
  for (Token token : tokens)
    text += token.rawText();
  return text;
}

class UdpBuilder {
public:
  UdpBuilder(Scope &scope, const UdpDeclarationSyntax &syntax)
      : scope(scope), comp(scope.getCompilation()), syntax(syntax) {}

  // The steps depend on each other: buildPorts looks names up in what collectDeclarations
  // gathered, and the later checks need ports and isSequential from buildPorts.
  void build() {
    auto &primitive = comp.emplace<PrimitiveSymbol>(
        comp, syntax.name.valueText(), syntax.name.location(),
        PrimitiveKind::UserDefined);
    primitive.setSyntax(syntax);
    scope.addMember(primitive);
    // Registered before anything is checked, so the name can be found even if the ports or the
    // table turn out to be wrong.
    comp.addPrimitive(primitive);

    collectDeclarations();
    buildPorts(primitive);
    // checkInitial reads ports.front() and checkRow computes ports.size() - 1, so neither may run
    // without a port.
    if (ports.empty())
      return;
    // Copied to the symbol before the conflict check, which reads the flag from there to know
    // whether a row has a current state field.
    primitive.isSequential = isSequential;
    checkInitial(primitive);
    // Rejected rows are left out, so the conflict check compares only rows with the right number
    // of fields and known symbols.
    llvm::SmallVector<const UdpEntrySyntax *, 16> wellFormed;
    for (const UdpEntrySyntax *row : syntax.body->entries)
      if (checkRow(*row))
        wellFormed.push_back(row);
    checkUdpRowConflicts(comp, primitive, wellFormed);
  }

private:
  struct PortInfo {
    ArgumentDirection direction = ArgumentDirection::In;
    // Set only by a port declaration. A `reg q;` alone creates an entry with isReg set and this
    // still false, so buildPorts reports q as undeclared.
    bool declared = false;
    bool isReg = false;
    SourceLocation location;
    const ExpressionSyntax *initializer = nullptr;
  };

  /// Directions and `reg` declarations of the body of a primitive with a
  /// list of names.
  void collectDeclarations() {
    for (const MemberSyntax *member : syntax.portDeclarations) {
      if (auto *decl = member->as_if<PortDeclarationSyntax>()) {
        Token direction;
        bool isReg = false;
        if (auto *var = decl->header->as_if<VariablePortHeaderSyntax>()) {
          direction = var->direction;
          // `output reg q` names a type and counts as reg; an implicit type, with no keyword, does
          // not.
          isReg = var->dataType->kind != SyntaxKind::ImplicitType;
        } else if (auto *net = decl->header->as_if<NetPortHeaderSyntax>()) {
          direction = net->direction;
        }
        for (const DeclaratorSyntax *d : decl->declarators) {
          // Creates the entry or reuses one left by an earlier `reg q;`. Together with the `|=`
          // below, this makes `output q; reg q;` and the reverse order give the same result.
          PortInfo &info = declared[d->name.valueText()];
          info.declared = true;
          info.location = d->name.location();
          info.direction = direction.kind == TokenKind::OutputKeyword
                               ? ArgumentDirection::Out
                               : ArgumentDirection::In;
          info.isReg |= isReg;
          if (d->initializer)
            info.initializer = d->initializer->expr;
        }
        continue;
      }
      if (auto *data = member->as_if<DataDeclarationSyntax>()) {
        for (const DeclaratorSyntax *d : data->declarators)
          declared[d->name.valueText()].isReg = true;
        continue;
      }
      comp.addDiag(diag::UnsupportedMember, member->sourceRange());
    }
  }

  void buildPorts(PrimitiveSymbol &primitive) {
    llvm::SmallVector<const PrimitivePortSymbol *, 8> list;
    // Shared by both port list styles: creates the symbol, adds it to the primitive and appends it
    // to list, so the members and primitive.ports have the same order.
    auto addPort = [&](Token name, const PortInfo &info) {
      auto &port = comp.emplace<PrimitivePortSymbol>(
          name.valueText(), name.location(), info.direction);
      port.isReg = info.isReg;
      port.setType(comp.getLogicType());
      primitive.addMember(port);
      list.push_back(&port);
      // Reported but not rejected: the port has already been added with its reg flag.
      if (info.isReg && info.direction != ArgumentDirection::Out)
        comp.addDiag(diag::UdpRegNotOutput, name.range()) << name.valueText();
      if (info.initializer)
        initializer = info.initializer;
    };

    if (auto *ansi = syntax.portList->as_if<AnsiPortListSyntax>()) {
      // Carried from port to port, because a port without a direction keyword takes that of the
      // one before: in `output q, input a, b`, b is an input.
      ArgumentDirection direction = ArgumentDirection::In;
      for (const MemberSyntax *member : ansi->ports) {
        auto *port = member->as_if<ImplicitAnsiPortSyntax>();
        if (!port) {
          comp.addDiag(diag::UnsupportedMember, member->sourceRange());
          continue;
        }
        PortInfo info;
        Token directionToken;
        if (auto *var = port->header->as_if<VariablePortHeaderSyntax>()) {
          directionToken = var->direction;
          info.isReg = var->dataType->kind != SyntaxKind::ImplicitType;
        } else if (auto *net = port->header->as_if<NetPortHeaderSyntax>()) {
          directionToken = net->direction;
        }
        if (directionToken.kind == TokenKind::OutputKeyword)
          direction = ArgumentDirection::Out;
        else if (directionToken.valid())
          direction = ArgumentDirection::In;
        info.direction = direction;
        if (port->declarator->initializer)
          info.initializer = port->declarator->initializer->expr;
        addPort(port->declarator->name, info);
      }
    } else if (auto *names = syntax.portList->as_if<NonAnsiPortListSyntax>()) {
      for (const NonAnsiPortSyntax *entry : names->ports) {
        auto *implicit = entry->as_if<ImplicitNonAnsiPortSyntax>();
        auto *ref =
            implicit ? implicit->expr->as_if<PortReferenceSyntax>() : nullptr;
        // Accepts plain names only. An entry such as `a[0]`, or one that is not a simple
        // reference, is reported and skipped, so it does not count as an input when rows are
        // measured.
        if (!ref || ref->select) {
          comp.addDiag(diag::UnsupportedMember, entry->sourceRange());
          continue;
        }
        auto it = declared.find(ref->name.valueText());
        if (it == declared.end() || !it->second.declared) {
          comp.addDiag(diag::UdpPortUndeclared, ref->name.range())
              << ref->name.valueText() << primitive.name;
          continue;
        }
        addPort(ref->name, it->second);
      }
    }

    // The list lives on the stack while the symbol keeps a span, so the pointers move to the
    // compilation's allocator.
    auto *memory = comp.getAllocator().Allocate<const PrimitivePortSymbol *>(
        list.size() ? list.size() : 1);
    std::copy(list.begin(), list.end(), memory);
    primitive.ports = {memory, list.size()};
    ports = primitive.ports;
    if (ports.empty())
      return;

    // One output, first, then at least one input (IEEE 1800-2017 29.3.2).
    if (ports.front()->direction != ArgumentDirection::Out)
      comp.addDiag(diag::UdpFirstPortNotOutput, ports.front()->location)
          << primitive.name;
    // subspan(1) is valid because the empty case has returned. Ordering errors only produce
    // diagnostics; the ports are kept and the table is still checked.
    for (const PrimitivePortSymbol *port : ports.subspan(1))
      if (port->direction == ArgumentDirection::Out)
        comp.addDiag(diag::UdpMultipleOutputs, port->location)
            << primitive.name;
    if (ports.size() < 2)
      comp.addDiag(diag::UdpNoInputs, primitive.location) << primitive.name;
    // The first port alone decides, so `output reg q` makes the primitive sequential.
    isSequential = ports.front()->isReg;
  }

  /// `initial q = 1'b0;` or an initial value on `output reg q = 0`.
  void checkInitial(PrimitiveSymbol &primitive) {
    // The statement takes precedence over a value given at the port declaration. A wrong target
    // name is reported, yet the value is still checked.
    const UdpInitialStatementSyntax *statement = syntax.body->initialStmt;
    const ExpressionSyntax *value = initializer;
    if (statement) {
      value = statement->value;
      if (statement->name.valueText() != ports.front()->name)
        comp.addDiag(diag::UdpInitialTarget, statement->name.range())
            << primitive.name << ports.front()->name;
    }
    if (!value)
      return;
    // A combinational primitive has no state to initialize, so the value is reported without being
    // evaluated.
    if (!isSequential) {
      comp.addDiag(diag::UdpInitialCombinational, value->sourceRange())
          << primitive.name;
      return;
    }
    ASTContext context(scope, LookupLocation::max, ASTFlags::Constant);
    ConstantValue constant = context.evalConstant(*value);
    // 0, 1, 1'b0, 1'b1 and 1'bx are the values a primitive can hold.
    bool valid = constant.isInteger();
    // `1` passes whatever its width, since its number is at most 1, while `2` fails. With unknown
    // bits the width must be exactly one: `1'bx` passes, `1'bz` and `2'b0x` do not. A constant
    // that is not an integer fails as well.
    if (valid) {
      const SVInt &v = constant.integer();
      std::optional<uint64_t> number = v.as<uint64_t>();
      valid = v.hasUnknown()
                  ? v.getBitWidth() == 1 && v[0].value != logic_t::Z_VALUE
                  : number && *number <= 1;
    }
    if (!valid) {
      comp.addDiag(diag::UdpInitialValue, value->sourceRange());
      return;
    }
    // Stored only after passing, so initialValue is left untouched when the value is missing or
    // rejected.
    primitive.initialValue = &comp.emplace<ConstantValue>(constant);
  }

  /// Checks the form and symbols of a row; true when it is well formed.
  bool checkRow(const UdpEntrySyntax &row) {
    std::string_view kind = isSequential ? "sequential" : "combinational";
    // A second colon marks a row with a current state: `r 0 : ? : 1` has one, `0 1 : 0` does not.
    // The form must match the primitive before the fields can be read.
    bool hasNext = row.colon2.valid();
    if (hasNext != isSequential) {
      comp.addDiag(isSequential ? diag::UdpRowFormSequential
                                : diag::UdpRowFormCombinational,
                   row.sourceRange());
      return false;
    }

    llvm::SmallString<16> inputs = fieldText(row.inputs);
    // Counts inputs rather than characters: `(01)0?` is six characters but three fields, one of
    // them an edge.
    uint32_t fields = 0;
    uint32_t edges = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
      char c = inputs[i];
      ++fields;
      // For `(01)0` at i = 0, the closing parenthesis is at 3 and edge is the four characters
      // `(01)`. A longer or shorter group, or one in a combinational row, is rejected.
      if (c == '(') {
        // `(vw)`: a transition between two levels.
        size_t close = inputs.str().find(')', i);
        std::string_view edge = inputs.str().substr(
            i, close == std::string_view::npos ? std::string_view::npos
                                               : close - i + 1);
        if (!isSequential || edge.size() != 4 || !isLevelSymbol(edge[1]) ||
            !isLevelSymbol(edge[2])) {
          comp.addDiag(diag::UdpInvalidSymbol, row.sourceRange())
              << edge << "inputs" << kind;
          return false;
        }
        ++edges;
        // Skips the rest of the group; the loop's own increment makes it four characters in all.
        i += 3;
        continue;
      }
      if (isEdgeSymbol(c) && isSequential) {
        ++edges;
        continue;
      }
      if (!isLevelSymbol(c)) {
        comp.addDiag(diag::UdpInvalidSymbol, row.sourceRange())
            << std::string_view(&inputs[i], 1) << "inputs" << kind;
        return false;
      }
    }
    // A row describes one input changing while the others hold a level, so `r f : ? : 1` is
    // reported.
    if (edges > 1) {
      comp.addDiag(diag::UdpMultipleEdges, row.sourceRange());
      return false;
    }
    // The output comes first in ports and has no input field: a primitive with ports q, a and b
    // expects 2.
    uint32_t expected = uint32_t(ports.size() - 1);
    if (fields != expected) {
      comp.addDiag(diag::UdpRowWidth, row.sourceRange())
          << fields << syntax.name.valueText() << expected;
      return false;
    }

    // Means different things by form: the state before the event in a sequential row, the output
    // in a combinational one. The state may be any level symbol, including `?` and `b`, but an
    // output must be 0, 1 or x. Only the next state may also be `-`, for no change.
    llvm::SmallString<16> current = fieldText(row.current);
    if (isSequential)
      return checkSingleField(row, current.str(), "current state", kind,
                              isLevelSymbol) &&
             checkSingleField(row, fieldText(row.next).str(), "next state",
                              kind, [](char c) {
                                return c == '0' || c == '1' || c == 'x' ||
                                       c == 'X' || c == '-';
                              });
    return checkSingleField(row, current.str(), "output", kind, [](char c) {
      return c == '0' || c == '1' || c == 'x' || c == 'X';
    });
  }

  template <typename Allowed>
  bool checkSingleField(const UdpEntrySyntax &row, std::string_view text,
                        std::string_view what, std::string_view kind,
                        Allowed allowed) {
    // Empty text and text of several characters fail here before allowed sees a character, so
    // text[0] is never read from an empty field.
    if (text.size() == 1 && allowed(text[0]))
      return true;
    comp.addDiag(diag::UdpInvalidSymbol, row.sourceRange())
        << text << what << kind;
    return false;
  }

  Scope &scope;
  Compilation &comp;
  const UdpDeclarationSyntax &syntax;
  // Filled from the body's declarations and read only for a port list of bare names; the ANSI
  // branch takes its information from the list itself.
  llvm::StringMap<PortInfo> declared;
  std::span<const PrimitivePortSymbol *const> ports;
  const ExpressionSyntax *initializer = nullptr;
  bool isSequential = false;
};

} // namespace

void addUdp(Scope &scope, const UdpDeclarationSyntax &syntax) {
  UdpBuilder(scope, syntax).build();
}

// Checks definitions as well as primitives, so a primitive cannot reuse the name of either. On a
// clash the earlier entry stays in the map and the new symbol is only reported.
void Compilation::addPrimitive(const PrimitiveSymbol &primitive) {
  const Symbol *previous = getDefinition(primitive.name);
  if (!previous)
    previous = getPrimitive(primitive.name);
  if (previous) {
    addDiag(diag::DuplicateDefinition, primitive.location)
        << "primitive" << primitive.name;
    // Attaches the note to the last diagnostic in the list, which is the one just added; nothing
    // may be reported between the two statements.
    diags.back().addNote(diag::NotePreviousDefinition, previous->location);
    return;
  }
  primitives[primitive.name] = &primitive;
}

// Returns null for an unknown name; addPrimitive relies on this to detect a first definition.
const PrimitiveSymbol *Compilation::getPrimitive(std::string_view name) const {
  auto it = primitives.find(name);
  return it == primitives.end() ? nullptr : it->second;
}

} // namespace slang::ast
