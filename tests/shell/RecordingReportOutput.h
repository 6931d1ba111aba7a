#pragma once

#include "ReportCommand.h"

#include <QList>

// Takes the report engine's place while it lives and keeps every report a command asked for.
class RecordingReportOutput : public shell::ReportOutput
{
public:
    RecordingReportOutput() { shell::installReportOutput(this); }
    ~RecordingReportOutput() override { shell::installReportOutput(nullptr); }
    RecordingReportOutput(const RecordingReportOutput &) = delete;
    RecordingReportOutput &operator=(const RecordingReportOutput &) = delete;

    void show(const shell::ReportRequest &request) override { requests.append(request); }

    QList<shell::ReportRequest> requests;
};
