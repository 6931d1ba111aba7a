#pragma once

#include "CodeRecords.h"

#include <QString>
#include <optional>

// Picking a doctor from the code-search component's doctor list, as every screen that names one does.
namespace core {

// The doctor chosen from the list, which opens on the doctors found by `criteria`; nothing when it
// closes without a choice. Throws when the code-search component has not been created or the database
// fails.
std::optional<components::DoctorItem> pickDoctor(const QString &criteria = {});

// A picked doctor's name as the screens show it: "Lastname, FirstName".
QString doctorListName(const components::DoctorItem &doctor);

} // namespace core
