//===- BuiltInClasses.cpp - The classes of the built-in std package -------===//
//
// `semaphore`, `mailbox` and `process` (IEEE 1800-2017 15.3, 15.4, 9.7) are
// declared as ordinary source, parsed once per compilation on first use.
// Their methods are provided by the simulator: the bodies here only give
// the signatures, and every method is flagged as built in.
//
//===----------------------------------------------------------------------===//

#include "ClassElaboration.h"

#include "../elaboration/Elaboration.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Supplies the std package as text that is parsed and turned into symbols on the first request,
// then kept in the compilation. The text takes the same path as user classes, through addMembers,
// so the signatures are checked and looked up like any others; a change to a signature here
// changes what calls are accepted. The package is created without a parent scope, which is how the
// class builder recognises it and flags its methods as built in.
constexpr std::string_view stdSource = R"(package std;
  class semaphore;
    function new(int keyCount = 0); endfunction
    function void put(int keyCount = 1); endfunction
    task get(int keyCount = 1); endtask
    function int try_get(int keyCount = 1); return 0; endfunction
  endclass
  class mailbox #(type T = int);
    function new(int bound = 0); endfunction
    function int num(); return 0; endfunction
    task put(T message); endtask
    function int try_put(T message); return 0; endfunction
    task get(ref T message); endtask
    function int try_get(ref T message); return 0; endfunction
    task peek(ref T message); endtask
    function int try_peek(ref T message); return 0; endfunction
  endclass
  class process;
    typedef enum { FINISHED, RUNNING, WAITING, SUSPENDED, KILLED } state;
    static function process self(); return null; endfunction
    function state status(); return FINISHED; endfunction
    function void kill(); endfunction
    task await(); endtask
    function void suspend(); endfunction
    function void resume(); endfunction
    function void srandom(int seed); endfunction
    function string get_randstate(); return ""; endfunction
    function void set_randstate(string state); endfunction
  endclass
endpackage
)";

} // namespace

// Compares the identity of the parent package, so a user's own class called `process` does not
// match. The name is tested first, which avoids building the package for classes of any other
// name.
bool isBuiltInProcessClass(const ClassType &classType) {
  const Scope *parent = classType.getParentScope();
  return classType.name == "process" && parent &&
         &parent->asSymbol() == classType.getCompilation().getStdPackage();
}

const PackageSymbol *Compilation::getStdPackage() const {
  // Later calls return here, so there is one package per compilation and its address can be used
  // for comparison.
  if (stdPackage)
    return stdPackage;
  auto &self = const_cast<Compilation &>(*this);
  // If the design has syntax trees, the text is parsed with the source manager of the first one,
  // so that its locations belong to the same manager as the design's. The tree is stored because
  // the symbols keep pointing into its syntax.
  stdTree = syntaxTrees.empty()
                ? SyntaxTree::fromText(stdSource, "std")
                : SyntaxTree::fromText(
                      stdSource, syntaxTrees.front()->sourceManager(), "std");
  auto &unit = stdTree->root().as<CompilationUnitSyntax>();
  auto &decl = unit.members[0]->as<ModuleDeclarationSyntax>();
  auto &package = self.emplace<PackageSymbol>(
      self, decl.header->name.valueText(), decl.header->name.location());
  package.setSyntax(decl);
  // The pointer is stored before the members are added. Should that work ask for the std package
  // again, it gets this one instead of starting a second build.
  stdPackage = &package;
  addMembers(package, decl.members.items());
  return stdPackage;
}

} // namespace slang::ast
