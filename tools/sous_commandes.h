// The subcommands of the nebbix command, one file each.
#pragma once

#include <span>
#include <string_view>

namespace nebbix::outils {

// Each takes the arguments after its name and returns the exit code.
int Simulate(std::span<const std::string_view> arguments);

}  // namespace nebbix::outils
