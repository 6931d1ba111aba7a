/*
 * Turns a tank number and two pressure readings into a consumed quantity for one charge line.
 * setLine() resets the boxes, and Enter in the tank box looks up the tank's latest reading, which
 * decides whether the initial reading is typed or carried over. Enter in the reading boxes gives
 * early checks, but Save repeats them, so nothing depends on Enter having been pressed there. The
 * outcome lies in m_line and m_oxygenConsumed, which Save fills and the other ways out reset
 * through closeWithoutReading().
 */
#include "frmPSIReading.h"

#include "ChargeLine.h"
#include "ClientCodes.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "NumericKeys.h"
#include "ProcessState.h"
#include "Session.h"
#include "dialog_frame.h"
#include "oxygen_queries.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace charges {

namespace {

// The limit works because the largest entry, 999999999, is below 2147483647, the top of qint32,
// into which Save casts the consumption.
const QString Notification = QStringLiteral("Notification");
// Nine characters keep every reading, and so the consumption, within a whole number of 32 bits.
constexpr int ReadingLength = 9;

bool isHob()
{
    return core::ClientCodes::IsClient(core::ClientCodes::HOB);
}

double reading(const QLineEdit *box)
{
    return cellNumber(box->text());
}

void selectAll(QLineEdit *box)
{
    box->selectAll();
    box->setFocus();
}

} // namespace

PSIReadingLine PSIReadingLine::fromRow(const controls::FlexGrid &grid, int row)
{
    return {grid.TextMatrix(row, ItemCodeColumn),       grid.TextMatrix(row, DescriptionColumn),
            grid.TextMatrix(row, IsPSIOxygenColumn),    grid.TextMatrix(row, InitialReadingColumn),
            grid.TextMatrix(row, LastReadingColumn),    grid.TextMatrix(row, TankColumn)};
}

// Code and Description are not written back: the dialog shows them but never changes them.
void PSIReadingLine::toRow(controls::FlexGrid &grid, int row) const
{
    grid.setTextMatrix(row, IsPSIOxygenColumn, IsPSIOxygen);
    grid.setTextMatrix(row, InitialReadingColumn, InitialReading);
    grid.setTextMatrix(row, LastReadingColumn, LastReading);
    grid.setTextMatrix(row, TankColumn, Tank);
}

void PSIReadingLine::clearReadings(const QString &isPSIOxygen)
{
    IsPSIOxygen = isPSIOxygen;
    InitialReading.clear();
    LastReading.clear();
    Tank.clear();
}

