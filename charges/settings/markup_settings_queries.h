#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The statements of the mark-up settings screen on STATION..tbORMarkUp.
namespace charges {

// One mark-up setting as the screen shows it: every field as text, a Null as empty.
struct MarkUpSetting
{
    QString MarkupID;
    QString Markup;
    QString Description;
    QString Status;
    QString Operation;
};

// Every setting, by code.
QList<MarkUpSetting> markUpSettings(db::Connection &c);
// The settings whose description begins with `text`, taken literally and case-blind, by code.
QList<MarkUpSetting> markUpSettingsStartingWith(db::Connection &c, const QString &text);
// STATION..SearchORMarkup: the setting of a code; nothing when there is none.
std::optional<MarkUpSetting> markUpSetting(db::Connection &c, const QString &code);
// STATION..SaveORMarkupValues: adds the setting (code "NEW") or updates the one of its code; gives the
// code saved.
QString saveMarkUpSetting(db::Connection &c, const MarkUpSetting &setting);
// True when a setting of that code holds that description.
bool markUpSettingStands(db::Connection &c, const QString &code, const QString &description);

} // namespace charges
