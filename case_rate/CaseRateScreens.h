#pragma once

namespace case_rate {

// Puts the case-rate discharge order among the screens the chart opens by name.
void registerCaseRateScreens();

} // namespace case_rate
