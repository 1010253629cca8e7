// Captions both programs give their message boxes.
#pragma once

namespace fmtio {

// The caption of a warning box, in the language (1 Portuguese, else English).
constexpr const char* attentionCaption(int language) { return language == 1 ? "Atenção" : "Attention"; }

}  // namespace fmtio
