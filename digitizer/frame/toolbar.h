// The toolbar: its frame, buttons, icons, descriptions and fonts.
#pragma once

#include <string>
#include <vector>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

void TOOLBAR_FRAME(Quelvo& q);
// The description band under the toolbar strip and its lower line.
void drawBand(Quelvo& q);
void BUTTONS(Quelvo& q, int mode);
void EXECUTA(Quelvo& q);
void DESCRITOR(Quelvo& q, int k);
int LOAD_BMP(Quelvo& q, const std::string& path, int x, int y);
void REMAPEAMENTO(Quelvo& q);
std::string iconPath(const Quelvo& q, int k, bool highlighted);
void drawIcon(Quelvo& q, int k, bool highlighted);
// Paints over the raised or sunken edge of button k in the face colour.
void eraseButtonEdge(Quelvo& q, int k);
// Button k at rest: no edge, normal icon (drawn without restoring the palette).
void restButton(Quelvo& q, int k);
// Selects the first font the platform accepts from `chain`; false when it
// refuses all (the current font stays).
bool selectFirstFont(plat::Surface& s, const std::vector<std::string>& chain);
// The five-face chain Arial, times new roman, courier new, tahoma,
// cac futura casual, each with the option letters `style` (e.g. "h14").
std::vector<std::string> fontChain(const std::string& style);
// The title chain: "t'Arial'h30w20i", then the other faces at height 30.
std::vector<std::string> titleFontChain();

}  // namespace quelvo
