#pragma once

namespace exam_pickers {

// Registers the exam pickers' screens: the seven department pickers with the order tab's exam screens,
// the laboratory request forms' reprints with the screen registry.
void registerExamPickersScreens();

} // namespace exam_pickers
