#pragma once

#include "Component.h"

namespace components {

struct IcdCode
{
    QString ICDCode;
    QString Description;
    // Set by the caller before a search: the list offers only the codes that carry an insurer's case rate.
    bool isphilhealth = false;
    // Set by the caller before a search: no sound-alike matches. The list matches letters only, so this
    // is always so here; the switch is kept for the callers that ask for it.
    bool SetNoSimilarSound = false;
};

// Mornavel.ICDCodeSearch: checks an ICD-10 code, or lets the user pick one from the component's list.
class ICDCodeSearch : public Component
{
    Q_OBJECT

public:
    ICDCodeSearch();

    db::Connection *ActiveConnection() const { return m_activeConnection; }
    void setActiveConnection(db::Connection *connection);

    // A code that stands in the catalogue is taken at once; anything else (nothing included) opens the
    // pick list filtered by it. True when a code was taken or picked; clsICD then holds it.
    bool ValidateICDCode(const QString &code = {}, const QString &kind = QStringLiteral("Diagnosis"));
    const IcdCode &clsICD() const { return m_icd; }
    IcdCode &clsICD() { return m_icd; }

private:
    // Takes the code found; the caller's switches stay.
    void keep(const IcdCode &code);

    db::Connection *m_activeConnection = nullptr;
    IcdCode m_icd;
};

} // namespace components
