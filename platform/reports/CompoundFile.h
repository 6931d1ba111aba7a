#pragma once

#include <QByteArray>
#include <QString>

namespace reports {

// Wraps one stream in a compound document file (the container of Excel 97-2003 workbooks): version 3,
// 512-byte sectors, the stream stored in regular sectors (padded to 4096 bytes so that no mini stream
// is needed).
QByteArray compoundFile(const QString &streamName, QByteArray stream);

} // namespace reports
