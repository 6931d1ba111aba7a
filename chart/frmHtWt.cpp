/*
 * Takes an admission's height and weight, checks both against fixed limits and stores them under a
 * transaction user. setEntry() comes first, since it supplies the admission's data and the values
 * that count as old. Typed keys pass through eventFilter(), and save() then judges the whole texts
 * with invalidEntryMessage(). A refused value, a declined user or a failed write leaves the dialog
 * open and m_entry as it was; a successful write replaces m_entry before the dialog accepts.
 */
#include "frmHtWt.h"

#include "Connection.h"
#include "MessageBox.h"
#include "Session.h"
#include "typed_keys.h"
#include "ward_buttons.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace chart {

namespace {

// What a ward can measure: from a premature newborn to the tallest and heaviest adult.
constexpr double minHeight = 20, maxHeight = 280;
constexpr double minWeight = 0.3, maxWeight = 650;

// Both ends belong to the range: a weight of 0.3 passes and 0.29 does not. The C locale makes the
// full stop the decimal sign whatever the machine's settings. Empty text, or text with a slash
// such as 1/2, does not convert and so counts as out of range.
bool inRange(const QString &text, double low, double high)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && value >= low && value <= high;
}

} // namespace

frmHtWt::frmHtWt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHtWt"));
    setWindowTitle(QStringLiteral("Height and Weight Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmHtWt::createControls()
{
    for (int i = 0; i < 2; ++i) {
        txtHeight[i] = new QLineEdit(this);
        txtHeight[i]->setObjectName(QStringLiteral("txtHeight%1").arg(i));
        txtHeight[i]->installEventFilter(this);
    }
    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // Without this, Enter could press a button of the dialog by default.
        cmdOption[i]->setAutoDefault(false);
    }
}

void frmHtWt::buildLayout()
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Height"), this), 0, 0);
    grid->addWidget(txtHeight[1], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm."), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Weight"), this), 1, 0);
    grid->addWidget(txtHeight[0], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("kg."), this), 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmHtWt::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}

void frmHtWt::loadLookups() {}

// The old values are taken from Height and Weight, whatever the caller left in OldHeight and
// OldWeight. With 170 handed in and 172 typed, save() passes on OldHeight 170 and Height 172.
void frmHtWt::setEntry(const HeightWeight &entry)
{
    m_entry = entry;
    m_entry.OldHeight = entry.Height;
    m_entry.OldWeight = entry.Weight;
    txtHeight[1]->setText(entry.Height);
    txtHeight[0]->setText(entry.Weight);
}

bool frmHtWt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtHeight[0] || watched == txtHeight[1])) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isTypedCharacter(*key) && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false; // moving and editing keys
        // Codes 46 and 47 are the full stop and the slash, 48 to 57 the digits. Returning true
        // swallows the key: a letter a (97) is dropped, a 7 (55) goes on to the field. Pasting
        // from the context menu does not come this way, so save() still has to check the text.
        const QChar c = key->text().at(0);
        // Digits, the full stop and the slash; Enter and everything else are dropped.
        return !(c.unicode() >= 46 && c.unicode() <= 57);
    }
    return QDialog::eventFilter(watched, event);
}

// Height is checked first, so one message appears even when both are wrong. A height typed in
// metres, 1.70, falls below 20 and is refused.
QString frmHtWt::invalidEntryMessage(const QString &height, const QString &weight)
{
    if (!inRange(height, minHeight, maxHeight))
        return QStringLiteral("Please enter the height in centimetres, a number from %1 to %2.").arg(minHeight).arg(maxHeight);
    if (!inRange(weight, minWeight, maxWeight))
        return QStringLiteral("Please enter the weight in kilograms, a number from %1 to %2.").arg(minWeight).arg(maxWeight);
    return {};
}

void frmHtWt::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    save();
}

void frmHtWt::save()
{
    // Work goes on in a copy, so that entry() does not return unsaved values after a failure.
    HeightWeight entry = m_entry;
    entry.Height = txtHeight[1]->text().trimmed();
    entry.Weight = txtHeight[0]->text().trimmed();
    if (const QString problem = invalidEntryMessage(entry.Height, entry.Weight); !problem.isEmpty()) {
        ui::showMessage(this, problem, QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    if (!askTransactionUser(this))
        return;
    core::Session &s = core::session();
    entry.UserID = s.ValidatedUserID;
    entry.StationCode = s.StationCode;
    try {
        saveHeightWeight(core::connection(), entry);
    } catch (const std::exception &e) {
        ui::showMessage(this, QString::fromUtf8(e.what()), QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    ui::showMessage(this, QStringLiteral("Height and Weight was succesfully updated."), QStringLiteral("Notification"),
                    ui::Icon::Information);
    // Must precede accept(), as the opener may read entry() as soon as the dialog ends.
    m_entry = entry;
    accept();
}

} // namespace chart
