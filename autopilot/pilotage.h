// The arithmetic of the autopilot: from the vehicle's state to the two indices
// the controller reads, and from the controller's answer to the next state.
// No toolkit here: the drawing area is only its width and height.
#pragma once

#include <array>
#include <cstdint>

namespace virelo {

// The vehicle during a run. Headings are radians: 0 points right, a positive
// angle turns down the screen (growing y).
struct Vehicule {
  double Orientation = 0.0;
  double BraquageMaxi = 0.0;  // greatest change of heading in one tick, radians
  std::int32_t PositionX = 0;
  std::int32_t PositionY = 0;
  std::int32_t Increment = 0;    // step length in pixels
  std::int32_t DemiLargeur = 0;  // half width of the corridor, twice Increment
};

// The two inputs of the controller, each on the 0..100 scale.
struct Indices {
  std::int32_t IDistance = 0;
  std::int32_t ITeta = 0;
};

// The drawing area of the window, in pixels, and the start x the dialog shows.
inline constexpr std::int32_t LargeurZone = 600;
inline constexpr std::int32_t HauteurZone = 300;
inline constexpr std::int32_t DepartX = 50;

// The choices the start dialog offers, in the order of its lists.
inline constexpr std::array<std::int32_t, 4> Increments = {5, 10, 15, 20};
// The headings and maximum steerings in whole degrees, as the lists show them.
inline constexpr std::array<std::int32_t, 13> DegresOrientation = {-90, -75, -60, -45, -30, -15, 0,
                                                                  15,  30,  45,  60,  75,  90};
inline constexpr std::array<std::int32_t, 4> DegresBraquage = {15, 30, 45, 60};
// k degrees as the double nearest to k * pi / 180 (not what 64-bit arithmetic
// gives for 15, 30 and 60 degrees: the difference decides truncations).
inline constexpr std::array<double, 13> AnglesOrientation = {
    -1.5707963267948966,  -1.3089969389957472, -1.0471975511965979, -0.7853981633974483,
    -0.5235987755982989,  -0.26179938779914946, 0.0,                 0.26179938779914946,
    0.5235987755982989,   0.7853981633974483,  1.0471975511965979,  1.3089969389957472,
    1.5707963267948966};
// The maximum steering: 15, 30, 45 and 60 degrees, items 7 to 10 of the table above.
inline constexpr std::array<double, 4> AnglesBraquage = {
    AnglesOrientation[7], AnglesOrientation[8], AnglesOrientation[9], AnglesOrientation[10]};

// The y of the reference line: half the height, integer division.
constexpr std::int32_t Milieu(std::int32_t hauteur) { return hauteur / 2; }

// Heading index: 100 beyond 1 radian up, 0 beyond 1 radian down, 50 along the line.
std::int32_t ITeta(double orientation);

// Offset index: 0 above the corridor, 100 below it, 50 on the line.
std::int32_t IDistance(std::int32_t y, std::int32_t hauteur, std::int32_t demiLargeur);

Indices IndicesDe(const Vehicule& v, std::int32_t hauteur);

// The change of heading an answer asks for, (s - 50) / 50 radians, kept
// within +-braquageMaxi.
double ChangementCap(std::int32_t reponse, double braquageMaxi);

// One step of `increment` pixels along `orientation`, each coordinate truncated.
struct Deplacement {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
};
Deplacement Pas(double orientation, std::int32_t increment);

// Turns by the answer's change of heading, then moves one step.
void Avance(Vehicule& v, std::int32_t reponse);

// Outside the drawing area; its edges count as inside.
constexpr bool HorsZone(std::int32_t x, std::int32_t y, std::int32_t largeur,
                        std::int32_t hauteur) {
  return x < 0 || x > largeur || y < 0 || y > hauteur;
}

// Whether some change of heading within the limit keeps the first step inside
// the area. Runs for which none does are lost whatever the controller answers.
bool PremierPasPossible(const Vehicule& v, std::int32_t largeur, std::int32_t hauteur);

}  // namespace virelo
