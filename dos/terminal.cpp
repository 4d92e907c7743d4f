#include "dos/terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "dos/error.h"
#include "dos/host_files.h"

namespace dos {

namespace {

constexpr std::array<std::string_view, 256> cp437 = {
    " ", "☺", "☻",  "♥",     "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼", "►",  "◄",
    "↕", "‼", "¶",  "§",     "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼", " ", "!", "\"", "#",
    "$", "%", "&",  "'",     "(", ")", "*", "+", ",", "-", ".", "/", "0", "1", "2", "3", "4",  "5",
    "6", "7", "8",  "9",     ":", ";", "<", "=", ">", "?", "@", "A", "B", "C", "D", "E", "F",  "G",
    "H", "I", "J",  "K",     "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",  "Y",
    "Z", "[", "\\", "]",     "^", "_", "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",  "k",
    "l", "m", "n",  "o",     "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}",
    "~", "⌂", "Ç",  "ü",     "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä",  "Å",
    "É", "æ", "Æ",  "ô",     "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á",  "í",
    "ó", "ú", "ñ",  "Ñ",     "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»", "░", "▒", "▓",  "│",
    "┤", "╡", "╢",  "╖",     "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└", "┴", "┬", "├", "─",  "┼",
    "╞", "╟", "╚",  "╔",     "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓",  "╫",
    "╪", "┘", "┌",  "█",     "▄", "▌", "▐", "▀", "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ",  "Θ",
    "Ω", "δ", "∞",  "φ",     "ε", "∩", "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·",  "√",
    "ⁿ", "²", "■",  "\u00a0"};

constexpr std::string_view enlarge_message = "Please enlarge the terminal to 80 x 25";

// DOS colour numbers 0..7 in the order of the ANSI ones.
constexpr std::array<int, 8> ansi_of_dos = {0, 4, 2, 6, 1, 5, 3, 7};

// What a signal handler needs to put the terminal back: plain data, no allocation.
struct TerminalState {
  int keyboard_fd = -1;
  bool raw = false;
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

// ---- key decoding ----

std::string extended(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

constexpr int f1 = 59;

// Cursor keys and F1..F4 by the final letter of their sequence; 0 for none.
int scan_code_of_letter(char letter) {
  switch (letter) {
  case 'A':
    return 72;
  case 'B':
    return 80;
  case 'C':
    return 77;
  case 'D':
    return 75;
  case 'H':
    return 71;
  case 'F':
    return 79;
  case 'P':
    return f1;
  case 'Q':
    return f1 + 1;
  case 'R':
    return f1 + 2;
  case 'S':
    return f1 + 3;
  default:
    return 0;
  }
}

// The "ESC [ n ~" keys by n; 0 for none.
int scan_code_of_number(int n) {
  switch (n) {
  case 1:
  case 7:
    return 71; // Home
  case 2:
    return 82; // Ins
  case 3:
    return 83; // Del
  case 4:
  case 8:
    return 79; // End
  case 5:
    return 73; // PgUp
  case 6:
    return 81; // PgDn
  case 23:
    return 133; // F11
  case 24:
    return 134; // F12
  default:
    if (n >= 11 && n <= 15)
      return f1 + n - 11; // F1..F5
    if (n >= 17 && n <= 21)
      return f1 + 5 + n - 17; // F6..F10
    return 0;
  }
}

KeyDecoding key_or_drop(int scan_code, std::size_t used) {
  return {scan_code ? extended(scan_code) : std::string(), used};
}

KeyDecoding incomplete(std::string_view bytes, bool rest_may_follow) {
  return {std::string(), rest_may_follow ? 0 : bytes.size()};
}

KeyDecoding decode_csi(std::string_view bytes, bool rest_may_follow) {
  if (bytes.size() > 2 && bytes[2] == '[') { // the Linux console's F1..F5: ESC [ [ A..E
    if (bytes.size() < 4)
      return incomplete(bytes, rest_may_follow);
    const char c = bytes[3];
    return key_or_drop(c >= 'A' && c <= 'E' ? f1 + (c - 'A') : 0, 4);
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3f)
    ++i;
  const std::size_t parameters_end = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2f)
    ++i;
  if (i == bytes.size())
    return incomplete(bytes, rest_may_follow);
  const char final_byte = bytes[i];
  if (final_byte < 0x40 || final_byte > 0x7e) // broken off: drop it, keep what follows
    return {std::string(), i};
  if (final_byte != '~')
    return key_or_drop(scan_code_of_letter(final_byte), i + 1);
  // No key has a number above two digits; a longer one is an unknown key, never a wrap.
  int n = 0;
  for (std::size_t k = 2; k < parameters_end && bytes[k] >= '0' && bytes[k] <= '9'; ++k)
    if (n <= 999)
      n = n * 10 + (bytes[k] - '0');
  return key_or_drop(scan_code_of_number(n), i + 1);
}

// The DOS scan code of Alt with a letter or digit (terminals send Esc and the character);
// 0 for other characters.
int alt_scan_code(char c) {
  constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int row_start[] = {16, 30, 44};
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (int r = 0; r < 3; ++r)
    if (const auto at = rows[r].find(lower); at != std::string_view::npos)
      return row_start[r] + static_cast<int>(at);
  if (c >= '1' && c <= '9')
    return 120 + (c - '1');
  if (c == '0')
    return 129;
  return 0;
}

KeyDecoding decode_escape(std::string_view bytes, bool rest_may_follow) {
  if (bytes.size() == 1)
    return rest_may_follow ? KeyDecoding{} : KeyDecoding{"\x1b", 1};
  if (bytes[1] == '[')
    return decode_csi(bytes, rest_may_follow);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3)
      return incomplete(bytes, rest_may_follow);
    return key_or_drop(scan_code_of_letter(bytes[2]), 3);
  }
  if (const int scan_code = alt_scan_code(bytes[1]))
    return {extended(scan_code), 2}; // Alt+letter: an extended key, never the letter itself
  return {"\x1b", 1};                // Esc, and the next byte is a key of its own
}

// A character typed in UTF-8: its code page 437 byte, dropped when the page lacks it.
KeyDecoding decode_utf8(std::string_view bytes, bool rest_may_follow) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  if (length == 1 || lead > 0xf4)
    return {std::string(), 1};
  if (bytes.size() < length) {
    for (std::size_t k = 1; k < bytes.size(); ++k)
      if ((static_cast<unsigned char>(bytes[k]) & 0xc0) != 0x80)
        return {std::string(), k};
    return incomplete(bytes, rest_may_follow);
  }
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(bytes[k]) & 0xc0) != 0x80)
      return {std::string(), k};
  const std::string_view character = bytes.substr(0, length);
  for (int b = 128; b < 256; ++b)
    if (cp437[b] == character)
      return {std::string(1, static_cast<char>(b)), length};
  return {std::string(), length};
}

} // namespace

