//===- PackageTest.cpp - Packages -----------------------------------------===//
//
// Package items, explicit and wildcard imports and their conflicts, exports,
// the std package and the compilation-unit scope.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Feeds small package designs to the shared conformance test, one per entry: a test name, the
// SystemVerilog source and, for a design that must be rejected, the name of the expected
// diagnostic. Many entries work in pairs that differ in one detail, so change both together.
// WildcardConflict and WildcardConflictUnused differ only in the use of a, because two wildcard
// imports of one name clash only when it is referenced. LocalOverridesWildcard declares its own a
// before using it and passes, ExplicitAfterUseWildcard declares it after the use and fails, and
// WildcardLocalLater has no use at all and passes.
const ConformanceCase packageCases[] = {
    {"PackageBasics",
     R"sv(package p; parameter int W = 8; typedef logic [W-1:0] word_t; function automatic word_t inv(word_t a); return ~a; endfunction localparam word_t Z = '0; int counter; class C; endclass endpackage module m; p::word_t w = p::inv(p::Z); initial p::counter++; p::C c; endmodule)sv"},
    {"WildcardImport",
     R"sv(package p; int a; int b; endpackage module m; import p::*; initial a = b; endmodule)sv"},
    {"ExplicitImport",
     R"sv(package p; int a; endpackage module m; import p::a; initial a = 1; endmodule)sv"},
    {"WildcardConflict",
     R"sv(package p; int a; endpackage package q; int a; endpackage module m; import p::*; import q::*; initial a = 1; endmodule)sv",
     "AmbiguousWildcardImport"},
    {"WildcardConflictUnused",
     R"sv(package p; int a; endpackage package q; int a; endpackage module m; import p::*; import q::*; endmodule)sv"},
    {"LocalOverridesWildcard",
     R"sv(package p; int a; endpackage module m; import p::*; int a; initial a = 1; endmodule)sv"},
    {"ExplicitAfterUseWildcard",
     R"sv(package p; int a; endpackage module m; import p::*; initial a = 1; int a; endmodule)sv",
     "UsedBeforeDeclared"},
    {"ExplicitTwoSame",
     R"sv(package p; int a; endpackage module m; import p::a; import p::a; endmodule)sv"},
    {"ExplicitOverWildcard",
     R"sv(package p; int a; endpackage package q; int a; endpackage module m; import p::*; import q::a; initial a = 1; endmodule)sv"},
    {"ExportStarStar",
     R"sv(package p; int a; typedef int t; endpackage package q; import p::*; export *::*; endpackage module m; import q::*; t x; initial a = 1; endmodule)sv"},
    {"ExportExplicit",
     R"sv(package p; int a; endpackage package q; import p::a; export p::a; endpackage module m; initial q::a = 1; endmodule)sv"},
    {"ExportPkgStar",
     R"sv(package p; int a, b; endpackage package q; import p::*; export p::*; int c = a; endpackage module m; import q::*; initial begin a = 1; end endmodule)sv"},
    {"ChainedNotVisible",
     R"sv(package p; int a; endpackage package q; import p::*; int c = a; endpackage module m; import q::*; initial a = 1; endmodule)sv",
     "UndeclaredIdentifier"},
    {"PackageInPackageRef",
     R"sv(package p; typedef enum {A, B} e_t; endpackage package q; import p::*; e_t v = A; endpackage module m; initial q::v = p::B; endmodule)sv"},
    {"EnumValuesImported",
     R"sv(package p; typedef enum {RED, GREEN} c_t; endpackage module m; import p::c_t; c_t c; initial c = p::RED; endmodule)sv"},
    {"EnumValueViaWildcard",
     R"sv(package p; typedef enum {RED, GREEN} c_t; endpackage module m; import p::*; c_t c = GREEN; endmodule)sv"},
    {"PackageHierRef",
     R"sv(module top; int x; endmodule package p; int y = top.x; endpackage)sv",
     "UnknownHierarchicalName"},
    {"StdImport", R"sv(module m; import std::*; semaphore s; endmodule)sv"},
    {"PackageImportInHeader",
     R"sv(package p; typedef logic [3:0] nib_t; parameter W = 4; endpackage module m import p::*; #(parameter int N = W) (input nib_t a); endmodule)sv"},
    {"PackageDuplicate",
     R"sv(package p; endpackage package p; endpackage module m; endmodule)sv",
     "DuplicateDefinition"},
    {"PackageEndLabel", R"sv(package p; endpackage : p module m; endmodule)sv"},
    {"PackageEndLabelBad",
     R"sv(package p; endpackage : q module m; endmodule)sv",
     "MismatchedEndLabel"},
    {"UnitScope",
     R"sv(typedef int unit_t; int unit_var; function int unit_f(); return 1; endfunction module m; unit_t a = $unit::unit_var; initial a = unit_f(); endmodule)sv"},
    {"PackageClassScoped",
     R"sv(package p; class C; static int n; static function int get(); return n; endfunction endclass endpackage module m; int x = p::C::get(); endmodule)sv"},
    {"ImportInFunction",
     R"sv(package p; int a; endpackage module m; function int f(); import p::*; return a; endfunction endmodule)sv"},
    {"ImportIntoStatementBlock",
     R"sv(package p; int a; endpackage module m; initial begin import p::a; a = 1; end endmodule)sv"},
    {"PackageItemsOrder",
     R"sv(package p; localparam A = B + 1; localparam B = 1; endpackage module m; endmodule)sv",
     "UsedBeforeDeclared"},
    {"PackageForwardTypedef",
     R"sv(package p; typedef class C; C h; class C; endclass endpackage module m; endmodule)sv"},
    {"PackageNetDecl",
     R"sv(package p; wire w; endpackage module m; endmodule)sv"},
    {"ExportInModule",
     R"sv(package p; int a; endpackage module m; import p::*; export p::*; endmodule)sv",
     "PackageExportOutsidePackage"},
    {"WildcardLocalLater",
     R"sv(package p; int a; endpackage module m; import p::*; int a; endmodule)sv"},
};

// Turns each entry of the table into its own test of ConformanceTest, under the prefix Package.
// ValuesIn copies the entries while the tests are being registered, so the array has to be defined
// above this line. The last argument makes googletest use a readable suffix instead of an index.
// It has to yield a different name for every entry, made of letters, digits and underscores, or
// registration is refused. A new package case therefore needs only a new entry with an unused
// name, for example one beside ChainedNotVisible, where q imports p without exporting it and a
// stays unknown in m.
INSTANTIATE_TEST_SUITE_P(Package, ConformanceTest,
                         testing::ValuesIn(packageCases), conformanceCaseName);

} // namespace
} // namespace orvix::test
