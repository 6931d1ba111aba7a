/*
 * Fills a grid with the reports a station can print and runs the one that is double-clicked.
 * loadList reads the rows from the database and then gives each a picture by its place. A
 * double-click takes the report's code from a hidden column and hands it to printReport, where
 * each code has its own branch: some check a right, ask for a period or prepare data first, and
 * then a report file is opened with its values. The period and the server's date travel through
 * the shared session, so they must be set there before the values are put together.
 */
#include "StationReportsList.h"

#include "ClientCodes.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "ResultSet.h"
#include "Session.h"
#include "UserRights.h"
#include "frmReport.h"
#include "modGlobals.h"
#include "station_report_queries.h"

#include <QBitmap>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace chart {

namespace {

// ShowReport gets no file name, so LoadReport has to come first. The values carry no names either:
// their order in the list is what matches them to the report's parameters.
void printReportFile(const QString &file, const QVariantList &values, reports::GroupTree tree, const QString &title)
{
    reports::LoadReport(QStringLiteral("\\Reports\\") + file, values);
    reports::ShowReport(tree, title, reports::Output::Viewer);
}

QString serverDay(const QString &format)
{
    // This is the date as last read into the session. A branch that needs today's date calls
    // core::GetServerDate() before it; the C locale keeps the text the same whatever the
    // workstation's language.
    return QLocale::c().toString(core::session().ServerDate.date(), format);
}

QString reformatted(const QString &day)
{
    const QDate d = QLocale::c().toDate(day.trimmed(), QStringLiteral("MM/dd/yyyy"));
    // Text that does not parse as a date, such as "02/30/2024", is passed on trimmed and not
    // replaced by an empty value.
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MM/dd/yyyy")) : day.trimmed();
}

constexpr int RowHeightTwips = 280;
constexpr int PictureColumn = 2;
constexpr int PictureSize = 16;
// pictureOfRow asks for image row + 1 from row 6 on, so row 15 takes the last image and later rows
// get a null picture.
constexpr int ImageCount = 16;

// A sheet in the colour of its kind of report; images 4 and 5 are marks only (a pen and a tick), drawn
// over the sheets of rows 3 and 4.
QPixmap drawImage(int index)
{
    QPixmap image(PictureSize, PictureSize);
    // White doubles as the transparent colour: drawnOver cuts it out of the mark images, so the
    // background has to be exactly this white.
    image.fill(Qt::white);
    QPainter p(&image);
    // Smoothed edges would blend with the white into near-white pixels, which the mask in
    // drawnOver would miss and leave as a pale fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (index == 4) {
        p.setPen(QPen(QColor(0x80, 0x40, 0x00), 2));
        p.drawLine(QPoint(8, 14), QPoint(14, 8));
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.drawPoint(QPoint(7, 15));
        return image;
    }
    if (index == 5) {
        p.setPen(QPen(QColor(0x00, 0x90, 0x30), 2));
        p.drawLine(QPoint(8, 11), QPoint(10, 14));
        p.drawLine(QPoint(10, 14), QPoint(15, 7));
        return image;
    }
    static const QColor bands[] = {QColor(0x30, 0x60, 0xC0), QColor(0xC0, 0x30, 0x30), QColor(0x30, 0x90, 0x40),
                                   QColor(0xD0, 0x90, 0x10), QColor(0x70, 0x40, 0xA0), QColor(0x20, 0x90, 0x90),
                                   QColor(0x90, 0x60, 0x30), QColor(0x50, 0x50, 0x50)};
    // Eight colours serve sixteen images, so images 1 and 9 share one. The line lengths below
    // depend on the index modulo 3 and still tell the two apart: the first line ends at x = 10 in
    // image 1 and at x = 11 in image 9.
    const QColor band = bands[index % 8];
    QPainterPath sheet;
    sheet.moveTo(2, 1);
    sheet.lineTo(10, 1);
    sheet.lineTo(13, 4);
    sheet.lineTo(13, 14);
    sheet.lineTo(2, 14);
    sheet.closeSubpath();
    p.fillPath(sheet, QColor(0xF4, 0xF4, 0xEC));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawPath(sheet);
    p.fillRect(QRect(3, 2, 7, 2), band);
    p.setPen(band.darker(120));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(QPoint(4, y), QPoint(11 - (index + y) % 3, y));
    return image;
}

