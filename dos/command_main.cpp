// The stand-in's COMMAND.COM: "/C LINE" runs one command line; without arguments it reads
// command lines at a prompt until EXIT. It uses the same drives as the programs.
#include <iostream>
#include <optional>
#include <string>

#include "dos/error.h"
#include "dos/names.h"
#include "dos/shell.h"

namespace {

class ConsoleOutput : public dos::ShellOutput {
public:
  void write_line(std::string_view text) override { std::cout << text << '\n'; }
};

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

} // namespace

int main(int argc, char **argv) {
  try {
    const dos::Drives drives = dos::Drives::from_environment();
    ConsoleOutput output;
    dos::CommandInterpreter interpreter(drives, output);
    if (argc >= 2 && dos::upper_case(argv[1]) == "/C")
      return run_one_line(interpreter, argc, argv);
    if (argc >= 2) {
      std::cerr << "usage: dos-command [/C LINE]\n";
      return 2;
    }
    interpreter.prompt_loop([](std::string_view prompt) { std::cout << prompt << std::flush; },
                            []() -> std::optional<std::string> {
                              std::string line;
                              if (std::getline(std::cin, line))
                                return line;
                              std::cout << '\n'; // end of input: leave the prompt's line closed
                              return std::nullopt;
                            });
    return 0;
  } catch (const dos::SetupError &error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
