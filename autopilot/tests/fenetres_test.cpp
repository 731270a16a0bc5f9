// The three windows on the offscreen platform: the dialog's defaults, OK and
// Cancel, ticks through the library, the end of a trip and the help box.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>

#include "autopilot/Demarrage.h"
#include "autopilot/MainFrm.h"
#include "autopilot/PAide.h"
#include "autopilot/ParInit.h"
#include "autopilot/pilotage.h"
#include "nebbix.h"

namespace {

// Runs `action` on the modal window that the next event loop turn shows; a
// window that a failed check left open is closed, so the test goes on.
void SurLaProchaineModale(std::function<void(QWidget*)> action) {
  // The zero-delay timer runs the action only once the caller has entered the modal loop of exec()
  // or of a Start click. The caller blocks there until the action closes the window.
  QTimer::singleShot(0, [action] {
    // QPointer turns null if the action destroys the widget, so the qobject_cast below then yields
    // null instead of touching a dead object.
    QPointer<QWidget> modale = QApplication::activeModalWidget();
    QVERIFY(modale);
    action(modale);
    // A dialog still visible here means the action returned early, for instance on a failed
    // QVERIFY. done(-1) makes exec() return -1, so the caller's comparison fails instead of
    // hanging.
    if (auto* dialogue = qobject_cast<QDialog*>(modale.data()); dialogue && dialogue->isVisible()) {
      dialogue->done(-1);
    }
  });
}

// Closes the next message box, keeping its caption and text.
struct Message {
  QString titre;
  QString texte;
  // Counts the boxes seen, so a tick that opened two messages is caught by the checks for exactly
  // one.
  int nombre = 0;
};
// m is captured by reference and must outlive the next event loop turn. Every caller keeps it as a
// local until after the tick that shows the box.
void RelevePuisFerme(Message& m) {
  SurLaProchaineModale([&m](QWidget* w) {
    auto* boite = qobject_cast<QMessageBox*>(w);
    QVERIFY(boite);
    m.titre = boite->windowTitle();
    m.texte = boite->text();
    ++m.nombre;
    // Accepting ends the box's own modal loop, so the tick that opened it can return to the test.
    boite->accept();
  });
}

// Counts pure red pixels only, the colour of the trace; anti-aliased or blended pixels are not
// counted.
int Rouges(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(255, 0, 0);
  return n;
}

}  // namespace

class Fenetres : public QObject {
  Q_OBJECT

 private:
  // Rebuilt in init() and destroyed in cleanup(), so each test slot starts with a fresh main
  // window.
  std::unique_ptr<TMainFrm1> fenetre_;

  // Start with the dialog answered by `reponse` (OK or Cancel), Y typed first.
  void Demarre(QPushButton* TParam::*bouton, const QString& y = {}) {
    // The member pointer lets one helper press either OKBtn or CancelBtn. A null y types nothing,
    // while an empty but non-null string would still take the focus.
    SurLaProchaineModale([bouton, y](QWidget* w) {
      auto* dialogue = qobject_cast<TParam*>(w);
      QVERIFY(dialogue);
      if (!y.isNull()) {
        dialogue->CPositionY->setFocus();
        // Putting the cursor at 0 makes typed characters fill the masked field from its first
        // position, so "42" reads back as "42_".
        dialogue->CPositionY->setCursorPosition(0);
        QTest::keyClicks(dialogue->CPositionY, y);
      }
      QTest::mouseClick(dialogue->*bouton, Qt::LeftButton);
    });
    // The queued action fires only once this click has put the dialog on screen as the active
    // modal window.
    fenetre_->BStartClick();
  }

 private slots:
  void initTestCase() {
    // The end-of-trip test expects the message caption "Virelo".
    QCoreApplication::setApplicationName(QStringLiteral("Virelo"));
  }

