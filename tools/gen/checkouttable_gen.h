#pragma once

#include <string>

namespace ochebox {

// Returns the complete shipped checkout table ("checkout.ini") as text with "\n"
// line ends: one ";" comment line, then the sections "DO1", "DO2", "DO3" (double
// out with 1, 2 and 3 darts left) and "LSO1", "LSO2", "LSO3" (single out) in that
// order. Each section holds one "score=code,code,..." line for every score that can
// be finished with that many darts, keys ascending, one field code per dart in
// throwing order; a route may use fewer darts than the section allows.
//
// The routes are chosen by the ranking rules in checkouttable_gen.cpp; the result
// is the same on every call and every platform. Throws std::logic_error if those
// rules fail to produce one of the standard routes every player knows (170 =
// T20,T20,D25 and the like), which would be a fault in the rules, not in the input.
std::string GenerateCheckoutTable();

} // namespace ochebox
