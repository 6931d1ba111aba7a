#pragma once

#include <QSet>
#include <QString>

namespace shell {

// Decides which failed poll shows the common error box: one box per outage. The first failure while
// no poll is failing shows it; every failure after it stays quiet until the polls that failed have
// each answered again, so a box never stacks on another one still open and a lasting fault of one
// read does not bring a box at every tick.
class PollErrorGate
{
public:
    // The poll failed; true when its failure is the one to show.
    bool failed(const QString &poll);
    // The poll read through.
    void answered(const QString &poll);
    bool isQuiet() const { return !m_failing.isEmpty(); }

private:
    QSet<QString> m_failing;
};

} // namespace shell
