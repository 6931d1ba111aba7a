/*
 * Holds the fixed table that ties each exam catalogue to the list it fills, its department picker,
 * its department code and the rows it shows. The order tab walks it to make the pickers and to
 * read and fill the lists.
 */
#include "ExamCatalogues.h"

namespace orders {

const QList<ExamCatalogue> &examCatalogues()
{
    // Built once on the first call and never changed, so callers may keep pointers to its
    // elements, as the set-up does while it reads. The source goes as it stands into the SQL text,
    // and the list name has to match the name the list is registered under.
    static const QList<ExamCatalogue> catalogues = {
        {QStringLiteral("STATION..LaboratoryExams"), QStringLiteral("lstListLaboratory"), {}, QStringLiteral("LB"),
         ListedRows::ActiveCommon},
        {QStringLiteral("STATION..XrayExams"), QStringLiteral("lstListXray"), {}, QStringLiteral("XR"), ListedRows::ActiveCommon},
        {QStringLiteral("STATION..UltraExams"), QStringLiteral("lstListUltra"), {}, QStringLiteral("US"), ListedRows::ActiveCommon},
        {QStringLiteral("STATION..OtherExams"), QStringLiteral("lstListOthers"), {}, {}, ListedRows::Every},
        {QStringLiteral("STATION..PTExams"), QStringLiteral("lstListPT"), QStringLiteral("frmPTFile"), QStringLiteral("PT"),
         ListedRows::Active},
        {QStringLiteral("STATION..CTExams"), QStringLiteral("lstListCT"), QStringLiteral("frmCTfile"), QStringLiteral("CT"),
         ListedRows::Active},
        {QStringLiteral("STATION..RTSExams"), QStringLiteral("lstListRTS"), QStringLiteral("frmRTfile"), QStringLiteral("PA"),
         ListedRows::Active},
        {QStringLiteral("STATION..AudioExams"), QStringLiteral("lstListAudio"), QStringLiteral("frmAudio"), QStringLiteral("AU"),
         ListedRows::Active},
        {QStringLiteral("STATION..HSExams"), QStringLiteral("lstListHS"), QStringLiteral("frmHeart"), QStringLiteral("HS"),
         ListedRows::Active},
        {QStringLiteral("STATION..NuclearExams"), QStringLiteral("lstListNuclear"), QStringLiteral("frmNuclear"),
         QStringLiteral("NU"), ListedRows::Active},
        {QStringLiteral("STATION..NeuroExams"), QStringLiteral("lstListNeuro"), QStringLiteral("frmNeuRoExams"),
         QStringLiteral("NE"), ListedRows::Active},
    };
    return catalogues;
}

} // namespace orders
