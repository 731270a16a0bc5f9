// The table of open controllers behind the C handles.
//
// Handles are a counter, never reused, so a closed or made-up handle is always
// recognised. The table holds shared ownership: a call in progress keeps its
// controller alive even if another thread closes the handle meanwhile.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/controleur.h"

namespace nebbix {

using Handle = std::intptr_t;

Handle Enregistre(std::shared_ptr<const TControleurFlou> controleur);
// The controller behind a handle, or null when the handle is not open.
std::shared_ptr<const TControleurFlou> Trouve(Handle handle);
// Forgets the handle; false when it was not open.
bool Retire(Handle handle);

}  // namespace nebbix
