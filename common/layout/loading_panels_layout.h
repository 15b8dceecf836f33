// Design values of the controls of the Loading Database panel, its preview pictures and the
// Data Services panel (twips in their frame, font sizes in points), added to the main window's
// layout model.
#pragma once

#include "platform/runtime/layout_model.h"

namespace common::layout {

void AddLoadingPanelsDesign(platform::runtime::LayoutModel& model);

// The three preview frames of the Loading Database panel over the secondary window's client
// area of `innerWidth` x `innerHeight` twips, each a third of its width and 1/3.1 of its height,
// stepped down and to the right: history, spectrum, then the distribution, which hangs from the
// spectrum frame's top as placed (`spectrumTop`, twips).
platform::runtime::ControlGeometry HistoryPreviewPlace(double innerWidth, double innerHeight);
platform::runtime::ControlGeometry SpectrumPreviewPlace(double innerWidth, double innerHeight);
platform::runtime::ControlGeometry DistributionPreviewPlace(double innerWidth, double innerHeight,
                                                            double spectrumTop);
// A preview's picture in its frame of `frameWidth` x `frameHeight` twips: 0.96 of its width,
// centred, and 0.9 of its height, 45 twips above the frame's foot.
platform::runtime::ControlGeometry PreviewPicturePlace(double frameWidth, double frameHeight);

}  // namespace common::layout
