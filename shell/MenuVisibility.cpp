/*
 * Works out, without touching a widget, which menus start-up should show or hide. The client code
 * adds its entries first, then the settings add theirs for every client, all into one ordered list
 * for the caller to apply. For the code "KAVIN" the list starts with mnuORCensus hidden and
 * mnuPriceList shown, followed by the 13 entries from the settings.
 */
#include "MenuVisibility.h"

#include "clsSettings.h"

#include <QStringList>

namespace shell {

namespace {

// Appends without looking for earlier entries, so a menu named twice would stay in the list twice,
// in call order.
void show(QList<MenuState> &states, const QStringList &menus, bool visible)
{
    for (const QString &menu : menus)
        states.append({menu, visible});
}

} // namespace

QList<MenuState> startupMenuVisibility(const QString &clientCode, const core::clsSettings &s)
{
    // Spaces around the code are dropped, but the comparisons below stay case-sensitive: " ZOVA "
    // matches, "zova" does not.
    const QString client = clientCode.trimmed();
    QList<MenuState> states;
    if (client == QLatin1String("ZOVA"))
        show(states, {QStringLiteral("mnuORMandatory"), QStringLiteral("mnuAMPickUp")}, true);
    // The one client test with an else: mnuORCensus gets an entry for every client, while the
    // other client blocks add nothing when the code differs.
    if (client == QLatin1String("DOLIQ")) {
        show(states, {QStringLiteral("mnuORCensus")}, true);
        show(states, {QStringLiteral("mnuCensusOrig")}, false);
    } else {
        show(states, {QStringLiteral("mnuORCensus")}, false);
    }
    if (client == QLatin1String("FUB"))
        show(states,
             {QStringLiteral("mnuORCases"), QStringLiteral("mnuTopCases"), QStringLiteral("mnuNSD"),
              QStringLiteral("mnuYearlyIncome"), QStringLiteral("mnuTimeNMotion")},
             true);
    if (client == QLatin1String("GXE"))
        show(states, {QStringLiteral("mnuMonthly"), QStringLiteral("mnuStat")}, true);
    if (client == QLatin1String("NEPOX"))
        show(states,
             {QStringLiteral("mnuWHOSurgicalSafety"), QStringLiteral("mnuCountingSheet"),
              QStringLiteral("mnuOperativeTechnique"), QStringLiteral("mnuLabChemistry"),
              QStringLiteral("mnuLabHematology"), QStringLiteral("mnuLabMicrobiology"),
              QStringLiteral("mnuLabMicroscopic"), QStringLiteral("mnuLabImmunoSerology")},
             true);
    if (client == QLatin1String("XZ"))
        show(states,
             {QStringLiteral("mnuSurgicalTreatment"), QStringLiteral("mnuConsentTreatment"),
              QStringLiteral("mnuSterilizationConsent"), QStringLiteral("mnuSpecialTreatment"),
              QStringLiteral("mnuPreOp"), QStringLiteral("mnuFluid"), QStringLiteral("mnuHourlyMonitoring"),
              QStringLiteral("mnuPreAnesFirst"), QStringLiteral("mnuSSC"), QStringLiteral("mnuLRForm")},
             true);
    if (client == QLatin1String("KAVIN"))
        show(states, {QStringLiteral("mnuPriceList")}, true);

    show(states, {QStringLiteral("mnuEquipment")}, s.ShowEquipmentChargesReport());
    show(states, {QStringLiteral("mnuReprintLab")}, s.ShowReprintLab());
    // Read once so that the two pairs below are always opposite: with true, the YOLT items show
    // while mnuDetailed and mnuSummary hide.
    const bool newIncome = s.ShowNewFormatIncomeReport();
    show(states, {QStringLiteral("mnuDetailedYOLT"), QStringLiteral("mnuSummaryYOLT")}, newIncome);
    show(states, {QStringLiteral("mnuDetailed"), QStringLiteral("mnuSummary")}, !newIncome);
    show(states, {QStringLiteral("mnuMarkUp")}, s.UseNewORMarkUp());
    show(states, {QStringLiteral("mnuCVOR"), QStringLiteral("mnuCVORCensus")}, s.EnableCVORTag());
    show(states, {QStringLiteral("mnuCSF")}, s.NursePrintCSF());
    show(states, {QStringLiteral("mnuCSFTemplate")}, s.ShowCSFTemplate());
    show(states, {QStringLiteral("mnuCF4")}, s.ShowCF4());
    show(states, {QStringLiteral("mnuStocksMonitoring")}, s.ShowStocksMonitoring());
    return states;
}

} // namespace shell