  void init() {
    fenetre_ = CreeFenetres();
    fenetre_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
    // Set after show(), because showing the window fills NomFichier with the path beside the
    // program, as the next-but-one test checks. Setting it earlier would be overwritten.
    fenetre_->NomFichier = VIRELO_BRAQUAGE;
  }

  void cleanup() { fenetre_.reset(); }

  void mainWindowAsDesigned() {
    TMainFrm1 frm;
    QCOMPARE(frm.windowTitle(), QStringLiteral("Test du Virelo"));
    QCOMPARE(frm.size(), QSize(600, 300));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(frm.minimumSize(), frm.maximumSize());
    QCOMPARE(frm.IBraquage->text(), QStringLiteral("N/A!"));
    QCOMPARE(frm.IBraquage->geometry(), QRect(560, 272, 35, 20));
    QVERIFY(frm.IBraquage->font().bold());
    QCOMPARE(frm.IBraquage->font().pixelSize(), 16);
    QCOMPARE(frm.Label2->text(), QStringLiteral("Indice de braquage"));
    QCOMPARE(frm.Label2->pos(), QPoint(456, 275));
    // The label must end before the value begins, so the two never overlap.
    QVERIFY(frm.Label2->geometry().right() < frm.IBraquage->x());
    QCOMPARE(frm.BStart->geometry(), QRect(520, 8, 75, 25));
    QCOMPARE(frm.BAide->geometry(), QRect(520, 40, 75, 25));
    QCOMPARE(frm.BStart->nextInFocusChain(), frm.BAide);
    QVERIFY(!frm.Timer1->isActive());
    QCOMPARE(frm.Timer1->interval(), 500);
    QCOMPARE(frm.font().pixelSize(), 11);
  }

  void shownWindowNamesTheControllerBesideTheProgram() {
    TMainFrm1 frm;
    frm.show();
    QVERIFY(QString::fromStdString(frm.NomFichier)
                .endsWith(QCoreApplication::applicationDirPath() + "/Braquage.Fuz"));
  }

  // The first block checks the widgets before any exec(): no list selection and an empty mask. The
  // defaults appear only once the dialog is shown.
  void dialogFirstShowingOffersItsDefaults() {
    TParam& p = *Param;
    QCOMPARE(p.windowTitle(), QStringLiteral("Paramètres initiaux"));
    QCOMPARE(p.size(), QSize(321, 197));
    QCOMPARE(p.CIncrement->currentIndex(), -1);
    QCOMPARE(p.CPositionY->displayText(), QStringLiteral("___"));
    QVERIFY(!p.CPositionX->isEnabled());
    QVERIFY(p.OKBtn->isDefault());
    QCOMPARE(p.CancelBtn->text(), QStringLiteral("Annuler"));
    QCOMPARE(p.CIncrement->count(), 4);
    QCOMPARE(p.COrientation->count(), 13);
    QCOMPARE(p.COrientation->itemText(0), QStringLiteral("-90°"));
    QCOMPARE(p.CBraquageMaxi->itemText(3), QStringLiteral("60°"));
    QVERIFY(!p.CIncrement->isEditable());
    // Tab order: OK, Annuler, X, Y, the three lists.
    QWidget* ordre[] = {p.OKBtn, p.CancelBtn, p.CPositionX, p.CPositionY,
                        p.CIncrement, p.COrientation, p.CBraquageMaxi};
    for (int i = 0; i + 1 < 7; ++i) QCOMPARE(ordre[i]->nextInFocusChain(), ordre[i + 1]);

    SurLaProchaineModale([](QWidget* w) {
      auto* d = qobject_cast<TParam*>(w);
      QVERIFY(d);
      QCOMPARE(d->CIncrement->currentText(), QStringLiteral("20"));
      QCOMPARE(d->COrientation->currentText(), QStringLiteral("0°"));
      QCOMPARE(d->CBraquageMaxi->currentText(), QStringLiteral("45°"));
      QCOMPARE(d->CPositionX->displayText(), QStringLiteral("_50"));
      QTest::keyClick(d, Qt::Key_Return);  // Enter presses OK
    });
    // Return presses the default OK button, so exec() returns mrOk.
    QCOMPARE(p.exec(), int(mrOk));
    QCOMPARE(p.PositionX, 50);
    // Nothing was typed, so the empty mask "___" reads as 0.
    QCOMPARE(p.PositionY, 0);
    QCOMPARE(p.Increment, 20);
    // 40 is twice the Increment of 20. The Cancel test finds 10 for an Increment of 5.
    QCOMPARE(p.DemiLargeur, 40);
    QCOMPARE(p.Orientation, 0.0);
    // 45° stored as radians, the double nearest π/4.
    QCOMPARE(p.BraquageMaxi, 0.7853981633974483);
  }

