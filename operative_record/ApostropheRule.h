#pragma once

class QWidget;

namespace operative_record {

// The record screens see every key before their fields: an apostrophe typed in any line or multi-line
// field of `form` arrives as a backquote, through the field's own key handling.
void installApostropheRule(QWidget &form);

} // namespace operative_record
