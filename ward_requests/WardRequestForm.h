#pragma once

#include <QString>
#include <QVariantList>

class QWidget;

namespace ward_requests {

struct WardRequestContext;

enum class FormCopy { Original, Duplicate };

// The thirteen values of the request form, by position: the copy's mark, the patient's header texts as
// they stand, the validated user, the revenue ("PH" or "CS"), the admission, the duplicate flag and the
// transaction's key (empty: the newest save of the admission, revenue and user).
QVariantList requestFormValues(const WardRequestContext &context, const QString &revenue, FormCopy copy,
                               const QString &transactionKey = {});

// Shows the request form in the modal viewer under `caption`. A failure (a missing template, a failed
// read) is reported in a warning box and nothing else happens.
void PrintRequestForm(QWidget *parent, const WardRequestContext &context, const QString &revenue,
                      const QString &caption, FormCopy copy = FormCopy::Original, const QString &transactionKey = {});

} // namespace ward_requests
