/*
 * Start takes the vehicle's start from the modal TParam, draws the scene into image_ and starts a
 * 500 ms timer. Each tick builds a Vehicule from the members, asks the fuzzy controller for an
 * answer from the two indices, advances the vehicle and draws one segment. All drawing goes
 * through canevas_ into image_, and paintEvent copies image_ to the screen, so every drawing must
 * be followed by update(). A run ends on a controller error, a missing controller file or leaving
 * the area. ArreteAvecMessage stops the timer before its box opens.
 */
#include "autopilot/MainFrm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <exception>

#include "autopilot/PAide.h"
#include "autopilot/ParInit.h"
#include "autopilot/fiche.h"
#include "autopilot/pilotage.h"
#include "autopilot/repertoire.h"
#include "autopilot/scene.h"
#include "nebbix.h"

TMainFrm1* MainFrm1 = nullptr;

TMainFrm1::TMainFrm1(QWidget* parent)
    : QWidget(parent),
      image_(virelo::LargeurZone, virelo::HauteurZone, QImage::Format_RGB32),
      canevas_(image_) {
  setWindowTitle(QStringLiteral("Test du Virelo"));
  setFont(virelo::PoliceFiche());
  virelo::BordureDialogue(this, virelo::LargeurZone, virelo::HauteurZone);
  move(241, 257);
  // Until the first run, the area shows the same colour as the widget background.
  image_.fill(palette().color(QPalette::Button));

  IBraquage = new QLabel(QStringLiteral("N/A!"), this);
  IBraquage->setGeometry(560, 272, 35, 20);
  QFont grasse = virelo::PoliceFiche(16);
  grasse.setBold(true);
  IBraquage->setFont(grasse);
  QPalette bleu = IBraquage->palette();
  bleu.setColor(QPalette::WindowText, Qt::blue);
  IBraquage->setPalette(bleu);
  IBraquage->setAutoFillBackground(true);

  Label2 = new QLabel(QStringLiteral("Indice de braquage"), this);
  // Sized to its text, as designed (92 x 13 in MS Sans Serif).
  Label2->move(456, 275);
  Label2->adjustSize();
  Label2->setAutoFillBackground(true);

  BStart = new QPushButton(QStringLiteral("Start"), this);
  BStart->setGeometry(520, 8, 75, 25);
  connect(BStart, &QPushButton::clicked, this, &TMainFrm1::BStartClick);

  BAide = new QPushButton(QStringLiteral("Aide"), this);
  BAide->setGeometry(520, 40, 75, 25);
  connect(BAide, &QPushButton::clicked, this, &TMainFrm1::BAideClick);
  setTabOrder(BStart, BAide);

  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TMainFrm1::Timer1Timer);
}

void TMainFrm1::showEvent(QShowEvent* event) {
  // showEvent fires again each time the window is shown again; the flag limits FormShow to the
  // first showing.
  if (!montree_) {
    montree_ = true;
    FormShow();
  }
  QWidget::showEvent(event);
}

// When the program's directory cannot be read, RepertoireProgramme returns an empty string and the
// bare file name is used.
void TMainFrm1::FormShow() { NomFichier = virelo::RepertoireProgramme() + "Braquage.Fuz"; }

void TMainFrm1::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Closing the main window ends the program, the help box open or not.
void TMainFrm1::FormClose() {
  Timer1->stop();
  QCoreApplication::quit();
}

void TMainFrm1::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Only the damaged rectangle is copied from the kept image.
  p.drawImage(event->rect(), image_, event->rect());
}

void TMainFrm1::BStartClick() {
  // The run is stopped before the modal dialog opens, so no tick moves the old vehicle meanwhile.
  // After Cancel, the old run stays stopped.
  Timer1->stop();
  if (Param->exec() != mrOk) return;

  Orientation = Param->Orientation;
  BraquageMaxi = Param->BraquageMaxi;
  Increment = Param->Increment;
  PositionX = Param->PositionX;
  PositionY = Param->PositionY;
  DemiLargeur = Param->DemiLargeur;

  virelo::DessineScene(canevas_, width(), height(), PositionX, PositionY, DemiLargeur,
                       palette().color(QPalette::Button));
  update();
  Timer1->start();
}

void TMainFrm1::BAideClick() {
  BoiteAide->show();
  BoiteAide->raise();
  BoiteAide->activateWindow();
}

void TMainFrm1::Timer1Timer() {
  // An error inside a tick ends the run with its message; nothing escapes
  // into the message loop.
  try {
    UnPas();
  } catch (const std::exception& e) {
    ArreteAvecMessage(QString::fromUtf8(e.what()));
  }
}

void TMainFrm1::UnPas() {
  // A fresh Vehicule is built each tick, and only the fields that Avance changes are copied back.
  virelo::Vehicule v{Orientation, BraquageMaxi, PositionX, PositionY, Increment, DemiLargeur};
  const virelo::Indices indices = virelo::IndicesDe(v, height());

  const std::int32_t s =
      InterrogeUnControleurFLou(NomFichier.c_str(), indices.IDistance, indices.ITeta, 0);
  std::array<char, 256> erreur{};
  // The answer is shown even when the call failed, before either failure case stops the run.
  const bool echec = GetDerniereErreurCF(erreur.data()) != 0;
  IBraquage->setText(QString::number(s));

  // A controller that fails, or no controller file: the run stops with one
  // message rather than steering with -1 at every tick.
  if (echec) {
    ArreteAvecMessage(QString::fromUtf8(erreur.data()));
    return;
  }
  if (s == -1) {
    ArreteAvecMessage(QStringLiteral("Fichier de contrôleur introuvable : %1")
                          .arg(QString::fromStdString(NomFichier)));
    return;
  }

  // Example: s = 75 with a 15° limit asks for 0.5 rad, which is clipped to 0.2618. With heading 0
  // and an increment of 10, the heading becomes 0.2618, dx = trunc(9.66) = 9 and dy = trunc(2.59)
  // = 2.
  virelo::Avance(v, s);
  Orientation = v.Orientation;
  PositionX = v.PositionX;
  PositionY = v.PositionY;

  virelo::DessinePas(canevas_, PositionX, PositionY);
  update();

  // The segment is drawn before this test, so the step that leaves the area still appears. A point
  // on an edge counts as inside.
  if (virelo::HorsZone(PositionX, PositionY, width(), height()))
    ArreteAvecMessage(QStringLiteral("Fin du voyage !"));
}

void TMainFrm1::ArreteAvecMessage(const QString& message) {
  // exec() runs a nested loop in which a running timer would keep firing ticks, so the timer is
  // stopped first.
  Timer1->stop();
  QMessageBox boite(QMessageBox::NoIcon, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, this);
  boite.exec();
}
