#include "ScreenRegistry.h"

#include "MessageBox.h"
#include "ScreenOpeners.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <stdexcept>

namespace core {

void ScreenRegistry::add(const QString &formName, ScreenOpener opener)
{
    m_openers.insert(formName.toLower(), std::move(opener));
}

void ScreenRegistry::remove(const QString &formName)
{
    m_openers.remove(formName.toLower());
}

bool ScreenRegistry::has(const QString &formName) const
{
    return m_openers.contains(formName.toLower());
}

QString ScreenRegistry::notAvailableText()
{
    return QStringLiteral("This screen is not available in this version.");
}

bool ScreenRegistry::open(const QString &formName, QWidget *parent, const ScreenProperties &properties) const
{
    const auto it = m_openers.constFind(formName.toLower());
    if (it != m_openers.constEnd()) {
        (*it)(parent, properties);
        return true;
    }
    if (!isNotInThisVersion(formName))
        throw std::logic_error("No screen is registered under the name \"" + formName.toStdString() + "\".");
    showNotAvailable(parent);
    return false;
}

const QStringList &formsNotInThisVersion()
{
    static const QStringList forms{
        // operative record
        QStringLiteral("frmSurgicalMemo"), QStringLiteral("frmChart_XZ"),
        // cashier assessments, receivable update
        QStringLiteral("frmCashAssessment"), QStringLiteral("frmAssessmentClinical"), QStringLiteral("frmAssessmentEntry"),
        QStringLiteral("frmCdfViewing"), QStringLiteral("frmRecievable"),
        // exam pickers and laboratory request forms
        QStringLiteral("frmReprintLabForm"), QStringLiteral("frmReprintLabFormZOVA"),
        // results viewing and result notifications
        QStringLiteral("frmAutoPrint"), QStringLiteral("frmPanicValues"),
        // ward supply requests and returns
        QStringLiteral("frmPharmacyRequest"), QStringLiteral("frmPHEntry"), QStringLiteral("frmCSREntry"),
        QStringLiteral("frmNotificationforHemodialysis"),
        // discharge, the case-rate discharge order
        QStringLiteral("frmDischargeNotice"), QStringLiteral("frmClearPatient"), QStringLiteral("frmDischargeMenu"),
        QStringLiteral("frmHBPS"), QStringLiteral("frmUpdateORRecord"), QStringLiteral("frmHBPSCaseRate"),
        // the histopathology request component's window
        QStringLiteral("Sarvoleth.clsBiopsyOrder"),
        // nursing and consent documents
        QStringLiteral("frmCSFDoctors"), QStringLiteral("frmSpecialTreatment"), QStringLiteral("frmSterilization"),
        QStringLiteral("frmSurgicalTreatment"), QStringLiteral("frmTreatment"), QStringLiteral("frmFluid"),
        QStringLiteral("frmHourlyMonitor"), QStringLiteral("frmLRForm"), QStringLiteral("frmNursePreopChecklist"),
        QStringLiteral("frmPreAnesthetic"), QStringLiteral("frmSSC"),
    };
    return forms;
}

bool isNotInThisVersion(const QString &formName)
{
    return formsNotInThisVersion().contains(formName, Qt::CaseInsensitive);
}

void showNotAvailable(QWidget *parent)
{
    ui::showMessage(parent, ScreenRegistry::notAvailableText(), QStringLiteral("Notification"), ui::Icon::Information);
}

void setScreenProperties(QObject &form, const ScreenProperties &properties)
{
    const QMetaObject *meta = form.metaObject();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const int index = meta->indexOfProperty(it.key().toLatin1().constData());
        const QString what = QString::fromLatin1(meta->className()) + u'.' + it.key();
        if (index < 0 || !meta->property(index).isWritable())
            throw std::invalid_argument("The screen has no property " + what.toStdString() + ".");
        if (!meta->property(index).write(&form, it.value()))
            throw std::invalid_argument("The property " + what.toStdString() + " does not take the value given.");
    }
}

namespace detail {

namespace {
QMdiArea *areaOf(QWidget *parent)
{
    if (!parent)
        return nullptr;
    if (auto *area = qobject_cast<QMdiArea *>(parent))
        return area;
    return parent->findChild<QMdiArea *>();
}
} // namespace

QWidget *openChild(QWidget *parent, const QString &objectName)
{
    QMdiArea *area = areaOf(parent);
    if (!area)
        return nullptr;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    return nullptr;
}

void activateChild(QWidget *form)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    if (!sub)
        return;
    sub->showMaximized();
    sub->mdiArea()->setActiveSubWindow(sub);
}

void showChild(QWidget *parent, QWidget *form)
{
    if (QMdiArea *area = areaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        return;
    }
    form->setParent(parent, Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->showMaximized();
}

} // namespace detail

} // namespace core
