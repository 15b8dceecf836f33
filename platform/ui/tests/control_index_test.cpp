// The index of the controls under a window finds, for every name and kind, the control that
// findChild finds: among a widget's own children before those deeper down, the first of its
// kind where a name repeats, none for a name that is not there.
#include "platform/ui/control_lookup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>

namespace platform::ui {
namespace {

QWidget* Named(QWidget* w, const char* name) {
  w->setObjectName(name);
  return w;
}

TEST(ControlIndex, FindsWhatFindChildFinds) {
  // root
  //   panel "frame"
  //     label "deep"        (found after the root's own "deep" below)
  //     edit  "twice"
  //     QAction "box"       (not a widget)
  //   label "twice"         (a child of the root: met before the panel's "twice")
  //   edit  "deep"
  //   panel "other"
  //     edit "box"          (the first widget "box", behind the action of that name)
  //     label "only"
  QWidget root;
  QWidget* frame = Named(new QWidget(&root), "frame");
  QWidget* deepLabel = Named(new QLabel(frame), "deep");
  QWidget* twiceEdit = Named(new QLineEdit(frame), "twice");
  auto* boxAction = new QAction(frame);
  boxAction->setObjectName("box");
  QWidget* twiceLabel = Named(new QLabel(&root), "twice");
  QWidget* deepEdit = Named(new QLineEdit(&root), "deep");
  QWidget* other = Named(new QWidget(&root), "other");
  QWidget* boxEdit = Named(new QLineEdit(other), "box");
  QWidget* onlyLabel = Named(new QLabel(other), "only");

  const ControlIndex index(root);
  struct Case {
    const char* name;
    QWidget* widget;    // any widget of the name
    QLabel* label;      // a label of the name
    QLineEdit* edit;    // a line edit of the name
  };
  const Case cases[] = {
      {"frame", frame, nullptr, nullptr},
      {"deep", deepEdit, qobject_cast<QLabel*>(deepLabel), qobject_cast<QLineEdit*>(deepEdit)},
      {"twice", twiceLabel, qobject_cast<QLabel*>(twiceLabel),
       qobject_cast<QLineEdit*>(twiceEdit)},
      {"box", boxEdit, nullptr, qobject_cast<QLineEdit*>(boxEdit)},
      {"only", onlyLabel, qobject_cast<QLabel*>(onlyLabel), nullptr},
      {"missing", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    // The cases are those of findChild itself.
    ASSERT_EQ(root.findChild<QWidget*>(name), c.widget) << c.name;
    ASSERT_EQ(root.findChild<QLabel*>(name), c.label) << c.name;
    ASSERT_EQ(root.findChild<QLineEdit*>(name), c.edit) << c.name;
    EXPECT_EQ(index.Find<QWidget>(name), c.widget) << c.name;
    EXPECT_EQ(index.Find<QLabel>(name), c.label) << c.name;
    EXPECT_EQ(index.Find<QLineEdit>(std::string(c.name)), c.edit) << c.name;
  }
  EXPECT_EQ(index.Find<QAction>(QString("box")), boxAction);
  EXPECT_EQ(index.Find<QWidget>(QString()), nullptr);
}

}  // namespace
}  // namespace platform::ui
