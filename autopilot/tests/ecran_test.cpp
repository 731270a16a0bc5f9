// The real program under a real X server: Start, the dialog answered with
// Y = 60 and OK, a few ticks of the 500 ms timer, then a screenshot of the
// screen. Fails unless the window shows the reference line and a red trace.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "autopilot/Demarrage.h"
#include "autopilot/MainFrm.h"
#include "autopilot/ParInit.h"

namespace {

int Compte(const QImage& image, const QRect& zone, const QColor& couleur) {
  int n = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x) n += image.pixelColor(x, y) == couleur;
  return n;
}

QImage Capture(const QString& chemin) {
  const QImage ecran = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  ecran.save(chemin);
  return ecran;
}

// "dir/name.png" with `suffixe` before the extension.
QString Suffixe(const QString& chemin, const char* suffixe) {
  QString s = chemin;
  return s.insert(s.lastIndexOf('.'), QLatin1String(suffixe));
}

}  // namespace

int main(int argc, char** argv) {
  const QString sortie = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("virelo.png");
  int code = 1;
  const int fin = LanceVirelo(argc, argv, [&] {
    if (!QTest::qWaitForWindowExposed(MainFrm1, 10000)) {
      std::fprintf(stderr, "the window was never shown\n");
      QCoreApplication::exit(1);
      return;
    }
    QTimer::singleShot(200, [sortie] {
      QWidget* modale = QApplication::activeModalWidget();
      auto* dialogue = qobject_cast<TParam*>(modale);
      if (!dialogue) {
        std::fprintf(stderr, "no dialog after Start\n");
        QCoreApplication::exit(1);
        return;
      }
      dialogue->CPositionY->setFocus();
      dialogue->CPositionY->setCursorPosition(0);
      QTest::keyClicks(dialogue->CPositionY, QStringLiteral("60"));
      Capture(Suffixe(sortie, "-dialogue"));
      QTest::mouseClick(dialogue->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(MainFrm1->BStart, Qt::LeftButton);  // returns once the dialog has closed

    QTest::qWait(2300);  // four ticks
    const QImage ecran = Capture(sortie);
    const QRect zone(MainFrm1->mapToGlobal(QPoint(0, 0)), MainFrm1->size());
    const int rouges = Compte(ecran, zone, QColor(255, 0, 0));
    const int noirs = Compte(ecran, zone, QColor(0, 0, 0));
    std::printf("screenshot %s: window at %d,%d, %d red and %d black pixels, x %d after the ticks\n",
                qPrintable(sortie), zone.left(), zone.top(), rouges, noirs, MainFrm1->PositionX);
    code = (rouges > 0 && noirs >= 600 && MainFrm1->PositionX > 50) ? 0 : 1;

    // The help box beside the running simulation.
    QTest::mouseClick(MainFrm1->BAide, Qt::LeftButton);
    QTest::qWait(300);
    Capture(Suffixe(sortie, "-aide"));
    MainFrm1->close();
  });
  return fin != 0 ? fin : code;
}
