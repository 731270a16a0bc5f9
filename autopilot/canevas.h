// A drawing surface with the few operations of a Windows device context that
// the autopilot uses: a solid brush, a solid or dashed pen, Rectangle, Ellipse,
// MoveToEx and LineTo, with right and bottom edges excluded as in GDI. It draws
// into an image that its owner keeps, so the picture survives repaints.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace virelo {

enum class StylePlume { Plein, Tirets };

// The colour of button faces (clBtnFace) where no style supplies one.
inline const QColor CouleurFaceBouton{240, 240, 240};

class TCanevas {
 public:
  explicit TCanevas(QImage& image) : image_(image) {}

  void Brosse(const QColor& couleur) { brosse_ = couleur; }
  void Plume(const QColor& couleur) { plume_ = couleur; }
  void LargeurPlume(int largeur) { largeur_ = largeur; }
  void StyleDePlume(StylePlume style) { style_ = style; }

  // Fills the box (left, top)-(right, bottom) with the brush and outlines it with the pen.
  void Rectangle(int gauche, int haut, int droite, int bas);
  // The ellipse inscribed in the box, filled and outlined.
  void Ellipse(int gauche, int haut, int droite, int bas);
  void MoveToEx(int x, int y) { position_ = {x, y}; }
  // A line from the current position to (x, y), which becomes the current position.
  void LineTo(int x, int y);

  QPoint PositionCourante() const { return position_; }

 private:
  QImage& image_;
  QColor brosse_ = Qt::white;
  QColor plume_ = Qt::black;
  int largeur_ = 1;
  StylePlume style_ = StylePlume::Plein;
  QPoint position_;  // lasts from one drawing to the next, as in a device context
};

}  // namespace virelo
