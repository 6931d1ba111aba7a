#pragma once

namespace exam_pickers {

// Registers the seven department pickers with the order tab's exam screens.
void registerExamPickersScreens();

} // namespace exam_pickers