frmPSIReading::frmPSIReading(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The order matters: the layout, the signals and the first closing of the readings all use the
    // widgets that createControls() makes.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPSIReading::createControls()
{
    setObjectName(QStringLiteral("frmPSIReading"));
    setWindowTitle(QStringLiteral("OXYGEN PSI READING"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    lblPSI = new QLabel(QStringLiteral("OXYGEN PSI READING"), this);
    lblPSI->setObjectName(QStringLiteral("lblPSI"));
    core::makeHeading(lblPSI);
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    imgLegend->setToolTip(QStringLiteral("Close"));
    imgLegend->setAutoRaise(true);

    const auto label = [this](QLabel *&member, const char *name) {
        member = new QLabel(this);
        member->setObjectName(QString::fromLatin1(name));
    };
    label(lblCode, "lblCode");
    label(lblDescription, "lblDescription");
    label(lblConsumed, "lblConsumed");
    // Takes the member pointer by reference, so creating the box also sets the field. The event
    // filter installed here is what brings the keys of these three boxes to eventFilter().
    const auto box = [this](QLineEdit *&member, const char *name) {
        member = new QLineEdit(this);
        member->setObjectName(QString::fromLatin1(name));
        member->setMaxLength(ReadingLength);
        member->installEventFilter(this);
    };
    box(txtTank, "txtTank");
    box(txtInitialReading, "txtInitialReading");
    box(txtLastReading, "txtLastReading");

    // The position is the index lblExit_Click() receives: 0 closes, 1 saves. buildLayout() shows
    // them the other way round, Save first.
    const char *captions[] = {"Close", "Save"};
    for (int i = 0; i < 2; ++i) {
        lblExit[i] = new QToolButton(this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit%1").arg(i));
        lblExit[i]->setText(QString::fromLatin1(captions[i]));
        lblExit[i]->setAutoRaise(true);
        // Clicking a command leaves the focus in the reading box being edited.
        lblExit[i]->setFocusPolicy(Qt::NoFocus);
    }
}

void frmPSIReading::buildLayout()
{
    QVBoxLayout *outer = core::borderedLayout(this);
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblPSI);
    heading->addStretch();
    heading->addWidget(imgLegend);
    outer->addLayout(heading);

    auto *fields = new QGridLayout;
    const std::pair<const char *, QWidget *> rows[] = {{"Code", lblCode},
                                                       {"Description", lblDescription},
                                                       {"Tank #", txtTank},
                                                       {"Initial Reading", txtInitialReading},
                                                       {"Last Reading", txtLastReading},
                                                       {"Qty. Consumed", lblConsumed}};
    int row = 0;
    for (const auto &[caption, field] : rows) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        fields->addWidget(field, row++, 1);
    }
    outer->addLayout(fields);

    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(lblExit[1]);
    commands->addWidget(lblExit[0]);
    outer->addLayout(commands);
}

void frmPSIReading::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(lblExit[i], &QToolButton::clicked, this, [this, i] { lblExit_Click(i); });
    connect(imgLegend, &QToolButton::clicked, this, &frmPSIReading::imgLegend_Click);
}

// Looks nothing up; it locks both readings until a tank number has been entered, then places the
// dialog.
void frmPSIReading::loadLookups()
{
    openReadings(false);
    core::centreOnScreen(this);
}

void frmPSIReading::setLine(const PSIReadingLine &line)
{
    // The line keeps the readings it came with until the dialog closes, although the boxes start
    // out empty: the tank has to be entered again before new readings can be typed.
    m_line = line;
    m_oxygenConsumed = 0;
    lblCode->setText(u' ' + line.Code);
    lblDescription->setText(u' ' + line.Description);
    lblConsumed->clear();
    txtInitialReading->clear();
    txtLastReading->clear();
    txtTank->clear();
    openReadings(false);
    txtTank->setReadOnly(false);
    txtTank->setFocus();
}

void frmPSIReading::openReadings(bool open)
{
    for (QLineEdit *box : {txtInitialReading, txtLastReading}) {
        // Enabling both boxes undoes what an earlier tank left behind, as LoadTankReading() may
        // have disabled one or both. Locking is done through read-only alone.
        box->setEnabled(true);
        box->setReadOnly(!open);
    }
}

bool frmPSIReading::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter acts as the box's own command. Returning true ends the key here, so neither the box
    // nor the dialog handles it as well.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == txtTank)
            LoadTankReading();
        else if (watched == txtInitialReading)
            txtInitialReading_Enter();
        else if (watched == txtLastReading)
            txtLastReading_Enter();
        return true;
    }
    // Digits, the decimal point and the slash; the apostrophe and everything else are dropped.
    return isDroppedFromNumberBox(*key) || QDialog::eventFilter(watched, event);
}

// Looks up the tank's latest reading and sets the boxes by it. An unknown tank, or one whose
// stored readings cannot be continued, opens both boxes for typing. A usable one supplies the
// initial reading and leaves just the last reading to type. Old readings are cleared first, so
// those of another tank never remain, even when the lookup fails.
void frmPSIReading::LoadTankReading()
{
    txtInitialReading->clear();
    txtLastReading->clear();
    lblConsumed->clear();
    if (txtTank->text().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter Tank #."), Notification, ui::Icon::Information);
        return;
    }
    std::optional<TankReading> last;
    if (!ui::attempt(this, [&] {
            last = latestTankReading(core::connection(), m_line.Code.trimmed(), txtTank->text().trimmed(), isHob());
        }))
        return;
    if (!last) {
        openReadings(true);
        txtInitialReading->setFocus();
        return;
    }
    // A last reading of 0 or less marks a tank as used up. Both readings open as for a new tank,
    // except for the HOB client, where the number is refused and the boxes are disabled until
    // another tank is looked up.
    if (last->LastR && *last->LastR <= 0) {
        openReadings(true);
        txtInitialReading->setFocus();
        if (isHob()) {
            ui::showMessage(this, QStringLiteral("This Tank # is already consumed. Please enter a new Tank #."),
                            Notification, ui::Icon::Information);
            txtTank->clear();
            txtInitialReading->setEnabled(false);
            txtLastReading->setEnabled(false);
        }
        return;
    }
    // The stored pair is continued when both values exist and the last does not exceed the
    // initial. A tank stored with 2000 and 1500 carries on from 1500. A Null in either, or a last
    // reading above the initial, falls through to typing both.
    if (last->LastR && last->InitialR && *last->InitialR - *last->LastR >= 0) {
        // Only the HOB client insists that the tank was last used for the same item; codes are
        // compared trimmed and without regard to case. The readings stay empty on a mismatch.
        if (isHob() && last->ItemID.trimmed().compare(m_line.Code.trimmed(), Qt::CaseInsensitive) != 0) {
            ui::showMessage(this,
                            QStringLiteral("This tank number is for ") + last->ItemName
                                + QStringLiteral(". Please make sure the right tank is entered and the corresponding "
                                                 "measurement is correct."),
                            Notification, ui::Icon::Information);
            return;
        }
        txtInitialReading->setText(core::PlainNumber(*last->LastR));
        // Locked because it continues the stored reading; Save still takes its text from the
        // disabled box.
        txtInitialReading->setReadOnly(true);
        txtInitialReading->setEnabled(false);
        // Shows the number as stored, which is also the form Save puts into the line.
        txtTank->setText(last->TankNum);
        txtLastReading->setEnabled(true);
        txtLastReading->setReadOnly(false);
        txtLastReading->setFocus();
        return;
    }
    openReadings(true);
    txtInitialReading->setFocus();
}

