#pragma once
// A program run in an 80 x 25 tmux pane of its own: its screen as text, keys sent to it, its
// exit status and the terminal modes it left behind.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

bool tmux_installed();

// A program of the build, from BIN_DIR.
std::filesystem::path built_program(const std::string &name);

std::string output_of(const std::string &command);
std::string file_text(const std::filesystem::path &path);
std::vector<std::string> lines_of(const std::string &text);
std::string shell_quoted(std::string_view text);

// Polls until the condition holds; a real terminal needs a moment, a slow machine more.
bool eventually(const std::function<bool()> &condition);

class TmuxPane {
public:
  // Starts the program in working_folder with the variables of environment added to its own.
  TmuxPane(const std::filesystem::path &program, const std::filesystem::path &working_folder,
           const Environment &environment);
  ~TmuxPane();
  TmuxPane(const TmuxPane &) = delete;
  TmuxPane &operator=(const TmuxPane &) = delete;

  std::string tmux(const std::string &arguments);

  std::string screen_text(bool colours = false);
  // Row n (1-based) of the pane, trailing blanks dropped.
  std::string row(int n, bool colours = false);
  bool shows(std::string_view text);
  // Whether row n read text (trailing blanks dropped) at any moment since the start, from
  // what the programs wrote: screens that a program shows only for an instant count too.
  bool has_shown(int n, std::string_view text);

  void resize(int columns, int rows);

  // Keys by tmux key names ("Up F1 a"), or a text typed as it is.
  void send(const std::string &keys);
  void type(const std::string &text);
  // The text pasted at once, as a terminal pastes it (line feeds become Enter).
  void paste(const std::string &text);

  // A process of the given command name among the pane's processes, 0 when there is none.
  int process_id(const std::string &command_name);
  // Whether that process sleeps, as a program does while it waits for a key.
  bool is_sleeping(const std::string &command_name);

  // The exit status of the program (of the last one when programs start one another).
  std::string exit_status();
  // The line discipline as a shell wants it: echo and canonical input back on.
  void expect_sane_terminal();

private:
  std::filesystem::path base_;
  std::string socket_;
};

} // namespace e2e