// `over` drawn over `base`, its white left out.
QPixmap drawnOver(const QPixmap &base, QPixmap over)
{
    // `over` is taken by value, so the mask is set on this copy and the stored image keeps its
    // white.
    over.setMask(over.createMaskFromColor(Qt::white, Qt::MaskInColor));
    QPixmap composed = base;
    QPainter p(&composed);
    p.drawPixmap(0, 0, over);
    return composed;
}

// The picture of data row `row`: it follows the row's place in the list, not its kind of report.
QPixmap pictureOfRow(int row)
{
    // Row 4 uses up image 6, so the rows after 5 run one ahead: row 6 shows image 7. Adding or
    // reordering images means checking this table as well as drawImage.
    switch (row) {
    case 3:
        return drawnOver(StationReportsList::imgListReports(3), StationReportsList::imgListReports(4));
    case 4:
        return drawnOver(StationReportsList::imgListReports(6), StationReportsList::imgListReports(5));
    case 1:
    case 2:
    case 5:
        return StationReportsList::imgListReports(row);
    default:
        return StationReportsList::imgListReports(row + 1);
    }
}

// Paints the row's picture in the middle of its cell.
class PictureDelegate : public QStyledItemDelegate
{
public:
    PictureDelegate(const QHash<int, QPixmap> &pictures, QObject *parent)
        : QStyledItemDelegate(parent), m_pictures(pictures)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class paints the cell's background and selection first; the other way round it
        // would cover the picture.
        QStyledItemDelegate::paint(painter, option, index);
        // The model counts data rows from 0, while m_pictures counts them from 1 as the grid does
        // with its heading at 0.
        const QPixmap picture = m_pictures.value(index.row() + 1);
        if (picture.isNull())
            return;
        // A cell smaller than the picture squeezes it: in a row 12 pixels high, a 16 by 16 picture
        // is drawn 16 by 12.
        const QSize size = picture.size().boundedTo(option.rect.size());
        const QRect target(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        painter->drawPixmap(target, picture);
    }

private:
    // Held by reference to the list's own hash, so pictures refilled by showRowPictures appear at
    // the next paint without a new delegate.
    const QHash<int, QPixmap> &m_pictures;
};

} // namespace

QPixmap StationReportsList::imgListReports(int index)
{
    // Drawn once, at the first call, and shared by all lists after that. An index outside 1 to 16
    // gives a null pixmap, which the delegate skips.
    static const QList<QPixmap> images = [] {
        QList<QPixmap> drawn;
        for (int i = 1; i <= ImageCount; ++i)
            drawn.append(drawImage(i));
        return drawn;
    }();
    return index >= 1 && index <= images.size() ? images.at(index - 1) : QPixmap();
}

StationReportsList::StationReportsList(std::function<core::ChartContext()> chart, QWidget *parent)
    : QWidget(parent), m_chart(std::move(chart))
{
    setObjectName(QStringLiteral("StationReportsList"));
    // The grid must exist before the other three steps, which all use it. The rows are not read
    // here; that waits for loadList.
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void StationReportsList::createControls()
{
    mshflexReports = new controls::FlexGrid(this);
    mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
    mshflexReports->setCols(4);
    mshflexReports->setRows(1);
    mshflexReports->setItemDelegateForColumn(PictureColumn, new PictureDelegate(m_pictures, mshflexReports));
}

void StationReportsList::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mshflexReports);
}

void StationReportsList::connectSignals()
{
    connect(mshflexReports, &QAbstractItemView::doubleClicked, this, &StationReportsList::mshflexReports_DblClick);
}

void StationReportsList::loadLookups()
{
    // Columns 0 and 1 get no width. Column 1 still holds the report's code, which
    // mshflexReports_DblClick reads from there.
    const int widths[4] = {0, 0, 350, 4800};
    for (int col = 0; col < 4; ++col)
        mshflexReports->setColWidth(col, widths[col]);
}

