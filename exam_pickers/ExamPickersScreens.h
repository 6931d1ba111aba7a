#pragma once

namespace exam_pickers {

// Registers the exam pickers' screens: the seven department pickers and the exam request grid with the
// order tab's exam screens, the laboratory request forms' reprints with the screen registry.
void registerExamPickersScreens();

} // namespace exam_pickers
