#pragma once

#include "PageDocument.h"

#include <QList>
#include <QString>

namespace reports {

// The text of a laid-out report as the exporters see it: each page's texts gathered into lines (texts
// that share a line on paper), and every text given a column, the same column for texts that start at
// the same place on any page.
struct ReportCells
{
    struct Cell
    {
        int column = 0;
        const PageDocument::Item *item = nullptr;
    };

    struct Line
    {
        int page = 0;
        qreal top = 0;
        qreal bottom = 0;
        QList<Cell> cells; // left to right
    };

    QList<Line> lines;              // page by page, top to bottom
    QList<qreal> columnLefts;       // where each column starts, in points, left to right

    static ReportCells from(const PageDocument &document);
};

// A report text that reads as a number ("1,234.50", "-12", "6"): its value and how it was written.
// Texts with a leading zero ("0012") stay text, so codes keep their digits.
struct NumberText
{
    bool isNumber = false;
    double value = 0;
    bool grouped = false; // written with thousands separators
    int decimals = 0;
};
NumberText readNumber(const QString &text);

} // namespace reports
