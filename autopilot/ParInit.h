// The initial-parameters dialog: the vehicle's start before every run.
#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog closes with: OK, or Cancel (its button, Esc, the close box).
enum ResultatModal { mrOk = 1, mrCancel = 2 };

class TParam : public QDialog {
  Q_OBJECT

 public:
  explicit TParam(QWidget* parent = nullptr);

  // Set by OK, read by the simulation window after OK.
  std::int32_t PositionX = 0;
  std::int32_t PositionY = 0;
  std::int32_t Increment = 0;
  std::int32_t DemiLargeur = 0;
  double Orientation = 0.0;
  double BraquageMaxi = 0.0;

  QFrame* Bevel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Y;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QLineEdit* CPositionX;
  QLineEdit* CPositionY;
  QComboBox* CIncrement;
  QComboBox* COrientation;
  QComboBox* CBraquageMaxi;

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void OKBtnClick();

 private:
  void FormShow();
};

// The one dialog, created at start-up.
extern TParam* Param;
