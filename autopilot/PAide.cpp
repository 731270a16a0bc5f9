/*
 * Builds the help box: a fixed French text in a disabled plain-text view inside a sunken frame,
 * and a close button that only hides the box. The main window shows the one instance modelessly
 * and reuses it, and showEvent centres it at each showing. Esc is swallowed, so the button or the
 * close box are the only ways to dismiss it.
 */
#include "autopilot/PAide.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "autopilot/fiche.h"

TBoiteAide* BoiteAide = nullptr;

// Each string is one line of the text. The empty strings become blank lines once the constructor
// joins the list with newlines, and the final empty one leaves a trailing newline.
QStringList TBoiteAide::Texte() {
  return {
      QStringLiteral("Ce programme jouet illustre le contrôleur flou de l'histoire."),
      QString(),
      QStringLiteral("La trajectoire idéale est une droite horizontale au niveau 150 (Etant à peu près "),
      QStringLiteral("nul en géométrie, et allergique aux calculs angulaires, je simplifie... ). "),
      QString(),
      QStringLiteral("Les lignes qui se dessinent en pointillé délimitent le fuseau d'analyse de la "),
      QStringLiteral("distance (à gauche du fuseau, IDistance=0 ; à droite du fuseau, IDistance=100)."),
      QString(),
      QStringLiteral("La plage utile d'analyse de l'angle téta est volontairement limitée à + ou - 1 radian"),
      QStringLiteral("(à gauche de la plage, ITéta=0 ; à droite de la plage, ITéta=100)."),
      QString(),
      QStringLiteral("Le contrôleur flou n'utilise pas ici la vitesse. Pour y remédier, la largeur du"),
      QStringLiteral("fuseau en dépend (elle est égale à 4 fois l'incrément)."),
      QString(),
      QStringLiteral("Pour démarrer le test, il faut appuyer sur le bouton Start et régler les paramètres "),
      QStringLiteral("initiaux de l'engin."),
      QString(),
      QStringLiteral("\"Position Y\" définit la position initiale de l'engin. En dessous de 150, on est à "),
      QStringLiteral("gauche de la trajectoire ; au-dessus, on est à droite."),
      QStringLiteral("\"Increment\" contrôle la vitesse de l'engin."),
      QStringLiteral("\"Orientation initiale\" définit l'orientation initiale."),
      QStringLiteral("\"braquage maximum\" permet de définir la manoeuvrabilité de l'engin."),
      QString(),
      QStringLiteral("A chaque demi-seconde, le programme interroge le contrôleur et ajuste la "),
      QStringLiteral("direction."),
      QString(),
      QStringLiteral("Amuse-toi bien."),
      QString(),
  };
}

TBoiteAide::TBoiteAide(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quid ?"));
  setFont(virelo::PoliceFiche());
  // The client area is 512 x 416. The frame spans x 8 to 417, and the button sits to its right at
  // x 428.
  virelo::BordureDialogue(this, 512, 416);

  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(8, 8, 409, 393);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  OKBtn = new QPushButton(QStringLiteral("Fermer"), this);
  OKBtn->setGeometry(428, 8, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TBoiteAide::OKBtnClick);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(16, 24, 393, 369);
  Memo1->setPlainText(Texte().join(QLatin1Char('\n')));
  // Disabled, so the text cannot be edited or take the focus.
  Memo1->setEnabled(false);

  setTabOrder(OKBtn, Memo1);
}

void TBoiteAide::showEvent(QShowEvent* event) {
  // Centring comes before the base handler, at every showing.
  virelo::CentreSurEcran(this);
  QDialog::showEvent(event);
}

// The box has no cancel button: Esc does nothing.
void TBoiteAide::keyPressEvent(QKeyEvent* event) {
  // QDialog maps Esc to reject(), which would close the box. Accepting the event here stops it
  // before that.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Hiding keeps the instance and its text for the next showing. A modeless box has no result to
// return.
void TBoiteAide::OKBtnClick() { hide(); }
