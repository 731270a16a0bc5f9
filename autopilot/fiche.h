// What the three forms share: their font, their fixed dialog border and
// their centring on the screen.
#pragma once

#include <QFont>

class QWidget;

namespace virelo {

// MS Sans Serif at the given pixel height, or the nearest sans-serif that the
// machine has.
QFont PoliceFiche(int hauteurPixels = 11);

// A border the user cannot resize, around a client area of largeur x hauteur.
void BordureDialogue(QWidget* fiche, int largeur, int hauteur);

void CentreSurEcran(QWidget* fiche);

}  // namespace virelo
