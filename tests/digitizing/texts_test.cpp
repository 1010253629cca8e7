// The message table: a text for every id in both languages, the two
// languages told apart, and English for every language setting but
// Portuguese.
#include "digitizer/core/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "digitizer/core/axis_checks.h"

namespace {

using quelvo::Msg;

TEST(Texts, EveryMessageHasBothLanguagesAndEnglishIsTheFallback) {
    for (int i = 0; i < int(Msg::Count); ++i) {
        const Msg id = Msg(i);
        ASSERT_NE(quelvo::text(id, 1), nullptr) << i;
        ASSERT_NE(quelvo::text(id, 2), nullptr) << i;
        EXPECT_STRNE(quelvo::text(id, 1), "") << i;
        // No text of the digitizer reads the same in both languages.
        EXPECT_STRNE(quelvo::text(id, 1), quelvo::text(id, 2)) << i;
        for (int other : {0, 3, -1})
            EXPECT_STREQ(quelvo::text(id, other), quelvo::text(id, 2)) << i;
    }
}

// The axis refusals come from the table, and only in the two languages.
TEST(Texts, AxisMessagesInBothLanguagesOnly) {
    using quelvo::AxisMessage;
    EXPECT_EQ(quelvo::axisMessageText(AxisMessage::XmaxNotGreater, 1),
              "Xmax tem que ser MAIOR que Xmin. Repita por favor!");
    EXPECT_EQ(quelvo::axisMessageText(AxisMessage::YAxisClockwise, 2),
              "The Y axis must lie to the left of the X axis (turned counter-clockwise). Please click on the mark of "
              "Ymax again!");
    EXPECT_EQ(quelvo::axisMessageText(AxisMessage::WrongInformation, 3), "");
}

TEST(Texts, ResultsFolder) {
    EXPECT_EQ(quelvo::resultsFolderText("Results", 1),
              "Os resultados serão mostrados no diretório \"Results\"! Clique \"OK\" para ver.");
    EXPECT_EQ(quelvo::resultsFolderText("/a/b", 2), "The results will be shown in \"/a/b\" directory! Click \"OK\" to see.");
}

}  // namespace
