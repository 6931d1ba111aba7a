#pragma once

class QWidget;

namespace discharge {

// The discharge record's captions and options as each hospital has them (by the client code), applied
// to the form's controls by their names; `showReferredACC` is the setting that shows "Referred to ACC"
// everywhere but at ZOVA.
void applyHospitalLayout(QWidget &form, bool showReferredACC);

} // namespace discharge
