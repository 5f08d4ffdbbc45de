#ifndef TAVELO_TESTS_PARSERS_SAMPLE_MOLFILES_H
#define TAVELO_TESTS_PARSERS_SAMPLE_MOLFILES_H

// Small molfiles shared by the RXN and RD reader tests.

#include <string>

namespace sample_molfiles {

// Six lines each; a single atom exercises the molfile reader's look-ahead.
inline const std::string METHANE =
    "methane\n  test\n\n"
    "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";
inline const std::string WATER =
    "water\n  test\n\n"
    "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";
// Eight lines.
inline const std::string OXYGEN =
    "oxygen\n  test\n\n"
    "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  2  0\n"
    "M  END\n";
// Counts line one character short.
inline const std::string BAD_COUNTS =
    "bad\n  test\n\n"
    "  1  0  0  0  0  0  0  0  0  0999 V200\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";

} // namespace sample_molfiles

#endif
