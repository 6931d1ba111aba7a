/*
 * Loads the station's settings from the setup table into the members generated from the list in
 * the header. LoadParameters resets the members, reads the rows in order and passes each row to
 * apply for every table entry with its key. The entry's rule decides whether and how the value
 * changes the member. The entry table and the key index are built once and kept, as the index
 * points into the table.
 */
#include "clsSettings.h"

#include "Connection.h"
#include "Session.h"
#include "ValueConversion.h"

#include <QHash>
#include <stdexcept>
#include <variant>

namespace core {

namespace {

// Handled outside the table because it feeds the session's HospitalInfo, not a member of this
// class. No reset touches that flag: without a "1" or "0" row it stays as it was.
const QString allowZeroOnHandKey = QStringLiteral("ORAllowZeroOnHand");
const QString one = QStringLiteral("1");
const QString zero = QStringLiteral("0");

// Only "1" and "0" count: " 1", "01" and "True" change nothing.
void applyOnOff(const QString &value, bool &target)
{
    if (value == one)
        target = true;
    else if (value == zero)
        target = false;
}

// For example: Type mismatch: the setting SystolicMax holds "abc".
std::string mismatch(const char *what, const QString &key, const QString &value)
{
    return QStringLiteral("%1: the setting %2 holds \"%3\".").arg(QLatin1String(what), key, value).toStdString();
}

// A value that is no number ends the load, as does one too large for the setting.
qint16 integer16Setting(const QString &key, const QString &value)
{
    const std::optional<double> n = convert::number(value);
    if (!n)
        throw std::invalid_argument(mismatch("Type mismatch", key, value));
    // "40000" is a number but exceeds 32767, the largest qint16, so it ends as an overflow and not
    // as a type mismatch.
    const std::optional<qint16> i = convert::integer16(*n);
    if (!i)
        throw std::out_of_range(mismatch("Overflow", key, value));
    return *i;
}

double numberSetting(const QString &key, const QString &value)
{
    const std::optional<double> n = convert::number(value);
    if (!n)
        throw std::invalid_argument(mismatch("Type mismatch", key, value));
    return *n;
}

} // namespace

// Ties a key to the member it fills. The rule must suit the type held in `member`, because apply
// picks the alternative with std::get, which throws on another type.
struct clsSettings::Key
{
    using Member = std::variant<bool clsSettings::*, QString clsSettings::*, qint16 clsSettings::*, double clsSettings::*>;

    QString key;
    Rule rule;
    OnLoad onLoad;
    Member member;
};

// The rule is a template argument so that static_assert can test it; the pointer itself is
// returned unchanged. A new rule must be added to the branch of its type here and to the switch in
// apply.
template<clsSettings::Rule rule, class T>
constexpr T clsSettings::*clsSettings::checked(T clsSettings::*member)
{
    using enum Rule;
    if constexpr (std::is_same_v<T, bool>)
        static_assert(rule == OnAt1 || rule == OffAt0 || rule == OnAt1OffAt0 || rule == OnIfNotEmpty);
    else if constexpr (std::is_same_v<T, QString>)
        static_assert(rule == Text || rule == DescriptionAt1 || rule == TrueTextAt1);
    else if constexpr (std::is_same_v<T, qint16>)
        static_assert(rule == Integer16);
    else
        static_assert(std::is_same_v<T, double> && rule == Number);
    return member;
}

const QList<clsSettings::Key> &clsSettings::keys()
{
    using enum Rule;
    using enum OnLoad;
    // Switch entries skip checked(), as their rule is fixed to OnAt1 and their member is declared
    // bool.
    static const QList<Key> table = {
#define SURGIVANT_SWITCH_KEY(reader, key) Key{QStringLiteral(key), OnAt1, Reset, &clsSettings::m_##reader},
#define SURGIVANT_SETTING_KEY(reader, key, type, rule, value, onLoad)                                                  \
    Key{QStringLiteral(key), rule, onLoad, checked<rule>(&clsSettings::m_##reader)},
        SURGIVANT_SETTINGS(SURGIVANT_SWITCH_KEY, SURGIVANT_SETTING_KEY)
#undef SURGIVANT_SWITCH_KEY
#undef SURGIVANT_SETTING_KEY
    };
    return table;
}

void clsSettings::resetToDefaults()
{
    // A default-constructed object carries the initial values from the header, so the defaults are
    // written down in one place.
    static const clsSettings defaults;
    for (const Key &k : keys()) {
        if (k.onLoad == OnLoad::Keep)
            continue;
        // The visitor is generic: each alternative is a pointer to a member of another type, and
        // the same assignment serves them all.
        std::visit([this](auto member) { this->*member = defaults.*member; }, k.member);
    }
}

void clsSettings::apply(const Key &k, const QString &value, const db::ResultSet &row)
{
    switch (k.rule) {
    case Rule::OnAt1:
        if (value == one)
            this->*std::get<bool clsSettings::*>(k.member) = true;
        break;
    case Rule::OffAt0:
        if (value == zero)
            this->*std::get<bool clsSettings::*>(k.member) = false;
        break;
    case Rule::OnAt1OffAt0:
        applyOnOff(value, this->*std::get<bool clsSettings::*>(k.member));
        break;
    case Rule::OnIfNotEmpty:
        // Any text turns the setting on, "0" included.
        if (!value.isEmpty())
            this->*std::get<bool clsSettings::*>(k.member) = true;
        break;
    case Rule::Text:
        if (!value.isEmpty())
            this->*std::get<QString clsSettings::*>(k.member) = value;
        break;
    case Rule::Integer16:
        if (!value.isEmpty())
            this->*std::get<qint16 clsSettings::*>(k.member) = integer16Setting(k.key, value);
        break;
    case Rule::Number:
        if (!value.isEmpty())
            this->*std::get<double clsSettings::*>(k.member) = numberSetting(k.key, value);
        break;
    case Rule::DescriptionAt1:
        // The text comes from another column of the same row and is taken even when empty.
        if (value == one)
            this->*std::get<QString clsSettings::*>(k.member) = row.text(QStringLiteral("Description"));
        break;
    case Rule::TrueTextAt1:
        if (value == one)
            this->*std::get<QString clsSettings::*>(k.member) = QStringLiteral("True");
        break;
    }
}

void clsSettings::LoadParameters()
{
    // A key maps to a list because two entries may share it. The pointers stay valid since keys()
    // returns a static table that is not changed after it is built.
    static const QHash<QString, QList<const Key *>> byKey = [] {
        QHash<QString, QList<const Key *>> h;
        for (const Key &k : keys())
            h[k.key].append(&k);
        return h;
    }();

    // The reset comes before the query, so a read that fails leaves the defaults in force, not the
    // previous values.
    resetToDefaults();
    db::ResultSet rs = connection().query(QStringLiteral("SELECT * FROM STATION..tbNurseSetup ORDER BY SetupID"));
    // With a repeated key the later row wins for numbers and non-empty texts: "120" then "140"
    // gives 140. Under OnAt1, however, "1" then "0" stays on.
    while (rs.next()) {
        // Keys match exactly and in case; neither key nor value is trimmed.
        const QString key = rs.text(QStringLiteral("Field"));
        const QString value = rs.text(QStringLiteral("value"));
        if (key == allowZeroOnHandKey)
            applyOnOff(value, session().HospitalInfo.AllowZeroOnHand);
        // An unknown key yields an empty list, so its row is passed over.
        for (const Key *k : byKey.value(key))
            apply(*k, value, rs);
    }
}

} // namespace core
