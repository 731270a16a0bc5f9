/*
 * Draws a run's start picture through TCanevas, whose pen, brush and current position persist
 * between calls. The order of the setter calls therefore decides each stroke, and the function
 * ends by setting the pen that the ticks' LineTo calls use.
 */
#include "autopilot/scene.h"

#include "autopilot/pilotage.h"

namespace virelo {

void DessineScene(TCanevas& c, int largeur, int hauteur, int x, int y, int demiLargeur,
                  const QColor& fond) {
  const int m = Milieu(hauteur);

  c.Brosse(fond);
  c.StyleDePlume(StylePlume::Plein);
  c.LargeurPlume(1);
  // Pen and brush share the background colour, so the clearing rectangle leaves no outline.
  c.Plume(fond);
  c.Rectangle(0, 0, largeur, hauteur);

  c.Plume(Qt::black);
  c.LargeurPlume(2);
  c.MoveToEx(0, m);
  c.LineTo(largeur, m);

  c.LargeurPlume(1);
  c.MoveToEx(largeur - 10, m - 10);
  c.LineTo(largeur, m);
  c.MoveToEx(largeur - 10, m + 10);
  c.LineTo(largeur, m);

  c.StyleDePlume(StylePlume::Tirets);
  c.MoveToEx(0, m - demiLargeur);
  c.LineTo(largeur, m - demiLargeur);
  c.MoveToEx(0, m + demiLargeur);
  c.LineTo(largeur, m + demiLargeur);

  c.StyleDePlume(StylePlume::Plein);
  c.Ellipse(x - 2, y - 2, x + 2, y + 2);
  // This sets the current position where the first tick's segment begins.
  c.MoveToEx(x, y);

  c.LargeurPlume(2);
  c.Plume(QColor(255, 0, 0));
}

}  // namespace virelo
