/*
 * Keeps page factories in a hash keyed by lower-cased name, so "Orders" and "orders" reach one
 * entry; a subsystem must add its factory to the shared registry before the chart asks for that
 * page.
 */
#include "ChartContents.h"

namespace core {

void ChartContentRegistry::add(const QString &name, ChartPageFactory factory)
{
    // Adding a name again replaces its earlier factory.
    m_factories.insert(name.toLower(), std::move(factory));
}

void ChartContentRegistry::remove(const QString &name)
{
    m_factories.remove(name.toLower());
}

bool ChartContentRegistry::has(const QString &name) const
{
    return m_factories.contains(name.toLower());
}

ChartPage *ChartContentRegistry::create(const QString &name, QWidget *parent) const
{
    const auto it = m_factories.constFind(name.toLower());
    return it == m_factories.constEnd() ? nullptr : (*it)(parent);
}

QString ChartContentRegistry::notAvailableText()
{
    return QStringLiteral("This page is not available in this version.");
}

ChartContentRegistry &chartContents()
{
    static ChartContentRegistry registry;
    return registry;
}

} // namespace core
