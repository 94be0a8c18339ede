#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace Melvara {

// Resource holding the dark sheet, the one applied at start-up.
inline constexpr char DarkStyleSheetPath[] = ":/src/style/style.qss";

// The light theme's application sheet, built into the code.
QString lightStyleSheet();

// The dark sheet read from its resource; nothing when it cannot be opened.
std::optional<QString> darkStyleSheet();

// Inline sheet of the status banners' turn labels: white text on the dark
// banner, dark text on the light one.
QString turnLabelStyleSheet(bool dark);

// Inline sheet of a game page's detail label: the game's own colour, a
// darker shade of it on the light banner so the text keeps its contrast.
// Null for a page without one.
const char *detailLabelStyleSheet(int page, bool dark);

// Inline sheet of the tool bar's items that show emoji (the language box's
// flags, the buttons' signs): the font its theme sheet resolves to, then the
// colour emoji font, so that the signs are found at once and drawn in
// colour. Left to the fallback search, each flag tries every installed font
// first, which cost more at start-up than all the other text together.
QString emojiFontStyleSheet(QWidget *widget);

} // namespace Melvara
