/*
 * Trims the glibc heap with zero padding, keeping no spare top space.
 */
#include "platform/FreedMemory.h"

#include <malloc.h>

void ReturnFreedMemory() {
    malloc_trim(0);
}
