#pragma once

// What the final-diagnosis grid's files share: its columns, its colours and texts, and the settings
// and formats it reads.

#include "ClientCodes.h"
#include "Connection.h"
#include "NumberText.h"
#include "Session.h"

#include <QColor>
#include <QString>

namespace case_rate::final_diagnosis {

enum Col { IcdDescriptionCol = 0, IcdCol = 1, RvsCol = 2, DescriptionCol = 3, PointsCol = 4, CaseRateCol = 5, HospitalFeeCol = 6,
           ProfessionalFeeCol = 7, OperationDateCol = 8, ColCount = 9 };
// The operation grid's columns that the diagnosis grid copies.
enum RvsGridCol { RvsCodeCol = 0, RvsDescriptionCol = 1, RvsPointsCol = 2, RvsHospitalFeeCol = 4, RvsProfessionalFeeCol = 5 };
inline constexpr int AmountCol = 2; // of the case-rate doctors' grids
inline constexpr int MinimumRows = 10;
inline constexpr int SearchButtons = 9;

inline const QColor Untagged(255, 255, 255);
// &HC0FFC0 and &HFFFFC0 as the screens have always shown them.
inline const QColor FirstCaseRateColour(192, 255, 192);
inline const QColor SecondCaseRateColour(192, 255, 255);
inline const QColor CaseRateBlue(0, 0, 255);
inline const QColor NoCaseRateRed(255, 0, 0);
inline const QString NoCaseRate = QStringLiteral("No case rate.");
inline const QString AttendingDoctor = QStringLiteral("Attending Doctor:");
// A diagnosis without a package says so; a procedure's empty cell stays empty (red all the same).
inline QString orNoCaseRate(const QString &name) { return name.isEmpty() ? NoCaseRate : name; }
inline const QString Pattern = QStringLiteral("#,###");

inline db::Connection &connection() { return *core::session().connection; }
inline bool zova() { return core::ClientCodes::IsClient(core::ClientCodes::ZOVA); }
inline bool searchesRvs() { return core::session().SystemSettings.HBPSSearchRVS(); }
inline QString fee(const QString &text) { return core::FormatNumber(text, Pattern); }
inline double feeValue(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    return plain.toDouble();
}

} // namespace case_rate::final_diagnosis
