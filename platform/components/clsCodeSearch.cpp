/*
 * Searches the hospital's code catalogues and copies the entry found into the record for its kind.
 * A kind number selects the catalogue, and the section, affiliation and search-mode settings held
 * by the object shape each lookup. SearchListing takes its code from the pick list in search mode
 * and from the criteria otherwise, then reads the full entry and hands it to fillRecord. A search
 * that finds nothing leaves the records as they were, so callers must check the returned value
 * before reading them.
 */
#include "clsCodeSearch.h"

#include "MessageBox.h"
#include "codesearch_queries.h"
#include "frmPickList.h"

namespace components {

namespace {

void readRates(Rates &r, const db::ResultSet &rs)
{
    // The pointers and the letters below run in the same order and must stay in step: index 2
    // reads column "RateC" into RateC.
    double *rates[] = {&r.RateA, &r.RateB, &r.RateC, &r.RateD, &r.RateE, &r.RateF, &r.RateG, &r.RateH, &r.RateI};
    const char letters[] = "ABCDEFGHI";
    for (int i = 0; i < 9; ++i)
        *rates[i] = rs.number(QStringLiteral("Rate") + QLatin1Char(letters[i]));
}

// Code, name and rates of an entry of a priced catalogue.
template<class Item>
void readPriced(Item &item, QString Item::*name, const db::ResultSet &rs, const QString &column)
{
    // Resetting the whole item drops values of the previous entry, so fields outside the shared
    // set, such as the section IDs, must be assigned after this call.
    item = Item();
    item.ResultCode = rs.text(QStringLiteral("ResultCode"));
    item.*name = rs.text(column);
    readRates(item, rs);
}

} // namespace

clsCodeSearch::clsCodeSearch() : Component(QStringLiteral("Drelbix.clsCodeSearch")) {}

void clsCodeSearch::Initialize_Classes()
{
    // Empties the found records only; the search mode, section, affiliation and company settings
    // stay as they are.
    m_doctor = {};
    m_diet = {};
    m_service = {};
    m_station = {};
    m_ctExam = {};
    m_dosage = {};
    m_hsExam = {};
    m_labExam = {};
    m_nuclearExam = {};
    m_otherRevenue = {};
    m_ptExam = {};
    m_rtsExam = {};
    m_ultrasound = {};
    m_xrayExam = {};
}

QString clsCodeSearch::pickCode(const QString &criteria, int kind)
{
    // Copied into the lambda below, so every refiltering of the open list uses the settings in
    // force when it was opened.
    const CatalogueFilter filter{kind, m_otherSectionId, m_affiliatedOnly};
    QString title = catalogueTitle(kind);
    if (!m_companyName.trimmed().isEmpty())
        title += QStringLiteral(" - ") + m_companyName.trimmed();
    frmPickList list(title, {{QStringLiteral("Code"), 110}, {QStringLiteral("Description"), 380}},
                     [this, filter](const QString &text) { return catalogueRows(connection(), filter, text); });
    list.setSearchText(criteria.trimmed());
    // A cancelled list gives an empty code, which SearchListing treats as nothing found.
    return ui::execModal(list) == QDialog::Accepted ? list.chosenCode() : QString();
}

bool clsCodeSearch::SearchListing(const QString &criteria, int kind)
{
    if (!isCatalogueKind(kind))
        return false;
    const QString code = m_searchMode ? pickCode(criteria, kind) : criteria.trimmed();
    if (code.isEmpty())
        return false;
    // The chosen or typed code is read under the same filter as the list, so a typed code outside
    // the current section or affiliation setting is judged by the same rule.
    db::ResultSet entry = catalogueEntry(connection(), {kind, m_otherSectionId, m_affiliatedOnly}, code);
    if (!entry.next())
        return false;
    fillRecord(kind, entry);
    return true;
}

bool clsCodeSearch::HasListing(const QString &criteria, int kind)
{
    if (!isCatalogueKind(kind))
        return false;
    const CatalogueFilter filter{kind, m_otherSectionId, m_affiliatedOnly};
    // Mirrors SearchListing without opening a window or changing a record: outside search mode the
    // criteria must be an exact code, while in search mode one matching row is enough.
    if (!m_searchMode)
        return catalogueEntry(connection(), filter, criteria.trimmed()).next();
    return !catalogueRows(connection(), filter, criteria.trimmed()).isEmpty();
}

bool clsCodeSearch::TakeCodeOrSearchListing(const QString &criteria, int kind)
{
    if (!isCatalogueKind(kind))
        return false;
    // An exact code is taken without showing the list, even in search mode.
    db::ResultSet entry = catalogueEntry(connection(), {kind, m_otherSectionId, m_affiliatedOnly}, criteria.trimmed());
    if (entry.next()) {
        fillRecord(kind, entry);
        return true;
    }
    // In search mode this opens the list filtered by the criteria; otherwise it repeats the exact
    // lookup.
    return SearchListing(criteria, kind);
}

void clsCodeSearch::fillRecord(int kind, const db::ResultSet &rs)
{
    const QString code = rs.text(QStringLiteral("ResultCode"));
    // Only the record of the given kind changes, so a doctor found earlier survives a later search
    // for a station. The columns read in each case must be among those catalogueEntry returns for
    // that kind.
    switch (kind) {
    case Doctors:
        m_doctor = {code, rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                    rs.text(QStringLiteral("MiddleName"))};
        break;
    case Diets:
        m_diet = {code, rs.text(QStringLiteral("Diet")), rs.text(QStringLiteral("Remarks"))};
        break;
    case Services:
        m_service = {code, rs.text(QStringLiteral("Service"))};
        break;
    case Stations:
        m_station = {code, rs.text(QStringLiteral("Station"))};
        break;
    case Dosages:
        m_dosage = {code, rs.text(QStringLiteral("Frequency"))};
        break;
    case OtherRevenues:
        // The member pointer tells readPriced which field takes the name, since each priced item
        // calls it differently.
        readPriced(m_otherRevenue, &OtherRevenueItem::OtherRevenue, rs, QStringLiteral("OtherRevenue"));
        // Set after readPriced, which would otherwise clear it.
        m_otherRevenue.OtherSectionID = rs.text(QStringLiteral("OtherSectionID"));
        break;
    case LabExams:
        readPriced(m_labExam, &LabExamItem::LabExam, rs, QStringLiteral("LabExam"));
        m_labExam.LabSectionID = rs.text(QStringLiteral("LabSectionID"));
        break;
    case CTExams:
        readPriced(m_ctExam, &CTExamItem::CTExam, rs, QStringLiteral("CTExam"));
        break;
    case HSExams:
        readPriced(m_hsExam, &HSExamItem::HSExam, rs, QStringLiteral("HSExam"));
        break;
    case NuclearExams:
        readPriced(m_nuclearExam, &NuclearExamItem::NuclearExam, rs, QStringLiteral("NuclearExam"));
        break;
    case PTExams:
        readPriced(m_ptExam, &PTExamItem::PTExam, rs, QStringLiteral("PTExam"));
        break;
    case RTSExams:
        readPriced(m_rtsExam, &RTSExamItem::RTSExam, rs, QStringLiteral("RTSExam"));
        break;
    case UltrasoundExams:
        readPriced(m_ultrasound, &UltrasoundItem::UltraExam, rs, QStringLiteral("UltraExam"));
        break;
    case XrayExams:
        readPriced(m_xrayExam, &XrayExamItem::XrayExam, rs, QStringLiteral("XrayExam"));
        break;
    }
}

} // namespace components
