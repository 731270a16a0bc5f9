/*
 * Builds the main window and its two child dialogs, publishes them through the global pointers,
 * runs the Qt message loop, then clears those pointers before returning the loop's exit code.
 */
#include "autopilot/Demarrage.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "autopilot/MainFrm.h"
#include "autopilot/PAide.h"
#include "autopilot/ParInit.h"

std::unique_ptr<TMainFrm1> CreeFenetres() {
  auto fenetre = std::make_unique<TMainFrm1>();
  MainFrm1 = fenetre.get();
  // Param and BoiteAide have MainFrm1 as their parent, so Qt deletes them along with the returned
  // window.
  Param = new TParam(MainFrm1);
  BoiteAide = new TBoiteAide(MainFrm1);
  return fenetre;
}

int LanceVirelo(int argc, char** argv, const std::function<void()>& auDemarrage) {
  QApplication application(argc, argv);
  // The name on the task bar and the caption of the message boxes.
  QCoreApplication::setApplicationName(QStringLiteral("Virelo"));

  const auto fenetre = CreeFenetres();

  MainFrm1->show();
  if (auDemarrage) QTimer::singleShot(0, auDemarrage);
  const int code = application.exec();

  // fenetre is destroyed only when the function returns, so the globals are cleared first and
  // never point at deleted widgets.
  MainFrm1 = nullptr;
  Param = nullptr;
  BoiteAide = nullptr;
  return code;
}
