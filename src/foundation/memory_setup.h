#pragma once

namespace kvist {

// Tunes the C library's heap once, first thing at start, before anything is allocated; the
// program and its benchmarks call it alike, so that a benchmark measures what the program does.
//
// Small blocks freed are put back among the free memory at once, instead of being kept aside in
// "fast" lists that are tidied all in one go by the next larger request. A journal import of a
// million lines frees millions of small texts; kept aside, they made the first save afterwards
// wait a quarter of a second for that tidying. The per-thread cache of a few freed blocks of each
// size stays, so the common allocate-and-free of small blocks is as quick as before.
void IndstilHukommelse();

} // namespace kvist
