#pragma once

#include <string_view>

namespace Utils {

// A double written the way the game's texts show plain numbers: the shortest text that reads back as the
// same value, in fixed notation ("250", "0.6", "-3.25") and in exponent notation from 1E+15 up and below
// 1E-04 ("1.5E+20", "1E-05"). Kept in its own buffer, so writing a counter every frame allocates nothing.
class DoubleText {
 public:
  explicit DoubleText(double value);
  std::string_view View() const { return {_buffer, static_cast<std::size_t>(_length)}; }

 private:
  char _buffer[40];
  int _length = 0;
};

}  // namespace Utils
