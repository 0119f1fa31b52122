// F7 with --extras: the entry that takes a digipeater out of service or puts
// it back, and the status line that counts those out.
#include "queries/service.h"

#include <cstdint>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "machine/scancodes.h"
#include "map/mapdraw.h"
#include "map/markers.h"
#include "map/outofservice.h"
#include "queries/searchkey.h"
#include "screen/status.h"

namespace kestrel {

namespace {

const std::string OutOfServiceWords =
    " au\xE1"
    "er Betrieb";  // E1h: sharp s

std::vector<std::int16_t> DigisCalled(const std::string& key) {
  std::vector<std::int16_t> numbers;
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    if (Digis[n].Call == key) numbers.push_back(n);
  }
  return numbers;
}

void ShowServiceStatus(const std::string& what) {
  const std::string count = OutOfServiceCountText(DigisOutOfService().size());
  ShowStatus((what + " - " + count).c_str());
}

}  // namespace

std::string OutOfServiceCountText(std::size_t count) {
  return std::to_string(count) + " Digipeater" + OutOfServiceWords;
}

void ChangeService() {
  const std::uint8_t end =
      AskOnStatusLine(1, ("Rufzeichen" + OutOfServiceWords + " :").c_str(), 216, true);
  // Esc leaves every digipeater as it was, above all when the entry is empty.
  if (end == CodeEsc) {
    ShowServiceStatus("Keine \x8Enderung");  // 8Eh: capital A umlaut
    return;
  }
  SearchKey = UpCasedEntryKey();
  const std::string call = TrimTrailingBlanks(SearchKey);

  if (call.empty()) {
    const bool any_out = !DigisOutOfService().empty();
    PutAllInService();
    if (any_out) DrawMapAfresh();
    ShowStatus("Alle Digipeater in Betrieb");
    return;
  }

  const std::vector<std::int16_t> numbers = DigisCalled(SearchKey);
  if (numbers.empty()) {
    ShowCallsNotFound(call);
    return;
  }
  // Every line that carries the call goes the same way, decided by the first.
  const bool take_out = !IsOutOfService(numbers.front());
  for (std::int16_t n : numbers) SetOutOfService(n, take_out);
  if (take_out) {
    DrawDigis(numbers);
    ShowServiceStatus(call + OutOfServiceWords);
  } else {
    DrawMapAfresh();
    ShowServiceStatus(call + " wieder in Betrieb");
  }
}

}  // namespace kestrel
