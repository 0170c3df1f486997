//===- ClassTest.cpp - Classes elaborated from source text ----------------===//

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

// Elaborates class code from source text and checks the symbols, bound expressions and diagnostics
// that result. elaborate() returns a Design that owns the compilation and a copy of its
// diagnostics. Tests fetch symbols from it by name with package() and member(), and let an
// ExpressionCollector walk a class, method or instance to gather the calls, object creations and
// member accesses in it. Everything found this way belongs to the compilation, so the Design must
// outlive the references. Tests of valid code require an empty diagnostic list, and tests of
// errors look at the first code.
struct Design {
  // Held by pointer, so returning or moving a Design does not move the compilation that the
  // symbols live in.
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  // Keeps the order of the diagnostics, because the error tests compare the first one.
  std::vector<DiagCode> codes() const {
    std::vector<DiagCode> result;
    for (const Diagnostic &d : diagnostics)
      result.push_back(d.code);
    return result;
  }
  // Lists the names of the codes, one per line, as text for failed checks; it does not contain the
  // full diagnostic messages.
  std::string messages() const {
    std::string text;
    for (const Diagnostic &d : diagnostics)
      text += std::string(toString(d.code)) + "\n";
    return text;
  }
  // The result is a reference, so the name has to be that of an existing package. The check adds
  // the name to the test output.
  const PackageSymbol &package(std::string_view name) const {
    const PackageSymbol *pkg = comp->getPackage(name);
    EXPECT_NE(pkg, nullptr) << name;
    return *pkg;
  }
};

Design elaborate(std::string_view text) {
  Design design;
  CompilationOptions options;
  // Many of the texts hold only classes or packages and no module to serve as a top, and lint mode
  // does not ask for a complete design.
  options.flags = CompilationFlags::LintMode;
  design.comp = std::make_unique<Compilation>(Bag(options));
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  // Elaboration happens on this request, so the syntax tree has to be added first.
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

// Finds a name with the scope's own find() and checks its kind before casting, so a symbol of
// another kind is reported by name. The name must exist in the scope, since the result is a
// reference. Tests of inherited names call findMember() on the class instead.
template <typename T>
const T &member(const Scope &scope, std::string_view name) {
  const Symbol *symbol = scope.find(name);
  EXPECT_NE(symbol, nullptr) << name;
  EXPECT_TRUE(symbol && T::isKind(symbol->kind)) << name;
  return symbol->as<T>();
}

/// Collects the calls and object creations of a design, in order.
struct ExpressionCollector
    : ASTVisitor<ExpressionCollector,
                 VisitFlags::Expressions | VisitFlags::Statements> {
  // Kept in the order visited, which some tests compare exactly. The pointers refer to expressions
  // owned by the compilation.
  std::vector<const CallExpression *> calls;
  std::vector<const NewClassExpression *> news;
  std::vector<const MemberAccessExpression *> accesses;

  // The call is recorded before its children are visited, so an outer call comes before the calls
  // in its arguments. Without visitDefault() the walk would stop here, and f and g in
  // `$display(obj.f(), obj.g())` would be missed.
  void handle(const CallExpression &call) {
    calls.push_back(&call);
    visitDefault(call);
  }
  // Follows the constructor call explicitly, which records it in `calls` along with the calls
  // among its arguments. An expression may have no constructor call, hence the test for null.
  void handle(const NewClassExpression &expr) {
    news.push_back(&expr);
    if (expr.constructorCall())
      expr.constructorCall()->visitExpression(*this);
  }
  // Goes on into the object expression, so a chain of accesses is recorded from the outermost
  // member inwards.
  void handle(const MemberAccessExpression &access) {
    accesses.push_back(&access);
    visitDefault(access);
  }

  // Returns the first call with this name in visiting order, whichever class the method belongs
  // to, or null if there is none. It fits names that are called once in the walked code.
  const CallExpression *callOf(std::string_view name) const {
    for (const CallExpression *call : calls)
      if (call->getSubroutineName() == name)
        return call;
    return nullptr;
  }
};

// Three tests share this text and rely on its details: `derived` has one super.new, and `top` has
// one `new` and one property access through a handle. Adding a statement can change those counts.
// The methods cover the combinations of virtual, pure, static, hidden and extern that the tables
// below ask for.
const char *hierarchy = R"(
package p;
  virtual class base;
    static int count;
    protected int id;
    local int secret;
    rand bit [3:0] r;
    function new(int id); this.id = id; count++; endfunction
    pure virtual function int value();
    virtual function int twice(); return 2 * value(); endfunction
    function int plain(); return id; endfunction
    static function int total(); return count; endfunction
    extern virtual function int described(int x);
  endclass
  function int base::described(int x); return x + id; endfunction

  class derived extends base;
    int extra;
    function new(); super.new(7); endfunction
    function int value(); return id + extra; endfunction
    function int plain(); return super.plain() + 1; endfunction
  endclass
endpackage
module top;
  import p::*;
  initial begin
    base b;
    derived d = new;
    b = d;
    void'(b.twice());
    void'(d.value());
    void'(base::total());
    d.extra = b.described(1);
    if (b != null && b == d) $display("same");
  end
endmodule
)";