void StationReportsList::loadList()
{
    // A list that cannot be read stays empty, not as the last reading left it.
    mshflexReports->setRows(1);
    // Disabled before the reading starts, so a failed query leaves the grid off; it is enabled
    // again below once there is at least one row under the heading.
    mshflexReports->setEnabled(false);
    ui::attempt(this, [this] {
        db::ResultSet rs = stationReportList(core::connection());
        mshflexReports->fill(rs, 1);
        mshflexReports->setTextMatrix(0, 2, QString());
        // The widths are set again after the fill, so that the code column stays hidden.
        loadLookups();
        mshflexReports->setEnabled(mshflexReports->Rows() > 1);
    });
    // Runs after a failed reading too, so that the pictures of the previous list are dropped with
    // its rows.
    showRowPictures();
}

void StationReportsList::showRowPictures()
{
    m_pictures.clear();
    // There are 1440 twips to an inch: at 96 dots per inch, 280 twips come to 18.67 and are
    // rounded to 19 pixels.
    const int height = qRound(double(RowHeightTwips) * mshflexReports->logicalDpiY() / 1440);
    for (int row = 1; row < mshflexReports->Rows(); ++row) {
        mshflexReports->setRowHeight(row - 1, height);
        m_pictures.insert(row, pictureOfRow(row));
    }
    mshflexReports->viewport()->update();
}

void StationReportsList::mshflexReports_DblClick()
{
    const QString code = mshflexReports->TextMatrix(mshflexReports->Row(), 1).trimmed();
    ui::attempt(this, [&] { printReport(code); });
}

// True means refused, with the message already shown, so the caller just returns.
bool StationReportsList::refusedWithoutRight(const QString &right, const QString &refusal)
{
    if (core::HasRight(right))
        return false;
    ui::showMessage(this, refusal, QStringLiteral("Notification"), ui::Icon::Information);
    return true;
}

bool StationReportsList::askPeriod(const QString &caption)
{
    shell::frmReport dialog(this);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    ui::execModal(dialog);
    // The dialog's own result is not looked at: the answer is whether the session holds both dates
    // afterwards, and the reports then read them from there.
    const core::Session &s = core::session();
    return !s.ReportDateFrom.isEmpty() && !s.ReportDateTo.isEmpty();
}

