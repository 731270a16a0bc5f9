// The subcommands of the nebbix command, one file each.
#pragma once

#include <span>
#include <string_view>

namespace nebbix::outils {

// Each takes the arguments after its name and returns the exit code.
int Simulate(std::span<const std::string_view> arguments);
int Query(std::span<const std::string_view> arguments);
int Describe(std::span<const std::string_view> arguments);
int Explain(std::span<const std::string_view> arguments);
int Check(std::span<const std::string_view> arguments);
int Plot(std::span<const std::string_view> arguments);
int Surface(std::span<const std::string_view> arguments);
int ExportFll(std::span<const std::string_view> arguments);

}  // namespace nebbix::outils
