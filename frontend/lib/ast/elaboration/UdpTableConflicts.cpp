//===- UdpTableConflicts.cpp - Rows of a primitive table that disagree ----===//
//
// Two rows of a primitive's table that match a common combination of
// inputs (and current state) must not give it different outputs. Each
// field is read as the set of values, or for an edge the set of
// transitions, it matches; rows overlap when every pair of fields does.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Values as bits of a level set: 0, 1 and x.
constexpr uint16_t levelZero = 1, levelOne = 2, levelX = 4;
constexpr uint16_t anyLevel = levelZero | levelOne | levelX;

uint16_t levelSet(char c) {
  switch (c) {
  case '0':
    return levelZero;
  case '1':
    return levelOne;
  case 'x':
  case 'X':
    return levelX;
  case 'b':
  case 'B':
    return levelZero | levelOne;
  default:
    return anyLevel;
  }
}

/// A transition from one level to another as one of nine bits.
constexpr uint16_t transition(uint16_t from, uint16_t to) {
  auto index = [](uint16_t level) {
    return level == levelZero ? 0 : level == levelOne ? 1 : 2;
  };
  return uint16_t(1u << (index(from) * 3 + index(to)));
}

/// The transitions between the levels of two sets, excluding staying
/// at one level: an edge always changes its value.
uint16_t transitions(uint16_t from, uint16_t to) {
  uint16_t result = 0;
  for (uint16_t a : {levelZero, levelOne, levelX})
    for (uint16_t b : {levelZero, levelOne, levelX})
      if ((from & a) && (to & b) && a != b)
        result |= transition(a, b);
  return result;
}

uint16_t edgeSet(char c) {
  switch (c) {
  case 'r':
  case 'R':
    return transition(levelZero, levelOne);
  case 'f':
  case 'F':
    return transition(levelOne, levelZero);
  case 'p':
  case 'P':
    return transition(levelZero, levelOne) | transition(levelZero, levelX) |
           transition(levelX, levelOne);
  case 'n':
  case 'N':
    return transition(levelOne, levelZero) | transition(levelOne, levelX) |
           transition(levelX, levelZero);
  default:
    return transitions(anyLevel, anyLevel);
  }
}

struct Field {
  bool isEdge;
  uint16_t values;
};

struct Row {
  const UdpEntrySyntax *syntax;
  llvm::SmallVector<Field, 8> fields;
  /// The output of a combinational row or the next state of a sequential
  /// one, lower case; '-' keeps the state.
  char output;
};

Row readRow(const UdpEntrySyntax &syntax, bool isSequential) {
  Row row{&syntax, {}, 0};
  std::string text;
  for (parsing::Token token : syntax.inputs)
    text += token.rawText();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(' && i + 3 < text.size()) {
      row.fields.push_back(
          {true, transitions(levelSet(text[i + 1]), levelSet(text[i + 2]))});
      i += 3;
    } else if (levelSet(c) != anyLevel || c == '?') {
      row.fields.push_back({false, levelSet(c)});
    } else {
      row.fields.push_back({true, edgeSet(c)});
    }
  }
  auto single = [](std::span<const parsing::Token> tokens) {
    std::string_view raw = tokens.empty() ? "" : tokens[0].rawText();
    char c = raw.empty() ? '?' : raw[0];
    return c == 'X' ? 'x' : c;
  };
  if (isSequential) {
    row.fields.push_back({false, levelSet(single(syntax.current))});
    row.output = single(syntax.next);
  } else {
    row.output = single(syntax.current);
  }
  return row;
}

bool overlaps(const Row &a, const Row &b) {
  if (a.fields.size() != b.fields.size())
    return false;
  for (size_t i = 0; i < a.fields.size(); ++i) {
    // A level row and an edge row describe different events.
    if (a.fields[i].isEdge != b.fields[i].isEdge ||
        !(a.fields[i].values & b.fields[i].values))
      return false;
  }
  return true;
}

} // namespace

void checkUdpRowConflicts(Compilation &comp, const PrimitiveSymbol &primitive,
                          std::span<const UdpEntrySyntax *const> rows) {
  llvm::SmallVector<Row, 16> read;
  for (const UdpEntrySyntax *syntax : rows)
    read.push_back(readRow(*syntax, primitive.isSequential));
  for (size_t i = 0; i < read.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      // Keeping the state agrees with any value it may hold.
      if (read[i].output == read[j].output || read[i].output == '-' ||
          read[j].output == '-' || !overlaps(read[i], read[j]))
        continue;
      auto &diag =
          comp.addDiag(diag::UdpConflictingRows, read[i].syntax->sourceRange());
      diag << primitive.name;
      diag.addNote(diag::NoteOtherUdpRow, read[j].syntax->sourceRange());
      break;
    }
  }
}

} // namespace slang::ast
