#pragma once

#include <QChar>

// Character codes of the Windows-1252 code page, which the access-code cipher counts in and stored RTF
// texts escape their characters by.
namespace windows1252 {
// 0 to 255; a character the code page cannot hold counts as "?".
int code(QChar c);
QChar character(int code);
} // namespace windows1252
