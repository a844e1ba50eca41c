// The Morse code table shared by the three encoders, and the end-of-work code.
#pragma once

#include <string>
#include <string_view>

namespace morse_table {

// The code of one input byte: letters in either case, digits, full stop, comma, hyphen-minus,
// question mark and space. Every other byte has no code, given as the empty text.
std::string_view morse_code_of(unsigned char character);

// Appends to out, for every byte of text in order, its code (or nothing) and one space: the
// encoders' output for a run of characters, built from a table of every byte's code and space.
void append_codes_with_spaces(std::string_view text, std::string& out);

// Written once, after the last character has been encoded.
inline constexpr std::string_view end_of_work_code = "...-.-";

}  // namespace morse_table
