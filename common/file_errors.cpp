/*
 * Turns error numbers into the texts the messages show. A failing operation reports the system's
 * strerror text, and reasonText maps that text back to the programs' Portuguese words by comparing
 * it with the system text of each row of the table, so rows are matched through strings rather
 * than numbers. Only the Portuguese message builders pass the reason through reasonText.
 */
#include "common/file_errors.h"

#include <cerrno>
#include <cstring>

namespace fmtio {

namespace {

// Portuguese words for the errors a file operation commonly meets.
const ReasonWords kCommonErrors[] = {
    {ENOENT, "o arquivo ou a pasta não existe"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {EISDIR, "o nome é de uma pasta"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota do disco acabou"},
    {EROFS, "o disco é somente para leitura"},
    {EEXIST, "o arquivo já existe"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
    {EFBIG, "o arquivo é grande demais"},
    {EIO, "erro de leitura ou gravação no disco"},
    {EMFILE, "há arquivos abertos demais"},
    {ETXTBSY, "o arquivo está em uso"},
    {EBUSY, "o arquivo está em uso"},
    {ELOOP, "o caminho tem ligações simbólicas demais"},
};

}  // namespace

std::span<const ReasonWords> commonReasonWords() { return kCommonErrors; }

std::string systemErrorText(int error) { return std::strerror(error); }

std::string reasonText(const std::string& systemText, int language) {
    // A text matching no row, such as an uncommon error, falls through unchanged; when two rows
    // give the same text, the first row wins.
    for (const ReasonWords& w : kCommonErrors)
        if (systemText == systemErrorText(w.error))
            return language == 1 ? w.portuguese : systemText;
    return systemText;
}

std::string writeFailureReason(int error, int language) {
    if (error != 0)
        return systemErrorText(error);
    return language == 1 ? "erro de gravação" : "write error";
}

std::string notWrittenMessage(const std::string& path, const std::string& reason, int language) {
    // English messages show the reason exactly as it was given.
    if (language == 1)
        return "Não foi possível gravar o arquivo \"" + path + "\": " + reasonText(reason, 1);
    return "The file \"" + path + "\" could not be written: " + reason;
}

std::string notCreatedMessage(const std::string& path, const std::string& reason, int language) {
    if (language == 1)
        return "Não foi possível criar o arquivo \"" + path + "\": " + reasonText(reason, 1);
    return "The file \"" + path + "\" cannot be created: " + reason;
}

}  // namespace fmtio
