// Texts in the two languages: the pair both programs keep them in, and the
// captions both give their message boxes.
#pragma once

#include <cstddef>

namespace fmtio {

// A text in Portuguese and in English.
struct Text {
    const char* pt;
    const char* en;
    // The text in the language: Portuguese for 1, English otherwise.
    constexpr const char* in(int language) const { return language == 1 ? pt : en; }
};

// A row of a program's table of texts, found by its id.
template <class Id>
struct TextRow {
    Id id;
    const char* pt;
    const char* en;
};

// Whether a table holds one row per id, in the order of the ids, up to
// Id::Count.
template <class Id, std::size_t N>
constexpr bool rowsInIdOrder(const TextRow<Id> (&rows)[N]) {
    if (N != std::size_t(Id::Count))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (std::size_t(rows[i].id) != i)
            return false;
    return true;
}

// The text of `id` in the language: Portuguese for 1, English otherwise.
template <class Id, std::size_t N>
constexpr const char* rowText(const TextRow<Id> (&rows)[N], Id id, int language) {
    const TextRow<Id>& row = rows[std::size_t(id)];
    return Text{row.pt, row.en}.in(language);
}

// The caption of a warning box, in the language (1 Portuguese, else English).
constexpr const char* attentionCaption(int language) { return Text{"Atenção", "Attention"}.in(language); }

}  // namespace fmtio