  // Rows show that spaces and letters are dropped: "1 2" reads as 12 and "a4" as 4. "999" is the
  // largest three-digit entry.
  void dialogReadsTheTypedY_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<int>("y");
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("300") << "300" << 300;
    QTest::newRow("999") << "999" << 999;
    QTest::newRow("1 2") << "1 2" << 12;
    QTest::newRow("letters") << "a4" << 4;
  }
  void dialogReadsTheTypedY() {
    QFETCH(QString, frappe);
    QFETCH(int, y);
    SurLaProchaineModale([frappe](QWidget* w) {
      auto* d = qobject_cast<TParam*>(w);
      d->CPositionY->setFocus();
      d->CPositionY->setCursorPosition(0);
      QTest::keyClicks(d->CPositionY, frappe);
      QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    QCOMPARE(Param->exec(), int(mrOk));
    QCOMPARE(Param->PositionY, y);
  }

  // The first OK fixes the values; the changes made before Cancel must not reach them. On the
  // third showing the widgets keep those changes, and only X is reset.
  void dialogCancelKeepsValuesAndLists() {
    SurLaProchaineModale([](QWidget* w) { QTest::mouseClick(qobject_cast<TParam*>(w)->OKBtn, Qt::LeftButton); });
    QCOMPARE(Param->exec(), int(mrOk));

    SurLaProchaineModale([](QWidget* w) {
      auto* d = qobject_cast<TParam*>(w);
      d->CIncrement->setCurrentIndex(0);
      d->COrientation->setCurrentIndex(0);
      d->CBraquageMaxi->setCurrentIndex(3);
      d->CPositionY->setFocus();
      d->CPositionY->setCursorPosition(0);
      QTest::keyClicks(d->CPositionY, "42");
      QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QCOMPARE(Param->exec(), int(mrCancel));
    QCOMPARE(Param->Increment, 20);
    QCOMPARE(Param->Orientation, 0.0);

    // Esc closes with Cancel too; the second showing keeps the lists and Y, and resets X.
    SurLaProchaineModale([](QWidget* w) {
      auto* d = qobject_cast<TParam*>(w);
      QCOMPARE(d->CIncrement->currentText(), QStringLiteral("5"));
      QCOMPARE(d->CBraquageMaxi->currentText(), QStringLiteral("60°"));
      QCOMPARE(d->CPositionY->displayText(), QStringLiteral("42_"));
      QCOMPARE(d->CPositionX->displayText(), QStringLiteral("_50"));
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(Param->exec(), int(mrCancel));

    SurLaProchaineModale([](QWidget* w) { QTest::mouseClick(qobject_cast<TParam*>(w)->OKBtn, Qt::LeftButton); });
    // After OK, list index 0 gives Increment 5 and hence DemiLargeur 10, and orientation index 0
    // gives -90° (-π/2). Braking index 3 gives 60° (π/3).
    QCOMPARE(Param->exec(), int(mrOk));
    QCOMPARE(Param->Increment, 5);
    QCOMPARE(Param->DemiLargeur, 10);
    QCOMPARE(Param->Orientation, -1.5707963267948966);
    QCOMPARE(Param->BraquageMaxi, 1.0471975511965979);
    QCOMPARE(Param->PositionY, 42);
  }

  // Start draws the scene but no trace, since no tick has run yet.
  void startDrawsTheSceneAndRunsTicksThroughTheLibrary() {
    Demarre(&TParam::OKBtn, "100");
    QVERIFY(fenetre_->Timer1->isActive());
    QCOMPARE(fenetre_->PositionX, 50);
    QCOMPARE(fenetre_->PositionY, 100);
    QCOMPARE(fenetre_->Image().pixelColor(300, 150), QColor(Qt::black));
    QCOMPARE(Rouges(fenetre_->Image()), 0);

    // With the timer stopped, only the explicit Timer1Timer calls advance the vehicle, one step
    // each.
    fenetre_->Timer1->stop();  // the ticks are driven by hand
    int dernierY = fenetre_->PositionY;
    for (int tick = 0; tick < 4; ++tick) {
      // The expected answer is computed from the state before the tick. The tick must then display
      // the same number that the library gives for those indices.
      const virelo::Indices attendus = virelo::IndicesDe(
          {fenetre_->Orientation, fenetre_->BraquageMaxi, fenetre_->PositionX, fenetre_->PositionY,
           fenetre_->Increment, fenetre_->DemiLargeur},
          300);
      const int reponse = InterrogeUnControleurFLou(VIRELO_BRAQUAGE, attendus.IDistance, attendus.ITeta, 0);
      QVERIFY(reponse >= 0 && reponse <= 100);
      fenetre_->Timer1Timer();
      QCOMPARE(fenetre_->IBraquage->text(), QString::number(reponse));
      dernierY = fenetre_->PositionY;
    }
    QVERIFY(fenetre_->PositionX > 50);
    QVERIFY(dernierY > 100);  // above the line, the controller turns down
    QVERIFY(Rouges(fenetre_->Image()) > 0);

    // The picture survives a repaint: the window paints from its image.
    fenetre_->repaint();
    // grab() renders the widget again, so the line at 300,150 proves the paint comes from the kept
    // image.
    const QImage ecran = fenetre_->grab().toImage();
    QCOMPARE(ecran.pixelColor(300, 150), QColor(Qt::black));
  }

  void leavingTheAreaEndsTheTripWithOneMessage() {
    Demarre(&TParam::OKBtn, "150");
    // From x 595, one step of Increment 20 goes past 600, where HorsZone reports outside.
    fenetre_->PositionX = 595;
    Message m;
    RelevePuisFerme(m);
    fenetre_->Timer1Timer();
    QCOMPARE(m.nombre, 1);
    QCOMPARE(m.titre, QStringLiteral("Virelo"));
    QCOMPARE(m.texte, QStringLiteral("Fin du voyage !"));
    QVERIFY(!fenetre_->Timer1->isActive());
    // The step is applied before the run stops, so X ends beyond the edge.
    QVERIFY(fenetre_->PositionX > 600);
  }

  void missingControllerStopsTheRunWithItsPath() {
    Demarre(&TParam::OKBtn, "150");
    fenetre_->NomFichier = "/nonexistent/dir/Braquage.Fuz";
    Message m;
    RelevePuisFerme(m);
    fenetre_->Timer1Timer();
    QCOMPARE(m.nombre, 1);
    QVERIFY(m.texte.contains("/nonexistent/dir/Braquage.Fuz"));
    QVERIFY(!fenetre_->Timer1->isActive());
    // X unchanged and the label showing the library's -1 mean no step was taken on the failed
    // answer.
    QCOMPARE(fenetre_->PositionX, 50);
    QCOMPARE(fenetre_->IBraquage->text(), QStringLiteral("-1"));
  }

  void libraryErrorStopsTheRunWithItsMessage() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("Braquage.Fuz");
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    // The Nb value needs more than 32 bits, which makes the library reject the file.
    fichier.write("[Param]\r\nAxeOUT=Out1\r\n[AxesIN]\r\nNb=99999999999\r\n");  // beyond 32 bits
    fichier.close();

    Demarre(&TParam::OKBtn, "150");
    fenetre_->NomFichier = chemin.toStdString();
    Message m;
    RelevePuisFerme(m);
    fenetre_->Timer1Timer();
    QCOMPARE(m.nombre, 1);
    // The library's own message for this file.
    std::array<char, 256> attendu{};
    // The same query is repeated here, so GetDerniereErreurCF reports this file's error. The
    // buffer is zeroed first.
    QCOMPARE(InterrogeUnControleurFLou(fenetre_->NomFichier.c_str(), 50, 50, 0), -1);
    QCOMPARE(GetDerniereErreurCF(attendu.data()), 1);
    QCOMPARE(m.texte, QString::fromUtf8(attendu.data()));
    QVERIFY(!fenetre_->Timer1->isActive());
    QCOMPARE(fenetre_->PositionX, 50);
  }

  void startThenCancelLeavesTheRunStoppedAndTheTrace() {
    Demarre(&TParam::OKBtn, "100");
    fenetre_->Timer1Timer();
    const QImage avant = fenetre_->Image();
    // Cancel stops the run and leaves the image as it was, trace included.
    Demarre(&TParam::CancelBtn);
    QVERIFY(!fenetre_->Timer1->isActive());
    QCOMPARE(fenetre_->Image(), avant);
    Demarre(&TParam::OKBtn);
    QVERIFY(fenetre_->Timer1->isActive());
    // A new OK redraws the scene, so the earlier red trace is gone.
    QCOMPARE(Rouges(fenetre_->Image()), 0);
  }

  void helpBoxShowsItsTwentyEightLines() {
    fenetre_->BAideClick();
    QVERIFY(BoiteAide->isVisible());
    QVERIFY(!BoiteAide->isModal());
    QCOMPARE(BoiteAide->windowTitle(), QStringLiteral("Quid ?"));
    QCOMPARE(BoiteAide->size(), QSize(512, 416));
    QCOMPARE(BoiteAide->OKBtn->text(), QStringLiteral("Fermer"));
    QVERIFY(!BoiteAide->Memo1->isEnabled());
    const QTextDocument* doc = BoiteAide->Memo1->document();
    // 28 text blocks. The lists below name the empty lines and the lines that keep a trailing
    // space.
    QCOMPARE(doc->blockCount(), 28);
    QCOMPARE(doc->findBlockByNumber(0).text(),
             QStringLiteral("Ce programme jouet illustre le contrôleur flou de l'histoire."));
    QCOMPARE(doc->findBlockByNumber(17).text(),
             QStringLiteral("\"Position Y\" définit la position initiale de l'engin. En dessous de 150, on est à "));
    QCOMPARE(doc->findBlockByNumber(26).text(), QStringLiteral("Amuse-toi bien."));
    for (const int vide : {1, 4, 7, 10, 13, 16, 22, 25, 27}) QVERIFY(doc->findBlockByNumber(vide).text().isEmpty());
    for (const int blanc : {2, 3, 5, 14, 17, 23}) QVERIFY(doc->findBlockByNumber(blanc).text().endsWith(' '));

    QTest::mouseClick(BoiteAide->OKBtn, Qt::LeftButton);
    QVERIFY(!BoiteAide->isVisible());
    fenetre_->BAideClick();
    QVERIFY(BoiteAide->isVisible());
    // Reopening still shows 28 blocks, so the text is not appended a second time.
    QCOMPARE(BoiteAide->Memo1->document()->blockCount(), 28);
  }

  // The help box is not modal, so the run keeps ticking while it is open.
  void helpBoxDoesNotPauseTheRun() {
    Demarre(&TParam::OKBtn, "150");
    fenetre_->BAideClick();
    QVERIFY(fenetre_->Timer1->isActive());
  }
};

QTEST_MAIN(Fenetres)
#include "fenetres_test.moc"
