#pragma once

class QWidget;

namespace results {

// The tabs of the heart station, rehabilitation medicine, nuclear medicine, pulmonary medicine and
// neurology as the chart is created: their lists laid out and empty, their detail panels blank, "View"
// disabled (the pulmonary one hidden). Their loaders and actions fill them.
QWidget *createHeartTab(QWidget *parent);
QWidget *createRehabilitationTab(QWidget *parent);
QWidget *createNuclearTab(QWidget *parent);
QWidget *createPulmonaryTab(QWidget *parent);
QWidget *createNeurologyTab(QWidget *parent);

} // namespace results
