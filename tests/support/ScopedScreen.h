#pragma once

#include "ScreenRegistry.h"

// Registers a stand-in opener under a form name for as long as it lives.
class ScopedScreen
{
public:
    ScopedScreen(const QString &formName, core::ScreenOpener opener) : m_formName(formName)
    {
        core::screens().add(formName, std::move(opener));
    }
    ~ScopedScreen() { core::screens().remove(m_formName); }
    ScopedScreen(const ScopedScreen &) = delete;
    ScopedScreen &operator=(const ScopedScreen &) = delete;

private:
    QString m_formName;
};
