// Qt key events in the form framework's terms: virtual-key codes and the modifier state.
#pragma once

#include <QKeyEvent>
#include <cstdint>

#include "core/player/player_view.h"

namespace orlune::qt {

// The virtual-key code of the key (VK_RETURN = 13 for both Enter keys, 'A'..'Z', '0'..'9', ...); 0 for a key
// that has none.
std::uint16_t VirtualKeyFor(int qtKey);

ShiftState ShiftStateFor(Qt::KeyboardModifiers modifiers);

}  // namespace orlune::qt
