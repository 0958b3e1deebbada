// The core's number texts through the portable floating-point conversions (fast_float and {fmt},
// as built for WebAssembly), for timing beside the standard library's in the same
// run: number_text.cpp built a second time over them (bench/CMakeLists.txt).
#pragma once

#include <string>
#include <string_view>

std::u16string PortableNumberToText(double x);
std::u16string PortableFormatResult(std::u16string_view text);
