#pragma once

#include "OrderEntry.h"

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace orders {

class ExamPicker;

using ExamPickerFactory = std::function<ExamPicker *(QWidget *parent)>;
// Shows the multi-exam request screen, new at each opening, modally with its caption and department;
// it adds its lines to the entry's basket and profile grid itself.
using RequestScreenOpener =
    std::function<void(QWidget *parent, const QString &caption, const QString &department, const OrderEntry &entry)>;

// The screens of the exam pickers' library that the order tab opens: the department pickers by form
// name and frmRequest. The library registers them at start-up, so orders links to none of them.
class ExamScreenRegistry
{
public:
    void addPicker(const QString &formName, ExamPickerFactory factory);
    void removePicker(const QString &formName);
    bool hasPicker(const QString &formName) const;
    // A new picker of that form name, or nullptr when none is registered.
    ExamPicker *createPicker(const QString &formName, QWidget *parent) const;

    void setRequestScreen(RequestScreenOpener opener);
    bool hasRequestScreen() const;
    // Opens frmRequest; without one in this version, the plain "not available" box.
    void openRequestScreen(QWidget *parent, const QString &caption, const QString &department,
                           const OrderEntry &entry) const;

    void clear();

private:
    QHash<QString, ExamPickerFactory> m_pickers;
    RequestScreenOpener m_request;
};

ExamScreenRegistry &examScreens();

} // namespace orders
