#include "platform/ui/qt_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/modal_closer.h"

namespace platform::ui {
namespace {

namespace rt = platform::runtime;

// The pop-up shows the items as offered: a hidden one cannot be chosen; the item chosen by its
// caption gives its index; a menu closed without a choice gives none.
TEST(QtChooser, PopupItemChosenByItsCaptionGivesItsIndex) {
  QtChooser chooser;
  const rt::PopupQuestion laws{
      "pop_res", {{"Paris", true, true}, {"Forman", false, false}, {"Walker", false, true}}};
  {
    ModalCloser closer;
    closer.Expect(ChooseMenuItem("Walker"));
    EXPECT_EQ(chooser.ChoosePopupItem(laws), 2);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].kind, "QMenu");
  }
  {
    ModalCloser closer;
    closer.Expect(ChooseMenuItem("Forman"));  // hidden: not found, the closer cancels the menu
    EXPECT_EQ(chooser.ChoosePopupItem(laws), std::nullopt);
  }
}

// The open panel as the question sets it up gives the file accepted in it.
TEST(QtChooser, FileAcceptedInThePanelIsTheChoice) {
  QtChooser chooser;
  ModalCloser closer;
  closer.Expect(AcceptFile("/tmp/qt_chooser_test.job"));
  const rt::FileQuestion save{true, "Job (*.job)|*.job", 1, "", "/tmp", "", "", 6};
  EXPECT_EQ(chooser.ChooseFile(save), "/tmp/qt_chooser_test.job");
}

}  // namespace
}  // namespace platform::ui
