// The help box: a fixed French text about the toy, shown without waiting.
#pragma once

#include <QDialog>
#include <QStringList>

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TBoiteAide : public QDialog {
  Q_OBJECT

 public:
  explicit TBoiteAide(QWidget* parent = nullptr);

  // The 28 lines of the help text.
  static QStringList Texte();

  QFrame* Bevel1;
  QPushButton* OKBtn;
  QPlainTextEdit* Memo1;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void OKBtnClick();
};

// The one help box, created at start-up.
extern TBoiteAide* BoiteAide;
