#include "autopilot/canevas.h"

#include <QPainter>
#include <QPen>

namespace virelo {

namespace {

QPen PlumeQt(const QColor& couleur, int largeur, StylePlume style) {
  QPen pen(couleur);
  pen.setWidth(largeur);
  if (largeur <= 1) {
    // A thin line leaves out its last pixel, as GDI's does.
    pen.setCapStyle(Qt::FlatCap);
    // GDI's dash: 18 pixels drawn, 6 left out.
    if (style == StylePlume::Tirets) pen.setDashPattern({18, 6});
  } else {
    // Wider pens are geometric in GDI: round ends and joins, never dashed.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

}  // namespace

void TCanevas::Rectangle(int gauche, int haut, int droite, int bas) {
  if (droite <= gauche || bas <= haut) return;
  QPainter p(&image_);
  p.fillRect(gauche, haut, droite - gauche, bas - haut, brosse_);
  p.setPen(PlumeQt(plume_, largeur_, style_));
  p.setBrush(Qt::NoBrush);
  // The outline runs along the cells inside the box.
  p.drawRect(gauche, haut, droite - gauche - 1, bas - haut - 1);
}

void TCanevas::Ellipse(int gauche, int haut, int droite, int bas) {
  if (droite <= gauche || bas <= haut) return;
  QPainter p(&image_);
  p.setPen(PlumeQt(plume_, largeur_, style_));
  p.setBrush(brosse_);
  p.drawEllipse(gauche, haut, droite - gauche - 1, bas - haut - 1);
}

void TCanevas::LineTo(int x, int y) {
  QPainter p(&image_);
  p.setPen(PlumeQt(plume_, largeur_, style_));
  p.drawLine(position_, QPoint(x, y));
  position_ = {x, y};
}

}  // namespace virelo
