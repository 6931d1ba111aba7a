#pragma once

#include <QLatin1StringView>
#include <QString>

// The hospitals whose own ways the station follows, by the client code of the hospital-information
// row, and the one company account number that does not count as a company. Code compares with these
// names, never with the letters themselves.
namespace core::ClientCodes {

inline constexpr QLatin1StringView ZOVA{"ZOVA"};
inline constexpr QLatin1StringView XZ{"XZ"};
inline constexpr QLatin1StringView VEQ{"VEQ"};
inline constexpr QLatin1StringView KAVIN{"KAVIN"};
inline constexpr QLatin1StringView DOLIQ{"DOLIQ"};
inline constexpr QLatin1StringView FUB{"FUB"};
inline constexpr QLatin1StringView GXE{"GXE"};
inline constexpr QLatin1StringView NEPOX{"NEPOX"};
inline constexpr QLatin1StringView GAVLU{"GAVLU"};
inline constexpr QLatin1StringView JOLRE{"JOLRE"};
inline constexpr QLatin1StringView KELV{"KELV"};
inline constexpr QLatin1StringView WYR{"WYR"};
inline constexpr QLatin1StringView TQB{"TQB"};
inline constexpr QLatin1StringView PIRQ{"PIRQ"};
inline constexpr QLatin1StringView JUBO{"JUBO"};
inline constexpr QLatin1StringView WAXE{"WAXE"};
inline constexpr QLatin1StringView HOB{"HOB"};
inline constexpr QLatin1StringView RUFAT{"RUFAT"};
inline constexpr QLatin1StringView TRAW{"TRAW"};
inline constexpr QLatin1StringView BEXTOR{"BEXTOR"};
inline constexpr QLatin1StringView TELIQ{"TELIQ"};

// The hospital's own account: an out-patient account with this number is not a company's.
inline constexpr QLatin1StringView CompanyAccountNotCounted{"4394"};

// True when the loaded configuration's client code is `client`, compared exactly as stored.
bool IsClient(QLatin1StringView client);

} // namespace core::ClientCodes
