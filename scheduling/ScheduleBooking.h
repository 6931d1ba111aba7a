#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The room check of a confirmation or an edit, on the session's connection. The screens ask first (the
// user may go on for an ER case at a clash); the write checks again in its own transaction, so a
// booking that another workstation made in between is caught there and asked about once more.
namespace scheduling {

// nullopt when the user answered No at a clash; otherwise whether the write is to go on for an ER case
// (true only after a Yes at a clash). `ownTransNum` (0: none) never counts against itself.
std::optional<bool> askRoomFree(const QString &roomId, const QDateTime &start, const QDateTime &end, qint64 ownTransNum);

// Runs write(erCase). When the database refuses it because the room was taken meanwhile, the question
// comes again and the write runs once more as the user answers. False when the user declined.
bool writeBooking(const QString &roomId, const QDateTime &start, const QDateTime &end, qint64 ownTransNum, bool erCase,
                  const std::function<void(bool erCase)> &write);

} // namespace scheduling
