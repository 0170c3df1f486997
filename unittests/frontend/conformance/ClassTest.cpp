//===- ClassTest.cpp - Classes: construction, access and inheritance ------===//
//
// Constructors and super.new, static and const members, visibility,
// overriding, abstract and interface classes, parameterised classes, scope
// resolution, out-of-block methods, nested classes, casts and handles.
// Valid designs must elaborate without a diagnostic; the rejected ones name
// the error they must give.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Many rejected rows leave module m empty, so the error must come from checking the class
// declaration itself, without any object being created. Similar mistakes have distinct errors:
// assigning a const property that has an initializer gives ClassConstPropertyAssign even in the
// constructor, while one without an initializer gives ClassConstAssignOutsideConstructor when
// assigned anywhere but its own class's constructor. A super.new call must be the first statement,
// so a second call or one inside an if fails too. In CtorSuperArgsChain, extends B(3) passes 3 to
// B, whose super.new(y * 2) passes 6 to A; in ClassParamsAccess, C#(3)::M is 3 * 2 = 6.
const ConformanceCase classCases[] = {
    {"CtorSuper",
     R"sv(class B; int x; function new(int a); x = a; endfunction endclass
class D extends B; function new(); super.new(3); endfunction endclass
module m; D d = new; endmodule)sv"},
    {"ExtendsArgs",
     R"sv(class B; int x; function new(int a); x = a; endfunction endclass
class D extends B(5); endclass
module m; D d = new; endmodule)sv"},
    {"ThisUse",
     R"sv(class C; int x; function new(int x); this.x = x; endfunction function C get(); return this; endfunction endclass
module m; C c = new(1); endmodule)sv"},
    {"StaticMembers",
     R"sv(class C; static int count; int id; function new(); id = count; count++; endfunction static function int get(); return count; endfunction endclass
module m; int n; initial n = C::get() + C::count; endmodule)sv"},
    {"ConstMembers",
     R"sv(class C; const int k; const int j = 5; static const int s = 1; function new(); k = 3; endfunction endclass
module m; C c = new; endmodule)sv"},
    {"LocalProtectedOk",
     R"sv(class B; local int a; protected int b; function void f(); a = 1; b = 2; endfunction endclass
class D extends B; function void g(); b = 3; endfunction endclass
module m; endmodule)sv"},
    {"VirtualOverride",
     R"sv(class B; virtual function int f(int a); return a; endfunction endclass
class D extends B; virtual function int f(int a); return a+1; endfunction endclass
module m; B b; D d = new; initial begin b = d; void'(b.f(1)); end endmodule)sv"},
    {"AbstractOk",
     R"sv(virtual class A; pure virtual function void f(); endclass
class C extends A; virtual function void f(); endfunction endclass
module m; A a; C c = new; initial a = c; endmodule)sv"},
    {"InterfaceClass",
     R"sv(interface class I; pure virtual function int f(); endclass
interface class J extends I; pure virtual function void g(); endclass
class C implements J; virtual function int f(); return 1; endfunction virtual function void g(); endfunction endclass
module m; I i; C c = new; initial begin i = c; void'(i.f()); end endmodule)sv"},
    {"ParamClass",
     R"sv(class S #(type T = int, int W = 8); T data; bit [W-1:0] v; static function int width(); return W; endfunction endclass
typedef S#(byte, 4) S4;
module m; S4 s = new; S #(.W(16)) t = new; int w = S#()::width(); endmodule)sv"},
    {"TypedefClass",
     R"sv(typedef class B;
class A; B b; endclass
class B; A a; endclass
module m; endmodule)sv"},
    {"ScopeRes",
     R"sv(class C; typedef int T; localparam int P = 3; static int s; enum {X, Y} e; endclass
module m; C::T t = C::P; initial C::s = C::X; endmodule)sv"},
    {"OutOfBlock",
     R"sv(class C; extern function int f(int a); extern task t(); extern function new(); endclass
function int C::f(int a); return a; endfunction
task C::t(); endtask
function C::new(); endfunction
module m; endmodule)sv"},
    {"Nested",
     R"sv(class Outer; class Inner; int x; endclass Inner i; function new(); i = new; endfunction endclass
module m; Outer o = new; Outer::Inner q; endmodule)sv"},
    {"CastHandles",
     R"sv(class B; endclass class D extends B; endclass
module m; B b; D d; initial begin d = new; b = d; if (!$cast(d, b)) $display("x"); $cast(d, b); end endmodule)sv"},
    {"CompareNull",
     R"sv(class C; endclass
module m; C a, b; initial begin if (a == b || a != null || a === null) ; a = null; end endmodule)sv"},
    {"ShallowCopy",
     R"sv(class C; int x; endclass
module m; C a, b; initial begin a = new; b = new a; end endmodule)sv"},
    {"ClassParamsAccess",
     R"sv(class C #(int N = 4); localparam int M = N * 2; endclass
module m; int x = C#(3)::M; endmodule)sv"},
    {"Randc",
     R"sv(class C; rand bit [3:0] a; randc bit [1:0] b; constraint c1 { a > b; } endclass
module m; C c = new; initial void'(c.randomize() with { a < 10; }); endmodule)sv"},
    {"SuperMethod",
     R"sv(class B; virtual function int f(); return 1; endfunction endclass
class D extends B; virtual function int f(); return super.f() + 1; endfunction endclass
module m; endmodule)sv"},
    {"StaticMethodExtern",
     R"sv(class C; extern static function int f(); endclass
function int C::f(); return 3; endfunction
module m; int x = C::f(); endmodule)sv"},
    {"IfaceClassParam",
     R"sv(interface class I #(type T = int); pure virtual function T get(); endclass
class C implements I#(byte); virtual function byte get(); return 0; endfunction endclass
module m; endmodule)sv"},
    {"VirtualIfaceInClass",
     R"sv(interface bus; logic v; endinterface
class drv; virtual bus vif; function new(virtual bus b); vif = b; endfunction task run(); vif.v <= 1; endtask endclass
module m; bus b(); drv d = new(b); endmodule)sv"},
    {"Chain",
     R"sv(class N; N next; int v; endclass
module m; N n; initial begin n = new; n.next = new; n.next.v = 2; end endmodule)sv"},
    {"ClassMethodStaticVar",
     R"sv(class C; function int f(); static int cnt = 0; cnt++; return cnt; endfunction endclass
module m; endmodule)sv"},
    {"ParameterizedExtends",
     R"sv(class B #(type T = int); T v; endclass
class D #(type T = int) extends B #(T); function T get(); return v; endfunction endclass
module m; D#(byte) d = new; endmodule)sv"},
    {"ClassInPackage",
     R"sv(package p; class C; int v; endclass endpackage
module m; import p::*; C c = new; p::C d = new; endmodule)sv"},
    {"LocalThisCtor",
     R"sv(class C; local int a; function new(); this.a = 1; endfunction function bit same(C o); return o.a == a; endfunction endclass
module m; endmodule)sv"},
    {"CtorDefaultArgs",
     R"sv(class B; int x; function new(int a = 7); x = a; endfunction endclass
class D extends B; endclass
class E extends B; function new(); endfunction endclass
module m; D d = new; E e = new; B b = new(); endmodule)sv"},
    {"CtorOutOfBlockArgs",
     R"sv(class C; int v; extern function new(int a, int b = 2); endclass
function C::new(int a, int b = 2); v = a + b; endfunction
module m; C c = new(1); endmodule)sv"},
    {"CtorSuperArgsChain",
     R"sv(class A; function new(int x); endfunction endclass
class B extends A; function new(int y); super.new(y * 2); endfunction endclass
class C extends B(3); endclass
module m; C c = new; endmodule)sv"},
    {"ConstInCtorMemberAccess",
     R"sv(class C; const int k; function new(int v); this.k = v; endfunction endclass
module m; C c = new(4); int x; initial x = c.k; endmodule)sv"},
    {"CastTaskAndFunction",
     R"sv(class B; virtual function string n(); return "b"; endfunction endclass
class D extends B; virtual function string n(); return "d"; endfunction endclass
module m; B b; D d, e; initial begin d = new; b = d; $cast(e, b); if ($cast(e, b)) $display(e.n()); end endmodule)sv"},
    {"HandleNullChecks",
     R"sv(class C; C next; endclass
module m; C a; initial begin a = new; if (a != null && a.next == null) a.next = new; a = null; if (a == null) ; end endmodule)sv"},
    {"SpecializationTypedef",
     R"sv(class P #(int W = 1); bit [W-1:0] v; endclass
typedef P#(8) P8;
module m; P8 x = new; P#(8) y; initial begin y = x; x.v = 8'hff; end endmodule)sv"},
    {"ClassScopedTypedefParam",
     R"sv(class C #(type T = int); typedef T list_t[$]; static function list_t mk(); list_t q; q.push_back(T'(1)); return q; endfunction endclass
module m; C#(byte)::list_t q; initial q = C#(byte)::mk(); endmodule)sv"},
    {"NestedClassStaticAccess",
     R"sv(class Outer; static int cnt; class Inner; function void bump(); cnt++; endfunction endclass endclass
module m; Outer::Inner i = new; initial i.bump(); endmodule)sv"},
    {"InterfaceClassMultiple",
     R"sv(interface class A; pure virtual function void a(); endclass
interface class B; pure virtual function void b(); endclass
class C implements A, B; virtual function void a(); endfunction virtual function void b(); endfunction endclass
module m; A x; B y; C c = new; initial begin x = c; y = c; end endmodule)sv"},
    {"AbstractPartialImpl",
     R"sv(virtual class A; pure virtual function void f(); pure virtual function void g(); endclass
virtual class B extends A; virtual function void f(); endfunction endclass
class C extends B; virtual function void g(); endfunction endclass
module m; C c = new; endmodule)sv"},
    {"ProtectedViaDerivedThis",
     R"sv(class B; protected int p; endclass
class D extends B; function void f(D other); other.p = p + 1; endfunction endclass
module m; endmodule)sv"},
    {"StaticMethodStaticProp",
     R"sv(class C; static int n; static function void inc(); n++; endfunction endclass
module m; initial begin C::inc(); C::n = 0; end endmodule)sv"},
    {"VirtualTaskOverrideCallSuper",
     R"sv(class B; virtual task run(); endtask endclass
class D extends B; virtual task run(); super.run(); #1; endtask endclass
module m; D d = new; initial d.run(); endmodule)sv"},
    {"ObjectLifetimeReassign",
     R"sv(class C; int a[]; function new(); a = new[4]; endfunction endclass
module m; C c; initial repeat (3) begin c = new; c = null; end endmodule)sv"},
    {"RejectSuperNotFirst",
     R"sv(class B; function new(); endfunction endclass
class D extends B; int x; function new(); x = 1; super.new(); endfunction endclass
module m; endmodule)sv",
     "ClassSuperNewNotFirst"},
    {"RejectStaticNonstatic",
     R"sv(class C; int x; static function int f(); return x; endfunction endclass
module m; endmodule)sv",
     "ClassStaticAccessToInstance"},
    {"RejectStaticThis",
     R"sv(class C; int x; static function int f(); return this.x; endfunction endclass
module m; endmodule)sv",
     "ClassThisOutsideMethod"},
    {"RejectConstAssign",
     R"sv(class C; const int k = 1; function void f(); k = 3; endfunction endclass
module m; endmodule)sv",
     "ClassConstPropertyAssign"},
    {"RejectConstAssignOutsideCtor",
     R"sv(class C; const int k; function void f(); k = 3; endfunction endclass
module m; endmodule)sv",
     "ClassConstAssignOutsideConstructor"},
    {"RejectLocalAccess",
     R"sv(class C; local int a; endclass
module m; C c = new; initial c.a = 1; endmodule)sv",
     "ClassLocalMember"},
    {"RejectProtectedAccess",
     R"sv(class C; protected int a; endclass
module m; C c = new; initial c.a = 1; endmodule)sv",
     "ClassProtectedMember"},
    {"RejectLocalInDerived",
     R"sv(class B; local int a; endclass
class D extends B; function void f(); a = 1; endfunction endclass
module m; endmodule)sv",
     "ClassLocalMember"},
    {"RejectOverrideSig",
     R"sv(class B; virtual function int f(int a); return a; endfunction endclass
class D extends B; virtual function int f(int a, int b); return a; endfunction endclass
module m; endmodule)sv",
     "ClassOverrideMismatch"},
    {"RejectOverrideRet",
     R"sv(class B; virtual function int f(); return 1; endfunction endclass
class D extends B; virtual function byte f(); return 1; endfunction endclass
module m; endmodule)sv",
     "ClassOverrideMismatch"},
    {"RejectAbstractNew",
     R"sv(virtual class A; endclass
module m; A a; initial a = new; endmodule)sv",
     "ClassAbstractNew"},
    {"RejectAbstractNew2",
     R"sv(virtual class A; pure virtual function void f(); endclass
module m; A a = new; endmodule)sv",
     "ClassAbstractNew"},
    {"RejectPureNotImpl",
     R"sv(virtual class A; pure virtual function void f(); endclass
class C extends A; endclass
module m; endmodule)sv",
     "ClassPureMethodNotImplemented"},
    {"RejectIfaceNotImpl",
     R"sv(interface class I; pure virtual function void f(); endclass
class C implements I; endclass
module m; endmodule)sv",
     "ClassPureMethodNotImplemented"},
    {"RejectIfaceNew",
     R"sv(interface class I; pure virtual function void f(); endclass
module m; I i = new; endmodule)sv",
     "ClassInterfaceNew"},
    {"RejectExtendsIface",
     R"sv(interface class I; endclass
class C extends I; endclass
module m; endmodule)sv",
     "ClassExtendsInterface"},
    {"RejectImplementsClass",
     R"sv(class B; endclass
class C implements B; endclass
module m; endmodule)sv",
     "ClassImplementsNonInterface"},
    {"RejectUnknownMember",
     R"sv(class C; int x; endclass
module m; C c = new; initial c.y = 1; endmodule)sv",
     "ClassUnknownMember"},
    {"RejectSuperNoBase",
     R"sv(class C; function new(); super.new(); endfunction endclass
module m; endmodule)sv",
     "ClassSuperWithoutBase"},
    {"RejectBaseCtorArgsMissing",
     R"sv(class B; function new(int a); endfunction endclass
class D extends B; endclass
module m; endmodule)sv",
     "ClassBaseConstructorArgsMissing"},
    {"RejectExtendsArgsAndSuper",
     R"sv(class B; function new(int a); endfunction endclass
class D extends B(1); function new(); super.new(2); endfunction endclass
module m; endmodule)sv",
     "ClassBaseArgumentsTwice"},
    {"RejectClassCmpUnrelated",
     R"sv(class A; endclass class B; endclass
module m; A a; B b; initial if (a == b) ; endmodule)sv",
     "ClassHandleCompare"},
    {"RejectAssignUnrelated",
     R"sv(class A; endclass class B; endclass
module m; A a; B b; initial a = b; endmodule)sv",
     "BadAssignment"},
    {"RejectDowncastAssign",
     R"sv(class A; endclass class B extends A; endclass
module m; A a; B b; initial b = a; endmodule)sv",
     "BadAssignment"},
    {"RejectTypedefClassMissing",
     R"sv(typedef class Q;
module m; Q q; endmodule)sv",
     "ClassForwardTypedefNoType"},
    {"RejectCyclicExtends",
     R"sv(class A extends B; endclass class B extends A; endclass
module m; endmodule)sv",
     "ClassInheritsFromItself"},
    {"RejectDupMember",
     R"sv(class C; int x; int x; endclass
module m; endmodule)sv",
     "ClassMemberDuplicate"},
    {"RejectVirtualStatic",
     R"sv(class C; virtual static function void f(); endfunction endclass
module m; endmodule)sv",
     "ClassStaticVirtual"},
    {"RejectNewStatic",
     R"sv(class C; static function new(); endfunction endclass
module m; endmodule)sv",
     "ClassConstructorQualifier"},
    {"RejectThisInModule",
     R"sv(module m; int x; initial this.x = 1; endmodule)sv",
     "ClassThisOutsideMethod"},
    {"RejectExternMissingBody",
     R"sv(class C; extern function void f(); endclass
module m; endmodule)sv",
     "ClassExternMethodNoBody"},
    {"RejectOutofblockNoProto",
     R"sv(class C; endclass
function void C::f(); endfunction
module m; endmodule)sv",
     "ClassMethodNoPrototype"},
    {"RejectOutofblockMismatch",
     R"sv(class C; extern function void f(int a); endclass
function void C::f(byte a); endfunction
module m; endmodule)sv",
     "ClassMethodBodyMismatch"},
    {"RejectParamClassBadOverride",
     R"sv(class S #(int W = 8); endclass
module m; S #(.Q(1)) s; endmodule)sv",
     "ParameterDoesNotExist"},
    {"RejectNonstaticViaScope",
     R"sv(class C; int x; endclass
module m; initial C::x = 1; endmodule)sv",
     "ClassStaticAccessToInstance"},
    {"RejectPureInNonvirtual",
     R"sv(class C; pure virtual function void f(); endclass
module m; endmodule)sv",
     "ClassPureMethodInConcrete"},
    {"RejectNewWithRet",
     R"sv(class C; function int new(); endfunction endclass
module m; endmodule)sv",
     "ClassConstructorReturnType"},
    {"RejectProtectedStaticViaScope",
     R"sv(class C; protected static int s; endclass
module m; initial C::s = 1; endmodule)sv",
     "ClassProtectedMember"},
    {"RejectLocalMethod",
     R"sv(class C; local function void f(); endfunction endclass
module m; C c = new; initial c.f(); endmodule)sv",
     "ClassLocalMember"},
    {"RejectIfaceClassProp",
     R"sv(interface class I; int x; endclass
module m; endmodule)sv",
     "ClassMemberNotAllowed"},
    {"RejectSuperNewTwice",
     R"sv(class B; endclass
class D extends B; function new(); super.new(); super.new(); endfunction endclass
module m; endmodule)sv",
     "ClassSuperNewNotFirst"},
    {"RejectVirtualClassNoNonvirtualPure",
     R"sv(class C; virtual function void f(); endfunction endclass
class D extends C; pure virtual function void f(); endclass
module m; endmodule)sv",
     "ClassPureMethodInConcrete"},
    {"RejectConstWithInitInCtor",
     R"sv(class C; const int k = 1; function new(); k = 2; endfunction endclass
module m; endmodule)sv",
     "ClassConstPropertyAssign"},
    {"RejectConstOtherClassCtor",
     R"sv(class A; const int k; function new(); k = 1; endfunction endclass
class B; A a; function new(); a = new; a.k = 2; endfunction endclass
module m; endmodule)sv",
     "ClassConstAssignOutsideConstructor"},
    {"RejectSuperNewInIf",
     R"sv(class B; endclass
class D extends B; function new(bit c); if (c) super.new(); endfunction endclass
module m; endmodule)sv",
     "ClassSuperNewNotFirst"},
    {"RejectNewArgsNoCtor",
     R"sv(class C; endclass
module m; C c = new(1); endmodule)sv",
     "ClassConstructorArgs"},
    {"RejectNewArgsInheritedOnly",
     R"sv(class B; function new(int a); endfunction endclass
class D extends B(1); endclass
module m; D d = new(2); endmodule)sv",
     "ClassConstructorArgs"},
    {"RejectVirtualCtor",
     R"sv(class C; virtual function new(); endfunction endclass
module m; endmodule)sv",
     "ClassConstructorQualifier"},
    {"RejectBaseCtorNeedsArgsExplicitCtor",
     R"sv(class B; function new(int a); endfunction endclass
class D extends B; function new(); endfunction endclass
module m; endmodule)sv",
     "ClassBaseConstructorArgsMissing"},
    {"RejectStaticMethodCallsInstanceMethod",
     R"sv(class C; function void g(); endfunction static function void f(); g(); endfunction endclass
module m; endmodule)sv",
     "ClassStaticAccessToInstance"},
};

// Registers the class cases with the shared fixture, one parameter per row, so a failure in one
// design is reported separately from the others. The table must stay defined above this point
// because ValuesIn names it directly, and the Class prefix must remain distinct from the prefixes
// of the fixture's other instantiations so that full test names do not collide.
INSTANTIATE_TEST_SUITE_P(Class, ConformanceTest, testing::ValuesIn(classCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
