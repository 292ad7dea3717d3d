#pragma once
// Outside text (a file name, a key, an address) shown in a message with its
// control bytes and the bytes that are not UTF-8 escaped ("\x80"), so it can
// neither break or forge lines of the log nor garble the terminal.
#include <string>
#include <string_view>

namespace rm {

std::string Printable(std::string_view text);
// Printable, in double quotes.
inline std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

}  // namespace rm
