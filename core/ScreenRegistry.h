#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace core {

// What an opener hands the screen it opens (IdNum, PName, HospNo, ...), by property name.
using ScreenProperties = QVariantMap;
using ScreenOpener = std::function<void(QWidget *parent, const ScreenProperties &properties)>;

// The main window and the chart open screens of subsystems built on top of them. Each subsystem
// registers its forms here by name, and the program wires them at start-up, so no library links to one
// above it.
class ScreenRegistry
{
public:
    void add(const QString &formName, ScreenOpener opener);
    void remove(const QString &formName);
    bool has(const QString &formName) const;
    // Opens the form; one that is not built yet answers with the plain "not available" box. Gives
    // whether a screen was opened.
    bool open(const QString &formName, QWidget *parent = nullptr, const ScreenProperties &properties = {}) const;

    static QString notAvailableText();

private:
    QHash<QString, ScreenOpener> m_openers;
};

ScreenRegistry &screens();

} // namespace core
