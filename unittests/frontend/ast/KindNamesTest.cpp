//===- KindNamesTest.cpp - Printed names of the AST's enumerations --------===//
//
// Clients quote these names in their messages, so each table spells them out
// independently of the list macros that declare the enumerations.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/AssertionKind.h"
#include "slang/ast/ExpressionKind.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/ast/StatementKind.h"
#include "slang/ast/SymbolKind.h"
#include "slang/ast/TimingControlKind.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace slang::ast;

namespace {

/// Prints every enumerator from 0 up to the first value without a name.
template <typename Enum> std::vector<std::string> allNames() {
  // The result is a picture of the enumeration by value: position i holds the name of enumerator
  // i. That only works while the values run on from 0 without a gap, because the scan stops at the
  // first value that has no name. A gap would hide the enumerators behind it, and the comparison
  // would then show them as missing.
  std::vector<std::string> names;
  // The bound ends the loop even if toString had a name for every value it is given. It also keeps
  // i within 0 to 255, so the cast below cannot wrap for an enumeration stored in one unsigned
  // byte. An enumeration that grew past 256 names would be cut off here.
  for (unsigned i = 0; i < 256; ++i) {
    // The last pass deliberately casts a number that has no enumerator, so toString has to accept
    // such a value and answer "<invalid>" for it.
    std::string_view name = toString(static_cast<Enum>(i));
    // This marker differs from the enumerator name "Invalid", which ExpressionKind, StatementKind,
    // TimingControlKind and AssertionExprKind have at value 0. If the two spellings were the same,
    // those lists would come back empty.
    if (name == "<invalid>")
      break;
    // The view is copied into an owned string, so the list does not depend on the storage behind
    // toString's result.
    names.emplace_back(name);
  }
  return names;
}

/// The enumeration prints exactly these names, each once, in this order.
template <typename Enum>
void expectNamesInOrder(const std::vector<std::string> &expected) {
  // Vector equality compares length and position, so a swapped, missing, extra or misspelled name
  // fails. The check is non-fatal, which lets a test with several tables go on to the next one. A
  // failure is reported at this line and not at the caller's, so the two printed lists are what
  // tells which enumeration is wrong.
  EXPECT_EQ(allNames<Enum>(), expected);
}

// Unlike the other tables, this one is compared as a set, so reordering SymbolKind does not fail
// the test, while adding, removing or renaming a kind does. Since a set cannot show repeats, these
// are checked separately.
TEST(KindNamesTest, SymbolKindsAreExactlyTheDesignNames) {
  // The split into non-types and types is for the reader only, but the second group has to agree
  // with isTypeKind: its 30 names are the number that the classification test below counts.
  const std::set<std::string> expected = {
      // Symbols that are not types.
      "Unknown", "Root", "Definition", "CompilationUnit", "DeferredMember",
      "TransparentMember", "EmptyMember", "EnumValue", "ForwardingTypedef",
      "Parameter", "TypeParameter", "Port", "MultiPort", "InterfacePort",
      "Modport", "ModportPort", "ModportClocking", "Instance", "InstanceBody",
      "InstanceArray", "Package", "ExplicitImport", "WildcardImport",
      "Attribute", "Genvar", "GenerateBlock", "GenerateBlockArray",
      "ProceduralBlock", "StatementBlock", "Net", "Variable", "FormalArgument",
      "Field", "ClassProperty", "Subroutine", "ContinuousAssign",
      "ElabSystemTask", "GenericClassDef", "MethodPrototype",
      "UninstantiatedDef", "Iterator", "PatternVar", "ConstraintBlock",
      "DefParam", "Specparam", "Primitive", "PrimitivePort",
      "PrimitiveInstance", "SpecifyBlock", "Sequence", "Property",
      "AssertionPort", "ClockingBlock", "ClockVar", "LocalAssertionVar",
      "LetDecl", "Checker", "CheckerInstance", "CheckerInstanceBody",
      "RandSeqProduction", "CovergroupBody", "Coverpoint", "CoverCross",
      "CoverCrossBody", "CoverageBin", "TimingPath", "PulseStyle",
      "SystemTimingCheck", "AnonymousProgram", "NetAlias", "ConfigBlock",
      // Types.
      "ScalarType", "PredefinedIntegerType", "FloatingType", "EnumType",
      "TypeAlias", "PackedArrayType", "FixedSizeUnpackedArrayType",
      "DynamicArrayType", "DPIOpenArrayType", "AssociativeArrayType",
      "QueueType", "PackedStructType", "UnpackedStructType", "PackedUnionType",
      "UnpackedUnionType", "ClassType", "VoidType", "NullType", "CHandleType",
      "StringType", "EventType", "VirtualInterfaceType", "CovergroupType",
      "UnboundedType", "TypeRefType", "UntypedType", "SequenceType",
      "PropertyType", "ErrorType", "NetType"};
  // A set silently drops a name typed twice, so the size check guards the table itself: 71 names
  // that are not types plus 30 types make 101. A new kind needs its name above and a new total
  // here. The assertion is fatal because a wrong table makes the later comparisons meaningless.
  ASSERT_EQ(expected.size(), 101u);

  std::vector<std::string> printed = allNames<SymbolKind>();
  std::set<std::string> printedSet(printed.begin(), printed.end());
  // If two enumerators printed the same name, the set would be smaller than the vector. The set
  // comparison below would not notice this, because both copies collapse into one expected name.
  EXPECT_EQ(printed.size(), printedSet.size()) << "a name is printed twice";
  EXPECT_EQ(printedSet, expected);
}

// Checks the three predicates side by side on chosen kinds, then counts the type kinds over the
// whole enumeration, so that a kind without a row is still partly covered.
TEST(KindNamesTest, SymbolKindClassification) {
  struct Case {
    SymbolKind kind;
    // The expected answers of isTypeKind, isValueSymbolKind and isVariableKind, in that order. In
    // the rows below a variable is also a value, and a type is neither.
    bool type, value, variable;
  };
  // The rows lean towards kinds that are easy to put in the wrong group. Net, Parameter and
  // Specparam are values but not variables, TypeParameter is not itself a type kind, and Genvar,
  // Port and InterfacePort belong to none of the three groups.
  const Case cases[] = {
      {SymbolKind::ScalarType, true, false, false},
      {SymbolKind::NetType, true, false, false},
      {SymbolKind::ClassType, true, false, false},
      {SymbolKind::TypeAlias, true, false, false},
      {SymbolKind::EmptyMember, false, false, false},
      {SymbolKind::EnumValue, false, true, false},
      {SymbolKind::Port, false, false, false},
      {SymbolKind::InterfacePort, false, false, false},
      {SymbolKind::Net, false, true, false},
      {SymbolKind::Variable, false, true, true},
      {SymbolKind::FormalArgument, false, true, true},
      {SymbolKind::Field, false, true, true},
      {SymbolKind::ClassProperty, false, true, true},
      {SymbolKind::Iterator, false, true, true},
      {SymbolKind::PatternVar, false, true, true},
      {SymbolKind::ClockVar, false, true, true},
      {SymbolKind::LocalAssertionVar, false, true, true},
      {SymbolKind::Parameter, false, true, false},
      {SymbolKind::ModportPort, false, true, false},
      {SymbolKind::Specparam, false, true, false},
      {SymbolKind::PrimitivePort, false, true, false},
      {SymbolKind::Genvar, false, false, false},
      {SymbolKind::TypeParameter, false, false, false},
  };
  for (const Case &c : cases) {
    // The rows share the same three checks, so the kind's name is attached to a failure to show
    // which row it came from.
    SCOPED_TRACE(std::string(toString(c.kind)));
    EXPECT_EQ(isTypeKind(c.kind), c.type);
    EXPECT_EQ(isValueSymbolKind(c.kind), c.value);
    EXPECT_EQ(isVariableKind(c.kind), c.variable);
  }

  // The table above holds only four type kinds. Counting over each printed value also catches a
  // kind without a row that moves into or out of the type group, unless another move in the
  // opposite direction cancels it.
  unsigned typeKinds = 0;
  // The number of printed names serves as the end of the enumeration, so the loop needs no
  // enumerator marking the last kind. Each true answer adds 1 to the sum.
  for (unsigned i = 0; i < allNames<SymbolKind>().size(); ++i)
    typeKinds += isTypeKind(static_cast<SymbolKind>(i));
  EXPECT_EQ(typeKinds, 30u);
}

// Position is part of what is checked: "Invalid" has to be value 0 and "NamedValue" value 8. A
// kind inserted in the middle shifts the later ones and fails here, even though each name is still
// printed.
TEST(KindNamesTest, ExpressionKinds) {
  expectNamesInOrder<ExpressionKind>({"Invalid",
                                      "IntegerLiteral",
                                      "RealLiteral",
                                      "TimeLiteral",
                                      "UnbasedUnsizedIntegerLiteral",
                                      "NullLiteral",
                                      "UnboundedLiteral",
                                      "StringLiteral",
                                      "NamedValue",
                                      "HierarchicalValue",
                                      "UnaryOp",
                                      "BinaryOp",
                                      "ConditionalOp",
                                      "Inside",
                                      "Assignment",
                                      "Concatenation",
                                      "Replication",
                                      "Streaming",
                                      "ElementSelect",
                                      "RangeSelect",
                                      "MemberAccess",
                                      "Call",
                                      "Conversion",
                                      "DataType",
                                      "TypeReference",
                                      "ArbitrarySymbol",
                                      "LValueReference",
                                      "SimpleAssignmentPattern",
                                      "StructuredAssignmentPattern",
                                      "ReplicatedAssignmentPattern",
                                      "EmptyArgument",
                                      "ValueRange",
                                      "Dist",
                                      "NewArray",
                                      "NewClass",
                                      "NewCovergroup",
                                      "CopyClass",
                                      "MinTypMax",
                                      "ClockingEvent",
                                      "AssertionInstance",
                                      "TaggedUnion"});
}

// The same operator symbol can have different spellings by arity: the unary table says
// "BitwiseAnd" where the binary one says "BinaryAnd". The two lists are therefore not
// interchangeable.
TEST(KindNamesTest, Operators) {
  expectNamesInOrder<UnaryOperator>(
      {"Plus", "Minus", "BitwiseNot", "BitwiseAnd", "BitwiseOr", "BitwiseXor",
       "BitwiseNand", "BitwiseNor", "BitwiseXnor", "LogicalNot", "Preincrement",
       "Predecrement", "Postincrement", "Postdecrement"});
  // The order-comparing operators go from the inclusive to the strict form: "GreaterThanEqual" is
  // 13 and "GreaterThan" 14, then "LessThanEqual" is 15 and "LessThan" 16.
  expectNamesInOrder<BinaryOperator>({"Add",
                                      "Subtract",
                                      "Multiply",
                                      "Divide",
                                      "Mod",
                                      "BinaryAnd",
                                      "BinaryOr",
                                      "BinaryXor",
                                      "BinaryXnor",
                                      "Equality",
                                      "Inequality",
                                      "CaseEquality",
                                      "CaseInequality",
                                      "GreaterThanEqual",
                                      "GreaterThan",
                                      "LessThanEqual",
                                      "LessThan",
                                      "WildcardEquality",
                                      "WildcardInequality",
                                      "LogicalAnd",
                                      "LogicalOr",
                                      "LogicalImplication",
                                      "LogicalEquivalence",
                                      "LogicalShiftLeft",
                                      "LogicalShiftRight",
                                      "ArithmeticShiftLeft",
                                      "ArithmeticShiftRight",
                                      "Power"});
  expectNamesInOrder<RangeSelectionKind>(
      {"Simple", "IndexedUp", "IndexedDown"});
  // With "Implicit" first, a zero-initialized ConversionKind is an implicit conversion.
  expectNamesInOrder<ConversionKind>({"Implicit", "Propagated",
                                      "StreamingConcat", "Explicit",
                                      "BitstreamCast"});
}

// Covers the statement kinds along with the smaller enumerations that qualify blocks, case
// statements and their checks.
TEST(KindNamesTest, StatementKinds) {
  expectNamesInOrder<StatementKind>({"Invalid",
                                     "Empty",
                                     "List",
                                     "Block",
                                     "ExpressionStatement",
                                     "VariableDeclaration",
                                     "Return",
                                     "Continue",
                                     "Break",
                                     "Disable",
                                     "Conditional",
                                     "Case",
                                     "PatternCase",
                                     "ForLoop",
                                     "RepeatLoop",
                                     "ForeachLoop",
                                     "WhileLoop",
                                     "DoWhileLoop",
                                     "ForeverLoop",
                                     "Timed",
                                     "ImmediateAssertion",
                                     "ConcurrentAssertion",
                                     "DisableFork",
                                     "Wait",
                                     "WaitFork",
                                     "WaitOrder",
                                     "EventTrigger",
                                     "ProceduralAssign",
                                     "ProceduralDeassign",
                                     "RandCase",
                                     "RandSequence",
                                     "ProceduralChecker"});
  // This enumeration has no "Invalid" entry, so value 0 already means something: a
  // zero-initialized StatementBlockKind is "Sequential", not one of the join forms.
  expectNamesInOrder<StatementBlockKind>(
      {"Sequential", "JoinAll", "JoinAny", "JoinNone"});
  // "Inside" is also an expression kind. The tables are per enumeration, so the shared spelling
  // does no harm here.
  expectNamesInOrder<CaseStatementCondition>(
      {"Normal", "WildcardXOrZ", "WildcardJustZ", "Inside"});
  // "None" at 0 makes a zero-initialized check mean that no unique or priority qualifier was
  // given.
  expectNamesInOrder<UniquePriorityCheck>(
      {"None", "Unique", "Unique0", "Priority"});
}

TEST(KindNamesTest, TimingControlKinds) {
  expectNamesInOrder<TimingControlKind>(
      {"Invalid", "Delay", "SignalEvent", "EventList", "ImplicitEvent",
       "RepeatedEvent", "Delay3", "OneStepDelay", "CycleDelay",
       "BlockEventList"});
  // Clients pass edge values on unchanged: none 0, posedge 1, negedge 2,
  // both 3.
  expectNamesInOrder<EdgeKind>({"None", "PosEdge", "NegEdge", "BothEdges"});
}

// A leading S separates operators that otherwise share a name, such as "NextTime" and "SNextTime"
// or "Until" and "SUntil". Dropping it would print two operators alike, and the position check
// would fail on the second.
TEST(KindNamesTest, AssertionKinds) {
  expectNamesInOrder<AssertionExprKind>(
      {"Invalid", "Simple", "SequenceConcat", "SequenceWithMatch", "Unary",
       "Binary", "FirstMatch", "StrongWeak", "Clocking", "Abort", "Conditional",
       "Case", "DisableIff"});
  expectNamesInOrder<UnaryAssertionOperator>({"Not", "NextTime", "SNextTime",
                                              "Always", "SAlways", "Eventually",
                                              "SEventually"});
  // The two implications come before the two followed-by forms, each pair with the overlapped form
  // first, which gives them the values 11 to 14.
  expectNamesInOrder<BinaryAssertionOperator>(
      {"And", "Or", "Intersect", "Throughout", "Within", "Iff", "Until",
       "SUntil", "UntilWith", "SUntilWith", "Implies", "OverlappedImplication",
       "NonOverlappedImplication", "OverlappedFollowedBy",
       "NonOverlappedFollowedBy"});
  expectNamesInOrder<AssertionKind>({"Assert", "Assume", "CoverProperty",
                                     "CoverSequence", "Restrict", "Expect"});
  expectNamesInOrder<SequenceRepetitionKind>(
      {"Consecutive", "Nonconsecutive", "GoTo"});
}

TEST(KindNamesTest, DeclarationFacts) {
  // The numeric values of procedure, direction and definition kinds are
  // passed on by clients, so the order matters as much as the spelling.
  expectNamesInOrder<ProceduralBlockKind>(
      {"Initial", "Final", "Always", "AlwaysComb", "AlwaysLatch", "AlwaysFF"});
  // "Function" is 0 and "Task" is 1, so a subroutine kind read as a truth value means a task.
  expectNamesInOrder<SubroutineKind>({"Function", "Task"});
  // The names follow the enumerators and not the language's keywords: value 0 prints "In" here,
  // while getDirectionKeyword gives "input" for it in the Keywords test.
  expectNamesInOrder<ArgumentDirection>({"In", "Out", "InOut", "Ref"});
  expectNamesInOrder<VariableLifetime>({"Automatic", "Static"});
  expectNamesInOrder<DefinitionKind>({"Module", "Interface", "Program"});
  expectNamesInOrder<PrimitiveKind>(
      {"UserDefined", "NInput", "NOutput", "Fixed", "Bidirectional"});
  // "Unknown" holds value 0, so the built-in nets start with "Wire" at 1, and "UserDefined" closes
  // the list at 14.
  expectNamesInOrder<NetKind>({"Unknown", "Wire", "WAnd", "WOr", "Tri",
                               "TriAnd", "TriOr", "Tri0", "Tri1", "TriReg",
                               "Supply0", "Supply1", "UWire", "Interconnect",
                               "UserDefined"});
  // The strengths run downwards from "Supply" at 0 to "HighZ" at 4, so a smaller number means a
  // stronger drive.
  expectNamesInOrder<DriveStrength>(
      {"Supply", "Strong", "Pull", "Weak", "HighZ"});
  expectNamesInOrder<ChargeStrength>({"Small", "Medium", "Large"});
  expectNamesInOrder<ElabSystemTaskKind>(
      {"Fatal", "Error", "Warning", "Info", "StaticAssert"});
  expectNamesInOrder<ForwardTypedefCategory>(
      {"None", "Enum", "Struct", "Union", "Class", "InterfaceClass"});
}

// Checks the source spellings, which come from functions other than toString. They can differ from
// the enumerator names by more than case: AlwaysComb becomes "always_comb", and Out becomes
// "output".
TEST(KindNamesTest, Keywords) {
  struct ProcedureCase {
    ProceduralBlockKind kind;
    const char *keyword;
  };
  // The loop unpacks each pair by its position in ProcedureCase, so the kind has to stay the first
  // field. No trace is needed, since a failure prints the expected keyword, which is different in
  // each row.
  for (auto [kind, keyword] : std::initializer_list<ProcedureCase>{
           {ProceduralBlockKind::Initial, "initial"},
           {ProceduralBlockKind::Final, "final"},
           {ProceduralBlockKind::Always, "always"},
           {ProceduralBlockKind::AlwaysComb, "always_comb"},
           {ProceduralBlockKind::AlwaysLatch, "always_latch"},
           {ProceduralBlockKind::AlwaysFF, "always_ff"}})
    EXPECT_EQ(getProcedureKindKeyword(kind), keyword);

  EXPECT_EQ(getDirectionKeyword(ArgumentDirection::In), "input");
  EXPECT_EQ(getDirectionKeyword(ArgumentDirection::Out), "output");
  EXPECT_EQ(getDirectionKeyword(ArgumentDirection::InOut), "inout");
  EXPECT_EQ(getDirectionKeyword(ArgumentDirection::Ref), "ref");

  // These are the lower-case keywords, as opposed to the "Module", "Interface" and "Program" that
  // toString prints for the same values.
  EXPECT_EQ(getDefinitionKindString(DefinitionKind::Module), "module");
  EXPECT_EQ(getDefinitionKindString(DefinitionKind::Interface), "interface");
  EXPECT_EQ(getDefinitionKindString(DefinitionKind::Program), "program");
}

} // namespace
