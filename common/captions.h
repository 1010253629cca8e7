// Texts in the two languages: the pair both programs keep them in, and the
// captions both give their message boxes.
#pragma once

namespace fmtio {

// A text in Portuguese and in English.
struct Text {
    const char* pt;
    const char* en;
    // The text in the language: Portuguese for 1, English otherwise.
    constexpr const char* in(int language) const { return language == 1 ? pt : en; }
};

// The caption of a warning box, in the language (1 Portuguese, else English).
constexpr const char* attentionCaption(int language) { return Text{"Atenção", "Attention"}.in(language); }

}  // namespace fmtio
