// Where the running program lives: its controller file sits beside it.
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// The text of `chemin` up to and including its last "/"; empty without one.
std::string RepertoireDe(std::string_view chemin);

// The directory of the running program file, with its trailing separator.
std::string RepertoireProgramme();

}  // namespace virelo
