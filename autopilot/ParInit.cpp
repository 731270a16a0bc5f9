/*
 * Builds the modal start dialog and turns its choices into the vehicle's start values. The main
 * window calls exec(). At each showing, FormShow gives untouched lists their defaults and resets
 * X. OK copies the fields into the public members and closes with mrOk. Cancel, Esc and the close
 * box close with mrCancel and leave the members as they were.
 */
#include "autopilot/ParInit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

#include "autopilot/pilotage.h"
#include "autopilot/fiche.h"
#include "support/nombres.h"
#include "support/texte.h"

TParam* Param = nullptr;

namespace {

// The label is placed at its designed position and sized to its text.
QLabel* Etiquette(QWidget* parent, int gauche, int haut, const QString& texte) {
  auto* label = new QLabel(texte, parent);
  label->move(gauche, haut);
  label->adjustSize();
  return label;
}

// Up to three digits, every one optional, blanks shown as "_".
QLineEdit* ChampTroisChiffres(QWidget* parent, int gauche, int haut) {
  auto* champ = new QLineEdit(parent);
  champ->setGeometry(gauche, haut, 33, 21);
  // In the mask, 0 allows a digit without requiring one, and _ is shown for each blank position.
  champ->setInputMask(QStringLiteral("000;_"));
  champ->setMaxLength(3);
  // Three spaces leave the field empty, displayed as "___".
  champ->setText(QStringLiteral("   "));
  return champ;
}

// A pick-only list of the numbers, each followed by unite, with nothing selected.
template <std::size_t N>
QComboBox* Liste(QWidget* parent, int gauche, int haut, const std::array<std::int32_t, N>& nombres,
                 const QString& unite = {}) {
  auto* liste = new QComboBox(parent);
  liste->setGeometry(gauche, haut, 65, 21);
  liste->setEditable(false);
  for (const std::int32_t n : nombres) liste->addItem(QString::number(n) + unite);
  // Index -1 marks a list the user never touched, which FormShow then fills with a default.
  liste->setCurrentIndex(-1);
  return liste;
}

std::int32_t EntierDuTexte(const QString& texte) { return nebbix::EntierDuTexte(texte.toStdString()); }

}  // namespace

TParam::TParam(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Paramètres initiaux"));
  setFont(virelo::PoliceFiche());
  virelo::BordureDialogue(this, 321, 197);

  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(8, 8, 217, 177);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  Label1 = Etiquette(this, 16, 16, QStringLiteral("Position initiale"));
  Label2 = Etiquette(this, 32, 40, QStringLiteral("X"));
  Y = Etiquette(this, 32, 64, QStringLiteral("Y"));
  Label6 = Etiquette(this, 96, 64, QStringLiteral("Mini = 0 Maxi=300"));
  Label7 = Etiquette(this, 96, 80, QStringLiteral("Trajectoire = 150"));
  Label3 = Etiquette(this, 32, 112, QStringLiteral("Increment"));
  Label4 = Etiquette(this, 32, 136, QStringLiteral("Orientation initiale"));
  Label5 = Etiquette(this, 32, 160, QStringLiteral("Braquage maximum"));

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setGeometry(236, 8, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TParam::OKBtnClick);

  CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
  CancelBtn->setGeometry(236, 38, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &TParam::reject);

  CPositionX = ChampTroisChiffres(this, 56, 32);
  // X cannot be edited. FormShow resets it to 50 at every showing.
  CPositionX->setEnabled(false);
  CPositionY = ChampTroisChiffres(this, 56, 56);

  // The lists show degrees, but OKBtnClick maps each index to the radian table of the same order.
  CIncrement = Liste(this, 144, 104, virelo::Increments);
  COrientation = Liste(this, 144, 128, virelo::DegresOrientation, QStringLiteral("°"));
  CBraquageMaxi = Liste(this, 144, 152, virelo::DegresBraquage, QStringLiteral("°"));

  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, CPositionX);
  setTabOrder(CPositionX, CPositionY);
  setTabOrder(CPositionY, CIncrement);
  setTabOrder(CIncrement, COrientation);
  setTabOrder(COrientation, CBraquageMaxi);
}

void TParam::showEvent(QShowEvent* event) {
  FormShow();
  // Centred on the screen at every showing.
  virelo::CentreSurEcran(this);
  QDialog::showEvent(event);
}

void TParam::FormShow() {
  // Defaults are an increment of 20 (index 3), a heading of 0° (index 6) and a steering limit of
  // 45° (index 2). Later showings keep the user's previous picks.
  if (CIncrement->currentIndex() < 0) CIncrement->setCurrentIndex(3);
  if (COrientation->currentIndex() < 0) COrientation->setCurrentIndex(6);
  if (CBraquageMaxi->currentIndex() < 0) CBraquageMaxi->setCurrentIndex(2);
  // A blank, then 5 and 0: the mask keeps a blank position as its blank character.
  CPositionX->setText(QStringLiteral("_50"));
}

void TParam::OKBtnClick() {
  // displayText keeps the underscore of each blank position, for example "_50" for X.
  PositionX = EntierDuTexte(CPositionX->displayText());
  PositionY = EntierDuTexte(CPositionY->displayText());
  // A list still at -1 leaves the member at its previous value.
  if (const int i = CIncrement->currentIndex(); i >= 0) Increment = virelo::Increments[i];
  if (const int i = COrientation->currentIndex(); i >= 0)
    Orientation = virelo::AnglesOrientation[i];
  if (const int i = CBraquageMaxi->currentIndex(); i >= 0)
    BraquageMaxi = virelo::AnglesBraquage[i];
  // The corridor half width is twice the step, so the corridor is four steps wide. For example, an
  // increment of 20 gives 40 px either side of the line at 150.
  DemiLargeur = 2 * Increment;
  // done(mrOk) makes exec() return 1, the value BStartClick checks for.
  done(mrOk);
}

// Cancel, Esc and the close box all close with Cancel.
void TParam::reject() { done(mrCancel); }
