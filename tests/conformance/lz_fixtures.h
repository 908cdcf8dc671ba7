// lz_fixtures.h - the file and its copy made by the compress tool at build
// time (tests/fixtures/lz/SAMPLE.BIN, built into the tests that use them by
// tools/cmake/embed-files.cmake).
#pragma once

#include <cstddef>

extern const unsigned char sample[];
extern const std::size_t sample_size;
extern const unsigned char sampleCompressed[];
extern const std::size_t sampleCompressed_size;
