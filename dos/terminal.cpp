#include "dos/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "dos/code_page.h"
#include "dos/host_files.h"

namespace dos {

namespace {

constexpr std::string_view enlarge_message = "Please enlarge the terminal to 80 x 25";

// DOS colour numbers 0..7 in the order of the ANSI ones.
constexpr std::array<int, 8> ansi_of_dos = {0, 4, 2, 6, 1, 5, 3, 7};

// What a signal handler needs to put the terminal back: plain data, no allocation.
struct TerminalState {
  int keyboard_fd = -1;
  bool raw = false;
  bool raw_wanted = false; // a keyboard is reading raw keys
  termios original{};
  int display_fd = -1;
  bool modes_set = false; // auto-wrap off, colours changed
  volatile std::sig_atomic_t last_row = 1;
  TerminalDisplay *display = nullptr;
};
TerminalState terminal;
volatile std::sig_atomic_t terminal_resized = 0;

void move_to(std::string &out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

// Foreground of a DOS colour on black; 16 and above blink.
void select_colour(std::string &out, int colour) {
  const int dos = colour & 15;
  out += "\x1b[0;";
  out += std::to_string((dos < 8 ? 30 : 90) + ansi_of_dos[dos & 7]);
  if (colour >= 16)
    out += ";5";
  out += ";40m";
}

void on_resize(int) { terminal_resized = 1; }

// Every signal that ends a program; each puts the terminal back first.
constexpr std::array ending_signals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                       SIGSEGV, SIGBUS,  SIGFPE, SIGILL,  SIGPIPE};

void on_ending_signal(int signal_number) {
  restore_terminal();
  if (signal_number == SIGINT)
    _exit(130);
  // No core file: the working folder is a drive folder, where it would lie among the
  // add-on's files and show in its listings.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number); // delivered when the handler returns
}

void install_signal_handlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_ending_signal;
  for (int s : ending_signals)
    sigaction(s, &action, nullptr);
  action.sa_handler = on_resize; // no SA_RESTART: a wait in poll(2) wakes up to redraw
  sigaction(SIGWINCH, &action, nullptr);
}

void set_raw_mode() {
  termios raw = terminal.original;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  // Ctrl+C stays a signal; the quit and suspend keys would leave the terminal raw.
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(terminal.keyboard_fd, TCSANOW, &raw);
  terminal.raw = true;
}

// The terminal went away under a waiting program: end as on a hang-up.
[[noreturn]] void keyboard_gone() {
  restore_terminal();
  std::signal(SIGHUP, SIG_DFL);
  std::raise(SIGHUP);
  _exit(129);
}

void redraw_if_resized() {
  if (terminal_resized && terminal.display)
    terminal.display->redraw_after_resize();
}

} // namespace

void restore_terminal() {
  if (terminal.raw) {
    tcsetattr(terminal.keyboard_fd, TCSANOW, &terminal.original);
    terminal.raw = false;
  }
  if (terminal.modes_set) {
    // No std::string here: this runs in signal handlers too.
    constexpr std::string_view modes_back = "\x1b[0m\x1b[?7h\x1b[";
    char sequence[32] = {};
    std::size_t length = 0;
    for (char c : modes_back)
      sequence[length++] = c;
    const int row = terminal.last_row;
    if (row >= 10)
      sequence[length++] = static_cast<char>('0' + row / 10);
    sequence[length++] = static_cast<char>('0' + row % 10);
    for (char c : {';', '1', 'H'})
      sequence[length++] = c;
    write_all(terminal.display_fd, std::string_view(sequence, length));
    terminal.modes_set = false;
  }
}

void resume_terminal() {
  if (terminal.raw_wanted && !terminal.raw)
    set_raw_mode();
  if (terminal.display)
    terminal.display->forget_shown();
}

// ---- display ----

TerminalDisplay::TerminalDisplay(int terminal_fd) : fd_(terminal_fd) {
  terminal.display_fd = terminal_fd;
  terminal.display = this;
  install_signal_handlers();
}

TerminalDisplay::~TerminalDisplay() {
  restore_terminal();
  if (terminal.display == this)
    terminal.display = nullptr;
}