TEST(ClassTest, MembersCarryTheirQualifiers) {
  Design d = elaborate(hierarchy);
  ASSERT_TRUE(d.diagnostics.empty()) << d.messages();
  const PackageSymbol &p = d.package("p");
  auto &base = member<ClassType>(p, "base");
  EXPECT_TRUE(base.isAbstract);
  // A class without `extends` has a null base, not some common root class.
  EXPECT_EQ(base.getBaseClass(), nullptr);

  struct PropertyCase {
    const char *name;
    VariableLifetime lifetime;
    Visibility visibility;
    RandMode randMode;
  };
  // Without qualifiers a property is public, not random, and of automatic lifetime, meaning one
  // per object. Each row departs from that where its declaration has a keyword, such as `static`
  // for `count` or `rand` for `r`.
  for (const PropertyCase &c :
       {PropertyCase{"count", VariableLifetime::Static, Visibility::Public,
                     RandMode::None},
        PropertyCase{"id", VariableLifetime::Automatic, Visibility::Protected,
                     RandMode::None},
        PropertyCase{"secret", VariableLifetime::Automatic, Visibility::Local,
                     RandMode::None},
        PropertyCase{"r", VariableLifetime::Automatic, Visibility::Public,
                     RandMode::Rand}}) {
    SCOPED_TRACE(c.name);
    auto &property = member<ClassPropertySymbol>(base, c.name);
    EXPECT_EQ(property.lifetime, c.lifetime);
    EXPECT_EQ(property.visibility, c.visibility);
    EXPECT_EQ(property.randMode, c.randMode);
    // The parent is the class itself and not the package around it.
    EXPECT_EQ(property.getParentScope(), &base);
  }

  struct MethodCase {
    const char *name;
    // The built-in flag marks methods that the class has without declaring them: the text never
    // mentions randomize or post_randomize, yet both are found in `base`.
    bool isVirtual, isPure, isStatic, isConstructor, isBuiltIn;
  };
  // `value` is pure and therefore also virtual, while `twice` is virtual but has a body. Of the
  // two built-in methods, randomize is virtual and post_randomize is not.
  for (const MethodCase &c : {
           MethodCase{"new", false, false, false, true, false},
           MethodCase{"value", true, true, false, false, false},
           MethodCase{"twice", true, false, false, false, false},
           MethodCase{"plain", false, false, false, false, false},
           MethodCase{"total", false, false, true, false, false},
           MethodCase{"randomize", true, false, false, false, true},
           MethodCase{"post_randomize", false, false, false, false, true},
       }) {
    SCOPED_TRACE(c.name);
    auto &method = member<SubroutineSymbol>(base, c.name);
    EXPECT_EQ(method.isVirtual(), c.isVirtual);
    EXPECT_EQ(method.isPure(), c.isPure);
    EXPECT_EQ(method.isStatic(), c.isStatic);
    EXPECT_EQ(method.isConstructor(), c.isConstructor);
    EXPECT_EQ(method.isBuiltIn(), c.isBuiltIn);
    // Only instance methods have a `this`, typed as their class.
    if (c.isStatic) {
      EXPECT_EQ(method.thisVar, nullptr);
    } else {
      // Fatal, because the next check reads the type through this pointer.
      ASSERT_NE(method.thisVar, nullptr);
      EXPECT_EQ(&method.thisVar->getType(), &base);
    }
  }
  // The constructor is an ordinary member named `new`, so both ways to reach it must give the same
  // symbol.
  EXPECT_EQ(base.getConstructor(), &member<SubroutineSymbol>(base, "new"));
  // The constructor itself returns nothing; the handle type belongs to the `new` expression.
  EXPECT_TRUE(member<SubroutineSymbol>(base, "new").getReturnType().isVoid());

  // The extern method's body, given after the class, belongs to it.
  auto &prototype = member<MethodPrototypeSymbol>(base, "described");
  const SubroutineSymbol *body = prototype.getSubroutine();
  ASSERT_NE(body, nullptr);
  // The body is written in the package, but its parent is the class. That is how `id` inside it
  // resolves to the property.
  EXPECT_EQ(body->getParentScope(), &base);
  // The definition outside the class does not repeat `virtual`; the property comes from the
  // prototype.
  EXPECT_TRUE(body->isVirtual());
  ASSERT_NE(body->thisVar, nullptr);
  EXPECT_NE(body->getBody(), nullptr);
}

