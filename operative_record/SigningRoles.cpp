#include "SigningRoles.h"

namespace operative_record {

const SigningRoleColumns &signingRole(SigningRole role)
{
    for (const SigningRoleColumns &r : signingRoles)
        if (r.role == role)
            return r;
    Q_UNREACHABLE();
}

} // namespace operative_record
