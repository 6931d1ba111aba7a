#pragma once

#include "RecordFields.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

class QDateTime;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QWidget;

namespace operative_record {

// The "Anesthesia Record Entry" page of a record screen: its notebook SSTab3 with the other
// information, the pre- and post-operative values, the transfer, the system review, premedication,
// inductions and maintenance.
class AnesthesiaRecord
{
public:
    // `moreInfo` are further caption and field rows of the "Other Info" page, after the times.
    AnesthesiaRecord(QWidget *form, const QList<std::pair<QString, QWidget *>> &moreInfo = {});

    // The page that holds SSTab3.
    QWidget *page() const { return m_page; }
    void setDefaults(const QDateTime &now);
    // The transfer of the record's read: the number 0 "RR", 1 "WARD", 2 "ICU"; back, "5" for none.
    RecordField transferField(bool when) const;

    QTabWidget *SSTab3 = nullptr;
    QLineEdit *txtProposed = nullptr;
    QLineEdit *txtFoodIntake = nullptr;
    QTimeEdit *dtpTimeStart = nullptr;
    QTimeEdit *dtpTimeEnd = nullptr;
    QLineEdit *txtORNo = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame4 = nullptr;
    // 0 to 3 pre-operative, 4 to 7 post-operative.
    std::array<QLineEdit *, 8> txtPreop{};
    QLineEdit *txtStatus = nullptr;
    std::array<QRadioButton *, 3> optTO{};
    QPlainTextEdit *txtSystemReview = nullptr;
    QPlainTextEdit *txtPremedication = nullptr;
    QPlainTextEdit *txtInductions = nullptr;
    QPlainTextEdit *txtMaintenance = nullptr;

private:
    QWidget *m_page = nullptr;
};

} // namespace operative_record