TEST(ClassTest, DerivedClassesOverrideAndInherit) {
  Design d = elaborate(hierarchy);
  ASSERT_TRUE(d.diagnostics.empty()) << d.messages();
  const PackageSymbol &p = d.package("p");
  auto &base = member<ClassType>(p, "base");
  auto &derived = member<ClassType>(p, "derived");
  EXPECT_EQ(derived.getBaseClass(), &base);
  // Read from the destination: a base handle can hold a derived object but not the other way
  // round, and a class accepts itself.
  EXPECT_TRUE(base.isAssignableFrom(derived));
  EXPECT_FALSE(derived.isAssignableFrom(base));
  EXPECT_TRUE(base.isAssignableFrom(base));

  // An override of a virtual method is virtual without saying so; a method
  // that hides a non-virtual one is not.
  auto &value = member<SubroutineSymbol>(derived, "value");
  EXPECT_TRUE(value.isVirtual());
  // The link leads to the method that was overridden, even though that one is pure and has no
  // body.
  EXPECT_EQ(value.overrides, &member<SubroutineSymbol>(base, "value"));
  auto &plain = member<SubroutineSymbol>(derived, "plain");
  EXPECT_FALSE(plain.isVirtual());
  // Hiding is not overriding, so the two methods named `plain` have no link between them.
  EXPECT_EQ(plain.overrides, nullptr);

  // Inherited members are found through the derived class.
  EXPECT_EQ(derived.findMember("twice"), base.find("twice"));
  // The addresses are equal because inherited members are shared and not copied. For the static
  // `count` this means one variable for both classes.
  EXPECT_EQ(derived.findMember("count"), base.find("count"));
  EXPECT_EQ(derived.findMember("nothing"), nullptr);

  // Handles convert upwards implicitly, and downwards only by a cast.
  EXPECT_TRUE(base.isAssignmentCompatible(derived));
  EXPECT_FALSE(derived.isAssignmentCompatible(base));
  // The cast is allowed between the types because a base handle may refer to a derived object;
  // whether it does is known only at run time.
  EXPECT_TRUE(derived.isCastCompatible(base));
  // null converts to a class handle, while an integer does not, not even implicitly through its
  // value.
  EXPECT_TRUE(base.isAssignmentCompatible(d.comp->getNullType()));
  EXPECT_FALSE(base.isAssignmentCompatible(d.comp->getIntType()));
}

