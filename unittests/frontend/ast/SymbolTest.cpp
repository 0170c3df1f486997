//===- SymbolTest.cpp - Symbols of design structure built by hand ---------===//

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang;
using namespace slang::ast;

namespace {

/// Records which overload the double dispatch chose.
struct KindRecorder {
  std::string last;
  // Catches symbols for which no closer overload exists. Overload resolution prefers the nearest
  // base class, so adding an overload here can change what existing symbols report.
  std::string visit(const Symbol &) { return "Symbol"; }
  std::string visit(const InstanceSymbol &symbol) {
    return "Instance:" + std::string(symbol.name);
  }
  std::string visit(const NetSymbol &) { return "Net"; }
  std::string visit(const VariableSymbol &) { return "Variable"; }
  // Takes built-in types as well as declared ones, since types are symbols too.
  std::string visit(const Type &type) { return "Type:" + type.toString(); }
};

class SymbolTest : public ::testing::Test {
protected:
  // Must stay the first member: the initializers of `root` and `unit` below already use it, and
  // members are built in declaration order.
  Compilation comp;
  RootSymbol &root = comp.emplace<RootSymbol>(comp);
  CompilationUnitSymbol &unit = comp.emplace<CompilationUnitSymbol>(comp);

  // Puts the unit under the root, so that definitions added to it have a complete chain of
  // parents.
  SymbolTest() { root.addMember(unit); }

  // Adds only the definition. Its body comes from instance(), which makes a separate one for each
  // instance.
  DefinitionSymbol &definition(std::string_view name, DefinitionKind kind) {
    auto &def =
        comp.emplace<DefinitionSymbol>(name, SourceLocation(), kind, unit);
    unit.addMember(def);
    return def;
  }

  /// An instance named `name` of `def`, placed in `parent`.
  InstanceSymbol &instance(Scope &parent, std::string_view name,
                           const DefinitionSymbol &def) {
    // The order matters: the instance needs its body at construction, so the body exists first and
    // gets its link back to the instance afterwards. Paths of symbols in the body climb through
    // that link.
    auto &body = comp.emplace<InstanceBodySymbol>(comp, def);
    auto &inst = comp.emplace<InstanceSymbol>(name, SourceLocation(), body);
    body.setParentInstance(inst);
    parent.addMember(inst);
    return inst;
  }

