#include "common/file_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The reasons the file operations meet most: Portuguese words of the
// programs' own in Portuguese, the system's text in English.
TEST(FileErrors, CommonReasonsInPortugueseWords) {
    struct Case {
        int error;
        const char* portuguese;
    };
    const Case cases[] = {
        {ENOENT, "o arquivo ou a pasta não existe"},
        {EACCES, "permissão negada"},
        {EPERM, "operação não permitida"},
        {EISDIR, "o nome é de uma pasta"},
        {ENOTDIR, "uma parte do caminho não é uma pasta"},
        {ENOSPC, "não há espaço livre no disco"},
        {EROFS, "o disco é somente para leitura"},
        {EEXIST, "o arquivo já existe"},
        {ENAMETOOLONG, "o nome do arquivo é longo demais"},
    };
    for (const Case& c : cases) {
        const std::string system = fmtio::systemErrorText(c.error);
        EXPECT_EQ(system, std::strerror(c.error));
        EXPECT_EQ(fmtio::reasonText(system, 1), c.portuguese) << system;
        EXPECT_EQ(fmtio::reasonText(system, 2), system);
    }
}

TEST(FileErrors, OtherReasonsStayAsTheSystemGaveThem) {
    for (int language : {1, 2}) {
        EXPECT_EQ(fmtio::reasonText(fmtio::systemErrorText(EPIPE), language), std::strerror(EPIPE));
        EXPECT_EQ(fmtio::reasonText("não pode ser aberto", language), "não pode ser aberto");
        EXPECT_EQ(fmtio::reasonText("", language), "");
    }
}

}  // namespace
