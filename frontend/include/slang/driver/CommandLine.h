//===- CommandLine.h - Typed command-line option parser ---------*- C++ -*-===//
//
// A parser for tool command lines and command files. Options are registered
// with the variable that receives their value; parsing fills those variables
// and collects every problem as an error message instead of stopping at the
// first one.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slang::driver {

/// Modifiers of how an option's values are read.
enum class CommandLineFlags : uint8_t {
  None = 0,
  /// One argument may hold several values separated by commas.
  CommaList = 1 << 0,
  /// Values are paths; relative ones are resolved against the directory of
  /// the command file they appear in when that file asks for it.
  FilePath = 1 << 1,
};

constexpr CommandLineFlags operator|(CommandLineFlags a, CommandLineFlags b) {
  return CommandLineFlags(uint8_t(a) | uint8_t(b));
}

constexpr bool hasFlag(CommandLineFlags set, CommandLineFlags flag) {
  return (uint8_t(set) & uint8_t(flag)) != 0;
}

/// How one call of `CommandLine::parse` reads its arguments.
struct CommandLineParseOptions {
  /// Accept "//", "/* */" and "#" comments (command files).
  bool supportComments = false;
  /// The first argument is an option or a value, not the program's name.
  bool ignoreProgramName = false;
  /// A single-valued option given twice keeps the last value silently.
  bool ignoreDuplicates = false;
  /// When non-empty, relative values of file-path options and of file-path
  /// positional arguments are taken relative to this directory.
  std::string pathBase;
};

class CommandLine {
public:
  /// Receives one value of an option; returns an error message, or an empty
  /// string when the value was accepted.
  using OptionCallback = std::function<std::string(std::string_view value)>;

  using ParseOptions = CommandLineParseOptions;

  /// Command files that name further command files are followed this deep.
  static constexpr unsigned MaxNestingDepth = 32;

  CommandLine();
  ~CommandLine();
  CommandLine(const CommandLine &) = delete;
  CommandLine &operator=(const CommandLine &) = delete;

  /// Registers an option under one or more comma-separated names such as
  /// "-D,--define-macro,+define". Names beginning with "+" take the plus
  /// form "+name+value1+value2".
  void add(std::string_view names, std::optional<bool> &value,
           std::string_view desc, CommandLineFlags flags = {});
  void add(std::string_view names, std::optional<int32_t> &value,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::optional<uint32_t> &value,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::optional<int64_t> &value,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::optional<uint64_t> &value,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::optional<double> &value,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::optional<std::string> &value,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::vector<int32_t> &values,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::vector<uint32_t> &values,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, std::vector<std::string> &values,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});
  void add(std::string_view names, OptionCallback callback,
           std::string_view desc, std::string_view valueName = {},
           CommandLineFlags flags = {});

  /// Arguments that are not options are appended to `values`.
  void setPositional(std::vector<std::string> &values,
                     std::string_view valueName, CommandLineFlags flags = {});
  /// Arguments that are not options are handed to `callback`.
  void setPositional(OptionCallback callback, std::string_view valueName,
                     CommandLineFlags flags = {});

  /// Parses a program's arguments; the first one is the program's name.
  bool parse(int argc, const char *const argv[]);
  /// Parses a list of arguments. Returns false when any error was found.
  bool parse(std::span<const std::string_view> args, ParseOptions options = {});
  /// Splits `argList` into arguments (whitespace separates them; quotes and
  /// backslashes protect characters) and parses them.
  bool parse(std::string_view argList, ParseOptions options = {});

  /// Whether an option with this exact name is registered.
  bool isRegistered(std::string_view name) const;

  std::string_view getProgramName() const { return programName; }
  void setProgramName(std::string_view name) { programName = name; }

  /// Every error found by the parses so far, in order.
  llvm::ArrayRef<std::string> getErrors() const { return errors; }

  /// Help text: the overview, then every option with its value name and
  /// description, in registration order.
  std::string getHelpText(std::string_view overview) const;

  /// Splits a command-file style argument string into arguments. Appends a
  /// message to `errors` for an unterminated quote or block comment.
  static std::vector<std::string>
  splitArguments(std::string_view argList, bool supportComments,
                 std::vector<std::string> &errors);

private:
  struct Option;

  void addOption(std::string_view names, std::unique_ptr<Option> option);
  void handleArgument(std::string_view arg,
                      std::span<const std::string_view> args, size_t &index,
                      const ParseOptions &options);
  void handlePlusArgument(std::string_view arg, const ParseOptions &options);
  void handlePositional(std::string_view arg, const ParseOptions &options);
  void applyValue(Option &option, std::string_view name, std::string_view value,
                  const ParseOptions &options);
  void applyOneValue(Option &option, std::string_view name,
                     std::string_view value, const ParseOptions &options);
  std::string resolvePath(std::string_view value,
                          const ParseOptions &options) const;
  std::string suggestionFor(std::string_view arg) const;

  std::vector<std::unique_ptr<Option>> options;
  llvm::StringMap<Option *> optionsByName;
  std::unique_ptr<Option> positional;
  std::string programName;
  std::vector<std::string> errors;
  /// How many parses are running inside one another (a command file's
  /// callback parsing the file it names).
  unsigned nestingDepth = 0;
};

} // namespace slang::driver
