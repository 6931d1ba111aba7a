#include "ScreenRegistry.h"

#include "MessageBox.h"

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
    if (it == m_openers.constEnd()) {
        ui::showMessage(parent, notAvailableText(), QStringLiteral("Notification"), ui::Icon::Information);
        return false;
    }
    (*it)(parent, properties);
    return true;
}

} // namespace core
