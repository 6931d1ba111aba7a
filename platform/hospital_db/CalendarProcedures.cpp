/*
 * Registers a single read procedure that looks up the holidays dated today and returns their names
 * and greetings.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

void registerCalendarProcedures(db::ProcedureRegistry &registry)
{
    // Today's holiday, if any, by the server's clock.
    registry.add(QStringLiteral("BUILD_FILE..Build_GetHolidayToday"), {}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &) {
                     // Several holidays on one date come back together, lowest HolidayID first; an
                     // ordinary day gives no row.
                     return c.query(QStringLiteral("SELECT HolidayName, HolidayGreeting FROM BUILD_FILE..tbHolidays "
                                                   "WHERE HolidayDate = ? ORDER BY HolidayID"),
                                    {c.serverNow().date()}, db::Cursor::Client);
                 });
}

} // namespace hospital_db
