/*
 * Builds three Complete/Incomplete rows and turns their buttons into "Y" and "N" codes. The
 * record's read gets them as field entries, while saving asks for the flags one by one. In each
 * pair, index 0 is Complete and index 1 Incomplete, and the captions, codes and flags all rely on
 * that.
 */
#include "CompletionCounts.h"

#include "RecordControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace operative_record {

CompletionCounts::CompletionCounts(QWidget *form)
{
    Frame10 = groupBox(form, QStringLiteral("Frame10"), QString());
    for (int i = 0; i < 2; ++i) {
        const QString caption = i == 0 ? QStringLiteral("Complete") : QStringLiteral("Incomplete");
        optSpongeCount[i] = option(form, indexed("optSpongeCount", i), caption);
        optInstruments[i] = option(form, indexed("optInstruments", i), caption);
        optSutures[i] = option(form, indexed("optSutures", i), caption);
    }
    auto *counts = new QGridLayout(Frame10);
    // All six buttons sit in one frame, where Qt's radio buttons would exclude one another; a
    // group per row lets each row keep its own answer.
    const auto countRow = [form, counts](int row, const QString &caption, const std::array<QRadioButton *, 2> &buttons) {
        optionGroup(form, {buttons[0], buttons[1]});
        counts->addWidget(new QLabel(caption), row, 0);
        counts->addWidget(buttons[0], row, 1);
        counts->addWidget(buttons[1], row, 2);
    };
    countRow(0, QStringLiteral("Sponge Count"), optSpongeCount);
    countRow(1, QStringLiteral("Instruments"), optInstruments);
    countRow(2, QStringLiteral("Sutures/Blade"), optSutures);
    counts->setRowStretch(3, 1);
    counts->setColumnStretch(3, 1);
    m_page = new QWidget;
    (new QVBoxLayout(m_page))->addWidget(Frame10);
}

QList<RecordField> CompletionCounts::recordFields(bool shown) const
{
    // The codes match the buttons by position, and all three fields share the one `shown`
    // condition.
    const auto pair = [shown](const char *column, const std::array<QRadioButton *, 2> &options) {
        return RecordField{QLatin1String(column), {options[0], options[1]}, Conversion::Option, shown, Presence::Required,
                           completeCodes()};
    };
    return {pair("SC", optSpongeCount), pair("Instrument", optInstruments), pair("Sutures", optSutures)};
}

QStringList completeCodes()
{
    return {QStringLiteral("Y"), QStringLiteral("N")};
}

QString completionFlag(const std::array<QRadioButton *, 2> &options)
{
    return options[0]->isChecked() ? QStringLiteral("Y") : options[1]->isChecked() ? QStringLiteral("N") : QString();
}

// An unanswered pair gives an empty string while the page is in use, but the fallback gives "N"
// whenever "Yes" is unchecked. `spongeYes` is read only in that fallback and must not be null
// then.
QString spongeFlag(const CompletionCounts &counts, bool pageShown, const QRadioButton *spongeYes)
{
    if (pageShown)
        return completionFlag(counts.optSpongeCount);
    return spongeYes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace operative_record
