// Starting and putting back the program's modules (see program_fixture.h).
#include "program_fixture.h"

#include "app/extras.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"
#include "hosts/host_headless.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/mousedriver.h"
#include "map/outofservice.h"
#include "map/view.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "queries/autorouting.h"
#include "queries/lastroute.h"
#include "screen/layout.h"

namespace kestrel::test {

namespace {

// Prepares the program's shared state for a test, module by module, and puts it back afterwards.
// Start takes the modules in the order the test named them; each case saves or resets its part of
// the state and then pushes a closure onto undo_. Stop runs those closures last first, so a module
// is put back before the ones it was started after. SavedTables copies the globals as it is
// constructed, so it has to exist before EmptyTables runs.
struct SavedTables {
  Network network = ProgramNetwork;
  decltype(RouteList) route_list = RouteList;
  std::int16_t route_length = RouteLength;
  std::int16_t route_from = RouteFrom, route_to = RouteTo;
  OutOfService out_of_service = UserOutOfService;
  std::vector<std::int16_t> last_route = LastRoute;
  bool extras = ExtrasOn();

  void PutBack() const {
    ProgramNetwork = network;
    RouteList = route_list;
    RouteLength = route_length;
    RouteFrom = route_from;
    RouteTo = route_to;
    UserOutOfService = out_of_service;
    LastRoute = last_route;
    SetExtrasOn(extras);
  }
};

void EmptyTables() {
  // Entries count from 1 and DigiCount bounds the loop, so it is zeroed only afterwards.
  for (int n = 1; n <= DigiCount; ++n) Digis[n] = Digipeater{};
  DigiCount = 0;
  LinkCount = 0;
  RouteFrom = 0;
  RouteTo = 0;
  PutAllInService();
  LastRoute.clear();
  SetExtrasOn(false);
}

}  // namespace

void ProgramFixture::Start() {
  for (Module module : modules_) {
    switch (module) {
      case Module::Tables: {
        auto saved = std::make_shared<SavedTables>();
        EmptyTables();
        undo_.push_back([saved] { saved->PutBack(); });
        break;
      }
      case Module::Folder: {
        auto cwd = std::make_shared<ScopedCurrentDir>(folder_.Path());
        // The closure keeps the ScopedCurrentDir alive after this case ends; resetting the pointer
        // destroys it at its turn in Stop.
        undo_.push_back([cwd]() mutable { cwd.reset(); });
        break;
      }
      case Module::Headless:
        HeadlessReset();
        ResetInt33Calls();
        undo_.push_back([] {
          HeadlessReset();
          ResetInt33Calls();
        });
        break;
      case Module::Screen:
        OpenGraphics();
        // A failure returns from Start at once: later modules stay unstarted, while Stop still
        // undoes the earlier ones.
        ASSERT_TRUE(GraphicsOpen());
        undo_.push_back([] {
          if (GraphicsOpen()) CloseGraph();
        });
        break;
      case Module::View: {
        const GeoWindow window = ViewWindow;
        const SeedSet seeds = FillSeeds;
        SetView(ViewRowForKey('0'));
        undo_.push_back([window, seeds] {
          ViewWindow = window;
          FillSeeds = seeds;
        });
        break;
      }
      case Module::Mouse: {
        const MouseRecord mouse = MouseState;
        const CursorRecord cursor = CursorState;
        undo_.push_back([mouse, cursor] {
          // Released first, while both records still hold what the test left in them.
          ReleaseCursorImages();
          MouseState = mouse;
          CursorState = cursor;
        });
        break;
      }
      case Module::Keyboard:
        ClearKeyboardBuffer();
        undo_.push_back([] { ClearKeyboardBuffer(); });
        break;
    }
  }
}

void ProgramFixture::Stop() {
  while (!undo_.empty()) {
    const std::function<void()> undo = std::move(undo_.back());
    // Taken off the list before it runs, so the destructor's Stop after TearDown repeats nothing.
    undo_.pop_back();
    undo();
  }
}

}  // namespace kestrel::test
