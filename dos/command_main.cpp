// The stand-in's COMMAND.COM: "/C LINE" runs one command line; without arguments it reads
// command lines at a prompt until EXIT. It uses the same drives as the programs.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>

#include "dos/error.h"
#include "dos/shell.h"

namespace {

class ConsoleOutput : public dos::ShellOutput {
public:
  void write_line(std::string_view text) override { std::cout << text << '\n'; }
};

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string trimmed(const std::string &text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string prompt(const dos::Drives &drives) {
  const std::string &folder = drives.current_folder();
  return std::string(1, drives.current_drive()) + ":" + (folder.empty() ? "\\" : folder) + ">";
}

// The rest of the command line after /C is the one line to run, as COMMAND.COM takes it.
int run_one_line(dos::CommandInterpreter &interpreter, int argc, char **argv) {
  std::string line;
  for (int i = 2; i < argc; ++i)
    line += (i > 2 ? " " : "") + std::string(argv[i]);
  try {
    interpreter.run(line);
  } catch (const dos::RuntimeError &error) {
    std::cout.flush();
    std::cerr << error.what() << '\n';
    return error.number();
  }
  return 0;
}

int read_lines(dos::CommandInterpreter &interpreter, const dos::Drives &drives) {
  std::string line;
  for (;;) {
    std::cout << prompt(drives) << std::flush;
    if (!std::getline(std::cin, line)) {
      std::cout << '\n'; // end of input: leave the prompt's line closed
      return 0;
    }
    if (upper_case(trimmed(line)) == "EXIT")
      return 0;
    try {
      interpreter.run(line);
    } catch (const dos::RuntimeError &error) {
      std::cout << error.what() << '\n';
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  try {
    const dos::Drives drives = dos::Drives::from_environment();
    ConsoleOutput output;
    dos::CommandInterpreter interpreter(drives, output);
    if (argc >= 2 && upper_case(argv[1]) == "/C")
      return run_one_line(interpreter, argc, argv);
    if (argc >= 2) {
      std::cerr << "usage: dos-command [/C LINE]\n";
      return 2;
    }
    return read_lines(interpreter, drives);
  } catch (const dos::SetupError &error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
