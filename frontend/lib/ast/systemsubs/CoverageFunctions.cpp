//===- CoverageFunctions.cpp - Coverage system functions and methods ------===//
//
// The coverage database functions (IEEE 1800-2017 19.9 and 40.3.2) and the
// methods of covergroup instances and of their coverpoints and crosses
// that the covergroup table in BuiltInMethods.cpp leaves out (19.8).
//
//===----------------------------------------------------------------------===//

#include "SystemSubroutineSupport.h"

namespace slang::ast {

namespace {

using K = KnownSystemName;
using R = ArgRule;
using O = MethodObjectKind;
using Res = ResultRule;

SubroutineSpec spec(std::string_view name, K id, SubroutineKind kind,
                    uint8_t minArgs, uint8_t maxArgs,
                    std::initializer_list<R> rules, Res result) {
  SubroutineSpec out{name,    id,      kind,
                     minArgs, maxArgs, {R::Any, R::Any, R::Any},
                     R::Any,  result,  nullptr};
  size_t i = 0;
  for (R rule : rules)
    out.rules[i++] = rule;
  return out;
}

SubroutineSpec method(O object, std::string_view name, K id, uint8_t minArgs,
                      uint8_t maxArgs, std::initializer_list<R> rules,
                      Res result) {
  SubroutineSpec out =
      spec(name, id, SubroutineKind::Function, minArgs, maxArgs, rules, result);
  out.object = object;
  return out;
}

} // namespace

void addCoverageFunctions(std::vector<SubroutineSpec> &out) {
  using enum SubroutineKind;
  out.push_back(spec("$get_coverage", K::GetCoverageTotal, Function, 0, 0, {},
                     Res::Real));
  out.push_back(spec("$set_coverage_db_name", K::SetCoverageDbName, Task, 1, 1,
                     {R::String}, Res::Void));
  out.push_back(spec("$load_coverage_db", K::LoadCoverageDb, Task, 1, 1,
                     {R::String}, Res::Void));
  // Coverage control: a control or coverage type, a scope definition and
  // a module or instance name.
  out.push_back(spec("$coverage_control", K::CoverageControl, Function, 4, 4,
                     {R::Integral, R::Integral, R::Integral}, Res::Int));
  out.push_back(spec("$coverage_get_max", K::CoverageGetMax, Function, 3, 3,
                     {R::Integral, R::Integral}, Res::Int));
  out.push_back(spec("$coverage_get", K::CoverageGet, Function, 3, 3,
                     {R::Integral, R::Integral}, Res::Int));
  out.push_back(spec("$coverage_merge", K::CoverageMerge, Function, 2, 2,
                     {R::Integral, R::String}, Res::Int));
  out.push_back(spec("$coverage_save", K::CoverageSave, Function, 2, 2,
                     {R::Integral, R::String}, Res::Int));

  out.push_back(method(O::Covergroup, "set_inst_name", K::CovergroupSetInstName,
                       1, 1, {R::String}, Res::Void));
  // A coverpoint or cross reports its own coverage and can be started and
  // stopped; it has no `sample` or instance name of its own.
  out.push_back(method(O::CoverageItem, "get_coverage", K::GetCoverage, 0, 2,
                       {R::Inout, R::Inout}, Res::Real));
  out.push_back(method(O::CoverageItem, "get_inst_coverage", K::GetInstCoverage,
                       0, 2, {R::Inout, R::Inout}, Res::Real));
  out.push_back(method(O::CoverageItem, "start", K::CovergroupStart, 0, 0, {},
                       Res::Void));
  out.push_back(
      method(O::CoverageItem, "stop", K::CovergroupStop, 0, 0, {}, Res::Void));
}

} // namespace slang::ast
