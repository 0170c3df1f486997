//===- MemberPathTest.cpp - Dotted names after selects and through ports --===//
//
// `a[i].f` selects an element and then a member of it; `bus.sig` and
// `ports[k].sig` reach into the interface instance an interface port is
// connected to, however the connection names it.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include "DesignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

using orvix::test::Design;
using orvix::test::elaborate;

namespace {

/// The initializer of net `name` in `scope`, without its conversion.
const Expression *netValue(const Scope &scope, std::string_view name) {
  // Returns null both when the net does not exist and when it has no initializer, so callers check
  // the result before using it.
  auto *net = scope.find<NetSymbol>(name);
  const Expression *init = net ? net->getInitializer() : nullptr;
  // Conversions can be nested, so they are peeled off until something else appears. Otherwise an
  // implicit width or type conversion would hide the expression a test wants to look at.
  while (auto *conv = init ? init->as_if<ConversionExpression>() : nullptr)
    init = &conv->operand();
  return init;
}

/// Each layer of an expression from the outside in: "Member(f)",
/// "Element", "Named(v)", "Hier(v)".
std::string shape(const Expression *expr) {
  // Walks from the outermost expression to the innermost, so `tab.slots[1].en` becomes "Member(en)
  // Element Member(slots) Named(tab)", the reverse of how it is written. A null expression gives
  // an empty string.
  std::string out;
  while (expr) {
    if (!out.empty())
      out += " ";
    if (auto *member = expr->as_if<MemberAccessExpression>()) {
      out += "Member(" + std::string(member->member.name) + ")";
      expr = &member->value();
    } else if (auto *select = expr->as_if<ElementSelectExpression>()) {
      out += "Element";
      expr = &select->value();
    } else if (auto *named = expr->as_if<NamedValueExpression>()) {
      out += "Named(" + std::string(named->symbol.name) + ")";
      expr = nullptr;
    } else if (auto *hier = expr->as_if<HierarchicalValueExpression>()) {
      out += "Hier(" + std::string(hier->symbol.name) + ")";
      expr = nullptr;
    } else {
      // Any other kind ends the walk with only its name. A conversion in the middle of a path
      // would show up here too, since only the outer ones are removed by netValue.
      out += std::string(toString(expr->kind));
      expr = nullptr;
    }
  }
  return out;
}

TEST(MemberPathTest, MembersOfSelectedElements) {
  Design d = elaborate(R"(
module top;
  typedef struct packed { logic [2:0] prio; logic en; } cfg_t;
  typedef struct { cfg_t slots [2]; int count; } table_t;
  cfg_t cfg [4];
  cfg_t [1:0] packed_cfg;
  cfg_t grid [2][3];
  table_t tab;
  table_t tabs [2];
  int i;
  wire [2:0] a = cfg[1].prio;
  wire [2:0] b = cfg[i].prio;
  wire c = packed_cfg[0].en;
  wire [2:0] e = grid[1][2].prio;
  wire f = tab.slots[1].en;
  wire [2:0] g = tabs[i].slots[0].prio;
  wire [1:0] h = cfg[2].prio[1:0];
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  struct Case {
    const char *net, *shape, *type;
  };
  // Net "h" ends in a range select, which shape() does not look into, so only its kind and its
  // type are checked. Net "e" has two selects in a row, one for each dimension of `grid`.
  const Case cases[] = {
      {"a", "Member(prio) Element Named(cfg)", "logic[2:0]"},
      {"b", "Member(prio) Element Named(cfg)", "logic[2:0]"},
      {"c", "Member(en) Element Named(packed_cfg)", "logic"},
      {"e", "Member(prio) Element Element Named(grid)", "logic[2:0]"},
      {"f", "Member(en) Element Member(slots) Named(tab)", "logic"},
      {"g", "Member(prio) Element Member(slots) Element Named(tabs)",
       "logic[2:0]"},
      {"h", "RangeSelect", "logic[1:0]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.net);
    const Expression *value = netValue(d.top(), c.net);
    // Fatal, because the next lines dereference the value. It also stops at the first net that is
    // missing or has no initializer.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(shape(value), c.shape);
    EXPECT_EQ(value->type->toString(), c.type);
  }

  // The select itself is valid and only the member is unknown, so exactly one code is expected.
  Design bad = elaborate(R"(
module top;
  typedef struct packed { logic a; } s_t;
  s_t arr [2];
  wire w = arr[0].nope;
endmodule
)");
  EXPECT_EQ(bad.codes(), "UnknownMember");
}

// Interface source shared by the tests below, which put it in front of their own modules. `clk` is
// a port of the interface while `req` and `gnt` are declared inside it, so both ways of owning a
// signal can be tested.
const char *const busInterface = R"(
interface bus_if (input logic clk);
  logic req, gnt;
  modport slave (input clk, req, output gnt);
  modport master (input clk, gnt, output req);
endinterface
)";

/// The interface instance a hierarchical value in `scope` reads from.
const Symbol *sourceInstance(const Scope &scope, std::string_view net) {
  // Goes from the net's value to the symbol it reads, then to the body that declares this symbol,
  // and from there to the instance of that body. The symbol has to be the interface's own member:
  // if its parent scope were a modport, the result would be null.
  const Expression *value = netValue(scope, net);
  auto *hier = value ? value->as_if<HierarchicalValueExpression>() : nullptr;
  if (!hier)
    return nullptr;
  const Scope *owner = hier->symbol.getParentScope();
  auto *body = owner ? owner->asSymbol().as_if<InstanceBodySymbol>() : nullptr;
  return body ? body->getParentInstance() : nullptr;
}

// Each leaf reads the same signal through a differently written connection, and the test checks
// which instance the read ends up in. Comparing symbols rather than names is what tells `b0` from
// `b1`, since their signals are named alike.
TEST(MemberPathTest, InterfacePortsReachTheConnectedInstance) {
  Design d = elaborate(std::string(busInterface) + R"(
module leaf (bus_if.slave bus);
  wire r = bus.req;
  wire k = bus.clk;
endmodule
module generic_leaf (interface bus);
  wire r = bus.req;
endmodule
module middle (bus_if bus);
  leaf inner (.bus(bus));
  wire r = bus.req;
endmodule
module top;
  logic clk;
  bus_if b0 (.clk), b1 (.clk), b2 (.clk), b3 (.clk);
  bus_if arr [2] (.clk);
  leaf by_name (.bus(b0));
  leaf by_modport (.bus(b1.slave));
  leaf by_element (.bus(arr[1]));
  leaf by_element_modport (.bus(arr[0].slave));
  generic_leaf generic (.bus(b2));
  middle passed (.bus(b3));
  leaf ordered (b2);
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  const Scope &top = d.top();
  auto *array = top.find<InstanceArraySymbol>("arr");
  ASSERT_NE(array, nullptr);
  std::vector<const Symbol *> elements;
  // The elements of an instance array have no names to search for here, so they are collected in
  // member order. For `arr [2]`, elements[0] is `arr[0]` and elements[1] is `arr[1]`.
  for (const Symbol &member : array->members())
    elements.push_back(&member);
  ASSERT_EQ(elements.size(), 2u);
  struct Case {
    const char *instance;
    const Symbol *expected;
  };
  const Case cases[] = {
      {"by_name", top.find("b0")}, {"by_modport", top.find("b1")},
      {"by_element", elements[1]}, {"by_element_modport", elements[0]},
      {"generic", top.find("b2")}, {"passed", top.find("b3")},
      {"ordered", top.find("b2")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.instance);
    auto *inst = top.find<InstanceSymbol>(c.instance);
    ASSERT_NE(inst, nullptr);
    // Without this check a misspelled instance in the table would give null, and a failed
    // sourceInstance() would give null as well, so the comparison would pass for the wrong reason.
    ASSERT_NE(c.expected, nullptr);
    EXPECT_EQ(sourceInstance(inst->body, "r"), c.expected);
  }
  // Through two levels of ports: `inner` is connected to `middle`'s port.
  auto &inner = top.find<InstanceSymbol>("passed")
                    ->body.find<InstanceSymbol>("inner")
                    ->body;
  // `inner` sees only the port of `middle`, so the path has to be followed twice: from the port of
  // `leaf` to the port of `middle`, and from there to `b3`. `k` reads the interface's own port
  // `clk` and has to end in the same instance.
  EXPECT_EQ(sourceInstance(inner, "r"), top.find("b3"));
  EXPECT_EQ(sourceInstance(inner, "k"), top.find("b3"));

  // The connection must name an interface, and a modport of it.
  struct ErrorCase {
    const char *instance;
    const char *codes;
  };
  // The three rows fail at different steps: the connected object is a variable, the interface has
  // no such modport, and index 5 lies outside the two elements 0 and 1.
  const ErrorCase errors[] = {
      {"logic v; leaf u (.bus(v));", "NotAnInterface"},
      {"bus_if b (.clk(1'b0)); leaf u (.bus(b.nothing));", "UnknownModport"},
      {"bus_if a [2] (.clk(1'b0)); leaf u (.bus(a[5]));",
       "UnknownHierarchicalName"},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.instance);
    // Each row is spliced into a small top module. The leaf has an empty body, so the expected
    // code comes from the connection alone.
    Design e = elaborate(std::string(busInterface) +
                         "module leaf (bus_if.slave bus); endmodule\n"
                         "module top; " +
                         c.instance + " endmodule");
    EXPECT_EQ(e.codes(), c.codes);
  }
}

// Here the port itself is an array, so an index used inside the module has to be translated to an
// element of the connected array, whose range may be numbered differently.
TEST(MemberPathTest, InterfacePortArraysSelectTheConnectedElement) {
  Design d = elaborate(std::string(busInterface) + R"(
module xbar (bus_if.slave from_m [2], bus_if.master to_s [3]);
  for (genvar m = 0; m < 2; m++) begin : g_m
    wire r = from_m[m].req;
  end
  wire s = to_s[2].gnt;
endmodule
module top;
  logic clk;
  bus_if m_bus [2] (.clk);
  bus_if s_bus [3:1] (.clk);
  xbar u (.from_m(m_bus), .to_s(s_bus));
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  const Scope &top = d.top();
  // Gives an empty list when there is no such array, which the size assertions below turn into a
  // clear failure before any element is used.
  auto elementsOf = [&](std::string_view name) {
    std::vector<const Symbol *> result;
    if (auto *array = top.find<InstanceArraySymbol>(name))
      for (const Symbol &member : array->members())
        result.push_back(&member);
    return result;
  };
  auto masters = elementsOf("m_bus");
  auto slaves = elementsOf("s_bus");
  ASSERT_EQ(masters.size(), 2u);
  ASSERT_EQ(slaves.size(), 3u);
  auto &xbar = top.find<InstanceSymbol>("u")->body;
  auto *loop = xbar.find<GenerateBlockArraySymbol>("g_m");
  ASSERT_NE(loop, nullptr);
  ASSERT_EQ(loop->entries.size(), 2u);
  // Inside the loop the genvar is a constant, so each generated block has a select of its own:
  // block 0 reads `m_bus[0]` and block 1 reads `m_bus[1]`.
  EXPECT_EQ(sourceInstance(*loop->entries[0], "r"), masters[0]);
  EXPECT_EQ(sourceInstance(*loop->entries[1], "r"), masters[1]);
  // Port elements pair with array elements by position: `to_s[2]` is the
  // last of `s_bus[3:1]`, which is `s_bus[1]`.
  EXPECT_EQ(sourceInstance(xbar, "s"), slaves[2]);
}

/// The expressions of the statements of the top module's procedures, in
/// order; compound statements are not entered.
std::vector<const Expression *> procedureExpressions(const Scope &scope) {
  std::vector<const Expression *> result;
  // The lambda calls itself for nested statements, which is why it is stored in a std::function
  // and captures by reference. Blocks and lists are opened, expression statements are collected,
  // and other statements, such as variable declarations, are passed over.
  std::function<void(const Statement &)> walk = [&](const Statement &stmt) {
    if (auto *block = stmt.as_if<BlockStatement>())
      walk(block->body);
    else if (auto *list = stmt.as_if<StatementList>())
      for (const Statement *item : list->list)
        walk(*item);
    else if (auto *expr = stmt.as_if<ExpressionStatement>())
      result.push_back(&expr->expr);
  };
  for (const Symbol &member : scope.members())
    if (auto *procedure = member.as_if<ProceduralBlockSymbol>())
      walk(*procedure->getBody());
  return result;
}

// The later checks address statements by their position in the first `initial` of `top`: 0 and 2
// to 4 are the task calls, 1 is the function call, and 5 to 7 read variables of named blocks.
// Adding or moving a statement there changes these numbers.
TEST(MemberPathTest, NamedBlocksAndSubroutinesOfOtherScopes) {
  Design d = elaborate(std::string(busInterface) + R"(
module sub;
  int x;
  task automatic load(int a, output int b); b = a + x; endtask
  function int get(); return x; endfunction
  initial begin : blk
    int inner;
    inner = 1;
  end
endmodule
module top;
  logic clk;
  sub u ();
  sub arr [2] ();
  for (genvar i = 0; i < 2; i++) begin : g
    sub gu ();
  end
  int w, r;
  initial begin
    u.load(3, w);
    r = u.get();
    arr[1].load(4, w);
    g[0].gu.load(5, w);
    top.u.load(6, w);
    r = u.blk.inner;
    r = top.u.blk.inner;
    r = later.v;
  end
  initial begin : later
    int v;
    begin : nested
      int n;
      n = later.v;
    end
    v = nested.n;
  end
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  const Scope &top = d.top();
  auto &u = top.find<InstanceSymbol>("u")->body;
  std::vector<const Expression *> exprs = procedureExpressions(top);
  // The first procedure supplies indices 0 to 7. The assignments in the second one are collected
  // too and come after these, so the check asks for a minimum and not an exact size.
  ASSERT_GE(exprs.size(), 8u);

  // Calls reach the subroutines of the instance the path names.
  struct CallCase {
    size_t index;
    const Scope *owner;
  };
  // One step past the first member is `arr[1]`, the element named in the call at index 2.
  auto &arrayElement =
      *std::next(top.find<InstanceArraySymbol>("arr")->members().begin());
  auto &generated = top.find<GenerateBlockArraySymbol>("g")
                        ->entries[0]
                        ->find<InstanceSymbol>("gu")
                        ->body;
  const CallCase calls[] = {
      {0, &u},
      {2, &arrayElement.as<InstanceSymbol>().body},
      {3, &generated},
      {4, &u},
  };
  for (const CallCase &c : calls) {
    SCOPED_TRACE(c.index);
    auto *call = exprs[c.index]->as_if<CallExpression>();
    ASSERT_NE(call, nullptr);
    // The call holds one of several kinds of subroutine, and std::get throws if it is not a
    // user-defined one. Checking the owner as well as the name matters because each instance of
    // `sub` has its own `load`.
    auto *subroutine = std::get<const SubroutineSymbol *>(call->subroutine);
    EXPECT_EQ(subroutine->getParentScope(), c.owner);
    EXPECT_EQ(subroutine->name, "load");
  }
  // The right side is taken as a call directly, without peeling off conversions. This works
  // because `get` returns an int and `r` is an int, so none is needed.
  auto *getCall =
      exprs[1]->as<AssignmentExpression>().right().as_if<CallExpression>();
  ASSERT_NE(getCall, nullptr);
  EXPECT_EQ(getCall->getSubroutineName(), "get");

  // Names into named blocks, down from the instance, from the root and
  // forward into a later procedure.
  auto *blk = u.find<StatementBlockSymbol>("blk");
  ASSERT_NE(blk, nullptr);
  auto *later = top.find<StatementBlockSymbol>("later");
  ASSERT_NE(later, nullptr);
  auto *nested = later->find<StatementBlockSymbol>("nested");
  ASSERT_NE(nested, nullptr);
  struct BlockCase {
    size_t index;
    const Symbol *target;
  };
  // Indices 5 and 6 reach the same variable, once from the local instance and once from the root
  // by way of `top`. Index 7 names a block that appears only later in the source.
  const BlockCase blocks[] = {
      {5, blk->find("inner")},
      {6, blk->find("inner")},
      {7, later->find("v")},
  };
  for (const BlockCase &c : blocks) {
    SCOPED_TRACE(c.index);
    const Expression *value =
        &exprs[c.index]->as<AssignmentExpression>().right();
    while (auto *conv = value->as_if<ConversionExpression>())
      value = &conv->operand();
    auto *hier = value->as_if<HierarchicalValueExpression>();
    ASSERT_NE(hier, nullptr);
    // Addresses are compared, so a variable with the same name in another block or instance would
    // not pass.
    EXPECT_EQ(&hier->symbol, c.target);
  }

  // A block or instance without the member, and a value before the dot.
  struct ErrorCase {
    const char *body;
    const char *codes;
  };
  // In the first two rows the part before the dot is found and the member is not, with the code
  // depending on whether a call or a value was wanted. In the third, `v` is a plain int, so the
  // name after the dot is treated as a method.
  const ErrorCase errors[] = {
      {"sub u (); initial u.missing();", "NotASubroutine"},
      {"initial begin : b int v; end int r = b.w;", "UnknownHierarchicalName"},
      {"int v; initial v.load(1);", "UnknownMethod"},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.body);
    Design e = elaborate("module sub; task load(int a); endtask endmodule\n"
                         "module top; " +
                         std::string(c.body) + " endmodule");
    EXPECT_EQ(e.codes(), c.codes);
  }
}

TEST(MemberPathTest, ModportsImportSubroutinesOfTheInterface) {
  Design d = elaborate(R"(
interface bus_if;
  logic req, gnt;
  modport master (output req, input gnt,
                  import function bit stalled(), import task settle());
  modport slave (input req, output gnt, import stalled);
  function automatic bit stalled(); return req && !gnt; endfunction
  task automatic settle(); endtask
endinterface
module user (bus_if.master bus);
  bit s;
  initial begin
    s = bus.stalled();
    bus.settle();
  end
endmodule
module top;
  bus_if b ();
  user u (.bus(b));
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  auto &iface = d.top().find<InstanceSymbol>("b")->body;
  struct Case {
    const char *modport, *prototype;
    SubroutineKind kind;
  };
  // `slave` imports `stalled` by its bare name, without a prototype, so its kind has to come from
  // the function in the interface. `master` states the kind itself.
  const Case cases[] = {
      {"master", "stalled", SubroutineKind::Function},
      {"master", "settle", SubroutineKind::Task},
      {"slave", "stalled", SubroutineKind::Function},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.modport) + "." + c.prototype);
    auto *modport = iface.find<ModportSymbol>(c.modport);
    ASSERT_NE(modport, nullptr);
    auto *prototype = modport->find<MethodPrototypeSymbol>(c.prototype);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->subroutineKind, c.kind);
    EXPECT_EQ(prototype->getSubroutine(),
              iface.find<SubroutineSymbol>(c.prototype));
  }
  // The calls through the port reach the interface's subroutines.
  auto &user = d.top().find<InstanceSymbol>("u")->body;
  std::vector<const Expression *> exprs = procedureExpressions(user);
  // The two statements of `user` in order: the assignment from `stalled` and then the bare call of
  // `settle`, which is looked at below.
  ASSERT_EQ(exprs.size(), 2u);
  auto *settle = exprs[1]->as_if<CallExpression>();
  ASSERT_NE(settle, nullptr);
  EXPECT_EQ(std::get<const SubroutineSymbol *>(settle->subroutine),
            iface.find<SubroutineSymbol>("settle"));

  Design missing = elaborate(R"(
interface bus_if;
  modport mp (import task nothing);
endinterface
module top;
  bus_if b ();
endmodule
)");
  auto &mp =
      *missing.top().find<InstanceSymbol>("b")->body.find<ModportSymbol>("mp");
  // The prototype is still created when the interface has no such task, so the modport can be
  // searched for it as usual. Code using getSubroutine() has to be ready for null in this case.
  EXPECT_EQ(mp.find<MethodPrototypeSymbol>("nothing")->getSubroutine(),
            nullptr);
  // The missing task is reported once, although both the modport and the getSubroutine() call
  // above deal with it.
  EXPECT_EQ(missing.comp->getAllDiagnostics().size(), 1u);
}

} // namespace
