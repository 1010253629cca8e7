// The message table: a text for every id in both languages, and English
// for every language setting but Portuguese.
#include "grid/core/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/captions.h"

namespace {

using tramora::Msg;

TEST(Texts, EveryMessageHasBothLanguagesAndEnglishIsTheFallback) {
    for (int i = 0; i < int(Msg::Count); ++i) {
        const Msg id = Msg(i);
        ASSERT_NE(tramora::text(id, 1), nullptr) << i;
        ASSERT_NE(tramora::text(id, 2), nullptr) << i;
        EXPECT_STRNE(tramora::text(id, 1), "") << i;
        EXPECT_STRNE(tramora::text(id, 2), "") << i;
        for (int other : {0, 3, -1})
            EXPECT_STREQ(tramora::text(id, other), tramora::text(id, 2)) << i;
    }
    EXPECT_STREQ(fmtio::attentionCaption(1), "Atenção");
    for (int other : {0, 2, 3})
        EXPECT_STREQ(fmtio::attentionCaption(other), "Attention");
}

TEST(Texts, FileThatCannotBeCreated) {
    const std::string reason = "No such file or directory";
    EXPECT_EQ(tramora::notCreatedText("/a/b.txt", reason, 1),
              "Não foi possível criar o arquivo \"/a/b.txt\": o arquivo ou a pasta não existe");
    EXPECT_EQ(tramora::notCreatedText("/a/b.txt", reason, 2), "The file \"/a/b.txt\" cannot be created: " + reason);
}

}  // namespace
