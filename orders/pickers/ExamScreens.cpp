/*
 * Keeps the factories and the opener that another library registers, and calls them on behalf of
 * the order tab, so the tab needs no link to those screens. Registration has to come before the
 * first opening; until then createPicker yields nullptr and openRequestScreen shows the "not
 * available" box.
 */
#include "ExamScreens.h"

#include "ExamPicker.h"
#include "ScreenRegistry.h"

namespace orders {

void ExamScreenRegistry::addPicker(const QString &formName, ExamPickerFactory factory)
{
    // A second factory under the same form name replaces the first.
    m_pickers.insert(formName, std::move(factory));
}

void ExamScreenRegistry::removePicker(const QString &formName)
{
    m_pickers.remove(formName);
}

bool ExamScreenRegistry::hasPicker(const QString &formName) const
{
    return m_pickers.contains(formName);
}

ExamPicker *ExamScreenRegistry::createPicker(const QString &formName, QWidget *parent) const
{
    const auto it = m_pickers.constFind(formName);
    // Each call runs the factory again; nothing is cached here.
    return it == m_pickers.constEnd() ? nullptr : (*it)(parent);
}

void ExamScreenRegistry::setRequestScreen(RequestScreenOpener opener)
{
    m_request = std::move(opener);
}

bool ExamScreenRegistry::hasRequestScreen() const
{
    return bool(m_request);
}

void ExamScreenRegistry::openRequestScreen(QWidget *parent, const QString &caption, const QString &department,
                                           const OrderEntry &entry) const
{
    if (!m_request) {
        core::showNotAvailable(parent);
        return;
    }
    m_request(parent, caption, department, entry);
}

void ExamScreenRegistry::clear()
{
    m_pickers.clear();
    m_request = nullptr;
}

ExamScreenRegistry &examScreens()
{
    // Created at the first call, so a library may register during start-up whatever the
    // initialisation order.
    static ExamScreenRegistry registry;
    return registry;
}

} // namespace orders
