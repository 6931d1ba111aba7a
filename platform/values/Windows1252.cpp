#include "Windows1252.h"

namespace windows1252 {

namespace {

// 0x80 to 0x9F, where the code page differs from Latin-1. Its five unused codes keep their control
// characters, so every code from 1 to 255 stands for exactly one character.
const char16_t specialCodes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const int unmappable = '?';

} // namespace

int code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (specialCodes[i] == u)
            return 0x80 + i;
    return unmappable;
}

QChar character(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(specialCodes[code - 0x80]);
    return QChar(char16_t(code & 0xFF));
}

} // namespace windows1252
