#include "TeamPickers.h"

#include "ProcessState.h"
#include "SharedComponents.h"

#include <QComboBox>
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
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

} // namespace

void pickDoctor(QWidget *, QLineEdit &code, QLabel &name)
{
    components::clsCodeSearch *search = core::sharedComponents().CodeSearch.get();
    if (!search)
        throw std::runtime_error("The code-search component has not been created.");
    search->setSearchMode(true);
    if (!search->SearchListing(QString(), components::Doctors))
        return;
    const components::DoctorItem &doctor = search->DoctorRecord();
    code.setText(doctor.ResultCode);
    name.setText(doctor.Lastname.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
}

void refuseTypedKeys(QComboBox &box)
{
    box.installEventFilter(new KeySwallower(&box));
}

} // namespace scheduling