TEST(ClassTest, NewSuperAndMethodCallsBind) {
  Design d = elaborate(hierarchy);
  ASSERT_TRUE(d.diagnostics.empty()) << d.messages();
  const PackageSymbol &p = d.package("p");
  auto &base = member<ClassType>(p, "base");
  auto &derived = member<ClassType>(p, "derived");

  // The class and the top instance are walked by separate collectors, so that the counts of one do
  // not include the other.
  ExpressionCollector inDerived;
  derived.visit(inDerived);
  // `super.new(7)` runs base's constructor on the object being built.
  ASSERT_EQ(inDerived.news.size(), 1u);
  const NewClassExpression &superNew = *inDerived.news[0];
  EXPECT_TRUE(superNew.isSuperClass);
  // `super.new` continues the construction of an object that already exists and yields no handle,
  // so its type is void.
  EXPECT_TRUE(superNew.type->isVoid());
  ASSERT_NE(superNew.constructorCall(), nullptr);
  auto &ctorCall = superNew.constructorCall()->as<CallExpression>();
  // The callee is held in a variant that has another alternative for system calls. std::get throws
  // if that one is active, so this form suits only calls known to name a user's subroutine.
  EXPECT_EQ(std::get<const SubroutineSymbol *>(ctorCall.subroutine),
            base.getConstructor());
  // `super.plain()` calls the base's method on `this`.
  const CallExpression *superCall = inDerived.callOf("plain");
  ASSERT_NE(superCall, nullptr);
  // Both classes have a method named `plain`. Getting the one from `base` shows that `super`
  // skipped the version in `derived`.
  EXPECT_EQ(std::get<const SubroutineSymbol *>(superCall->subroutine),
            &member<SubroutineSymbol>(base, "plain"));

  ExpressionCollector inTop;
  d.comp->getRoot().topInstances[0]->visit(inTop);
  // One and not two: walking the instance does not enter the package, so the super.new inside
  // `derived` is not counted here.
  ASSERT_EQ(inTop.news.size(), 1u);
  EXPECT_FALSE(inTop.news[0]->isSuperClass);
  // The `new` names no class and takes its type from the variable it initializes.
  EXPECT_EQ(inTop.news[0]->type, &derived);

  struct CallCase {
    const char *name;
    // The class that holds the method found from the declared type of the handle. `b.twice()`
    // finds it in `base`, and `d.value()` finds the override in `derived`.
    const ClassType *declaredIn;
    // Whether the call has an object to run on. The static `base::total()` is called through the
    // class name and has none.
    bool hasObject;
  };
  for (const CallCase &c :
       {CallCase{"twice", &base, true}, CallCase{"value", &derived, true},
        CallCase{"total", &base, false}}) {
    SCOPED_TRACE(c.name);
    const CallExpression *call = inTop.callOf(c.name);
    ASSERT_NE(call, nullptr);
    auto *callee = std::get<const SubroutineSymbol *>(call->subroutine);
    EXPECT_EQ(callee->getParentScope(), c.declaredIn);
    EXPECT_EQ(call->thisClass() != nullptr, c.hasObject);
  }
  // The extern method is called through its body.
  const CallExpression *described = inTop.callOf("described");
  ASSERT_NE(described, nullptr);
  // The class member is a prototype, yet the call is bound to the subroutine with the body, so
  // code that follows a call does not meet the prototype.
  EXPECT_EQ(std::get<const SubroutineSymbol *>(described->subroutine),
            member<MethodPrototypeSymbol>(base, "described").getSubroutine());
  // Only `d.extra` counts. Method calls through a handle, such as `b.twice()`, are recorded as
  // calls and not as member accesses.
  ASSERT_EQ(inTop.accesses.size(), 1u);
  EXPECT_EQ(inTop.accesses[0]->member.name, "extra");
}

