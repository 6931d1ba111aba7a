/*
 * ShowSOA opens no window and returns false, whatever it is given.
 */
#include "clsSOA.h"

namespace components {

bool clsSOA::ShowSOA(const QString &, QWidget *)
{
    return false;
}

} // namespace components
