// The simulation window: a vehicle crosses the drawing area and a fuzzy
// controller steers it back to the reference line at every tick.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

#include "autopilot/canevas.h"

class QLabel;
class QPushButton;
class QTimer;

class TMainFrm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TMainFrm1(QWidget* parent = nullptr);

  QLabel* IBraquage;
  QLabel* Label2;
  QPushButton* BStart;
  QPushButton* BAide;
  QTimer* Timer1;

  std::string NomFichier;  // full path of the controller description file
  double Orientation = 0.0;
  double BraquageMaxi = 0.0;
  std::int32_t PositionX = 0;
  std::int32_t PositionY = 0;
  std::int32_t Increment = 0;
  std::int32_t DemiLargeur = 0;

  // The picture of the client area, kept so that it survives repaints.
  const QImage& Image() const { return image_; }

 public slots:
  void BStartClick();
  void BAideClick();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();
  void FormClose();
  void UnPas();
  // Stops the timer, then shows the message in a box titled with the program's name.
  void ArreteAvecMessage(const QString& message);

  QImage image_;
  virelo::TCanevas canevas_;
  bool montree_ = false;
};

// The one simulation window, the program's main window.
extern TMainFrm1* MainFrm1;
