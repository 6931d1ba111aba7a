/*
 * Offers one of two mark-up lists in a single grid and converts the chosen row into a
 * MarkUpChoice. The system setting read at load decides which list is queried, how many columns
 * the grid has and how OK interprets the row, so these three must change together. Ticking the
 * mark-up box opens the grid and OK; the holiday box and the day of the week govern the two
 * percentage options. The result is empty from the start and only OK fills it.
 */
#include "frmMarkUp.h"

#include "ChargeLine.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "Session.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "service_entry_queries.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace charges {

namespace {

// The name alone is visible; value and operation sit in zero-width columns as storage for
// cmdOption_Click. OperationColumn exists only with the new mark-ups, so it must not be touched in
// the three-column grid.
enum ListColumn { NameColumn = 1, ValueColumn = 2, OperationColumn = 3 };

} // namespace

frmMarkUp::frmMarkUp(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmMarkUp::createControls()
{
    setObjectName(QStringLiteral("frmMarkUp"));
    setWindowTitle(QStringLiteral("Mark-Up Entry"));
    lblHeading = new QLabel(QStringLiteral("Mark-Up Entry"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    core::makeHeading(lblHeading);
    mshFlexMarkUp = new controls::FlexGrid(this);
    mshFlexMarkUp->setObjectName(QStringLiteral("mshFlexMarkUp"));
    chkMarkup = new QCheckBox(QStringLiteral("With Additional Mark-Up?"), this);
    chkMarkup->setObjectName(QStringLiteral("chkMarkup"));
    chkHoliday = new QCheckBox(QStringLiteral("Is this Day a Holiday ?"), this);
    chkHoliday->setObjectName(QStringLiteral("chkHoliday"));
    const char *const options[] = {"30% for Scheduled", "60% for STAT"};
    for (int i = 0; i < 2; ++i) {
        opt30[i] = new QRadioButton(QString::fromLatin1(options[i]), this);
        opt30[i]->setObjectName(QStringLiteral("opt30%1").arg(i));
        // Both may stand cleared, which exclusive buttons do not allow.
        opt30[i]->setAutoExclusive(false);
    }
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmMarkUp::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(chkMarkup);
    layout->addWidget(mshFlexMarkUp, 1);
    auto *holiday = new QHBoxLayout;
    holiday->addWidget(chkHoliday);
    holiday->addWidget(opt30[0]);
    holiday->addWidget(opt30[1]);
    holiday->addStretch();
    layout->addLayout(holiday);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(440, 320);
}

void frmMarkUp::connectSignals()
{
    // clicked answers the user only, not setChecked(), so the resets in loadLookups and
    // cmdCancel_Click do not run these handlers and have to set the enabled states themselves.
    connect(chkMarkup, &QCheckBox::clicked, this, &frmMarkUp::chkMarkup_Click);
    connect(chkHoliday, &QCheckBox::clicked, this, &frmMarkUp::chkHoliday_Click);
    connect(cmdOption, &QPushButton::clicked, this, &frmMarkUp::cmdOption_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMarkUp::cmdCancel_Click);
    for (int i = 0; i < 2; ++i)
        connect(opt30[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only switching on acts. Clearing the other button raises its own toggled(false),
            // which stops here, so the two cannot keep calling each other.
            if (on)
                opt30[1 - i]->setChecked(false);
        });
}

void frmMarkUp::loadLookups()
{
    m_result = {};
    m_newMarkUps = core::session().SystemSettings.UseNewORMarkUp();
    chkMarkup->setChecked(false);
    mshFlexMarkUp->setEnabled(false);
    cmdOption->setEnabled(false);

    mshFlexMarkUp->Clear();
    mshFlexMarkUp->setCols(m_newMarkUps ? 4 : 3);
    mshFlexMarkUp->setRows(2);
    mshFlexMarkUp->setTextMatrix(0, NameColumn, QStringLiteral("Mark-Up Type"));
    mshFlexMarkUp->setColWidth(0, 0);
    mshFlexMarkUp->setColWidth(NameColumn, 3800);
    mshFlexMarkUp->setColWidth(ValueColumn, 0);
    if (m_newMarkUps)
        mshFlexMarkUp->setColWidth(OperationColumn, 0);
    // Stays 0 until every row has been written. If the read fails partway, OK finds no mark-ups
    // and ignores whatever the grid holds.
    m_markUps = 0;
    ui::attempt(this, [this] {
        const QList<MarkUpRow> rows = markUpRows(core::connection(), m_newMarkUps ? MarkUpList::Settings : MarkUpList::Factors);
        mshFlexMarkUp->setRows(std::max(2, int(rows.size()) + 1));
        int row = 1;
        for (const MarkUpRow &markUp : rows) {
            mshFlexMarkUp->setTextMatrix(row, NameColumn, markUp.name);
            mshFlexMarkUp->setTextMatrix(row, ValueColumn, markUp.value.isNull() ? QString() : markUp.value.toString());
            if (m_newMarkUps)
                mshFlexMarkUp->setTextMatrix(row, OperationColumn, markUp.operation);
            ++row;
        }
        m_markUps = int(rows.size());
    });
    mshFlexMarkUp->setRow(1);
    mshFlexMarkUp->setCol(NameColumn);

    clearOptions();
    chkHoliday->setChecked(false);
    // Refreshes the session's server date first, as the Sunday test below reads it from there.
    ui::attempt(this, [] { core::GetServerDate(); });
    const bool sunday = core::session().ServerDate.date().dayOfWeek() == Qt::Sunday;
    // On a Sunday the percentage options are open at once and the holiday box is locked; on other
    // days the options wait until the holiday box is ticked.
    chkHoliday->setEnabled(!sunday);
    opt30[0]->setEnabled(sunday);
    opt30[1]->setEnabled(sunday);
}

void frmMarkUp::clearOptions()
{
    for (QRadioButton *option : opt30)
        option->setChecked(false);
}

void frmMarkUp::chkMarkup_Click()
{
    const bool on = chkMarkup->isChecked();
    mshFlexMarkUp->setEnabled(on);
    cmdOption->setEnabled(on);
}

void frmMarkUp::chkHoliday_Click()
{
    const bool on = chkHoliday->isChecked();
    // The options are cleared before they are disabled, so no choice stays marked in a button the
    // user can no longer reach.
    if (!on)
        clearOptions();
    opt30[0]->setEnabled(on);
    opt30[1]->setEnabled(on);
}

void frmMarkUp::cmdOption_Click()
{
    m_result = {};
    const int row = mshFlexMarkUp->Row();
    if (chkMarkup->isChecked() && m_markUps > 0 && row >= 1) {
        const std::optional<double> value = strictNumber(mshFlexMarkUp->TextMatrix(row, ValueColumn));
        if (!value) {
            // The dialog still closes with accept(); the value stays 0 and the flag tells the
            // caller why.
            m_result.ValueInvalid = true;
        } else if (!m_newMarkUps) {
            // A factor carries no operation, so MarkUpType keeps its 0 while the value is set.
            // Type 0 alone therefore does not mean that there is no mark-up.
            m_result.MarkUpValue = *value;
        } else {
            const QString operation = mshFlexMarkUp->TextMatrix(row, OperationColumn).trimmed();
            // "*" with 0.3 gives type 1 and value 0.3; "+" with 150 gives type 2 and value 150.
            // For another or an empty operation the type is 0 and the next line drops the value
            // too, so that it cannot be mistaken for a factor.
            m_result.MarkUpType = operation == u"*" ? 1 : operation == u"+" ? 2 : 0;
            m_result.MarkUpValue = m_result.MarkUpType == 0 ? 0 : *value;
        }
    }
    accept();
}

void frmMarkUp::cmdCancel_Click()
{
    // Escape reaches reject() without passing here; the result is empty then as well, because only
    // cmdOption_Click fills it and it closes the dialog at once.
    m_result = {};
    clearOptions();
    chkHoliday->setChecked(false);
    opt30[0]->setEnabled(false);
    opt30[1]->setEnabled(false);
    reject();
}

} // namespace charges
