#pragma once

#include <QColor>

namespace shell {

// The three notification buttons whose colour cycles, and the two that blink.
enum class CyclingButton { Communication, RevokedRequests, PanicLab };
enum class BlinkingButton { RequestSched, Admissions };

// Twelve steps that run out and back: step 0 and 11 alike, 1 and 10, and so on. `step` is taken mod 12.
QColor cycleColour(CyclingButton button, int step);
// The blink colour: the menu bar's while `blinkOn`, the button's bright colour otherwise.
QColor blinkColour(BlinkingButton button, bool blinkOn);

} // namespace shell
