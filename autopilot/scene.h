// The picture of a run: the scene drawn at its start, then one segment a tick.
// The window and the headless simulation draw through these same functions.
#pragma once

#include <QColor>

#include "autopilot/canevas.h"

namespace virelo {

// Clears the area (largeur x hauteur) to `fond`, draws the reference line with
// its arrow head, the dashed corridor of half width `demiLargeur` and the start
// ring at (x, y); leaves the pen of the trace (red, 2) at (x, y).
void DessineScene(TCanevas& canevas, int largeur, int hauteur, int x, int y, int demiLargeur,
                  const QColor& fond);

// The segment of one tick, from where the trace stands to (x, y).
inline void DessinePas(TCanevas& canevas, int x, int y) { canevas.LineTo(x, y); }

}  // namespace virelo