TEST(ClassTest, CallsNamingAClassMethodAreNotVirtual) {
  // `super.f()` and `a::f()` run a's own f although f is virtual; every
  // other call of a virtual method dispatches on the object.
  Design d = elaborate(R"(
package p;
  class a;
    virtual function int f(); return 1; endfunction
    function int g(); return 2; endfunction
  endclass
  class b extends a;
    function int f(); return super.f() + a::f(); endfunction
    function int h(); return f() + this.f() + g(); endfunction
  endclass
endpackage
module top;
  p::b obj = new;
  initial $display(obj.f(), obj.g());
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.messages();
  auto &b = member<ClassType>(d.package("p"), "b");
  struct CallCase {
    // A method or an instance, since the collector can start from either.
    const Symbol *where;
    // Pairs of method name and expected isVirtualCall(), in visiting order.
    std::vector<std::pair<std::string_view, bool>> calls;
  };
  // In `h` the bare f() and this.f() both dispatch, while g() does not because it is not virtual.
  // The call obj.f() in `top` dispatches as well, although the variable was initialized with a
  // known class.
  const CallCase cases[] = {
      {&member<SubroutineSymbol>(b, "f"), {{"f", false}, {"f", false}}},
      {&member<SubroutineSymbol>(b, "h"),
       {{"f", true}, {"f", true}, {"g", false}}},
      {d.comp->getRoot().topInstances[0], {{"f", true}, {"g", false}}},
  };
  for (const CallCase &c : cases) {
    SCOPED_TRACE(c.where->name);
    ExpressionCollector collected;
    c.where->visit(collected);
    std::vector<std::pair<std::string_view, bool>> calls;
    // The $display in `top` is itself recorded as a call, so system calls are left out before
    // comparing.
    for (const CallExpression *call : collected.calls)
      if (!call->isSystemCall())
        calls.emplace_back(call->getSubroutineName(), call->isVirtualCall());
    // Comparing whole vectors checks order and number too: `f` must hold exactly two calls, both
    // named f.
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(ClassTest, SpecializationsAreSharedPerParameterSet) {
  Design d = elaborate(R"(
package p;
  class box #(type T = int, int N = 2);
    T items[N];
    typedef T item_t;
    function T first(); return items[0]; endfunction
  endclass
  typedef box#(int) a_t;
  typedef box#(int, 2) b_t;
  typedef box#() c_t;
  typedef box d_t;
  typedef box#(byte) e_t;
  typedef box#(.N(3)) f_t;
  typedef box#(byte)::item_t g_t;
endpackage
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.messages();
  const PackageSymbol &p = d.package("p");
  auto &generic = member<GenericClassDefSymbol>(p, "box");
  // Resolves the alias fully and returns the address, so comparing two results tests whether they
  // share one type object.
  auto target = [&](std::string_view name) {
    return &member<TypeAliasSymbol>(p, name).getCanonicalType();
  };
  // `box#(int)`, `box#(int, 2)`, `box#()` and plain `box` all come to T = int and N = 2 once
  // defaults are filled in. They must share one specialization, or handles declared in these
  // different ways would have unrelated types.
  EXPECT_EQ(target("a_t"), target("b_t"));
  EXPECT_EQ(target("a_t"), target("c_t"));
  EXPECT_EQ(target("a_t"), target("d_t"));
  EXPECT_NE(target("a_t"), target("e_t"));
  EXPECT_NE(target("a_t"), target("f_t"));
  // The seven typedefs need three parameter sets: int with 2, byte with 2 and int with 3. g_t
  // reuses the byte one that e_t names.
  EXPECT_EQ(generic.specializations().size(), 3u);

  auto &bytes = target("e_t")->as<ClassType>();
  EXPECT_EQ(bytes.genericClass, &generic);
  // A specialization keeps the plain name and the scope of its generic class, so its parameters do
  // not show in `name`.
  EXPECT_EQ(bytes.name, "box");
  EXPECT_EQ(bytes.getParentScope(), &p);
  const Type &items = member<ClassPropertySymbol>(bytes, "items").getType();
  // Only T was given for e_t, so N keeps its default of 2.
  EXPECT_EQ(items.getFixedRange().width(), 2u);
  EXPECT_EQ(&items.getArrayElementType()->getCanonicalType(),
            &d.comp->getPredefinedType(PredefinedIntegerType::Byte));
  // The path runs from g_t to item_t in the byte specialization and from there to T, so the
  // canonical type prints as byte.
  EXPECT_EQ(target("g_t")->toString(), "byte");
  auto &three = target("f_t")->as<ClassType>();
  const Type &threeItems =
      member<ClassPropertySymbol>(three, "items").getType();
  // Naming N alone leaves T at int and changes only the array size to 3.
  EXPECT_EQ(threeItems.getFixedRange().width(), 3u);
  EXPECT_EQ(&threeItems.getArrayElementType()->getCanonicalType(),
            &d.comp->getIntType());
}

TEST(ClassTest, ValidClassCodeElaboratesCleanly) {
  // Each string is a complete design elaborated on its own, so class names can be reused from one
  // case to the next.
  const char *cases[] = {
      // Forward typedefs let classes name each other.
      R"(package p; typedef class b; class a; b other; endclass
         class b; a other; endclass endpackage)",
      // Interface classes, implemented and extended.
      R"(interface class shape; pure virtual function int area(); endclass
         interface class named extends shape;
           pure virtual function string name(); endclass
         class square implements named;
           virtual function int area(); return 4; endfunction
           virtual function string name(); return "sq"; endfunction
         endclass
         module top; initial begin square s = new; shape h = s;
           void'(h.area()); end endmodule)",
      // Nested classes and class-scoped names.
      R"(class outer; typedef int count_t; localparam int W = 3;
           class inner; count_t c; endclass endclass
         module top; outer::inner i = new; outer::count_t n = outer::W;
         endmodule)",
      // Static members through the class name and a handle.
      R"(class c; static int n; static int t[4];
           static function void bump(); n++; endfunction endclass
         module top; initial begin c h; c::bump(); h.n = c::n + c::t[1]; end
         endmodule)",
      // A constructor with defaults, `new` with a class scope and a copy.
      R"(class c; int v; function new(int v = 1); this.v = v; endfunction
         endclass
         module top; initial begin c a = new; c b = new(2); c x = c::new(3);
           c y = new a; end endmodule)",
      // Randomisation built-ins and constraint blocks.
      R"(class c; rand int x; constraint lim { x inside {[0:9]}; x > 1; }
         function void post_randomize(); x++; endfunction endclass
         module top; initial begin c h = new; void'(h.randomize());
           h.srandom(4); end endmodule)",
      // Switching random properties and constraint blocks on and off.
      R"(class c; rand bit x; constraint k { x == 1; }
           function void f(); k.constraint_mode(0); x.rand_mode(1); endfunction
         endclass
         module top; initial begin c h = new; int m; h.k.constraint_mode(0);
           h.x.rand_mode(0); h.rand_mode(1); m = h.x.rand_mode(); end
         endmodule)",
      // Handles in boolean contexts are true unless null.
      R"(class c; endclass
         module top; initial begin c h; if (h && 1) ; while (h || !h) ;
         end endmodule)",
      // Selects before a member: `q[i].member`.
      R"(class c; int v[2]; endclass
         module top; initial begin c q[$]; int x; x = q[0].v[1]; end endmodule)",
      // The classes of the built-in package, by plain and qualified name.
      R"(module top; initial begin mailbox #(string) box = new(2);
           semaphore lock = new(1); std::process self = std::process::self();
           string s; lock.get(1); box.put("x"); box.get(s);
           if (box.try_get(s) > 0) lock.put(1);
           if (self.status() == std::process::RUNNING) self.kill(); end
         endmodule)",
      // An extern method's body sees what is declared before the body,
      // after its class.
      R"(package p; class a; extern function void f(); endclass
         class b; int v; endclass
         function void a::f(); b x = new; x.v = 1; endfunction endpackage)",
      // A design's own class of a built-in name hides the built-in one.
      R"(class mailbox; function void put(int a, int b); endfunction endclass
         module top; initial begin mailbox m = new; m.put(1, 2); end
         endmodule)",
      // `$cast` down the hierarchy.
      R"(class a; endclass class b extends a; endclass
         module top; initial begin a x; b y = new; x = y;
           if ($cast(y, x)) $display("ok"); end endmodule)",
  };
  for (const char *text : cases) {
    SCOPED_TRACE(text);
    Design d = elaborate(text);
    // An empty list is required, so a case fails on any diagnostic and not only on errors.
    EXPECT_TRUE(d.diagnostics.empty()) << d.messages();
  }
}