bool TerminalDisplay::terminal_fits() const {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
    return true; // not a terminal we can ask: draw anyway
  return size.ws_col >= Screen::columns && size.ws_row >= Screen::rows;
}

void TerminalDisplay::show_enlarge_message() {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  out += enlarge_message;
  write_all(fd_, out);
  terminal.modes_set = true;
  terminal.last_row = 2;
  painted_ = false;
}

void TerminalDisplay::redraw_after_resize() {
  if (screen_)
    refresh(*screen_);
}

void TerminalDisplay::refresh(const Screen &screen) {
  screen_ = &screen;
  if (terminal_resized) {
    terminal_resized = 0;
    size_checked_ = false;
    painted_ = false; // a larger terminal shows what its new part held: paint it all again
  }
  if (!size_checked_) {
    size_checked_ = true;
    fits_ = terminal_fits();
    if (!fits_)
      show_enlarge_message();
  }
  if (!fits_)
    return;

  std::string out;
  // Auto-wrap off: column 80 of row 25 must not scroll the terminal. The whole terminal is
  // cleared first, so earlier text beside or below the 80 x 25 does not stand.
  if (!painted_)
    out += "\x1b[0m\x1b[H\x1b[2J\x1b[?7l";
  int colour = -1;
  int next_row = 0, next_column = 0; // where the terminal cursor stands after our last glyph
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const Cell &cell = screen.cell(row, column);
      Cell &shown = shown_[row - 1][column - 1];
      if (painted_ && shown == cell)
        continue;
      if (row != next_row || column != next_column)
        move_to(out, row, column);
      if (cell.colour != colour)
        select_colour(out, colour = cell.colour);
      out += cp437_glyph(cell.byte);
      shown = cell;
      next_row = row;
      next_column = column + 1;
    }
  }
  painted_ = true;
  move_to(out, screen.cursor_row(), std::min(screen.cursor_column(), int{Screen::columns}));
  write_all(fd_, out);
  terminal.modes_set = true;
  terminal.last_row =
      std::min(screen.cursor_row() + (screen.cursor_column() > 1 ? 1 : 0), int{Screen::rows});
}

// ---- keyboard ----

TerminalKeyboard::TerminalKeyboard(int terminal_fd) : fd_(terminal_fd) {
  terminal.keyboard_fd = terminal_fd;
  install_signal_handlers();
  if (tcgetattr(terminal_fd, &terminal.original) == 0) {
    terminal.raw_wanted = true;
    set_raw_mode();
  }
}

TerminalKeyboard::~TerminalKeyboard() {
  terminal.raw_wanted = false;
  restore_terminal();
}

int TerminalKeyboard::read_byte_if_there() {
  for (;;) {
    pollfd ready{fd_, POLLIN, 0};
    const int n = ::poll(&ready, 1, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return -1;
    unsigned char byte = 0;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got == 1)
      return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
      continue;
    keyboard_gone();
  }
}

std::string TerminalKeyboard::take_key() {
  using Clock = KeyDecoder::Clock;
  for (;;) {
    if (std::string key = decoder_.take(Clock::now(), true); !key.empty())
      return key;
    const int byte = read_byte_if_there();
    if (byte < 0)
      return decoder_.take(Clock::now(), false);
    decoder_.add(static_cast<char>(byte), Clock::now());
  }
}

std::string TerminalKeyboard::poll() {
  redraw_if_resized();
  return take_key();
}

std::string TerminalKeyboard::wait() {
  for (;;) {
    redraw_if_resized();
    std::string key = take_key();
    if (!key.empty())
      return key;
    // Asleep until a byte comes, or until a started key has waited long enough for its rest.
    int timeout_ms = -1;
    if (const auto left = decoder_.wait_left(KeyDecoder::Clock::now()))
      timeout_ms = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(*left).count() + 1);
    pollfd ready{fd_, POLLIN, 0};
    const int n = ::poll(&ready, 1, timeout_ms);
    if (n > 0 && !(ready.revents & POLLIN))
      keyboard_gone();
  }
}

void TerminalKeyboard::drop_typeahead() {
  decoder_.clear();
  while (read_byte_if_there() >= 0) {
  }
}

} // namespace dos
