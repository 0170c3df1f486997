//===- AllSyntax.h - Every syntax node class --------------------*- C++ -*-===//
//
// The node classes are generated from lib/syntax/syntax.txt, which lists each
// class with its base, its kinds and its named fields in source order.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/syntax/AllSyntaxGenerated.h"
#include "slang/syntax/SyntaxNode.h"
