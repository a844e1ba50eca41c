// The Morse code table shared by the three encoders, and the end-of-work code.
#pragma once

#include <string_view>

namespace morse {

// The code of one input byte: letters in either case, digits, full stop, comma, hyphen-minus,
// question mark and space. Every other byte has no code, given as the empty text.
std::string_view morse_code_of(unsigned char c);

// Written once, after the last character has been encoded.
inline constexpr std::string_view end_of_work_code = "...-.-";

}  // namespace morse
