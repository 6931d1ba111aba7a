#pragma once

#include "CashAssessmentSave.h"

namespace assessments {

class frmAssessmentClinical;

// The "&Save" of the clinical assessment: the checks, the requesting doctor when the hospital requires
// one and the transaction user first, then the one assessment save with each line's remarks and
// specimen, then the reset, the list and the slip with the lines' remarks. A failure writes nothing and
// keeps the grid for another try.
void SaveClinicalAssessment(frmAssessmentClinical &form);

// The complete lines of the grid as the save writes them.
CashAssessmentSave clinicalAssessmentSave(const frmAssessmentClinical &form);
// The slip remarks of the lines: "FOR " + department + ": " + remarks, joined by ", ".
QString clinicalSlipRemarks(const QList<charges::ChargeLine> &lines);

} // namespace assessments
