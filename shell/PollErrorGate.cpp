/*
 * Keeps the set of failing polls, so that only a failure finding it empty is reported.
 */
#include "PollErrorGate.h"

namespace shell {

bool PollErrorGate::failed(const QString &poll)
{
    const bool first = m_failing.isEmpty();
    m_failing.insert(poll);
    return first;
}

void PollErrorGate::answered(const QString &poll)
{
    m_failing.remove(poll);
}

} // namespace shell
