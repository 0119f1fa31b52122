// The small test network (see small_network.h).
#include "small_network.h"

#include "test_support.h"

namespace kestrel::test {

namespace {

// Holds the list as one literal per digipeater, in file order, and joins them into the bytes of
// digimap.dat. The parentheses around DB0CCC's entry mark two adjacent literals as one line; a
// comma between them would split it into two array elements.
const char* const Lines[] = {
    "DB0AAA  JO62QM   3  438.300   1 (DB0BBB,DB0EEE),Berlin, Fernsehturm\r\n",
    "DB0BBB  JN58SD   1  438.225   1 (DB0AAA,DB0CCC,HB9HHH),Muenchen, Olympiaturm\r\n",
    ("DB0CCC  JN57QG   2  145.275   2 (DB0BBB,OE1GGG),"
     "Innsbruck, Hafelekar an der Bergstation der Nordkettenbahn, 2269 m\r\n"),
    "DB0CCD  JN57QG   6  144.800   3 (DB0BBB),Innsbruck, Stadt\r\n",
    "DB0EEE  JO53AN   7  438.300   1 (DB0AAA,PI1FFF),Hamburg, Heinrich-Hertz-Turm\r\n",
    "PI1FFF  JO22JI   0  430.875   1 (DB0EEE,ON0JJJ),Amsterdam\r\n",
    "OE1GGG  JN88EF   8  144.650   1 (DB0CCC),Wien, Kahlenberg\r\n",
    "HB9HHH  JN47PI   4  439.950   1 (DB0BBB,F5KKK),Zuerich, Uetliberg\r\n",
    "F5III   IN94QU   5  430.300   1 (),Bordeaux\r\n",
    "ON0JJJ  JO20EU   1  438.250   1 (PI1FFF),Bruxelles\r\n",
    "F5KKK   JN25JR   3  430.400   1 (HB9HHH,G4LLL),Lyon, Fourviere\r\n",
    "G4LLL   IO91WM   2  144.800   1 (F5KKK),London\r\n",
};

}  // namespace

std::string SmallNetwork() {
  std::string bytes;
  // Each literal brings its own CR LF, so nothing is put between the lines and the last one is
  // terminated too.
  for (const char* line : Lines) bytes += line;
  return bytes;
}

bool WriteSmallNetwork(const std::string& dir) {
  return WriteFileBytes(dir + "/digimap.dat", SmallNetwork());
}

}  // namespace kestrel::test
