/*
 * Keeps the table that turns a ProgID into a new component object. The table is filled once from a
 * fixed list that pairs each ProgID with a function building its class, and it is shared read-only
 * afterwards. CreateComponent passes a request to that table, which looks the name up and runs the
 * stored function, so each successful call yields a separate object owned by the caller. An
 * unknown name gives nullptr, and ShowCannotCreate is the message a caller can show then.
 */
#include "ComponentFactory.h"

#include "ICDCodeSearch.h"
#include "MessageBox.h"
#include "KeyPress.h"
#include "Patient.h"
#include "RVS.h"
#include "clsChargeSlip.h"
#include "clsCodeSearch.h"
#include "clsConfinement.h"
#include "clsConfinementResults.h"
#include "clsCurrentuser.h"
#include "clsDrug.h"
#include "clsIssuedMedicines.h"
#include "clsListDrugs.h"
#include "clsListGeneric.h"
#include "clsOpenConnection.h"
#include "clsSOA.h"
#include "clsPatientSearch.h"
#include "clsRequest.h"
#include "clsResults.h"

namespace components {

namespace {

template<class T>
ComponentConstructor constructorOf()
{
    // Captures nothing and builds a T only when called, so registering a class creates no object.
    // T must derive from Component and have a constructor that needs no arguments.
    return [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
}

ComponentFactory installedComponents()
{
    ComponentFactory f;
    f.add(QStringLiteral("Ostrevan.clsCurrentuser"), constructorOf<clsCurrentuser>());
    f.add(QStringLiteral("Olbrethan.clsListGeneric"), constructorOf<clsListGeneric>());
    f.add(QStringLiteral("Valdrune.clsListDrugs"), constructorOf<clsListDrugs>());
    f.add(QStringLiteral("Quilvane.clsPatientSearch"), constructorOf<clsPatientSearch>());
    f.add(QStringLiteral("Tessavar.clsDrug"), constructorOf<clsDrug>());
    f.add(QStringLiteral("Kriddel.KeyPress"), constructorOf<KeyPress>());
    f.add(QStringLiteral("Drelbix.clsCodeSearch"), constructorOf<clsCodeSearch>());
    f.add(QStringLiteral("Mornavel.ICDCodeSearch"), constructorOf<ICDCodeSearch>());
    f.add(QStringLiteral("Pashtaro.clsRequest"), constructorOf<clsRequest>());
    f.add(QStringLiteral("Pashtaro.clsResults"), constructorOf<clsResults>());
    f.add(QStringLiteral("Pashtaro.clsConfinementResults"), constructorOf<clsConfinementResults>());
    f.add(QStringLiteral("Pashtaro.clsConfinement"), constructorOf<clsConfinement>());
    f.add(QStringLiteral("Zentrova.RVS"), constructorOf<RVS>());
    f.add(QStringLiteral("Frisvane.clsChargeSlip"), constructorOf<clsChargeSlip>());
    f.add(QStringLiteral("Grenvolt.clsIssuedMedicines"), constructorOf<clsIssuedMedicines>());
    f.add(QStringLiteral("Lumetra.Patient"), constructorOf<Patient>());
    f.add(QStringLiteral("Brendax.clsOpenConnection"), constructorOf<clsOpenConnection>());
    f.add(QStringLiteral("Brendax.clsSOA"), constructorOf<clsSOA>());
    return f;
}

} // namespace

const ComponentFactory &ComponentFactory::installed()
{
    // Built on the first call and kept until the program ends; later calls return the same object,
    // const so that nothing can be added to it.
    static const ComponentFactory factory = installedComponents();
    return factory;
}

void ComponentFactory::add(const QString &progId, ComponentConstructor construct)
{
    // The lower-cased key makes lookups ignore case, while the pair keeps the ProgID as spelled
    // for progIds. Adding " Kriddel.KeyPress " stores "Kriddel.KeyPress" under "kriddel.keypress";
    // a second add under the same key replaces the first.
    m_constructors.insert(progId.trimmed().toLower(), {progId.trimmed(), std::move(construct)});
}

bool ComponentFactory::isRegistered(const QString &progId) const
{
    return m_constructors.contains(progId.trimmed().toLower());
}

QStringList ComponentFactory::progIds() const
{
    QStringList ids;
    for (const auto &entry : m_constructors)
        ids.append(entry.first);
    // QHash iterates in no fixed order, so sorting gives callers a stable list.
    ids.sort();
    return ids;
}

std::unique_ptr<Component> ComponentFactory::create(const QString &progId) const
{
    const auto it = m_constructors.constFind(progId.trimmed().toLower());
    // The second half of the stored pair is the constructor function, and the trailing parentheses
    // run it.
    return it == m_constructors.constEnd() ? nullptr : it->second();
}

std::unique_ptr<Component> CreateComponent(const QString &progId, const QString &)
{
    return ComponentFactory::installed().create(progId);
}

void ShowCannotCreate(const QString &progId, QWidget *parent)
{
    ui::showMessage(parent, QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
                    QStringLiteral("Notification"), ui::Icon::Information);
}

} // namespace components
