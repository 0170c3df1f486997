//===- Zov.td - The zov dialect ----------------------------*- tablegen -*-===//
//
// Core hardware structure: module types, modules and constants on builtin
// integers.
//
//===----------------------------------------------------------------------===//

#ifndef ZOV_TD
#define ZOV_TD

include "zov/ZovDialect.td"
include "zov/ZovTypes.td"
include "zov/ZovOps.td"

#endif // ZOV_TD
