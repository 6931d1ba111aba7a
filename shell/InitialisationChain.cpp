/*
 * Turns the components' start-up calls into a list of named closures, then runs that list until
 * one answers false. Building the list calls none of the components; that happens when a step's
 * `run` is invoked. The closures keep references to the components and the connection, so both
 * must outlive the list.
 */
#include "InitialisationChain.h"

#include "Connection.h"
#include "SharedComponents.h"

namespace shell {

QList<InitStep> initialisationChain(components::SharedComponents &c, db::Connection &connection,
                                    const QString &mtsServerName, bool byGeneric)
{
    const QString cs = components::ConnectionString(connection);
    QList<InitStep> steps{
        {QStringLiteral("PatientSearch.InitConnection"),
         [&c, &connection, mtsServerName] { return c.PatientSearch->InitConnection(connection, mtsServerName); }},
        {QStringLiteral("RvsLookup.InitConnection"), [&c, cs] { return c.RvsLookup->InitConnection(cs); }},
        {QStringLiteral("DrugCatalog.InitConnect"), [&c, cs] { return c.DrugCatalog->InitConnect(cs); }},
        {QStringLiteral("PharmacyDrugList.InitConnection"),
         [&c, cs] { return components::initPharmacyDrugList(*c.PharmacyDrugList, cs); }},
        {QStringLiteral("PatientRecord.InitConnect"), [&c, cs] { return c.PatientRecord->InitConnect(cs); }},
        {QStringLiteral("IssuedMedicines.InitConnection"), [&c, cs] { return c.IssuedMedicines->InitConnection(cs); }},
        {QStringLiteral("ChargeSlipList.InitConnection"), [&c, cs] { return c.ChargeSlipList->InitConnection(cs); }},
    };
    if (byGeneric)
        steps.append({QStringLiteral("ChargeDrugList.InitConnection"), [&c, cs] {
                          // A failed initialisation returns before the setter, so DrugsORCSR is
                          // left untouched.
                          if (!c.ChargeDrugList->InitConnection(cs))
                              return false;
                          c.ChargeDrugList->setDrugsORCSR(false);
                          return true;
                      }});
    else
        steps.append({QStringLiteral("ChargeDrugList.DrugsORCSR"), [&c] {
                          c.ChargeDrugList->setDrugsORCSR(false);
                          return true;
                      }});
    return steps;
}

int runInitialisationChain(const QList<InitStep> &steps)
{
    int ran = 0;
    for (const InitStep &step : steps) {
        // Counted before the call, so a failing step is included: if the third of eight answers
        // false, the result is 3. A result equal to the list's size therefore does not prove that
        // the last step succeeded.
        ++ran;
        if (!step.run())
            break;
    }
    return ran;
}

} // namespace shell
