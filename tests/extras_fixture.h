// The memory screen and network of the extras' in-process tests: the short
// way from DB0S to DB0D runs through DB0X, the long way through DB0L1, DB0L2
// and DB0L3; DB0I has no links.
#pragma once

#include <string>

#include "queries/autorouting.h"
#include "queries/service.h"
#include "query_fixture.h"

namespace kestrel::test {

inline const std::string ExtrasNetwork =
    DigiLine("DB0S", "JN03MM", "DB0X,DB0L1") +  // 1
    DigiLine("DB0X", "JN25MM", "DB0D") +        // 2
    DigiLine("DB0L1", "JN07MM", "DB0L2") +      // 3
    DigiLine("DB0L2", "JN37MM", "DB0L3") +      // 4
    DigiLine("DB0L3", "JN67MM", "DB0D") +       // 5
    DigiLine("DB0D", "JN64MM", "") +            // 6
    DigiLine("DB0I", "JO04MM", "");             // 7

class ExtrasScreen : public QueryScreen {
 protected:
  void SetUp() override {
    QueryScreen::SetUp();
    LoadNetwork(ExtrasNetwork);
  }
  // F7 with `call` typed.
  static void ToggleService(const std::string& call) {
    Type(call);
    ChangeService();
  }
  // F6 with both calls typed.
  static void Route(const std::string& source, const std::string& destination) {
    Type(source);
    Type(destination);
    Autorouting();
  }
};

}  // namespace kestrel::test
