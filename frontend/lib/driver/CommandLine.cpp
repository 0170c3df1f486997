//===- CommandLine.cpp - Typed command-line option parser -----------------===//

#include "slang/driver/CommandLine.h"

#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Path.h"

#include <algorithm>
#include <variant>

namespace slang::driver {

namespace {

/// Where an option's values go.
using Storage =
    std::variant<std::optional<bool> *, std::optional<int32_t> *,
                 std::optional<uint32_t> *, std::optional<int64_t> *,
                 std::optional<uint64_t> *, std::optional<double> *,
                 std::optional<std::string> *, std::vector<int32_t> *,
                 std::vector<uint32_t> *, std::vector<std::string> *,
                 CommandLine::OptionCallback>;

// Merges several lambdas into one callable by inheriting from each, so std::visit picks the lambda
// by overload resolution on the alternative held. An exact pointer type wins over a generic auto *
// lambda.
template <typename... Fns> struct Overloaded : Fns... {
  using Fns::operator()...;
};
template <typename... Fns> Overloaded(Fns...) -> Overloaded<Fns...>;

// getAsInteger returns true on failure, hence the inverted test. The whole text must be a base 10
// number that fits T: "12" parses, while "", "12x", "0x10" and, for uint32_t, "-1" or "4294967296"
// give nullopt.
template <typename T> std::optional<T> parseInteger(std::string_view text) {
  T result;
  if (llvm::StringRef(text).getAsInteger(10, result))
    return std::nullopt;
  return result;
}

// Accepts two exact spellings, so "1" and "TRUE" are rejected. For a bare flag the callers pass in
// the literal "true".
std::optional<bool> parseBool(std::string_view text) {
  if (text == "true")
    return true;
  if (text == "false")
    return false;
  return std::nullopt;
}

std::optional<double> parseDouble(std::string_view text) {
  double result;
  if (text.empty() || llvm::StringRef(text).getAsDouble(result))
    return std::nullopt;
  return result;
}

} // namespace

// One registered option, or the positional slot. The alternative held by storage decides how a
// value is parsed, whether the option can stand alone and whether repeats are allowed. Values are
// written straight through the pointer, so the caller's variable must outlive parsing.
struct CommandLine::Option {
  std::string names;
  std::string desc;
  std::string valueName;
  CommandLineFlags flags = CommandLineFlags::None;
  Storage storage;
  /// Set once this command line has given the option a value, so that a
  /// second value for a single-valued option is reported. Values stored in
  /// the variable before parsing do not count.
  bool valueSeen = false;

