// Writing a double with {fmt}: "{:.Ne}" and "{:.Nf}" round and lay out as std::to_chars does.
#include <cstdlib>

// A broken invariant inside {fmt} cannot arise from the calls made here; should one ever, the
// program stops instead of printing (fprintf) or throwing.
#define FMT_ASSERT(condition, message) ((condition) ? (void)0 : std::abort())
#define FMT_THROW(error) std::abort()
// Digits are never grouped here: no locale is asked for a separator.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','

#include <fmt/compile.h>

#include <cstddef>
#include <iterator>
#include <system_error>

#include "core/float_chars_portable.h"

namespace core::float_chars::portable {
namespace {

// An output iterator of this file's own, one type per format, so that the compiler can leave out
// the forms never asked for (the hexadecimal one writes through snprintf).
template <std::chars_format>
struct Chars {
  using iterator_category = std::output_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = char*;
  using reference = char&;

  char& operator*() const { return *next; }
  Chars& operator++() {
    ++next;
    return *this;
  }
  Chars operator++(int) { return {next++}; }

  char* next;
};

// format_to_n writes at most the room given and counts the rest, so no text overruns [first, last).
template <std::chars_format format, class Layout>
std::to_chars_result Write(char* first, char* last, Layout layout, double x, int precision) {
  const auto room = static_cast<std::size_t>(last - first);
  const auto written = fmt::format_to_n(Chars<format>{first}, room, layout, x, precision);
  if (written.size > room) return {last, std::errc::value_too_large};
  return {written.out.next, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double x, std::chars_format format,
                             int precision) {
  return format == std::chars_format::fixed
             ? Write<std::chars_format::fixed>(first, last, FMT_COMPILE("{:.{}f}"), x, precision)
             : Write<std::chars_format::scientific>(first, last, FMT_COMPILE("{:.{}e}"), x,
                                                    precision);
}

}  // namespace core::float_chars::portable
