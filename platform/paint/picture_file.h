// A drawing saved as a picture file: PNG (a QImage), SVG (Qt's QSvgGenerator) or PDF (Qt's
// QPdfWriter), chosen by the file's extension. The drawing routine is the one the windows
// draw on the screen, the printer and the bitmap with (any DrawTarget); here it draws on a
// surface of the given size at the screen's 96 dpi (15 twips per pixel), as a hidden bitmap
// picture (TargetKind::Bitmap), so that a diagram in a file is laid out as in the ".bmp" of
// Print Screen > "to File...". SVG and PDF keep lines and texts as vectors: a diagram can be
// scaled for a report without losing its sharpness.
//
// The file is made in memory first and written in one go to a temporary file beside it that
// replaces the old file only when whole (QSaveFile): a failed save leaves the old file as it
// was and no partial one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/draw_target.h"

namespace platform::ui {

enum class PictureFormat { kPng, kSvg, kPdf };

// The format of a file name by its extension (".png", ".svg", ".pdf", in any case), or
// nullopt for any other name.
std::optional<PictureFormat> PictureFormatOfPath(std::string_view path);

// The filter of a save dialog offering the three formats ("PNG picture (*.png)|*.png|...").
extern const char* const kPictureFilter;

// Draws `draw` on a white surface of widthPixels x heightPixels (at least 1 x 1) and saves it
// to `path` in the format of its extension. False on failure (an unknown extension, a file
// that cannot be written), with a message naming the file in `error` when one is given.
bool SavePicture(const std::string& path, int widthPixels, int heightPixels,
                 const std::function<void(platform::draw::DrawTarget&)>& draw,
                 std::string* error = nullptr);

}  // namespace platform::ui
