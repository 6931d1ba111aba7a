#pragma once

namespace receivables {

// Registers the receivable update's screens with the screen registry.
void registerReceivablesScreens();

} // namespace receivables
