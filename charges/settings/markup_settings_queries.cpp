/*
 * Reads and saves mark-up settings as text over a connection the caller lends. The lists and the
 * look-up by code pass their results through one row reader, so the same column names serve a
 * plain SELECT and a stored procedure. Nothing is cached: each call runs its statement again.
 */
#include "markup_settings_queries.h"

#include "Connection.h"

namespace charges {

namespace {

MarkUpSetting settingOf(const db::ResultSet &rs)
{
    // The list statements select no Status or Operation, so their settings carry both empty;
    // asking for the column first lets the look-up's result use the same reader.
    return {rs.text(QStringLiteral("MarkupID")), rs.text(QStringLiteral("Markup")), rs.text(QStringLiteral("Description")),
            rs.hasColumn(QStringLiteral("Status")) ? rs.text(QStringLiteral("Status")) : QString(),
            rs.hasColumn(QStringLiteral("Operation")) ? rs.text(QStringLiteral("Operation")) : QString()};
}

QList<MarkUpSetting> settingsOf(db::ResultSet rs)
{
    QList<MarkUpSetting> settings;
    while (rs.next())
        settings.append(settingOf(rs));
    return settings;
}

} // namespace

QList<MarkUpSetting> markUpSettings(db::Connection &c)
{
    return settingsOf(c.query(QStringLiteral("SELECT MarkupID, Markup, Description FROM STATION..tbORMarkUp ORDER BY MarkupID")));
}

QList<MarkUpSetting> markUpSettingsStartingWith(db::Connection &c, const QString &text)
{
    // The condition's text and its parameters belong together: the text is spliced into the
    // statement and the parameters are bound beside it.
    const db::Condition prefix = c.dialect().startsWithFolded(QStringLiteral("FoldedDescription"), text);
    return settingsOf(c.query(QStringLiteral("SELECT MarkupID, Markup, Description FROM STATION..tbORMarkUp WHERE ")
                                  + prefix.sql + QStringLiteral(" ORDER BY MarkupID"),
                              prefix.params));
}

std::optional<MarkUpSetting> markUpSetting(db::Connection &c, const QString &code)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..SearchORMarkup"), {code});
    if (!rs.next())
        return std::nullopt;
    return settingOf(rs);
}

QString saveMarkUpSetting(db::Connection &c, const MarkUpSetting &setting)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..SaveORMarkupValues"),
                              {setting.MarkupID, setting.Markup, setting.Description, setting.Status, setting.Operation});
    // Without a returned row the code passed in comes back, so a "NEW" setting would still read
    // "NEW".
    return rs.next() ? rs.text(QStringLiteral("MarkupID")) : setting.MarkupID;
}

bool markUpSettingStands(db::Connection &c, const QString &code, const QString &description)
{
    return c.query(QStringLiteral("SELECT 1 FROM STATION..tbORMarkUp WHERE MarkupID = ? AND Description = ?"), {code, description})
        .next();
}

} // namespace charges
