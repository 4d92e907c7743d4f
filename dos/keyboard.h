#pragma once
// The keyboard as the programs poll it. A key text is "" (none waiting), one character, or
// a 0 byte and the DOS scan code for an extended key.
#include <string>

namespace dos {

class Keyboard {
public:
  virtual ~Keyboard() = default;
  // Never waits.
  virtual std::string poll() = 0;
  // Waits (without spinning) until a key is there and takes it.
  virtual std::string wait() = 0;
  // Drops the keys typed ahead.
  virtual void drop_typeahead() = 0;
};

} // namespace dos
