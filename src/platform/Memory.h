#pragma once
// Memory a large window held, given back to the system once it is gone: the C library
// keeps freed memory for the next allocations, and 学习记录 over years of practice frees
// a hundred megabytes at once.

namespace kelvo::platform {

void returnFreedMemory();

} // namespace kelvo::platform