void frmPSIReading::txtInitialReading_Enter()
{
    if (reading(txtInitialReading) <= 0) {
        ui::showMessage(this, QStringLiteral("INVALID Initial Reading! It should be > 0"), Notification, ui::Icon::Critical);
        return;
    }
    // Strictly greater, so equal readings pass at this point; the check on the last reading
    // refuses them.
    if (reading(txtLastReading) > reading(txtInitialReading)) {
        ui::showMessage(this, QStringLiteral("INVALID Initial Reading! It should be > Last Reading"), Notification,
                        ui::Icon::Critical);
        selectAll(txtInitialReading);
        return;
    }
    txtLastReading->setFocus();
}

void frmPSIReading::txtLastReading_Enter()
{
    if (reading(txtLastReading) < 0) {
        ui::showMessage(this, QStringLiteral("INVALID Last Reading! It should be >= 0"), Notification, ui::Icon::Critical);
        return;
    }
    // The consumption is what the pressure fell by: 1500 down to 1200 shows 300. An equal last
    // reading is refused, as nothing would have been consumed.
    if (reading(txtInitialReading) > reading(txtLastReading)) {
        lblConsumed->setText(core::PlainNumber(reading(txtInitialReading) - reading(txtLastReading)));
        focusNextChild();
        return;
    }
    ui::showMessage(this, QStringLiteral("INVALID Last Reading! It should be < Initial Reading"), Notification,
                    ui::Icon::Critical);
    selectAll(txtLastReading);
}

// Applies the limits of txtInitialReading_Enter() again at Save, since the box may have been
// changed or left without Enter.
bool frmPSIReading::ValidateInitialReading()
{
    QString refusal;
    if (reading(txtInitialReading) <= 0)
        refusal = QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)");
    else if (reading(txtLastReading) > reading(txtInitialReading))
        refusal = QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading");
    if (refusal.isEmpty())
        return true;
    ui::showMessage(this, refusal, Notification, ui::Icon::Critical);
    selectAll(txtInitialReading);
    return false;
}

bool frmPSIReading::ValidateLastReading()
{
    QString refusal;
    // Blank is tested apart from the number, because 0 is a valid last reading, that of an emptied
    // tank, and must be typed in deliberately.
    if (txtLastReading->text().trimmed().isEmpty() || reading(txtLastReading) < 0)
        refusal = QStringLiteral("INVALID Last Reading! It should be greater than zero or equal to zero(0).");
    else if (reading(txtInitialReading) <= reading(txtLastReading))
        refusal = QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading");
    if (refusal.isEmpty()) {
        // Worked out again from the present readings, so a change made after the last Enter cannot
        // leave an old consumption in the label, from which Save takes its quantity.
        lblConsumed->setText(core::PlainNumber(reading(txtInitialReading) - reading(txtLastReading)));
        return true;
    }
    ui::showMessage(this, refusal, Notification, ui::Icon::Critical);
    selectAll(txtLastReading);
    return false;
}

void frmPSIReading::lblExit_Click(int index)
{
    if (index == 0) {
        closeWithoutReading();
        return;
    }
    // The initial reading is checked first, and its refusal skips the second check, so one message
    // appears at a time. The second check must have run before the label is read below.
    if (!ValidateInitialReading() || !ValidateLastReading())
        return;
    m_line.InitialReading = txtInitialReading->text();
    m_line.LastReading = txtLastReading->text();
    m_line.Tank = txtTank->text();
    // Halves go to the even neighbour, as the hospital's other screens round a consumption.
    m_oxygenConsumed = qint32(std::nearbyint(cellNumber(lblConsumed->text().trimmed())));
    accept();
}

void frmPSIReading::imgLegend_Click()
{
    // Leaving by the heading must not leave the line marked as a tank reading without readings.
    closeWithoutReading();
}

void frmPSIReading::reject()
{
    closeWithoutReading();
}

// Calls the base class's reject() by name: the override leads back to this method and would
// recurse without end. The line is reset before the dialog closes, so the opener finds it ready.
void frmPSIReading::closeWithoutReading()
{
    m_line.clearReadings(QStringLiteral("0"));
    m_oxygenConsumed = 0;
    QDialog::reject();
}

} // namespace charges
