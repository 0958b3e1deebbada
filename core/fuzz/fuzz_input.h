// Turns fuzzer bytes into field texts: every two bytes are one UTF-16 code unit, so that any
// text a field can hold (lone surrogates and NUL included) can be produced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

inline std::u16string Utf16(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return text;
}

// Splits the text at U+FFFF into at most `count` pieces, padding with empty texts.
inline std::vector<std::u16string> Pieces(const std::u16string& text, std::size_t count) {
  std::vector<std::u16string> pieces(1);
  for (char16_t c : text) {
    if (c == u'\uFFFF' && pieces.size() < count) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  pieces.resize(count);
  return pieces;
}

}  // namespace fuzz
