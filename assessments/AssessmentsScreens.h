#pragma once

namespace assessments {

// Registers the cashier assessments' screens in the screen registry.
void registerAssessmentsScreens();

} // namespace assessments
