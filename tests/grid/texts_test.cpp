// The message table: a text for every id in both languages, and English
// for every language setting but Portuguese; the pure code's messages and
// dialog texts read from it.
#include "grid/core/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/captions.h"
#include "grid/core/attraction_dialogs.h"
#include "grid/core/contour_handoff.h"
#include "grid/core/data_files.h"
#include "grid/core/norvane_export.h"
#include "grid/core/refine.h"

namespace {

using tramora::Msg;

// Walks every id below Msg::Count, so an id added to the enum without both table entries fails
// here. Settings 1 and 2 must each give a non-null, non-empty text, and any other setting must
// give exactly the text of 2.
TEST(Texts, EveryMessageHasBothLanguagesAndEnglishIsTheFallback) {
    for (int i = 0; i < int(Msg::Count); ++i) {
        const Msg id = Msg(i);
        ASSERT_NE(tramora::text(id, 1), nullptr) << i;
        ASSERT_NE(tramora::text(id, 2), nullptr) << i;
        EXPECT_STRNE(tramora::text(id, 1), "") << i;
        EXPECT_STRNE(tramora::text(id, 2), "") << i;
        // Settings 0, 3 and -1 stand for every other language setting, a negative one included;
        // each must match setting 2's English text.
        for (int other : {0, 3, -1})
            EXPECT_STREQ(tramora::text(id, other), tramora::text(id, 2)) << i;
    }
    // The caption helper sits outside the table but follows the same rule: Portuguese only for 1,
    // English for 0, 2 and 3.
    EXPECT_STREQ(fmtio::attentionCaption(1), "Atenção");
    for (int other : {0, 2, 3})
        EXPECT_STREQ(fmtio::attentionCaption(other), "Attention");
}

// Each text of the pure code, Portuguese for 1 and English for every other
// setting, as the table gives it.
TEST(Texts, PureCodeTextsInTheTablesLanguages) {
    using namespace tramora;
    // Each entry wraps one text-producing call of the pure code behind its language argument, so
    // the loop below checks them all alike; std::function lets lambdas of different types share
    // one array. The other arguments stay fixed, so only the language changes between calls.
    const std::function<std::string(int)> texts[] = {
        [](int l) { return dataFileMessage(DataFileError::QsiCount, l); },
        [](int l) { return dataFileMessage(DataFileError::CannotOpen, l); },
        [](int l) { return dataFileHeader(3, 4, l); },
        [](int l) { return handOffMessage(HandOffFault::Incompatible, l); },
        [](int l) { return countsDialogTexts(true, l).title1033; },
        [](int l) { return countsDialogTexts(false, l).group1035; },
        [](int l) { return countsDialogTexts(false, l).label1036; },
        [](int l) { return countsDialogTexts(false, l).cancel2; },
        [](int l) { return contourSaveTitle(l); },
        [](int l) { return attractionMessage(AttractionFault::QsiTooLarge, l, 10, 25); },
        [](int l) { return cancelChoicesQuestion(l); },
        [](int l) { return choiceDialogTexts(l).group1037; },
        [](int l) { return text(choiceBoxes()[6].label, l); },
        [](int l) { return parameterDialogTexts(l, 10, 25).group1033; },
        [](int l) { return parameterDialogTexts(l, 10, 25).back1003; },
        [](int l) { return restoreQuestion(l); },
        [](int l) { return refineDialogTexts(l).text1034; },
        [](int l) { return refineMessageUndefinedValues(l); },
        [](int l) { return viewerDialogTexts(l).radio1001; },
        [](int l) { return exportSaveTitle(l); },
    };
    for (std::size_t k = 0; k < std::size(texts); ++k) {
        // Setting 1 gives the Portuguese text and setting 2 the English one.
        const std::string pt = texts[k](1), en = texts[k](2);
        EXPECT_FALSE(pt.empty()) << k;
        // Different texts for 1 and 2 show the entry is translated and not the English fallback
        // for both.
        EXPECT_NE(pt, en) << k;
        // Every other setting must give the English string, as the table's fallback does.
        for (int other : {0, 3, -1})
            EXPECT_EQ(texts[k](other), en) << k;
    }
}

}  // namespace
