/*
 * Works out button colours from a step count or an on/off flag; it keeps no state, so the caller
 * does the timing.
 */
#include "AlertColours.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>

namespace shell {

QColor cycleColour(CyclingButton button, int step)
{
    // The first half of the cycle; the second half walks back through it.
    static const QColor palettes[3][6] = {
        {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0}, {64, 64, 0}},
        {{255, 255, 0}, {255, 255, 128}, {255, 255, 192}, {255, 224, 192}, {255, 192, 128}, {255, 128, 0}},
        {{255, 192, 192}, {255, 176, 176}, {255, 160, 160}, {255, 128, 128}, {255, 64, 64}, {255, 0, 0}},
    };
    // The second remainder brings negative steps into range: -1 gives 11.
    const int s = ((step % 12) + 12) % 12;
    // Steps 6 to 11 read entries 5 to 0, so each end colour shows twice running.
    return palettes[int(button)][s < 6 ? s : 11 - s];
}

QColor blinkColour(BlinkingButton button, bool blinkOn)
{
    if (blinkOn)
        return QApplication::palette("QMenuBar").color(QPalette::Window);
    return button == BlinkingButton::RequestSched ? QColor(255, 255, 192) : QColor(0, 128, 0);
}

} // namespace shell
