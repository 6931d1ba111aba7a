/*
 * Lists one admission's transcription lines in a grid and revokes the one selected. openFor stores
 * the admission number, and Form_Load resets the grid and fills it from the database. A double
 * click and the Revoke button both lead to revokeCurrentLine, which checks the status, asks for
 * confirmation, revokes and loads the list again. The line's identity and status are read back
 * from grid cells, so the column order matters throughout.
 */
#include "frmTranscriptionStatus.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ResultSet.h"
#include "Session.h"
#include "transcription_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ward_requests {

namespace {

const QString Notification = QStringLiteral("Notification");

// Positions counted from 0 in the format string of Form_Load, where the blank first column is 0,
// CODE 3, ASSESS # 5 and STATUS 7. Moving a column there means changing these too.
enum StatusColumn { CodeCol = 3, AssessNumCol = 5, StatusCol = 7 };
enum Option { RevokeOption = 0, CloseOption = 1 };

// Whole pixels from twips, 15 to one: the window's 11565 by 6645 becomes 771 by 443.
constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

frmTranscriptionStatus::frmTranscriptionStatus(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
}

void frmTranscriptionStatus::createControls()
{
    setObjectName(QStringLiteral("frmTranscriptionStatus"));
    setWindowTitle(QStringLiteral("Transcription Status"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button are shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MSHFlexAssess = new controls::FlexGrid(this);
    MSHFlexAssess->setObjectName(QStringLiteral("MSHFlexAssess"));
    // The order must follow Option, since the index alone tells the click handler which button was
    // pressed. The ampersands give Alt+R and Alt+C.
    const char *captions[] = {"&Revoke", "&Close"};
    for (int i = 0; i < int(cmdOption.size()); ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
}

void frmTranscriptionStatus::buildLayout()
{
    auto *frame = new QGroupBox(this);
    (new QVBoxLayout(frame))->addWidget(MSHFlexAssess);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(icon);
    bottom->addWidget(new QLabel(QStringLiteral("Double click the request to cancel/revoke."), this), 1);
    for (QPushButton *button : cmdOption)
        bottom->addWidget(button);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame, 1);
    outer->addLayout(bottom);
    setFixedSize(px(11565), px(6645));
}

void frmTranscriptionStatus::connectSignals()
{
    for (int i = 0; i < int(cmdOption.size()); ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(MSHFlexAssess, &controls::FlexGrid::doubleClicked, this, [this] { revokeCurrentLine(); });
}

void frmTranscriptionStatus::openFor(const QString &idNum)
{
    m_idNum = idNum;
    Form_Load();
}

void frmTranscriptionStatus::Form_Load()
{
    controls::FlexGrid &grid = *MSHFlexAssess;
    grid.Clear();
    grid.setCols(8);
    grid.setRows(2);
    grid.setFormatString(QStringLiteral(" |<TRANSNUM|^PATIENT NAME |<CODE|<DESCRIPTION|<ASSESS #|<AMOUNT|<STATUS"));
    // AMOUNT, column 6, gets a width of 1: practically hidden, yet it keeps its place so that
    // STATUS stays column 7.
    const int widths[] = {1, 1000, 3500, 600, 2650, 1000, 1, 2000};
    for (int col = 0; col < 8; ++col)
        grid.setColWidth(col, widths[col]);
    ui::attempt(this, [&] {
        db::ResultSet rows = transcriptionStatus(core::connection(), m_idNum);
        grid.fill(rows, 1);
    });
    // The number's heading and the item codes show whole in their narrow columns, whatever the font.
    grid.widenColToContents(1);
    grid.widenColToContents(3);
    // Two rows are set up before the fill, so the row count alone does not prove there is data; a
    // blank TRANSNUM in row 1 means an empty list. The count is tested first so that cell is read
    // only if it exists.
    const bool listed = grid.Rows() >= 2 && !grid.TextMatrix(1, 1).isEmpty();
    // Disabling the grid as well as the button closes both ways to a revoke when nothing is
    // listed.
    grid.setEnabled(listed);
    cmdOption[RevokeOption]->setEnabled(listed);
}

void frmTranscriptionStatus::cmdOption_Click(int index)
{
    if (index == RevokeOption)
        revokeCurrentLine();
    else if (index == CloseOption)
        done(QDialog::Accepted);
}

void frmTranscriptionStatus::revokeCurrentLine()
{
    const controls::FlexGrid &grid = *MSHFlexAssess;
    const int row = grid.Row();
    // Row 0 holds the headings, and a current row outside the list has no line to revoke.
    if (row < 1 || row >= grid.Rows())
        return;
    const QString status = grid.TextMatrix(row, StatusCol).trimmed();
    if (status == u"REVOKED") {
        ui::showMessage(this, QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED."), Notification,
                        ui::Icon::Warning);
        return;
    }
    // A prefix test, unlike the exact one above: a status such as "OR 15" counts as processed.
    // Both tests are case-sensitive.
    if (status.startsWith(u"OR")) {
        ui::showMessage(this, QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY."),
                        Notification, ui::Icon::Warning);
        return;
    }
    if (ui::showMessage(this, QStringLiteral("Are you sure to revoke this transcription?"), QStringLiteral("Confirmation"),
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ui::attempt(this, [&] {
        // The item code and number come from the row that was checked, and are read before
        // Form_Load clears the grid.
        revokeTranscriptionNote(core::connection(), core::session().CurrentUser.EmployeeCode, m_idNum, grid.TextMatrix(row, CodeCol),
                                grid.TextMatrix(row, AssessNumCol));
    });
    // Loaded again whatever the revoke did: the list shows what the database now holds.
    Form_Load();
}

} // namespace ward_requests
