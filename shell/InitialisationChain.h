#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace db {
class Connection;
}
namespace components {
struct SharedComponents;
}

namespace shell {

// One call of the components' initialisation chain; `run` gives the call's answer.
struct InitStep
{
    QString call;
    std::function<bool()> run;
};

// The chain that hands the signed-in connection to the created components, in the order start-up calls
// them; the last step sets the charge drug list's DrugsORCSR to False (after its own initialisation for
// hospitals that request by generic).
QList<InitStep> initialisationChain(components::SharedComponents &shared, db::Connection &connection,
                                    const QString &mtsServerName, bool byGeneric);

// Runs the steps in order; the first that answers false ends the chain without a word. Gives the number
// of steps that ran.
int runInitialisationChain(const QList<InitStep> &steps);

} // namespace shell