TEST(ClassTest, ErrorsOfClassCode) {
  struct Case {
    const char *text;
    // The first diagnostic reported; any that follow are not compared.
    DiagCode code;
  };
  // The code depends on where a rule is broken. A pure method declared in a concrete class has a
  // different code from one inherited and left without a body. A derived class using a local
  // member of its base gets the same code as code outside the class. rand_mode exists only on
  // random properties and constraint_mode not on properties, so both are unknown methods in these
  // cases. Calling rand_mode with an argument returns nothing, so using its result is a void in an
  // expression.
  const Case cases[] = {
      {"class c; endclass module top; initial begin c h; h.nope = 1; end "
       "endmodule",
       diag::ClassUnknownMember},
      {"class c; int x; static function int f(); return x; endfunction "
       "endclass",
       diag::ClassStaticAccessToInstance},
      {"class c; function void g(); endfunction static function void f(); "
       "g(); endfunction endclass",
       diag::ClassStaticAccessToInstance},
      {"virtual class c; endclass module top; initial begin c h = new; end "
       "endmodule",
       diag::ClassAbstractNew},
      {"interface class i; endclass module top; initial begin i h = new; end "
       "endmodule",
       diag::ClassInterfaceNew},
      {"virtual class a; pure virtual function void f(); endclass "
       "class b extends a; endclass",
       diag::ClassPureMethodNotImplemented},
      {"interface class i; pure virtual function void f(); endclass "
       "class b implements i; endclass",
       diag::ClassPureMethodNotImplemented},
      {"class c; pure virtual function void f(); endclass",
       diag::ClassPureMethodInConcrete},
      {"class c; function new(int a); endfunction endclass "
       "module top; initial begin c h = new; end endmodule",
       diag::ArgumentMissing},
      {"class c; endclass module top; initial begin c h = new(1); end "
       "endmodule",
       diag::ClassConstructorArgs},
      {"class c; endclass module top; initial begin c h; if (h == 1) ; end "
       "endmodule",
       diag::ClassHandleCompare},
      {"class a; endclass class b; endclass module top; initial begin a x; "
       "b y; if (x == y) ; end endmodule",
       diag::ClassHandleCompare},
      {"class c; endclass module top; initial begin c h; int x; x = h + 1; "
       "end endmodule",
       diag::ClassHandleCompare},
      {"class c; local int s; endclass module top; initial begin c h; "
       "h.s = 1; end endmodule",
       diag::ClassLocalMember},
      {"class c; protected int s; endclass module top; initial begin c h; "
       "h.s = 1; end endmodule",
       diag::ClassProtectedMember},
      {"class a; local int s; endclass class b extends a; "
       "function void f(); s = 1; endfunction endclass",
       diag::ClassLocalMember},
      {"typedef int t; class c extends t; endclass", diag::ClassBaseNotClass},
      {"typedef class b; class a extends b; endclass class b extends a; "
       "endclass",
       diag::ClassInheritsFromItself},
      {"interface class i; endclass class c extends i; endclass",
       diag::ClassExtendsInterface},
      {"class a; endclass class c implements a; endclass",
       diag::ClassImplementsNonInterface},
      {"class c; extern function void f(); endclass",
       diag::ClassExternMethodNoBody},
      {"class c; endclass function void c::f(); endfunction",
       diag::ClassMethodNoPrototype},
      {"class c; extern function void f(int a); endclass "
       "function void c::f(); endfunction",
       diag::ClassMethodBodyMismatch},
      {"class a; virtual function int f(); return 0; endfunction endclass "
       "class b extends a; function int f(int x); return x; endfunction "
       "endclass",
       diag::ClassOverrideMismatch},
      {"module top; initial begin int x; x = this.y; end endmodule",
       diag::ClassThisOutsideMethod},
      {"class c; function void f(); super.f(); endfunction endclass",
       diag::ClassSuperWithoutBase},
      {"class c; int x; int x; endclass", diag::ClassMemberDuplicate},
      {"class c #(type T); endclass typedef c bad_t;",
       diag::ClassParamsRequired},
      {"class c; endclass typedef c#(int) bad_t;", diag::ClassNotParameterized},
      {"typedef class c; module top; endmodule",
       diag::ClassForwardTypedefNoType},
      {"module top; initial begin int x; x = new; end endmodule",
       diag::ClassNewNeedsClass},
      {"class c; bit y; endclass module top; initial begin c h = new; "
       "h.y.rand_mode(0); end endmodule",
       diag::UnknownMethod},
      {"class c; rand bit x; endclass module top; initial begin c h = new; "
       "h.x.constraint_mode(0); end endmodule",
       diag::UnknownMethod},
      {"class c; rand bit x; endclass module top; initial begin c h = new; "
       "int m; m = h.x.rand_mode(1); end endmodule",
       diag::VoidInExpression},
      {"class a; endclass class b extends a; endclass module top; "
       "initial begin a x = new; b y = x; end endmodule",
       diag::BadAssignment},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Design d = elaborate(c.text);
    std::vector<DiagCode> codes = d.codes();
    // front() requires a non-empty vector. A case without diagnostics therefore ends the whole
    // test here, and the cases after it do not run.
    ASSERT_FALSE(codes.empty());
    // Comparing just the first code leaves room for further diagnostics that follow from the same
    // mistake; the full list is printed on failure.
    EXPECT_EQ(codes.front(), c.code) << d.messages();
  }
}

