/*
 * Adds frmRecievable to the screen registry under its class name, with a single-child opener.
 */
#include "ReceivablesScreens.h"

#include "ScreenOpeners.h"
#include "frmRecievable.h"

namespace receivables {

void registerReceivablesScreens()
{
    core::screens().add(QStringLiteral("frmRecievable"), core::singleChildScreen<frmRecievable>());
}

} // namespace receivables
