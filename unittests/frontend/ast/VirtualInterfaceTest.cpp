//===- VirtualInterfaceTest.cpp - Virtual interface types and handles -----===//

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>

using namespace slang;
using namespace slang::ast;

namespace {

// Elaborates source text that declares and uses virtual interface handles, then checks the
// resulting types or the diagnostic codes. elaborate() puts the shared bus interface in front of
// the text of each test, collects the diagnostics and returns both with the compilation in a
// Design. Tests look up symbols through top(), and these belong to the compilation, so the Design
// must stay alive while they are in use.
struct Design {
  // Held by pointer so that moving a Design leaves the compilation, and the symbols inside it, at
  // the same address.
  std::unique_ptr<Compilation> comp;
  // Filled once by elaborate(); lookups made later do not add to it.
  Diagnostics diagnostics;

  const InstanceBodySymbol &top() {
    for (const InstanceSymbol *instance : comp->getRoot().topInstances)
      if (instance->name == "top")
        return instance->body;
    // Reached when no top-level instance is called `top`. Indexing requires that there is at least
    // one.
    return comp->getRoot().topInstances[0]->body;
  }

  // Joins the code names with single spaces in the order reported, so comparing the whole string
  // also catches an extra diagnostic.
  std::string codes() const {
    std::string result;
    for (const Diagnostic &d : diagnostics)
      result += (result.empty() ? "" : " ") + std::string(toString(d.code));
    return result;
  }
};

// An interface with a parameter, a port, signals, modports, a clocking block
// and a task, used by every design below.
constexpr std::string_view busInterface = R"(
interface bus #(parameter int W = 8) (input logic clk);
  logic [W-1:0] data;
  logic valid;
  clocking cb @(posedge clk);
    output data;
  endclocking
  modport master (output data, valid, input clk, import task ping);
  modport slave (input data, valid, clk);
  task ping(); valid = 1'b1; endtask
endinterface
)";