  // `body` is const for users of an instance, but the tests fill it by hand and need to change it.
  InstanceBodySymbol &bodyOf(InstanceSymbol &inst) {
    return const_cast<InstanceBodySymbol &>(inst.body);
  }
};

TEST_F(SymbolTest, HierarchicalPathsFollowInstancesAndGenerateNames) {
  auto &topDef = definition("top", DefinitionKind::Module);
  auto &leafDef = definition("leaf", DefinitionKind::Module);
  auto &top = instance(root, "top", topDef);

  // An unnamed conditional generate block, and a loop generate with an
  // entry for index 3 holding an instance.
  auto &unnamed =
      comp.emplace<GenerateBlockSymbol>(comp, "", SourceLocation(), 2, false);
  // The block's own name is empty, so paths and getExternalName() fall back on this one.
  unnamed.setGeneratedName("genblk2");
  bodyOf(top).addMember(unnamed);
  auto &net =
      comp.emplace<NetSymbol>("w", SourceLocation(), comp.getWireNetType());
  // The net goes into the block and not straight into the body of `top`, so its path gains the
  // `genblk2` step.
  unnamed.addMember(net);

  auto &loop =
      comp.emplace<GenerateBlockArraySymbol>(comp, "g", SourceLocation(), 3);
  bodyOf(top).addMember(loop);
  auto &entry =
      comp.emplace<GenerateBlockSymbol>(comp, "", SourceLocation(), 3, false);
  SVInt three(32, 3, true);
  // The entry holds a pointer to a local, so `three` must live until the last path has been read.
  entry.arrayIndex = &three;
  loop.addMember(entry);
  auto &leaf = instance(entry, "u", leafDef);
  auto &var = comp.emplace<VariableSymbol>("x", SourceLocation(),
                                           VariableLifetime::Static);
  bodyOf(leaf).addMember(var);

  auto &pkg = comp.emplace<PackageSymbol>(comp, "p", SourceLocation());
  unit.addMember(pkg);
  auto &param =
      comp.emplace<ParameterSymbol>("W", SourceLocation(), false, false);
  pkg.addMember(param);

  struct Case {
    const Symbol *symbol;
    const char *path;
  };
  // The entry has no name of its own: its path joins the array's name and the index, `g` and 3
  // giving `g[3]`. Steps between instances and blocks are joined by a dot, but a package member by
  // `::`, and the unit around the package leaves no trace.
  const Case cases[] = {
      {&top, "top"},         {&net, "top.genblk2.w"}, {&entry, "top.g[3]"},
      {&leaf, "top.g[3].u"}, {&var, "top.g[3].u.x"},  {&param, "p::W"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.symbol->getHierarchicalPath(), c.path);

  // The answer is the definition of the nearest instance, so `x` reports `leaf` although that
  // instance lies inside `top`.
  EXPECT_EQ(var.getDeclaringDefinition(), &leafDef);
  EXPECT_EQ(net.getDeclaringDefinition(), &topDef);
  // A package is not built from a module definition, so there is none to report.
  EXPECT_EQ(param.getDeclaringDefinition(), nullptr);
  // The search passes through generate blocks up to the instance body.
  EXPECT_EQ(unnamed.getContainingInstance(), &top.body);
  // A body counts as its own containing instance; the search does not move on to `top`.
  EXPECT_EQ(bodyOf(leaf).getContainingInstance(), &leaf.body);
  EXPECT_EQ(pkg.getContainingInstance(), nullptr);
  EXPECT_EQ(unnamed.getExternalName(), "genblk2");
  EXPECT_EQ(loop.getExternalName(), "g");
}

TEST_F(SymbolTest, VisitDispatchesOnTheConcreteClass) {
  auto &def = definition("m", DefinitionKind::Interface);
  auto &inst = instance(root, "i0", def);
  auto &net =
      comp.emplace<NetSymbol>("n", SourceLocation(), comp.getWireNetType());
  auto &var = comp.emplace<VariableSymbol>("v", SourceLocation(),
                                           VariableLifetime::Static);
  auto &field = comp.emplace<FieldSymbol>("f", SourceLocation(), 0, 0);
  auto &block = comp.emplace<ProceduralBlockSymbol>(
      SourceLocation(), ProceduralBlockKind::AlwaysFF);

  KindRecorder recorder;
  // The cast hides the static type, so only the dispatch on the symbol's kind can pick the right
  // overload.
  EXPECT_EQ(static_cast<const Symbol &>(inst).visit(recorder), "Instance:i0");
  EXPECT_EQ(static_cast<const Symbol &>(net).visit(recorder), "Net");
  EXPECT_EQ(static_cast<const Symbol &>(var).visit(recorder), "Variable");
  // A field has no overload of its own: the closest base is chosen.
  EXPECT_EQ(static_cast<const Symbol &>(field).visit(recorder), "Variable");
  // A procedural block is no variable, net, instance or type, so it lands on the general overload.
  EXPECT_EQ(static_cast<const Symbol &>(block).visit(recorder), "Symbol");
  EXPECT_EQ(static_cast<const Symbol &>(comp.getIntType()).visit(recorder),
            "Type:int");

  // The answer comes from the kind of the definition, which was created as an interface.
  EXPECT_TRUE(inst.isInterface());
  EXPECT_FALSE(inst.isModule());
  EXPECT_EQ(def.getKindString(), "interface");
}

TEST_F(SymbolTest, ScopesAreFoundForEveryScopeKind) {
  auto &def = definition("m", DefinitionKind::Module);
  struct Case {
    const Symbol *symbol;
    bool isScope;
  };
  auto &body = comp.emplace<InstanceBodySymbol>(comp, def);
  // A definition is no scope, although the body made from it is. Likewise the plain int type has
  // no members, while an enum type holds its values as members.
  const Case cases[] = {
      {&root, true},
      {&unit, true},
      {&def, false},
      {&body, true},
      {&comp.emplace<ModportSymbol>(comp, "mp", SourceLocation()), true},
      {&comp.emplace<StatementBlockSymbol>(comp, "b", SourceLocation(),
                                           StatementBlockKind::Sequential),
       true},
      {&comp.emplace<SubroutineSymbol>(comp, "f", SourceLocation(),
                                       SubroutineKind::Function,
                                       VariableLifetime::Automatic),
       true},
      {&comp.emplace<EnumType>(comp, comp.getIntType(), SourceLocation()),
       true},
      {&comp.emplace<ClockingBlockSymbol>(comp, "cb", SourceLocation()), true},
      {&comp.emplace<SpecifyBlockSymbol>(comp, "", SourceLocation()), true},
      {&comp.emplace<GenvarSymbol>("i", SourceLocation()), false},
      {&comp.getIntType(), false},
  };
  for (const Case &c : cases) {
    // Names the kind in the failure message, since several of the symbols have an empty name.
    SCOPED_TRACE(std::string(toString(c.symbol->kind)));
    const Scope *scope = c.symbol->scopeOrNull();
    EXPECT_EQ(scope != nullptr, c.isScope);
    // Goes back from the scope to its symbol, which must be the same object and not merely one of
    // the same kind.
    if (scope)
      EXPECT_EQ(&scope->asSymbol(), c.symbol);
  }
}

TEST_F(SymbolTest, PortConnectionsAndPortList) {
  auto &def = definition("m", DefinitionKind::Module);
  auto &inst = instance(root, "u", def);
  auto &in =
      comp.emplace<PortSymbol>("a", SourceLocation(), ArgumentDirection::In);
  auto &bus = comp.emplace<InterfacePortSymbol>("bus", SourceLocation());
  bodyOf(inst).addMember(in);
  bodyOf(inst).addMember(bus);
  // The null entry stands between two real ports, so a search for `bus` has to step over it.
  const Symbol *ports[] = {&in, nullptr, &bus};
  bodyOf(inst).setPortList(ports);

  // A connection may exist without an expression: the port is listed but nothing is attached to
  // it.
  auto &unconnected = comp.emplace<PortConnection>(in, nullptr);
  const PortConnection *connections[] = {&unconnected};
  inst.setPortConnections(connections);

  EXPECT_EQ(inst.body.findPort("bus"), &bus);
  EXPECT_EQ(inst.body.findPort("missing"), nullptr);
  EXPECT_EQ(inst.getPortConnection(in), &unconnected);
  // Unlike `in`, this port has no connection object at all, so the result itself is null.
  EXPECT_EQ(inst.getPortConnection(bus), nullptr);
  EXPECT_EQ(unconnected.getExpression(), nullptr);
  EXPECT_FALSE(in.isValue());
  // No type was set on the port, and it reports the error type instead of a null one.
  EXPECT_TRUE(in.getType().isError());
}

TEST_F(SymbolTest, GatePrimitives) {
  struct Case {
    const char *name;
    PrimitiveKind kind;
    uint32_t minTerminals, maxTerminals;
  };
  // A maximum of 0 means no upper limit: `and` takes one output and as many inputs as are written.
  // Fixed gates have equal bounds, such as 3 for the output, data and control of `bufif0`. `rtran`
  // counts as fixed, while `tran` is bidirectional with the same two terminals.
  const Case cases[] = {
      {"and", PrimitiveKind::NInput, 2, 0},
      {"xnor", PrimitiveKind::NInput, 2, 0},
      {"buf", PrimitiveKind::NOutput, 2, 0},
      {"not", PrimitiveKind::NOutput, 2, 0},
      {"pullup", PrimitiveKind::Fixed, 1, 1},
      {"bufif0", PrimitiveKind::Fixed, 3, 3},
      {"cmos", PrimitiveKind::Fixed, 4, 4},
      {"rtran", PrimitiveKind::Fixed, 2, 2},
      {"rtranif1", PrimitiveKind::Fixed, 3, 3},
      {"tran", PrimitiveKind::Bidirectional, 2, 2},
      {"tranif0", PrimitiveKind::Bidirectional, 3, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const PrimitiveSymbol *gate = comp.getGateType(c.name);
    // Must stop the test on an unknown name, since the checks below read through the pointer.
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->name, c.name);
    EXPECT_EQ(gate->primitiveKind, c.kind);
    EXPECT_EQ(gate->getMinTerminals(), c.minTerminals);
    EXPECT_EQ(gate->getMaxTerminals(), c.maxTerminals);
  }
  // `wire` is a keyword of the language but names a net type, so the gate lookup gives null.
  EXPECT_EQ(comp.getGateType("wire"), nullptr);
}

TEST_F(SymbolTest, EnumValuesAndParameterValues) {
  auto &enumType =
      comp.emplace<EnumType>(comp, comp.getIntType(), SourceLocation());
  auto &red = comp.emplace<EnumValueSymbol>("RED", SourceLocation());
  // The value is created in the compilation, so it lives as long as the symbol that refers to it.
  red.setValue(comp.emplace<ConstantValue>(SVInt(32, 0, true)));
  auto &green = comp.emplace<EnumValueSymbol>("GREEN", SourceLocation());
  green.setValue(comp.emplace<ConstantValue>(SVInt(32, 1, true)));
  enumType.addMember(red);
  enumType.addMember(green);

  // Width, sign and the two-state property all come from the base type int.
  EXPECT_EQ(enumType.getBitWidth(), 32u);
  EXPECT_TRUE(enumType.isSigned());
  EXPECT_FALSE(enumType.isFourState());
  EXPECT_TRUE(enumType.isIntegral());
  unsigned count = 0;
  for (const EnumValueSymbol &value : enumType.values()) {
    EXPECT_TRUE(value.getValue().isInteger());
    ++count;
  }
  // Both values were added as members, so the typed walk over the enum must see exactly these two.
  EXPECT_EQ(count, 2u);
  // An enum only takes its own values without a cast.
  EXPECT_FALSE(enumType.isAssignmentCompatible(comp.getIntType()));
  // The rule works one way: an enum value may go into an int, but the reverse needs the cast
  // checked next.
  EXPECT_TRUE(comp.getIntType().isAssignmentCompatible(enumType));
  EXPECT_TRUE(enumType.isCastCompatible(comp.getIntType()));

  auto &param =
      comp.emplace<ParameterSymbol>("P", SourceLocation(), true, false);
  // Before a value is set, the parameter gives a bad value that can be tested, not a null
  // reference.
  EXPECT_TRUE(param.getValue().bad());
  // 200 fits in 8 unsigned bits; read as signed, the same bits would be -56, so the check also
  // covers the sign.
  param.setValue(comp.emplace<ConstantValue>(SVInt(8, 200, false)));
  EXPECT_EQ(param.getValue().integer().as<uint64_t>(), 200u);
}

} // namespace
