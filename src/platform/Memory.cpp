/*
 * Asks glibc's malloc to hand the free heap memory it holds back to the system.
 */
#include "Memory.h"

#include <malloc.h>

namespace kelvo::platform {

void returnFreedMemory() {
    ::malloc_trim(0);
}

} // namespace kelvo::platform
