/*
 * Builds the anaesthesia page once in the constructor and keeps pointers to its fields. The fields
 * are created first, by name, and then placed in grids, tabs and group boxes, which become their
 * parents. The form's opening can then set the times, and the transfer buttons are described to
 * the record's read by a field entry.
 */
#include "AnesthesiaRecord.h"

#include "RecordControls.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace operative_record {

AnesthesiaRecord::AnesthesiaRecord(QWidget *form, const QList<std::pair<QString, QWidget *>> &moreInfo)
{
    SSTab3 = new QTabWidget(form);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    txtProposed = lineField(form, QStringLiteral("txtProposed"));
    txtFoodIntake = lineField(form, QStringLiteral("txtFoodIntake"));
    dtpTimeStart = timePicker(form, QStringLiteral("dtpTimeStart"));
    dtpTimeEnd = timePicker(form, QStringLiteral("dtpTimeEnd"));
    txtORNo = lineField(form, QStringLiteral("txtORNo"));
    Frame2 = groupBox(form, QStringLiteral("Frame2"), QStringLiteral("Pre Operative"));
    Frame4 = groupBox(form, QStringLiteral("Frame4"), QStringLiteral("Post Operative"));
    for (int i = 0; i < 8; ++i)
        txtPreop[i] = lineField(form, indexed("txtPreop", i));
    txtStatus = lineField(form, QStringLiteral("txtStatus"));
    // The order fixes the stored code: button i stands for the number i in transferField, so
    // "WARD" at index 1 is "1".
    const char *transfers[] = {"RR", "WARD", "ICU"};
    for (int i = 0; i < 3; ++i)
        optTO[i] = option(form, indexed("optTO", i), QLatin1String(transfers[i]));
    optionGroup(form, {optTO[0], optTO[1], optTO[2]});
    txtSystemReview = textField(form, QStringLiteral("txtSystemReview"));
    txtPremedication = textField(form, QStringLiteral("txtPremedication"));
    txtInductions = textField(form, QStringLiteral("txtInductions"));
    txtMaintenance = textField(form, QStringLiteral("txtMaintenance"));

    // The label gets no parent here; each grid is already installed on its widget, which adopts
    // whatever is added.
    const auto pair = [](QGridLayout *grid, int row, const QString &caption, QWidget *field) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(field, row, 1);
    };
    auto *otherInfo = new QWidget;
    auto *info = new QGridLayout(otherInfo);
    int row = 0;
    pair(info, row++, QStringLiteral("Operation Proposed:"), txtProposed);
    pair(info, row++, QStringLiteral("Food Intake:"), txtFoodIntake);
    pair(info, row++, QStringLiteral("Time Started:"), dtpTimeStart);
    pair(info, row++, QStringLiteral("Time Ended:"), dtpTimeEnd);
    // Extra rows push "OR #:" down: with two of them they take rows 4 and 5, and "OR #:" lands on
    // row 6.
    for (const auto &[caption, field] : moreInfo)
        pair(info, row++, caption, field);
    pair(info, row++, QStringLiteral("OR #:"), txtORNo);
    auto *pre = new QGridLayout(Frame2);
    pair(pre, 0, QStringLiteral("Blood Pressure:"), txtPreop[0]);
    pair(pre, 1, QStringLiteral("Temperature:"), txtPreop[1]);
    pair(pre, 2, QStringLiteral("Pulse Rate:"), txtPreop[2]);
    pair(pre, 3, QStringLiteral("Respiratory Rate:"), txtPreop[3]);
    auto *post = new QGridLayout(Frame4);
    // The order differs from the pre-operative one, so an index can't be shifted by four: blood
    // pressure is 0 before and 7 after, respiratory rate 3 and 4.
    pair(post, 0, QStringLiteral("Respiratory Rate:"), txtPreop[4]);
    pair(post, 1, QStringLiteral("Pulse Rate:"), txtPreop[5]);
    pair(post, 2, QStringLiteral("O2 Saturation:"), txtPreop[6]);
    pair(post, 3, QStringLiteral("Blood Pressure:"), txtPreop[7]);
    pair(post, 4, QStringLiteral("Status:"), txtStatus);
    auto *transfer = new QHBoxLayout;
    for (QRadioButton *to : optTO)
        transfer->addWidget(to);
    post->addWidget(new QLabel(QStringLiteral("TO:")), 5, 0);
    post->addLayout(transfer, 5, 1);
    // The two frames stand in column 2 beside the rows, over rows 0 to 3 and 4 to 8, and row 9
    // takes the spare height. Up to four extra rows fit above it (4 times and captions, 4 extras,
    // "OR #:" on row 8); a fifth would put "OR #:" on the stretching row.
    info->addWidget(Frame2, 0, 2, 4, 1);
    info->addWidget(Frame4, 4, 2, 5, 1);
    info->setRowStretch(9, 1);
    SSTab3->addTab(otherInfo, QStringLiteral("Other Info"));
    SSTab3->addTab(txtSystemReview, QStringLiteral("System Review,PERT, PE"));
    SSTab3->addTab(txtPremedication, QStringLiteral("Premedication - Dose, Route, Time & Effects"));
    SSTab3->addTab(txtInductions, QStringLiteral("Inductions"));
    SSTab3->addTab(txtMaintenance, QStringLiteral("Maintenance"));
    // Made without a parent, so the caller has to place page() in its own window.
    m_page = new QWidget;
    (new QVBoxLayout(m_page))->addWidget(SSTab3);
}

// Both pickers get the same time of day; the date part of `now` is dropped.
void AnesthesiaRecord::setDefaults(const QDateTime &now)
{
    dtpTimeStart->setTime(now.time());
    dtpTimeEnd->setTime(now.time());
}

} // namespace operative_record

namespace operative_record {

// Codes pair with buttons by position, so the two lists must be reordered together.
RecordField AnesthesiaRecord::transferField(bool when) const
{
    return {QStringLiteral("PostOPTO"), {optTO[0], optTO[1], optTO[2]}, Conversion::Option, when, Presence::Required,
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("5")};
}

} // namespace operative_record