std::string_view cp437_glyph(unsigned char byte) { return cp437[byte]; }

KeyDecoding decode_key(std::string_view bytes, bool rest_may_follow) {
  if (bytes.empty())
    return {};
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == 0x1b)
    return decode_escape(bytes, rest_may_follow);
  if (first == 0x7f || first == 0x08)
    return {"\b", 1};
  if (first == 0)
    return {extended(3), 1}; // Ctrl+@, as DOS gives it
  if (first < 0x80)
    return {std::string(1, static_cast<char>(first)), 1};
  return decode_utf8(bytes, rest_may_follow);
}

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
      out += cp437[cell.byte];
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
  if (tcgetattr(terminal_fd, &terminal.original) == 0)
    set_raw_mode();
}

TerminalKeyboard::~TerminalKeyboard() { restore_terminal(); }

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
  for (;;) {
    if (!pending_.empty()) {
      const KeyDecoding decoded = decode_key(pending_, true);
      if (decoded.used > 0) {
        pending_.erase(0, decoded.used);
        if (!decoded.key.empty())
          return decoded.key;
        continue;
      }
    }
    const int byte = read_byte_if_there();
    if (byte < 0) {
      if (pending_.empty() || std::chrono::steady_clock::now() - pending_since_ < escape_wait)
        return {};
      const KeyDecoding decoded = decode_key(pending_, false);
      pending_.erase(0, decoded.used);
      if (!decoded.key.empty())
        return decoded.key;
      continue;
    }
    if (pending_.empty())
      pending_since_ = std::chrono::steady_clock::now();
    pending_ += static_cast<char>(byte);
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
    int timeout_ms = -1;
    if (!pending_.empty()) {
      const auto waited = std::chrono::steady_clock::now() - pending_since_;
      timeout_ms = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(escape_wait - waited).count() + 1);
      timeout_ms = std::max(timeout_ms, 0);
    }
    pollfd ready{fd_, POLLIN, 0};
    const int n = ::poll(&ready, 1, timeout_ms);
    if (n > 0 && !(ready.revents & POLLIN))
      keyboard_gone();
  }
}

void TerminalKeyboard::drop_typeahead() {
  pending_.clear();
  while (read_byte_if_there() >= 0) {
  }
}

// ---- program start ----

namespace {

// Nothing of this program is passed on: every file but the terminal is closed by execv.
void close_files_on_exec() {
  DIR *folder = opendir("/proc/self/fd");
  if (!folder) {
    for (int fd = 3; fd < 1024; ++fd)
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    return;
  }
  while (const dirent *entry = readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (fd > 2)
      fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  closedir(folder);
}

int error_of_exec(int err) {
  switch (err) {
  case ENOENT:
  case ENOTDIR:
    return file_not_found;
  case EMFILE:
  case ENFILE:
    return too_many_files;
  case E2BIG:
  case ENOMEM:
    return out_of_memory;
  default:
    return path_file_access_error;
  }
}

} // namespace

void ExecLauncher::start(const std::filesystem::path &host_file, std::string_view dos_name) {
  close_files_on_exec();
  const bool was_raw = terminal.raw;
  restore_terminal();
  std::string program_name(dos_name);
  char *argv[] = {program_name.data(), nullptr};
  ::execv(host_file.c_str(), argv);
  const int err = errno;
  // Still here: this program goes on to its run-time error report.
  if (was_raw)
    set_raw_mode();
  if (terminal.display)
    terminal.display->forget_shown();
  throw RuntimeError(error_of_exec(err));
}

} // namespace dos
