// The canvas draws as a device context does: right and bottom edges left
// out, thin lines without their last pixel, a current position that stays.
#include "autopilot/canevas.h"

#include <gtest/gtest.h>

#include "autopilot/scene.h"

namespace virelo {
namespace {

// Each test gets a 20 by 20 image filled white, with a canvas drawing into it. image_ is declared
// before canevas_, so it is built before the canvas receives it, and the fill in the body runs
// after both exist.
class Canevas : public ::testing::Test {
 protected:
  Canevas() : image_(20, 20, QImage::Format_RGB32), canevas_(image_) { image_.fill(Qt::white); }

  QColor Pixel(int x, int y) const { return image_.pixelColor(x, y); }
  int Compte(const QColor& couleur) const {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) n += image_.pixelColor(x, y) == couleur;
    return n;
  }

  QImage image_;
  TCanevas canevas_;
};

// The box 2,3 to 8,10 covers columns 2 to 7 and rows 3 to 9. Outline and fill together therefore
// make 6 × 7 = 42 pixels, and column 8 and row 10 stay white.
TEST_F(Canevas, RectangleLeavesOutItsRightAndBottomEdges) {
  canevas_.Brosse(Qt::blue);
  canevas_.Plume(Qt::black);
  canevas_.Rectangle(2, 3, 8, 10);
  EXPECT_EQ(Pixel(2, 3), QColor(Qt::black));
  EXPECT_EQ(Pixel(7, 9), QColor(Qt::black));
  EXPECT_EQ(Pixel(4, 5), QColor(Qt::blue));
  EXPECT_EQ(Pixel(8, 5), QColor(Qt::white));
  EXPECT_EQ(Pixel(5, 10), QColor(Qt::white));
  EXPECT_EQ(Compte(Qt::black) + Compte(Qt::blue), 6 * 7);
}

TEST_F(Canevas, EllipseStaysInsideItsBox) {
  canevas_.Brosse(Qt::blue);
  canevas_.Plume(Qt::black);
  canevas_.Ellipse(8, 8, 12, 12);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (x < 8 || x >= 12 || y < 8 || y >= 12) {
        EXPECT_EQ(Pixel(x, y), QColor(Qt::white)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(Compte(Qt::black), 0);
}

// No pen is set here, so the black checks rely on the canvas's initial pen. The second LineTo
// starts at 10,5 and draws that pixel, which the first line left out.
TEST_F(Canevas, ThinLineLeavesOutItsLastPixelAndMovesThePosition) {
  canevas_.MoveToEx(2, 5);
  canevas_.LineTo(10, 5);
  EXPECT_EQ(Pixel(2, 5), QColor(Qt::black));
  EXPECT_EQ(Pixel(9, 5), QColor(Qt::black));
  EXPECT_EQ(Pixel(10, 5), QColor(Qt::white));
  EXPECT_EQ(canevas_.PositionCourante(), QPoint(10, 5));
  canevas_.LineTo(10, 12);
  EXPECT_EQ(Pixel(10, 5), QColor(Qt::black));
  EXPECT_EQ(Pixel(10, 11), QColor(Qt::black));
  EXPECT_EQ(Pixel(10, 12), QColor(Qt::white));
}

// One dash period is 24 pixels long and starts at x = 0: x 17 is black, x 18 to 23 are white, and
// x 24 is black again.
TEST(CanevasTirets, DashesAreEighteenOnSixOff) {
  QImage image(60, 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanevas canevas(image);
  canevas.StyleDePlume(StylePlume::Tirets);
  canevas.MoveToEx(0, 1);
  canevas.LineTo(60, 1);
  for (int x = 0; x < 60; ++x) {
    const bool trait = x % 24 < 18;
    EXPECT_EQ(image.pixelColor(x, 1) == QColor(Qt::black), trait) << x;
  }
}

// With the reference line at y 150, the checked corridor pixels at 110 and 190 lie 40 either side
// of it. x 20 falls in the 18 to 23 gap of the first dash period.
TEST(Scene, DrawsLineCorridorRingAndLeavesTheRedPenAtTheStart) {
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanevas canevas(image);
  const QColor fond(240, 240, 240);
  DessineScene(canevas, 600, 300, 50, 100, 40, fond);
  EXPECT_EQ(image.pixelColor(599, 0), fond);
  EXPECT_EQ(image.pixelColor(300, 150), QColor(Qt::black));  // reference line
  EXPECT_EQ(image.pixelColor(1, 110), QColor(Qt::black));    // corridor edges, first dash
  EXPECT_EQ(image.pixelColor(1, 190), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(20, 110), fond);                 // between two dashes
  EXPECT_EQ(image.pixelColor(590, 140), QColor(Qt::black));  // arrow head
  EXPECT_EQ(image.pixelColor(48, 100), QColor(Qt::black));   // start ring
  EXPECT_EQ(canevas.PositionCourante(), QPoint(50, 100));
  DessinePas(canevas, 70, 100);
  EXPECT_EQ(image.pixelColor(60, 100), QColor(255, 0, 0));
}

}  // namespace
}  // namespace virelo
