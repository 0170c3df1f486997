//===- InstanceSymbols.cpp - Definitions, instances and bodies ------------===//

#include "slang/ast/symbols/InstanceSymbols.h"

namespace slang::ast {

// Answers questions about an instance from its body and its port connections: the kind tests go
// through the body's definition, and the port lookups are linear scans that give null when nothing
// matches.
const DefinitionSymbol &InstanceSymbol::getDefinition() const {
  return body.getDefinition();
}

bool InstanceSymbol::isModule() const {
  return getDefinition().definitionKind == DefinitionKind::Module;
}

bool InstanceSymbol::isInterface() const {
  return getDefinition().definitionKind == DefinitionKind::Interface;
}

const PortConnection *
InstanceSymbol::getPortConnection(const Symbol &port) const {
  for (const PortConnection *connection : getPortConnections()) {
    if (&connection->port == &port)
      return connection;
  }
  return nullptr;
}

const Symbol *InstanceBodySymbol::findPort(std::string_view portName) const {
  for (const Symbol *port : portList) {
    // Entries of the port list may be null, so the pointer is tested before the name.
    if (port && port->name == portName)
      return port;
  }
  return nullptr;
}

} // namespace slang::ast
