#pragma once

namespace exam_pickers {

// Registers the screens of the exam pickers and laboratory request forms with the screen registry.
void registerExamPickersScreens();

} // namespace exam_pickers
