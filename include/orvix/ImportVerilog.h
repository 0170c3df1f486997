//===- ImportVerilog.h - Verilog and SystemVerilog import -------*- C++ -*-===//
//
// The public entry points of the Verilog and SystemVerilog importer.
//
//===----------------------------------------------------------------------===//

#pragma once

#include <string>

namespace orvix {

/// The front end's version: "slang version MAJOR.MINOR.PATCH+HASH".
std::string getSlangVersion();

} // namespace orvix
