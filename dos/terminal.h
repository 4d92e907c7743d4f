#pragma once
// The user's terminal as the DOS text screen and keyboard: the screen model drawn in the
// top-left 80 x 25, and raw keys decoded into DOS key texts. The terminal is put back as it
// was on every way out.
#include <unistd.h>

#include <array>
#include <string>

#include "dos/key_decoder.h"
#include "dos/keyboard.h"
#include "dos/screen.h"

namespace dos {

// Draws the screen model with absolute cursor addressing and auto-wrap off, repainting only
// the cells that changed. Never switches to an alternate screen and never clears what the
// terminal shows when the program ends, so the next program starts on the same picture.
class TerminalDisplay : public Display {
public:
  explicit TerminalDisplay(int terminal_fd = STDOUT_FILENO);
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay &) = delete;
  TerminalDisplay &operator=(const TerminalDisplay &) = delete;

  void refresh(const Screen &screen) override;

  // After the terminal changed size: the enlarge message, or the whole model again.
  void redraw_after_resize();
  // The terminal's picture is no longer known (modes reset): the next refresh paints all.
  void forget_shown() { painted_ = false; }

private:
  bool terminal_fits() const;
  void show_enlarge_message();

  int fd_;
  const Screen *screen_ = nullptr;
  std::array<std::array<Cell, Screen::columns>, Screen::rows> shown_{};
  bool painted_ = false; // shown_ is what the terminal shows
  bool size_checked_ = false;
  bool fits_ = true;
};

// Raw keys, no echo, set with TCSANOW so keys typed ahead are kept. Bytes are read one key
// at a time, so what is typed after a key stays queued in the terminal, across a program
// start too. Ctrl+C still ends the program at once (exit status 130).
class TerminalKeyboard : public Keyboard {
public:
  explicit TerminalKeyboard(int terminal_fd = STDIN_FILENO);
  ~TerminalKeyboard() override;
  TerminalKeyboard(const TerminalKeyboard &) = delete;
  TerminalKeyboard &operator=(const TerminalKeyboard &) = delete;

  std::string poll() override;
  std::string wait() override; // sleeps in poll(2)
  void drop_typeahead() override;

private:
  std::string take_key();
  int read_byte_if_there(); // -1 when nothing is waiting

  int fd_;
  KeyDecoder decoder_;
};

// Modes, colours and cursor back as the terminal had them, the cursor on the row after the
// last output; what is on the terminal stays. Safe to call more than once, and from a
// signal handler.
void restore_terminal();
// After restore_terminal, should no other program start: raw keys again, and the display
// paints the whole screen at its next refresh.
void resume_terminal();

} // namespace dos
