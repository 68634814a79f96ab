#pragma once
// Counting replacements of the global allocation functions. A test binary
// that links counting_new.cpp can prove that some stretch of code never
// allocates by reading the count before and after it.

long allocation_count();
