// The picture box of a window: a widget that shows a persistent picture. Everything drawn on
// it stays in its image between paint events (the classic AutoRedraw, always on), so a
// drawing routine draws once and Point reads back what was drawn. Resizing keeps the old
// content where it fits; the surface is the inner area inside the border.
//
// A hidden widget gets no resize event when its geometry changes, so the picture catches up
// with the widget's size at its next drawing or read-back, or at once through
// SyncToWidgetSize() (call it after sizing a hidden picture before reading ScaleWidth or
// ScaleHeight of a twip or pixel scale).
//
// Mouse events report the button (1 left, 2 right, 4 middle), the shift state (1 Shift,
// 2 Ctrl, 4 Alt) and the position in the picture's user units.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/qt_draw_target.h"

namespace platform::ui {

struct PictureMouseEvent {
  int button = 0;  // 1 left, 2 right, 4 middle; on a move, the buttons held (or-ed)
  int shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt (or-ed)
  double x = 0;    // user units of the picture's scale
  double y = 0;
};

class PictureBox : public QWidget, public ImageDrawTarget {
  Q_OBJECT

 public:
  enum class Border { None, FixedSingle };

  explicit PictureBox(QWidget* parent = nullptr);
  // Named as the window code names it (`pic_diag`).
  PictureBox(const QString& objectName, QWidget* parent);

  platform::draw::TargetKind Kind() const override {
    return platform::draw::TargetKind::ScreenPicture;
  }

  // The classic border: FixedSingle is a sunken frame 2 pixels wide on each side (the default
  // of a picture box), None draws the picture over the whole widget.
  void SetBorder(Border border);
  Border GetBorder() const { return border_; }
  int BorderPixels() const { return border_ == Border::FixedSingle ? 2 : 0; }

  // Fits the picture to the widget's current size (see above).
  void SyncToWidgetSize() { FitImage(); }

  // Widget coordinates of a user point (for child labels and boxes placed in scale units).
  QPoint UserToWidget(double x, double y) const;
  // User coordinates of a widget position.
  QPointF WidgetToUser(const QPointF& pos) const;

  using MouseHandler = std::function<void(const PictureMouseEvent&)>;
  void SetMouseDownHandler(MouseHandler h) { onMouseDown_ = std::move(h); }
  void SetMouseMoveHandler(MouseHandler h) { onMouseMove_ = std::move(h); }
  void SetMouseUpHandler(MouseHandler h) { onMouseUp_ = std::move(h); }

 Q_SIGNALS:
  void mouseDown(int button, int shift, double x, double y);
  void mouseMove(int button, int shift, double x, double y);
  void mouseUp(int button, int shift, double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void ImageChanged(const QRect& changed) override;
  void PrepareSurface() override { FitImage(); }

 private:
  void FitImage();
  PictureMouseEvent MakeEvent(const QMouseEvent& event, int button) const;

  Border border_ = Border::FixedSingle;
  // The widget area asked to be repainted since the last paint event.
  QRect pendingRepaint_;
  MouseHandler onMouseDown_, onMouseMove_, onMouseUp_;
};

}  // namespace platform::ui