// A code without a branch, an empty one included, prints nothing and shows no message. Errors go
// to the ui::attempt of the double-click.
void StationReportsList::printReport(const QString &code)
{
    using reports::GroupTree;
    core::Session &s = core::session();
    const core::ChartContext chart = m_chart();
    // The client decides codes 3 and 6 in opposite ways. For ZOVA, code 3 prints the chart's
    // patient and code 6 asks for a period; for other clients, code 3 asks for the period and code
    // 6 prints the patient.
    const bool zova = core::ClientCodes::IsClient(core::ClientCodes::ZOVA);
    const QVariant showAmount = s.HospitalInfo.IsShowAmount;

    if (code == u"0") {
        // The chart's own patient: the patient list may have moved on since the chart opened.
        printReportFile(QStringLiteral("Diet_List.Rpt"),
             {s.StationCode, chart.HospNum.trimmed(), s.HospitalInfo.Address1.trimmed(),
              s.StationName.trimmed() + QStringLiteral(" - Diet List")},
             GroupTree::Hidden, QStringLiteral("Diet List"));
    } else if (code == u"1") {
        // Today's census, also after midnight: the date is the server's now, not the last one read.
        core::GetServerDate();
        prepareCensusByStation(core::connection(), s.ServerDate.date(), s.StationCode);
        printReportFile(QStringLiteral("CensusByStation_GXE.rpt"), {serverDay(QStringLiteral("MM/dd/yyyy"))}, GroupTree::Hidden,
             QStringLiteral("Census Report by Station"));
    } else if (code == u"2") {
        core::GetServerDate();
        db::Connection &c = core::connection();
        // The same run number goes to the preparation and, as the last value, to the report, which
        // ties the report to what this call prepared.
        const qint64 run = drawReportRun(c);
        prepareDischargeList(c, s.StationCode, s.ServerDate.date(), run);
        printReportFile(QStringLiteral("NurseDischargeReport.rpt"),
             {s.StationName.trimmed(), s.HospitalInfo.Company.trimmed(), s.HospitalInfo.Address1.trimmed(), run},
             GroupTree::Hidden, QStringLiteral("Discharged List"));
    } else if (code == u"3") {
        if (zova) {
            printReportFile(QStringLiteral("List_of_RequestOrders.Rpt"), {chart.IdNum, chart.PatientName}, GroupTree::Shown,
                 QStringLiteral("List of Request and Orders"));
        } else if (askPeriod(QString())) {
            printReportFile(QStringLiteral("List_Of_Proccess_Request_AllPatient.rpt"),
                 {s.ReportDateFrom, s.ReportDateTo, s.StationCode, s.StationName}, GroupTree::Shown,
                 QStringLiteral("List of Request and Orders"));
        }
    } else if (code == u"4") {
        printReportFile(QStringLiteral("Posted Medicines.RPT"), {chart.IdNum, showAmount}, GroupTree::Hidden, QString());
    } else if (code == u"5") {
        printReportFile(QStringLiteral("Posted Supplies.RPT"), {chart.IdNum, showAmount}, GroupTree::Hidden, QString());
    } else if (code == u"6") {
        if (!zova) {
            printReportFile(QStringLiteral("List_Of_Proccess_Request_New.rpt"), {chart.IdNum, s.StationCode}, GroupTree::Hidden,
                 QStringLiteral("List of Processed Request"));
        } else if (askPeriod(QString())) {
            printReportFile(QStringLiteral("List_Of_Proccess_Request.rpt"),
                 {s.ReportDateFrom, s.ReportDateTo, s.StationCode,
                  QStringLiteral("STATION ( ") + s.StationCode.trimmed() + QStringLiteral(" )"),
                  QStringLiteral("AS OF ") + s.ReportDateFrom.trimmed() + QStringLiteral(" - ") + s.ReportDateTo.trimmed()},
                 GroupTree::Hidden, QStringLiteral("List of Processed Requests"));
        }
    } else if (code == u"7") {
        printReportFile(QStringLiteral("PatientDischargeNoticeStatus.RPT"), {s.StationCode}, GroupTree::Hidden,
             QStringLiteral("Patient Discharge Notice Status"));
    } else if (code == u"8" || code == u"9") {
        // The two income reports differ in file, title and right, but take the same values. The
        // right is checked before the period is asked, so a refused user does not fill in dates
        // for nothing.
        const bool detailed = code == u"8";
        if (refusedWithoutRight(detailed ? QStringLiteral("18") : QStringLiteral("21"),
                                detailed ? QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.")
                                         : QStringLiteral("Sorry, you don't have access right to view Summary Income Report.")))
            return;
        if (!askPeriod(QStringLiteral("Enter Report Date for Income Report")))
            return;
        printReportFile(detailed ? QStringLiteral("Nurse_Station_Income_Detailed.RPT") : QStringLiteral("Nurse_Station_Income_Summary.RPT"),
             {s.ReportDateFrom, s.ReportDateTo, s.StationCode, showAmount}, GroupTree::Hidden,
             detailed ? QStringLiteral("Income Report (Detailed)") : QStringLiteral("Income Report (Summary)"));
    } else if (code == u"14") {
        if (!askPeriod(QStringLiteral("Enter Report Date for Room Transfer")))
            return;
        printReportFile(QStringLiteral("DailySummaryOfRoomTransfer.rpt"),
             {reformatted(s.ReportDateFrom), reformatted(s.ReportDateTo), 2}, GroupTree::Hidden,
             QStringLiteral("Room Transfer (By Date)"));
    } else if (code == u"16") {
        core::GetServerDate();
        printReportFile(QStringLiteral("DoctorPxList.rpt"), {serverDay(QStringLiteral("MM/dd/yyyy")), QString()}, GroupTree::Shown,
             QStringLiteral("Patient List (Group by doctor)"));
    }
}

} // namespace chart