  bool isFlag() const {
    return std::holds_alternative<std::optional<bool> *>(storage);
  }
  // Vectors collect values and callbacks decide for themselves, so neither is limited to one. The
  // generic lambda catches the remaining pointer types; a new list type needs its own line here,
  // or repeats of it would be reported as errors.
  bool isSingleValued() const {
    return std::visit(
        Overloaded{[](std::vector<int32_t> *) { return false; },
                   [](std::vector<uint32_t> *) { return false; },
                   [](std::vector<std::string> *) { return false; },
                   [](const OptionCallback &) { return false; },
                   [](auto *) { return true; }},
        storage);
  }
};

CommandLine::CommandLine() = default;
CommandLine::~CommandLine() = default;

// Registers the option under each comma-separated spelling. "-I,--include-directory,+incdir" makes
// three map entries for one Option, so a value given through one spelling counts as seen for the
// others.
void CommandLine::addOption(std::string_view names,
                            std::unique_ptr<Option> option) {
  option->names = names;
  llvm::SmallVector<llvm::StringRef, 4> parts;
  llvm::StringRef(names).split(parts, ',', -1, false);
  for (llvm::StringRef part : parts) {
    part = part.trim();
    assert((part.starts_with("-") || part.starts_with("+")) &&
           "option names start with '-' or '+'");
    // The insertion stands outside the assert because assert does not evaluate its argument when
    // NDEBUG is defined, and the name would then be missing from the map.
    [[maybe_unused]] bool inserted =
        optionsByName.try_emplace(part, option.get()).second;
    assert(inserted && "option name registered twice");
  }
  // options owns the objects and gives getHelpText its order, while the map holds raw pointers.
  // Moving the unique_ptr does not move the Option, so those pointers stay valid.
  options.push_back(std::move(option));
}

#define ORVIX_ADD_VALUE_OPTION(TYPE)                                           \
  void CommandLine::add(std::string_view names, TYPE &value,                   \
                        std::string_view desc, std::string_view valueName,     \
                        CommandLineFlags flags) {                              \
    auto option = std::make_unique<Option>();                                  \
    option->desc = desc;                                                       \
    option->valueName = valueName;                                             \
    option->flags = flags;                                                     \
    option->storage = &value;                                                  \
    addOption(names, std::move(option));                                       \
  }

ORVIX_ADD_VALUE_OPTION(std::optional<int32_t>)
ORVIX_ADD_VALUE_OPTION(std::optional<uint32_t>)
ORVIX_ADD_VALUE_OPTION(std::optional<int64_t>)
ORVIX_ADD_VALUE_OPTION(std::optional<uint64_t>)
ORVIX_ADD_VALUE_OPTION(std::optional<double>)
ORVIX_ADD_VALUE_OPTION(std::optional<std::string>)
ORVIX_ADD_VALUE_OPTION(std::vector<int32_t>)
ORVIX_ADD_VALUE_OPTION(std::vector<uint32_t>)
ORVIX_ADD_VALUE_OPTION(std::vector<std::string>)
#undef ORVIX_ADD_VALUE_OPTION

void CommandLine::add(std::string_view names, std::optional<bool> &value,
                      std::string_view desc, CommandLineFlags flags) {
  auto option = std::make_unique<Option>();
  option->desc = desc;
  option->flags = flags;
  option->storage = &value;
  addOption(names, std::move(option));
}

void CommandLine::add(std::string_view names, OptionCallback callback,
                      std::string_view desc, std::string_view valueName,
                      CommandLineFlags flags) {
  auto option = std::make_unique<Option>();
  option->desc = desc;
  option->valueName = valueName;
  option->flags = flags;
  option->storage = std::move(callback);
  addOption(names, std::move(option));
}

void CommandLine::setPositional(std::vector<std::string> &values,
                                std::string_view valueName,
                                CommandLineFlags flags) {
  // Both overloads share this one slot. It is not entered in options or optionsByName, so it shows
  // in the usage line of the help text but not in the option list.
  assert(!positional && "positional arguments registered twice");
  positional = std::make_unique<Option>();
  positional->valueName = valueName;
  positional->flags = flags;
  positional->storage = &values;
}

void CommandLine::setPositional(OptionCallback callback,
                                std::string_view valueName,
                                CommandLineFlags flags) {
  assert(!positional && "positional arguments registered twice");
  positional = std::make_unique<Option>();
  positional->valueName = valueName;
  positional->flags = flags;
  positional->storage = std::move(callback);
}

bool CommandLine::isRegistered(std::string_view name) const {
  return optionsByName.contains(name);
}

bool CommandLine::parse(int argc, const char *const argv[]) {
  std::vector<std::string_view> args(argv, argv + argc);
  return parse(std::span<const std::string_view>(args));
}

// Splits the text into owned strings and parses views of them, so storage must live until the
// inner parse returns. A splitting error stops here, which means that a list with an unterminated
// quote applies none of its options.
bool CommandLine::parse(std::string_view argList, ParseOptions parseOptions) {
  size_t errorsBefore = errors.size();
  std::vector<std::string> storage =
      splitArguments(argList, parseOptions.supportComments, errors);
  if (errors.size() != errorsBefore)
    return false;
  std::vector<std::string_view> args(storage.begin(), storage.end());
  return parse(std::span<const std::string_view>(args), parseOptions);
}

// The loop behind the other two overloads. A callback may call parse again on this object, as when
// one command file names another, so the state of one argument list is kept in locals, while
// errors and nestingDepth are shared.
bool CommandLine::parse(std::span<const std::string_view> args,
                        ParseOptions parseOptions) {
  // Stops a command file that names itself from recursing without end. Returning before the
  // increment keeps the count balanced.
  if (nestingDepth >= MaxNestingDepth) {
    errors.push_back("command files are nested more than " +
                     std::to_string(MaxNestingDepth) + " levels deep");
    return false;
  }
  ++nestingDepth;
  // Errors from before this call do not make it fail, but those added by nested parses do.
  size_t errorsBefore = errors.size();

  size_t index = 0;
  if (!parseOptions.ignoreProgramName && !args.empty()) {
    programName = llvm::sys::path::filename(args[0]).str();
    index = 1;
  }

  bool optionsEnded = false;
  for (; index < args.size(); ++index) {
    std::string_view arg = args[index];
    // An empty argument and a lone "-" or "+" are too short to be options and count as positional.
    if (optionsEnded || arg.size() < 2 || (arg[0] != '-' && arg[0] != '+')) {
      handlePositional(arg, parseOptions);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg[0] == '+')
      handlePlusArgument(arg, parseOptions);
    else
      handleArgument(arg, args, index, parseOptions);
  }

  --nestingDepth;
  return errors.size() == errorsBefore;
}

// Tries the whole argument, then the name before '=', then the two-character prefix, and uses the
// first match. With just -D registered, "-DWIDTH=8" fails the first two, as "-DWIDTH" is unknown,
// and the third gives -D the value "WIDTH=8". index is advanced when the next argument is used as
// a value, so the caller's loop skips it.
void CommandLine::handleArgument(std::string_view arg,
                                 std::span<const std::string_view> args,
                                 size_t &index,
                                 const ParseOptions &parseOptions) {
  // "--name" or "-n" on its own: a flag, or an option whose value is the
  // next argument.
  if (Option *option = optionsByName.lookup(arg)) {
    if (option->isFlag()) {
      applyValue(*option, arg, "true", parseOptions);
      return;
    }
    if (index + 1 >= args.size()) {
      errors.push_back("no value provided for argument '" + std::string(arg) +
                       "'");
      return;
    }
    // The next argument is taken even if it starts with '-', so a negative number can be given as
    // a separate value.
    applyValue(*option, arg, args[++index], parseOptions);
    return;
  }

  // "--name=value".
  size_t equals = arg.find('=');
  // Flags are accepted here too, so "--name=false" can switch one off.
  if (equals != std::string_view::npos) {
    std::string_view name = arg.substr(0, equals);
    if (Option *option = optionsByName.lookup(name)) {
      applyValue(*option, name, arg.substr(equals + 1), parseOptions);
      return;
    }
  }

  // "-Xvalue": a one-letter option with its value attached.
  if (arg[1] != '-') {
    std::string_view name = arg.substr(0, 2);
    Option *option = optionsByName.lookup(name);
    if (option && !option->isFlag()) {
      applyValue(*option, name, arg.substr(2), parseOptions);
      return;
    }
  }

  errors.push_back("unknown command line argument '" + std::string(arg) + "'" +
                   suggestionFor(arg.substr(0, equals)));
}

// Here '+' separates the name from the values and the values from each other: "+define+A=1+B"
// looks up "+define", then applies "A=1" and "B". Unlike handleArgument, this does not take the
// next argument as a value.
void CommandLine::handlePlusArgument(std::string_view arg,
                                     const ParseOptions &parseOptions) {
  size_t valuesStart = arg.find('+', 1);
  std::string_view name = arg.substr(0, valuesStart);
  Option *option = optionsByName.lookup(name);
  if (!option) {
    errors.push_back("unknown command line argument '" + std::string(arg) +
                     "'" + suggestionFor(name));
    return;
  }
  if (option->isFlag()) {
    if (valuesStart != std::string_view::npos)
      errors.push_back("argument '" + std::string(name) +
                       "' does not take a value");
    else
      applyValue(*option, name, "true", parseOptions);
    return;
  }

  llvm::SmallVector<llvm::StringRef, 4> values;
  if (valuesStart != std::string_view::npos)
    llvm::StringRef(arg.substr(valuesStart + 1))
        .split(values, '+', -1, /*KeepEmpty=*/false);
  // The split drops empty pieces, so "+incdir" and "+incdir+" both end here.
  if (values.empty()) {
    errors.push_back("no value provided for argument '" + std::string(name) +
                     "'");
    return;
  }
  for (llvm::StringRef value : values)
    applyValue(*option, name, value, parseOptions);
}

void CommandLine::handlePositional(std::string_view arg,
                                   const ParseOptions &parseOptions) {
  if (!positional) {
    errors.push_back("unexpected positional argument '" + std::string(arg) +
                     "'");
    return;
  }
  // Bypasses applyValue, so a comma in a positional argument does not split it.
  applyOneValue(*positional, "", arg, parseOptions);
}

void CommandLine::applyValue(Option &option, std::string_view name,
                             std::string_view value,
                             const ParseOptions &parseOptions) {
  if (!hasFlag(option.flags, CommandLineFlags::CommaList)) {
    applyOneValue(option, name, value, parseOptions);
    return;
  }
  llvm::SmallVector<llvm::StringRef, 4> parts;
  // Empty parts are dropped: "a,,b" applies "a" and "b".
  llvm::StringRef(value).split(parts, ',', -1, /*KeepEmpty=*/false);
  for (llvm::StringRef part : parts)
    applyOneValue(option, name, part, parseOptions);
}

// Converts one value and delivers it to the option's storage. A value that fails to parse adds an
// error and leaves the target and valueSeen as they were, so a later valid value is still
// accepted.
void CommandLine::applyOneValue(Option &option, std::string_view name,
                                std::string_view value,
                                const ParseOptions &parseOptions) {
  // A repeated flag is allowed and the last one wins. With ignoreDuplicates the same holds for
  // other single-valued options.
  if (option.isSingleValued() && option.valueSeen && !option.isFlag() &&
      !parseOptions.ignoreDuplicates) {
    errors.push_back("more than one value provided for argument '" +
                     std::string(name) + "'");
    return;
  }

  auto invalid = [&](std::string_view kind) {
    errors.push_back("invalid value '" + std::string(value) + "' for " +
                     std::string(kind) + " argument '" + std::string(name) +
                     "'");
  };
  auto store = [&](auto &target, auto parsed, std::string_view kind) {
    if (!parsed) {
      invalid(kind);
      return;
    }
    target = *parsed;
    option.valueSeen = true;
  };

  // Declared outside the if because value may become a view of it and is read in the visit below.
  std::string pathValue;
  if (hasFlag(option.flags, CommandLineFlags::FilePath)) {
    pathValue = resolvePath(value, parseOptions);
    value = pathValue;
  }

  std::visit(
      Overloaded{
          [&](std::optional<bool> *target) {
            store(*target, parseBool(value), "boolean");
          },
          [&](std::optional<int32_t> *target) {
            store(*target, parseInteger<int32_t>(value), "integer");
          },
          [&](std::optional<uint32_t> *target) {
            store(*target, parseInteger<uint32_t>(value), "unsigned integer");
          },
          [&](std::optional<int64_t> *target) {
            store(*target, parseInteger<int64_t>(value), "integer");
          },
          [&](std::optional<uint64_t> *target) {
            store(*target, parseInteger<uint64_t>(value), "unsigned integer");
          },
          [&](std::optional<double> *target) {
            store(*target, parseDouble(value), "floating-point");
          },
          [&](std::optional<std::string> *target) {
            *target = std::string(value);
            option.valueSeen = true;
          },
          [&](std::vector<int32_t> *target) {
            if (auto parsed = parseInteger<int32_t>(value))
              target->push_back(*parsed);
            else
              invalid("integer");
          },
          [&](std::vector<uint32_t> *target) {
            if (auto parsed = parseInteger<uint32_t>(value))
              target->push_back(*parsed);
            else
              invalid("unsigned integer");
          },
          [&](std::vector<std::string> *target) {
            target->emplace_back(value);
          },
          [&](const OptionCallback &callback) {
            // A callback reports failure through the text it returns; empty text means success.
            std::string message = callback(value);
            if (!message.empty())
              errors.push_back(std::move(message));
          }},
      option.storage);
}

// Empty and absolute values pass through unchanged, as do all values when pathBase is empty. With
// the base "rtl" on a POSIX system, "./a.sv" becomes "rtl/a.sv" and "../b.sv" becomes
// "rtl/../b.sv".
std::string CommandLine::resolvePath(std::string_view value,
                                     const ParseOptions &parseOptions) const {
  if (parseOptions.pathBase.empty() || value.empty() ||
      llvm::sys::path::is_absolute(value))
    return std::string(value);
  llvm::SmallString<128> path(parseOptions.pathBase);
  llvm::sys::path::append(path, value);
  // ".." is kept because folding it away could name a different file when the directory before it
  // is a symbolic link.
  llvm::sys::path::remove_dots(path, /*remove_dot_dot=*/false);
  return std::string(path);
}

std::string CommandLine::suggestionFor(std::string_view arg) const {
  // One- and two-letter options are too close to each other to guess from.
  if (arg.size() <= 3)
    return "";
  llvm::StringRef best;
  // Starting at 3 limits guesses to names at most two edits away: "--tpo" reaches "--top" with two
  // replacements.
  unsigned bestDistance = 3;
  for (const auto &entry : optionsByName) {
    unsigned distance = llvm::StringRef(arg).edit_distance(
        entry.getKey(), /*AllowReplacements=*/true, bestDistance);
    // The map's order is unspecified, so a tie goes to the name that sorts first, which keeps the
    // message stable. The check on best stops a name at distance 3 from passing as a tie before a
    // match is found.
    bool better =
        distance < bestDistance ||
        (distance == bestDistance && !best.empty() && entry.getKey() < best);
    if (better) {
      bestDistance = distance;
      best = entry.getKey();
    }
  }
  if (best.empty())
    return "";
  return ", did you mean '" + best.str() + "'?";
}

std::string CommandLine::getHelpText(std::string_view overview) const {
  std::string text;
  if (!overview.empty()) {
    text += "OVERVIEW: ";
    text += overview;
    text += "\n\n";
  }
  text += "USAGE: ";
  text += programName.empty() ? "program" : programName;
  text += " [options]";
  if (positional) {
    text += ' ';
    text += positional->valueName;
  }
  text += "\n\nOPTIONS:\n";

  constexpr size_t descColumn = 36;
  for (const auto &option : options) {
    std::string line = "  " + option->names;
    if (!option->valueName.empty())
      line += " " + option->valueName;
    // Leaves at least two spaces before the description, so entries of up to 34 characters fit. "
    // --top <name>" has 14 and is padded to 36; a 38-character entry has its description moved to
    // the next line, indented by 36.
    if (line.size() + 2 > descColumn)
      line += "\n" + std::string(descColumn, ' ');
    else
      line.resize(descColumn, ' ');
    text += line + option->desc + "\n";
  }
  return text;
}

// Scans the text once, collecting characters in current until white space or a comment ends the
// argument. Pieces that touch form one argument: a"b c"d gives "ab cd". An unterminated quote or
// block comment adds an error and returns the arguments so far, which parse then discards.
std::vector<std::string>
CommandLine::splitArguments(std::string_view argList, bool supportComments,
                            std::vector<std::string> &errors) {
  std::vector<std::string> result;
  std::string current;
  // Kept apart from whether current has text, so that a pair of empty quotes yields an empty
  // argument.
  bool inToken = false;
  auto finishToken = [&] {
    if (inToken)
      result.push_back(std::move(current));
    current.clear();
    inToken = false;
  };

  size_t size = argList.size();
  for (size_t i = 0; i < size; ++i) {
    char c = argList[i];
    char next = i + 1 < size ? argList[i + 1] : '\0';

    if (llvm::isSpace(c)) {
      finishToken();
      continue;
    }
    if (supportComments && c == '/' && next == '/') {
      finishToken();
      while (i + 1 < size && argList[i + 1] != '\n')
        ++i;
      continue;
    }
    if (supportComments && c == '/' && next == '*') {
      finishToken();
      size_t end = argList.find("*/", i + 2);
      if (end == std::string_view::npos) {
        errors.push_back("unterminated block comment in argument list");
        return result;
      }
      // end + 1 is the closing '/', which the loop's own increment then passes.
      i = end + 1;
      continue;
    }
    // Inside a token '#' is an ordinary character: "lib#1.v" stays whole.
    if (supportComments && c == '#' && !inToken) {
      while (i + 1 < size && argList[i + 1] != '\n')
        ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      inToken = true;
      size_t j = i + 1;
      for (; j < size && argList[j] != c; ++j) {
        // In double quotes a backslash escapes just a double quote or another backslash; before
        // other characters it is kept. Single quotes have no escapes.
        if (c == '"' && argList[j] == '\\' && j + 1 < size &&
            (argList[j + 1] == '"' || argList[j + 1] == '\\'))
          ++j;
        current += argList[j];
      }
      if (j >= size) {
        errors.push_back("unterminated quoted string in argument list");
        return result;
      }
      i = j;
      continue;
    }
    if (c == '\\' && i + 1 < size) {
      // A backslash before a line break joins the lines; before anything
      // else it takes the next character literally.
      if (next == '\n') {
        // current and inToken are left alone, so an argument that breaks off as "ab" and continues
        // as "cd" on the next line becomes "abcd".
        ++i;
        continue;
      }
      if (next == '\r' && i + 2 < size && argList[i + 2] == '\n') {
        i += 2;
        continue;
      }
      current += next;
      inToken = true;
      ++i;
      continue;
    }
    current += c;
    inToken = true;
  }
  finishToken();
  return result;
}

} // namespace slang::driver
