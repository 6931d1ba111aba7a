/*
 * Runs the pickers that scheduling forms share, builds the team's boxes and buttons, and counts
 * minutes. A picker copies the choice from its search component or the session into the caller's
 * widgets or the return value. createTeamFields fills the struct in the order that codes() and
 * pickers() list it, so one index means the same team member in both.
 */
#include "TeamPickers.h"

#include "DoctorPicker.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"
#include "frmStaff.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace scheduling {

namespace {

class KeySwallower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true stops the event before the watched object sees it. Arrows, Enter and Tab
        // are therefore stopped along with letters, while mouse events pass.
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

} // namespace

QString pickNurse(QWidget *parent, QLabel &name)
{
    core::Session &s = core::session();
    core::frmStaff staff(parent);
    staff.headingLabel()->setText(s.HospitalInfo.Company);
    ui::execModal(staff);
    // The picker's choice is held in the session, so name and code are read only after the modal
    // run ends.
    name.setText(s.SelectedStaffName);
    return s.SelectedStaffCode;
}

void pickDoctor(QWidget *, QLineEdit &code, QLabel &name)
{
    const std::optional<components::DoctorItem> doctor = core::pickDoctor();
    if (!doctor)
        return;
    code.setText(doctor->ResultCode);
    name.setText(core::doctorListName(*doctor));
}

QPushButton *namedButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit *hiddenCodeBox(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setVisible(false);
    return e;
}

std::array<QLineEdit *, 5> TeamFields::codes() const
{
    return {txtSurgeonID, txtAnesthesiologistID, txtSurgeonID1, txtSurgeonID2, txtSurgeonID3};
}

std::array<QPushButton *, 5> TeamFields::pickers() const
{
    return {cmdSurgeon, cmdAnesthesiologist, cmdCoSurgeon1, cmdCoSurgeon2, cmdCoSurgeon3};
}

TeamFields createTeamFields(QWidget *parent)
{
    TeamFields team;
    QLineEdit **codes[] = {&team.txtSurgeonID, &team.txtAnesthesiologistID, &team.txtSurgeonID1, &team.txtSurgeonID2,
                           &team.txtSurgeonID3};
    // Arrays of member addresses let one loop fill the fields. The four lists must keep the same
    // order, or a box gets another one's object name.
    QPushButton **pickers[] = {&team.cmdSurgeon, &team.cmdAnesthesiologist, &team.cmdCoSurgeon1, &team.cmdCoSurgeon2,
                               &team.cmdCoSurgeon3};
    const char *codeNames[] = {"txtSurgeonID", "txtAnesthesiologistID", "txtSurgeonID1", "txtSurgeonID2", "txtSurgeonID3"};
    const char *pickerNames[] = {"cmdSurgeon", "cmdAnesthesiologist", "cmdCoSurgeon1", "cmdCoSurgeon2", "cmdCoSurgeon3"};
    for (int i = 0; i < 5; ++i) {
        *codes[i] = hiddenCodeBox(parent, QString::fromLatin1(codeNames[i]));
        *pickers[i] = namedButton(parent, QStringLiteral("..."), QString::fromLatin1(pickerNames[i]));
    }
    return team;
}

std::optional<components::OtherRevenueItem> pickProcedure(const QString &section, const QString &criteria)
{
    components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
    if (!search)
        throw std::runtime_error("The code-search component has not been created.");
    // The component is shared, so mode and section are set on each call, not left from its last
    // use.
    search->setSearchMode(true);
    search->setOtherSectionID(section);
    if (!search->SearchListing(criteria, components::OtherRevenues))
        return std::nullopt;
    return search->OtherRevenueRecord();
}

int minutesBetween(const QDateTime &from, const QDateTime &to)
{
    // Seconds are dropped from both ends first: 10:00:50 to 10:01:10 gives 1 though only 20
    // seconds pass, and 10:00:05 to 10:00:55 gives 0.
    const auto minute = [](const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); };
    return int(minute(from).secsTo(minute(to)) / 60);
}

void refuseTypedKeys(QComboBox &box)
{
    // The box is the filter's parent, so Qt deletes the filter with it.
    box.installEventFilter(new KeySwallower(&box));
}

} // namespace scheduling
