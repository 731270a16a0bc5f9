/*
 * Gives the three forms a common look: a sans-serif font at a pixel height, a fixed-size border
 * with only a title, a system menu and a close button, and centring on the screen's available
 * area.
 */
#include "autopilot/fiche.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace virelo {

QFont PoliceFiche(int hauteurPixels) {
  QFont police;
  // Liberation Sans has Arial's metrics, the closest to MS Sans Serif's widths.
  police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
  police.setStyleHint(QFont::SansSerif);
  // A pixel size, not a point size, so the text fits the pixel layouts whatever the screen
  // resolution.
  police.setPixelSize(hauteurPixels);
  return police;
}

void BordureDialogue(QWidget* fiche, int largeur, int hauteur) {
  fiche->setFixedSize(largeur, hauteur);
  // A dialog keeps its type. A plain widget is made a top-level Window so the border flags take
  // effect.
  Qt::WindowFlags type = fiche->windowFlags() & Qt::WindowType_Mask;
  if (type == Qt::Widget) type = Qt::Window;
  // With CustomizeWindowHint, only the hints listed appear, so there are no minimise or maximise
  // buttons.
  fiche->setWindowFlags(type |
                        Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
}

void CentreSurEcran(QWidget* fiche) {
  // Before the widget has a screen, the primary screen is used. With no screen at all, the
  // position is left as it is.
  const QScreen* ecran = fiche->screen() ? fiche->screen() : QGuiApplication::primaryScreen();
  if (!ecran) return;
  // The frame geometry includes the title bar, so the whole window is centred, not only its client
  // area.
  QRect cadre = fiche->frameGeometry();
  cadre.moveCenter(ecran->availableGeometry().center());
  fiche->move(cadre.topLeft());
}

}  // namespace virelo
