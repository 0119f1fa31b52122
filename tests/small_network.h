// A small network for the tests that run the whole program: twelve
// digipeaters spread over the six views, fixed so that their screens stay put.
#pragma once

#include <string>

namespace kestrel::test {

// It holds every node-kind class and a kind missing from the table (" 5"), a
// one-sided link (DB0CCD lists DB0BBB, which does not list it back), an
// island (F5III), two digipeaters in one cell (DB0CCC and DB0CCD, hit by a
// click at 410,272 in the start-up view), a description that runs to the
// right end of the status line, two digipeaters on 438.300 (DB0AAA and
// DB0EEE), and the route DB0AAA, DB0BBB, HB9HHH, F5KKK, G4LLL.
std::string SmallNetwork();

// Writes SmallNetwork() as `dir`/digimap.dat; false on failure.
bool WriteSmallNetwork(const std::string& dir);

}  // namespace kestrel::test
