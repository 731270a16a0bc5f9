// Virelo, the autopilot test bench of the Nebbix controller library.
#include "autopilot/Demarrage.h"

int main(int argc, char** argv) { return LanceVirelo(argc, argv); }