Design elaborate(std::string_view body) {
  Design design;
  design.comp = std::make_unique<Compilation>();
  std::string text(busInterface);
  text += body;
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  // Asking for all diagnostics drives the elaboration, so it has to follow the adding of the
  // source text.
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

TEST(VirtualInterfaceTest, DeclaredTypesNameTheInterfaceAndModport) {
  Design d = elaborate(R"(
module top;
  typedef virtual bus.slave slave_vif;
  virtual bus plain;
  virtual interface bus keyword;
  virtual bus.master with_modport;
  slave_vif aliased;
  virtual bus #(.W(16)) wide;
  virtual bus handles [2];
endmodule
)");
  ASSERT_EQ(d.codes(), "");
  struct Case {
    const char *variable, *printed, *modport;
    int dataWidth;
  };
  // `plain` and `keyword` differ only in the optional word `interface` and must give the same
  // type.
  const Case cases[] = {
      {"plain", "virtual bus", nullptr, 8},
      {"keyword", "virtual bus", nullptr, 8},
      {"with_modport", "virtual bus.master", "master", 8},
      {"aliased", "virtual bus.slave", "slave", 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.variable);
    auto *var = d.top().find<VariableSymbol>(c.variable);
    ASSERT_NE(var, nullptr);
    // `aliased` is declared through a typedef, so the canonical type is needed before the cast to
    // VirtualInterfaceType.
    const Type &type = var->getType().getCanonicalType();
    ASSERT_TRUE(type.isVirtualInterface());
    auto &vi = type.as<VirtualInterfaceType>();
    EXPECT_EQ(var->getType().getCanonicalType().toString(), c.printed);
    EXPECT_EQ(vi.iface.getDefinition().name, "bus");
    EXPECT_FALSE(vi.isRealIface);
    if (c.modport) {
      ASSERT_NE(vi.modport, nullptr);
      EXPECT_EQ(vi.modport->name, c.modport);
    } else {
      EXPECT_EQ(vi.modport, nullptr);
    }
    // The type leads to an interface body with its own parameter values. W keeps its default of 8,
    // which makes `data` [7:0], 8 bits wide.
    auto *data = vi.iface.body.find<VariableSymbol>("data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getType().getBitWidth(), uint32_t(c.dataWidth));
  }
  auto *array = d.top().find<VariableSymbol>("handles");
  ASSERT_NE(array, nullptr);
  // The handle is the element type here; the variable itself is an array of two.
  EXPECT_TRUE(array->getType().getArrayElementType()->isVirtualInterface());
}

TEST(VirtualInterfaceTest, HandlesTakeInstancesAndReachMembers) {
  struct Case {
    const char *name, *body;
  };
  // ping() can be called through bus.master because that modport imports the task, and `data` can
  // be written because it is an output there.
  const Case cases[] = {
      {"instance and null",
       "logic clk; bus b(clk); virtual bus v;"
       "initial begin v = b; v = null; if (v != null && v == b) v = null; end"},
      {"modport handle from instance",
       "logic clk; bus b(clk); virtual bus.master v = b;"},
      {"member reads and writes",
       "logic clk; bus b(clk); virtual bus v = b; logic [7:0] x;"
       "initial begin v.data = 8'h1; x = v.data; v.valid <= 1'b0; end"},
      {"modport member and imported task",
       "logic clk; bus b(clk); virtual bus.master v = b;"
       "initial begin v.data = 8'h2; v.ping(); end"},
      {"clocking block through a handle",
       "logic clk; bus b(clk); virtual bus v = b;"
       "initial begin @(v.cb); v.cb.data <= 8'h4; end"},
      {"task call without modport",
       "logic clk; bus b(clk); virtual bus v = b; initial v.ping();"},
      {"interface port to handle",
       "logic clk; bus b(clk); inner u(b); endmodule\n"
       "module inner(bus.master p); virtual bus.master v;"
       "initial v = p;"},
      {"class property and argument",
       "class driver; virtual bus.master vif;"
       "  function new(virtual bus.master vif); this.vif = vif; endfunction"
       "  task run(); vif.data = 8'h3; vif.ping(); endtask "
       "endclass "
       "logic clk; bus b(clk); initial begin driver drv = new(b); end"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The wrapper opens `top` and adds the last endmodule. The interface port case ends `top`
    // itself and leaves `inner` open, so the added endmodule closes `inner`.
    Design d =
        elaborate(std::string("module top;\n") + c.body + "\nendmodule\n");
    EXPECT_EQ(d.codes(), "");
  }
}

TEST(VirtualInterfaceTest, BadHandlesAreReported) {
  struct Case {
    const char *name, *body, *codes;
  };
  // Calling ping() through bus.slave fails although the interface has the task, since that modport
  // does not import it. Likewise v.cb.valid is unknown because the clocking block lists only
  // `data`. Two handles of one interface still do not assign when their modports differ.
  const Case cases[] = {
      {"module name", "virtual top v;", "VirtualIfaceNotInterface"},
      {"unknown name", "virtual nothing v;", "VirtualIfaceNotInterface"},
      {"unknown modport", "virtual bus.nope v;", "VirtualIfaceUnknownModport"},
      {"member outside the modport", "virtual bus.slave v; initial v.ping();",
       "VirtualIfaceModportMember"},
      {"unknown clock variable", "virtual bus v; initial v.cb.valid <= 1;",
       "UnknownMember"},
      {"unknown member", "virtual bus v; initial v.nope = 1;", "UnknownMember"},
      {"other interface", "logic clk; other o(); virtual bus v; initial v = o;",
       "BadAssignment"},
      {"other modport",
       "virtual bus.master m; virtual bus.slave s; initial m = s;",
       "BadAssignment"},
      {"integer", "virtual bus v; initial v = 1;", "BadAssignment"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Declares a second, empty interface so that a case can assign an instance of the wrong one.
    Design d = elaborate(std::string("interface other; endinterface\n"
                                     "module top;\n") +
                         c.body + "\nendmodule\n");
    EXPECT_EQ(d.codes(), c.codes);
  }
}

} // namespace