TEST(ClassTest, BuiltInClassMethodsAreFlagged) {
  // Using a mailbox in the design creates the one specialization that is examined below.
  Design d = elaborate("module top; mailbox #(int) m; endmodule");
  ASSERT_TRUE(d.diagnostics.empty()) << d.messages();
  // The package is found by name although the text neither declares nor imports it.
  const PackageSymbol *builtIn = d.comp->getPackage("std");
  ASSERT_NE(builtIn, nullptr);
  // The built-in package is not part of the design's units.
  for (const CompilationUnitSymbol *unit : d.comp->getRoot().compilationUnits)
    EXPECT_EQ(unit->find("std"), nullptr);
  // semaphore has no parameters and is a class type directly, so its methods can be looked up at
  // once.
  auto &semaphore = member<ClassType>(*builtIn, "semaphore");
  EXPECT_TRUE(member<SubroutineSymbol>(semaphore, "get").isBuiltIn());
  // mailbox is generic, so its methods are looked up on a specialization and not on the generic
  // definition.
  auto &mailbox = member<GenericClassDefSymbol>(*builtIn, "mailbox");
  // The count has to be confirmed before the first element is used.
  ASSERT_EQ(mailbox.specializations().size(), 1u);
  EXPECT_TRUE(member<SubroutineSymbol>(*mailbox.specializations()[0], "put")
                  .isBuiltIn());
}

// Each `grow` declares a handle to the next one, so start_t with N = 5 asks for 6, then 7, and so
// on without end. Specializing has to stop at some depth and report it, or elaboration would not
// finish.
TEST(ClassTest, RecursiveSpecializationEnds) {
  Design d = elaborate(R"(
package p;
  class grow #(int N = 0);
    grow #(N + 1) next;
  endclass
  typedef grow#(5) start_t;
endpackage
)");
  std::vector<DiagCode> codes = d.codes();
  // Fatal, because the next line reads the first element.
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), diag::ClassSpecializationTooDeep);
}

} // namespace
