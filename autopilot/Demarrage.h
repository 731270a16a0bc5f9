// The start of the program: the application, its three windows, the message loop.
#pragma once

#include <functional>
#include <memory>

class TMainFrm1;

// Creates the three windows: the main window MainFrm1, which owns the
// dialog Param and the help box BoiteAide, all hidden.
std::unique_ptr<TMainFrm1> CreeFenetres();

// Runs Virelo until its main window closes. `auDemarrage`, when given, runs
// once the message loop has started (a test build drives the windows with it).
int LanceVirelo(int argc, char** argv, const std::function<void()>& auDemarrage = {});
