// A request that reaches a window the composition has not built yet (the program still on its
// start screen) throws, naming the window, instead of going through a null pointer; once the
// rest of the program is built the same request is answered.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tiven/app/program_requests.h"
#include "tiven/app/tests/composed_tiven_test.h"

namespace tiven::app {
namespace {

class LateRequestsTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_late_requests_", false);
    ASSERT_NO_FATAL_FAILURE(StartProgram(DesignScreenOptions(), false, false));
  }
  ProgramRequests& requests() { return *program_.requests; }
};

TEST_F(LateRequestsTest, ARequestBeforeItsWindowNamesTheWindow) {
  ASSERT_EQ(windows_->mcsResults, nullptr) << "the rest of the program was built at once";
  struct Case {
    const char* request;
    std::function<void()> make;
    const char* message;
  };
  const Case cases[] = {
      {"Show Last", [&] { requests().mcsResults->ShowMcsResults(); },
       "The Monte Carlo results page is not built"},
      {"fit caption", [&] { (void)requests().mcsResults->FitCaption(); },
       "The Monte Carlo results page is not built"},
      {"scatter tag", [&] { requests().distributions->ShowDistributionPanel("Material Data", 0); },
       "The random-variable panel is not built"},
      {"MCS Options", [&] { requests().mcsOptions->OpenMcsOptions(); },
       "The MCS Options panel is not built"},
      {"run", [&] { requests().simulation->RunSimulation(); },
       "The Monte Carlo run windows are not built"},
      {"open job", [&] { requests().jobFile->OpenJob(); }, "The database windows are not built"},
      {"material set", [&] { (void)requests().materialDatabase->SelectedMaterialSet(); },
       "The database windows are not built"},
      {"loading step", [&] { requests().dataServices->OpenLoadingDataStep(); },
       "The database windows are not built"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    try {
      c.make();
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  // The questions of a window closed on its start screen have their answers without them.
  EXPECT_EQ(requests().SavedJob(), nullptr);
  EXPECT_EQ(requests().LeaveProblem(), platform::runtime::LeaveAnswer::kUnchanged);
}

TEST_F(LateRequestsTest, TheSameRequestIsAnsweredOnceTheProgramIsBuilt) {
  FinishStart(program_);
  Settle();
  ASSERT_NE(windows_->mcsResults, nullptr);
  EXPECT_EQ(requests().mcsResults->FitCaption(), "Fit:  No Fit");
}

}  // namespace
}  // namespace tiven::app
