#pragma once

#include "CodeRecords.h"

#include <QString>
#include <optional>

class QWidget;

// Picking a doctor from the code-search component's doctor list, as every screen that names one does.
namespace core {

// The doctor chosen from the list, which opens on the doctors found by `criteria`; nothing when it
// closes without a choice. Throws when the code-search component has not been created or the database
// fails.
std::optional<components::DoctorItem> pickDoctor(const QString &criteria = {});

// The doctor of a typed code, as the code-search component finds it. When it finds none the user is told
// "Doctor code does not exist."; a failure (no component, the database) shows the common error box. Both
// give nothing.
std::optional<components::DoctorItem> findDoctorByCode(const QString &code, QWidget *parent);

// A picked doctor's name as the screens show it: "Lastname, FirstName".
QString doctorListName(const components::DoctorItem &doctor);

} // namespace core
