/*
 * Adapts one shared form to each hospital by changing captions and showing or hiding controls,
 * driven by a table instead of separate branches. applyHospitalLayout walks the table from top to
 * bottom, passes over the rows of other hospitals, has target() find the control by its object
 * name and has apply() make the change. Nothing is remembered between calls, and later rows act on
 * top of earlier ones. The controls must therefore exist and carry their object names before the
 * call.
 */
#include "ORRecordLayout.h"

#include "ClientCodes.h"

#include <QGroupBox>
#include <QRadioButton>

namespace discharge {

namespace {

namespace Clients = core::ClientCodes;

// The layout of each hospital, in the order it is applied.
enum class Target { Form, PatientCategory, Classification, PatientFrame, ClassificationFrame, ReferredFrame, ProcedureFrame };
// Caption is the one change that reads the row's text. ShowWithReferredACC takes its answer from
// the caller's setting, the others from the row alone.
enum class Change { Caption, Hide, Show, ShowWithReferredACC };
struct LayoutVariant
{
    QLatin1StringView client; // empty: every hospital but ZOVA
    Target target;
    int index;
    Change change;
    const char *text;
    // The default -1 lies below every index and so means a single control. The XZ row with index 2
    // and lastIndex 13 hides options 2 to 13, twelve buttons in one row.
    int lastIndex = -1; // a range of options from index to lastIndex
};
// Row order is part of the meaning when two rows reach the same control. For XZ the range hides
// option 10 first, and the row for every hospital but ZOVA can show it again if the setting is on.
// For RUFAT the Hide on option 10 comes after that row, so the option stays hidden whatever the
// setting says.
const LayoutVariant LayoutVariants[] = {
    {Clients::XZ, Target::PatientFrame, 0, Change::Caption, "Disposition"},
    {Clients::XZ, Target::ClassificationFrame, 0, Change::Caption, "Condition on Discharge"},
    {Clients::XZ, Target::ReferredFrame, 0, Change::Caption, "Referred To"},
    {Clients::XZ, Target::Classification, 9, Change::Caption, "Transferred"},
    {Clients::XZ, Target::Classification, 6, Change::Caption, "Improved"},
    {Clients::XZ, Target::PatientCategory, 0, Change::Caption, "Home"},
    {Clients::XZ, Target::PatientCategory, 1, Change::Caption, "Transferred"},
    {Clients::XZ, Target::PatientCategory, 5, Change::Show, nullptr},
    {Clients::XZ, Target::Classification, 2, Change::Hide, nullptr, 13},
    {Clients::XZ, Target::Classification, 0, Change::Caption, "Improved"},
    {Clients::XZ, Target::Classification, 1, Change::Caption, "Died"},
    {Clients::JOLRE, Target::Form, 0, Change::Caption, "Update Discharge Status"},
    {{}, Target::Classification, 10, Change::ShowWithReferredACC, nullptr},
    {Clients::ZOVA, Target::ClassificationFrame, 0, Change::Caption, "ER Patient Disposition"},
    {Clients::ZOVA, Target::PatientFrame, 0, Change::Hide, nullptr},
    {Clients::ZOVA, Target::ProcedureFrame, 0, Change::Show, nullptr},
    {Clients::ZOVA, Target::Classification, 8, Change::Hide, nullptr},
    {Clients::ZOVA, Target::Classification, 9, Change::Hide, nullptr},
    {Clients::ZOVA, Target::Classification, 0, Change::Caption, "Discharged/Sent Home"},
    {Clients::ZOVA, Target::Classification, 1, Change::Caption, "D.O.A"},
    {Clients::ZOVA, Target::Classification, 2, Change::Caption, "For Admission"},
    {Clients::ZOVA, Target::Classification, 3, Change::Caption, "Absconded"},
    {Clients::ZOVA, Target::Classification, 4, Change::Caption, "Dialysis Pavendo Program"},
    {Clients::ZOVA, Target::Classification, 5, Change::Caption, "Expired"},
    {Clients::ZOVA, Target::Classification, 6, Change::Caption, "DAMA/HAMA"},
    {Clients::ZOVA, Target::Classification, 7, Change::Caption, "Referred/Transferred"},
    {Clients::ZOVA, Target::Classification, 11, Change::Hide, nullptr},
    {Clients::ZOVA, Target::Classification, 12, Change::Hide, nullptr},
    {Clients::ZOVA, Target::Classification, 13, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 1, Change::Caption, "Absconded"},
    {Clients::RUFAT, Target::Classification, 3, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 4, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 5, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 6, Change::Caption, "FERU"},
    {Clients::RUFAT, Target::Classification, 9, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 10, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 11, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 13, Change::Hide, nullptr},
    {Clients::RUFAT, Target::Classification, 12, Change::Show, nullptr},
    {Clients::KELV, Target::PatientCategory, 3, Change::Caption, "Minor OR"},
};

// Builds the object name from the target and the index, so Classification with 10 looks for
// "optERClass10". The form and the frames exist once and ignore the index. The result is null when
// no such child exists, and renaming a control in the form quietly detaches it from its rows.
QWidget *target(QWidget &form, Target t, int index)
{
    auto byName = [&form](const QString &name) { return form.findChild<QWidget *>(name); };
    switch (t) {
    case Target::Form: return &form;
    case Target::PatientCategory: return byName(QStringLiteral("optPatient%1").arg(index));
    case Target::Classification: return byName(QStringLiteral("optERClass%1").arg(index));
    case Target::PatientFrame: return byName(QStringLiteral("fraPatientType"));
    case Target::ClassificationFrame: return byName(QStringLiteral("fraERClassification"));
    case Target::ReferredFrame: return byName(QStringLiteral("fraReferredTo"));
    case Target::ProcedureFrame: return byName(QStringLiteral("fraERClass"));
    }
    return nullptr;
}

// Carries out one row on one control. Qt keeps a caption in a different property for each kind of
// widget, so the cast decides: title for a group box, text for a radio button, and window title
// for anything else, which is how the Form target gets its caption.
void apply(QWidget &w, const LayoutVariant &v, bool showReferredACC)
{
    switch (v.change) {
    case Change::Caption:
        if (auto *box = qobject_cast<QGroupBox *>(&w))
            box->setTitle(QLatin1String(v.text));
        else if (auto *option = qobject_cast<QRadioButton *>(&w))
            option->setText(QLatin1String(v.text));
        else
            w.setWindowTitle(QLatin1String(v.text));
        break;
    case Change::Hide: w.setVisible(false); break;
    // On a child of a form not yet on screen, this only lifts the hidden state; the control
    // appears when the form is shown.
    case Change::Show: w.setVisible(true); break;
    case Change::ShowWithReferredACC: w.setVisible(showReferredACC); break;
    }
}

} // namespace

void applyHospitalLayout(QWidget &form, bool showReferredACC)
{
    const bool zova = Clients::IsClient(Clients::ZOVA);
    for (const LayoutVariant &v : LayoutVariants) {
        // A row without a client is skipped at ZOVA and used everywhere else; a row with a client
        // is used only where the code matches.
        if (v.client.isEmpty() ? zova : !Clients::IsClient(v.client))
            continue;
        // qMax turns the default lastIndex into a loop of one: index 5 with -1 runs from 5 to 5. A
        // control that is not found is passed over and the rest of the range still applies.
        for (int i = v.index; i <= qMax(v.index, v.lastIndex); ++i)
            if (QWidget *w = target(form, v.target, i))
                apply(*w, v, showReferredACC);
    }
}

} // namespace discharge
