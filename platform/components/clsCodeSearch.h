#pragma once

#include "CodeRecords.h"
#include "Component.h"

namespace db {
class ResultSet;
}

namespace components {

// Drelbix.clsCodeSearch: looks codes up in the build file's catalogues, by kind (see SearchKind). With
// SearchMode on the user picks from the component's own list, filtered by the criteria; off, the criteria
// are checked as a stored code without showing anything. SearchMode and OtherSectionID keep their values
// between searches.
class clsCodeSearch : public Component
{
    Q_OBJECT

public:
    clsCodeSearch();

    // True when an entry was picked or found; it then stands in the kind's record. An unknown kind finds
    // nothing. A database failure throws db::DbError.
    bool SearchListing(const QString &criteria, int kind);
    // True when the kind's catalogue holds an entry that the criteria find: in search mode, when the
    // pick list would not come up empty. Nothing is shown and no record changes.
    bool HasListing(const QString &criteria, int kind);
    // As SearchListing, except that criteria that are exactly one entry's code take that entry at once,
    // without the pick list.
    bool TakeCodeOrSearchListing(const QString &criteria, int kind);

    bool SearchMode() const { return m_searchMode; }
    void setSearchMode(bool on) { m_searchMode = on; }
    // Doctors (kind 1) only among the affiliated ones.
    bool AffiliatedOnly() const { return m_affiliatedOnly; }
    void setAffiliatedOnly(bool on) { m_affiliatedOnly = on; }
    // The revenue section that other revenue (kind 21) is searched in; empty searches every section.
    QString OtherSectionID() const { return m_otherSectionId; }
    void setOtherSectionID(const QString &section) { m_otherSectionId = section; }
    // Accepted and not needed: every component runs on this workstation.
    void setMTS_Server(const QString &) {}
    // Shown in the pick list's title.
    void setCompanyName(const QString &name) { m_companyName = name; }
    void setConnection(db::Connection &connection) { Component::setConnection(&connection); }
    // Empties every record.
    void Initialize_Classes();

    const DoctorItem &DoctorRecord() const { return m_doctor; }
    const DietItem &DietRecord() const { return m_diet; }
    const ServiceItem &ServiceRecord() const { return m_service; }
    const StationItem &StationRecord() const { return m_station; }
    const CTExamItem &CTExamRecord() const { return m_ctExam; }
    const DosageItem &DosageRecord() const { return m_dosage; }
    const HSExamItem &HSExamRecord() const { return m_hsExam; }
    const LabExamItem &LabExamRecord() const { return m_labExam; }
    const NuclearExamItem &NuclearExamRecord() const { return m_nuclearExam; }
    const OtherRevenueItem &OtherRevenueRecord() const { return m_otherRevenue; }
    const PTExamItem &PTExamRecord() const { return m_ptExam; }
    const RTSExamItem &RTSExamRecord() const { return m_rtsExam; }
    const UltrasoundItem &UltrasoundRecord() const { return m_ultrasound; }
    const XrayExamItem &XrayExamRecord() const { return m_xrayExam; }

private:
    QString pickCode(const QString &criteria, int kind);
    void fillRecord(int kind, const db::ResultSet &entry);

    bool m_searchMode = true;
    bool m_affiliatedOnly = false;
    QString m_otherSectionId;
    QString m_companyName;

    DoctorItem m_doctor;
    DietItem m_diet;
    ServiceItem m_service;
    StationItem m_station;
    CTExamItem m_ctExam;
    DosageItem m_dosage;
    HSExamItem m_hsExam;
    LabExamItem m_labExam;
    NuclearExamItem m_nuclearExam;
    OtherRevenueItem m_otherRevenue;
    PTExamItem m_ptExam;
    RTSExamItem m_rtsExam;
    UltrasoundItem m_ultrasound;
    XrayExamItem m_xrayExam;
};

} // namespace components
