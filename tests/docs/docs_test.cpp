// The help documents of the program folder: each PDF is whole (every word of
// its source is printed), names the menu items and dialog texts as the
// programs show them, in its own language only, and carries the project's
// addresses; Steps.htm is its source with the addresses filled in; and the
// tool that makes them fails cleanly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocument>

#include <vector>

#include "docs/project_info.h"

namespace {

// These macros come from the build: the program folder holding the shipped documents, the folder
// of the HTML sources, and the tool that turns a source into a PDF or a page.
const QString kProgramFolder = QStringLiteral(TEST_PROGRAM_FOLDER);
const QString kSourceFolder = QStringLiteral(DOCS_SOURCE_DIR);
const QString kMkdocs = QStringLiteral(MKDOCS_PROGRAM);

// An unreadable or absent file gives an empty array, which callers treat as missing.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// exitCode stays −1 when the program never starts or does not exit normally, so such a run can
// never pass a check for 0.
struct RunResult {
    bool started = false;
    int exitCode = -1;
    QString out;
};

RunResult run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    RunResult result;
    // Waits without a time limit; a program that cannot start returns here with started false and
    // no output.
    result.started = process.waitForStarted(-1);
    if (!result.started)
        return result;
    process.waitForFinished(-1);
    // A crash reports −1 rather than whatever exitCode() holds, and only standard output is kept;
    // error output is not read.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

QString pdfText(const QString& path) {
    // The last argument "-" makes pdftotext write to standard output, in UTF-8 to match fromUtf8
    // in run.
    const RunResult result = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                  QStringLiteral("-")});
    // EXPECT rather than ASSERT: a missing tool still fails the test, while the caller gets empty
    // text and goes on.
    EXPECT_TRUE(result.started) << "pdftotext is missing (poppler-utils)";
    EXPECT_EQ(result.exitCode, 0) << qPrintable(path);
    return result.out;
}

// A field of pdfinfo's report ("Pages", "Title"), empty when absent.
QString pdfInfo(const QString& path, const QString& field) {
    const RunResult result = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(result.started) << "pdfinfo is missing (poppler-utils)";
    for (const QString& line : result.out.split(QLatin1Char('\n'))) {
        // Matching the name with its colon keeps one field from catching another that merely
        // starts alike; for "Pages:          3" the rest after the colon is trimmed to "3". The
        // first such line wins.
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QString sourceWithAddresses(const QString& name) {
    // The source gets the build's addresses filled in so it can be compared with what ships; an
    // absent source yields an empty string.
    return QString::fromStdString(
        withAddresses(readBytes(kSourceFolder + QLatin1Char('/') + name).toStdString()));
}

QString plainTextOf(const QString& html) {
    // Rendering through QTextDocument drops tags and entities, leaving the words a reader sees, to
    // be compared with the PDF's text.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QHash<QString, int> wordCounts(const QString& text) {
    QHash<QString, int> counts;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Runs of any whitespace split words, and repeats are counted: "a b a" gives a → 2, b → 1.
    // Punctuation stays attached to its word.
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        ++counts[word];
    return counts;
}

// A phrase standing on its own: "Legend" is not found inside "Legenda".
bool containsPhrase(const QString& text, const QString& phrase) {
    // escape() makes the phrase literal, so "zoom (+)" matches its parentheses and plus sign; the
    // lookarounds then reject a letter or digit on either side.
    const QRegularExpression whole(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                   QRegularExpression::escape(phrase) +
                                   QStringLiteral("(?![\\p{L}\\p{N}])"));
    return whole.match(text).hasMatch();
}

QString titleOf(const QString& html) {
    // Non-greedy and with dots matching newlines, so a title split over lines is caught up to the
    // first </title>; simplified() collapses its blanks, and no title gives an empty string.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return title.match(html).captured(1).simplified();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Opening must succeed and write() must report every byte written, or the test fails here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Texts as the programs show them (menu mnemonics dropped). Each document
// must hold those of its program and language.
const QStringList kQuelvoEnglish = {
    "1 Load Graphic Bitmap", "2 Information About the Axes",
    "3 Information About the Points", "Undo the Last Action", "Save Data File (txt)",
    "Clear the Screen", "Adjustment: Move 1 Pixel", "Save Project", "All Results",
    "Save Data File to Tramora", "Main Menu", "Color of the Points", "Language", "Idioma",
    "Quelvo Help", "Steps", "Windows Help", "Home Page", "Send Email", "About",
    "New Project", "Existing Project", "Xmin", "Xmax", "Ymin", "Ymax", "X Log", "Y Log",
    "1500 points", "Check", "xy Data", "Change the delimiter 'Space' for 'Tab'",
    "Change the floating 'Point' for 'Comma'", "When saving, substitute X for Log(X)",
    "When saving, substitute Y for Log(Y)", "Go to the \"Step 1: Bitmap\"!", "Results",
    "Standard (cyan), Blue, Red or Yellow",
};
// Phrases found in both lists of a program, such as Xmin, Check, Results, Idioma and Language, are
// exempt from the other-language check, since the programs show them alike in both.
const QStringList kQuelvoPortuguese = {
    "1 Carregar Bitmap com o Gráfico", "2 Informações Sobre os Eixos",
    "3 Informações Sobre os Pontos", "Desfazer a Última Ação",
    "Salvar Arquivos de Dados (txt)", "Limpar a Tela", "Ajustamento: Mover 1 Pixel",
    "Salvar Projeto", "Todos os Resultados", "Salvar Arquivos de Dados para Tramora",
    "Menu Principal", "Cor dos Pontos", "Idioma", "Language", "Ajuda do Quelvo", "Passos",
    "Ajuda do Windows", "Página na Internet", "Enviar Email", "Sobre", "Novo Projeto",
    "Projeto existente", "Xmin", "Xmax", "Ymin", "Ymax", "X Log", "Y Log", "1500 pontos",
    "Check", "xy Data", "Mude o delimitador 'Space' para 'Tab'",
    "Mude o 'Ponto' flutuante para 'Vírgula'", "Ao salvar, substitua X por Log(X)",
    "Ao salvar, substitua Y por Log(Y)", "Vá para o \"Passo 1: Bitmap\"!", "Results",
    "Padrão (ciano), Azul, Vermelho ou Amarelo",
};
// Dots and minus signs are the typographic ones as the programs print them; file names, formulas,
// the zoom items and Home Page appear in both Tramora lists.
const QStringList kTramoraEnglish = {
    "Open", "Exit", "Clean the screen", "Attract lines", "Recuperate grid",
    "Tramora: Coordinates", "Print grid", "Legend", "Enhance intersection of lines and nodes",
    "Refine grid", "zoom (+)", "zoom (-)", "Color of the grid", "Software Help", "Using help",
    "Send email", "Home Page", "Only points of the contours", "All the points of the grid",
    "<= Activate", "Include system of cartesian axes",
    "Represent intersection of lines through circles", "Represent nodes through circles",
    "Obtain internal points by linking the external points",
    "Do the coincident internal points in the center",
    "Execute the first 32 iterations slowly", "<= Back", "Calculate the coordinates",
    "Modify the Y scale", "Do you want a greater precision?",
    "Number of horizontal lines (eta)", "Number of vertical lines (qsi)",
    "Refine horizontal lines (eta)", "Refine vertical lines (qsi)", "Intersection of lines",
    "grid.txt", "grid_qsi_eta.txt", "node.txt", "node_qsi_eta.txt",
    "<- x and y for: qsi =", "<- x and y for the node (", "2·N_ETA + 2·N_QSI − 4",
    "Incompatible dataset!", "There was a math error. The calculations will be aborted!",
    "1 Load Graphic Bitmap", "Save Data File to Tramora",
    "Black, Red, Magenta, Green or Blue", "a · exp(−c · delta)", "b · exp(−d · root)",
};
const QStringList kTramoraPortuguese = {
    "Abrir", "Sair", "Limpar a tela", "Atrair linhas", "Restaurar malha",
    "Malha: Coordenadas", "Imprimir malha", "Legenda", "Realçar interseção de linhas e nós",
    "Refinar malha", "zoom (+)", "zoom (-)", "Cor da malha", "Ajuda do Software",
    "Usando a Ajuda", "Enviar Email", "Home Page", "Somente pontos dos contornos",
    "Todos os pontos da malha", "<= Ativar", "Incluir sistema de eixos cartesianos",
    "Representar interseção de linhas por círculos", "Representar pontos nodais por círculos",
    "Obter pontos internos ligando os externos correspondentes",
    "Fazer os pontos internos coincidentes no centro",
    "Executar as 32 primeiras iterações lentamente", "<= Voltar",
    "Calcular todas as coordenadas", "Modificar a escala Y", "Quer uma precisão maior?",
    "Número de linhas horizontais eta", "Número de linhas verticais qsi",
    "Refinar linhas horizontais eta", "Refinar linhas verticais qsi", "Interseção de linhas",
    "grid.txt", "grid_qsi_eta.txt", "node.txt", "node_qsi_eta.txt",
    "<- x e y para: qsi =", "<- x e y para o nó (", "2·N_ETA + 2·N_QSI − 4",
    "Arquivo de dados incompatível!", "Houve um erro matemático. Os cálculos serão abortados!",
    "1 Carregar Bitmap com o Gráfico", "Salvar Arquivos de Dados para Tramora",
    "Preta, Vermelha, Magenta, Verde ou Azul", "a · exp(−c · delta)", "b · exp(−d · root)",
};

// file lies in the program folder and source in the source folder; own and otherLanguage point at
// the lists above, which outlive every test.
struct HelpDocument {
    const char* file;
    const char* source;
    const QStringList* own;
    const QStringList* otherLanguage;
};

// Lets GoogleTest print a parameter by its file name in failure messages instead of its raw bytes.
void PrintTo(const HelpDocument& document, std::ostream* out) { *out << document.file; }

class HelpPdf : public testing::TestWithParam<HelpDocument> {
protected:
    QString path() const { return kProgramFolder + QLatin1Char('/') + GetParam().file; }
};

TEST_P(HelpPdf, IsACompletePdfWithItsTitle) {
    const QByteArray bytes = readBytes(path());
    ASSERT_FALSE(bytes.isEmpty()) << "missing " << GetParam().file;
    // A PDF starts with %PDF-1. and ends with %%EOF; looking only at the last 32 bytes catches a
    // file cut off before its trailer.
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    EXPECT_TRUE(bytes.right(32).contains("%%EOF")) << "the file ends before its trailer";
    bool numeric = false;
    // toInt sets numeric false when pdfinfo gave no Pages line or failed, which stops the test
    // before the page count is used.
    const int pages = pdfInfo(path(), QStringLiteral("Pages")).toInt(&numeric);
    ASSERT_TRUE(numeric) << "pdfinfo cannot read " << GetParam().file;
    EXPECT_GE(pages, 1);
    // The PDF's Title metadata must equal the source's <title> once the addresses are filled in.
    EXPECT_EQ(pdfInfo(path(), QStringLiteral("Title")),
              titleOf(sourceWithAddresses(QString::fromUtf8(GetParam().source))));
}

// Every word of the source appears in the printed text at least as often,
// so nothing was cut and the PDF belongs to the current source.
TEST_P(HelpPdf, PrintsEveryWordOfItsSource) {
    const QHash<QString, int> printed = wordCounts(pdfText(path()));
    // Expected counts come from the rendered source, so tags are ignored; extra printed words such
    // as page numbers are allowed, and only shortfalls are listed.
    const QHash<QString, int> expected =
        wordCounts(plainTextOf(sourceWithAddresses(QString::fromUtf8(GetParam().source))));
    // Counts distinct words: an empty or wrong source would otherwise leave nothing to check and
    // pass.
    ASSERT_GT(expected.size(), 200) << "the source is too short to be the help";
    QStringList missing;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (printed.value(it.key()) < it.value())
            missing << it.key();
    }
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(QStringLiteral(" | ")));
}

TEST_P(HelpPdf, NamesTheProgramTextsInItsLanguageOnly) {
    // simplified() joins the PDF's line breaks into single spaces so a phrase wrapped across lines
    // still matches.
    const QString text = pdfText(path()).simplified();
    for (const QString& phrase : *GetParam().own)
        EXPECT_TRUE(containsPhrase(text, phrase)) << "missing: " << qPrintable(phrase);
    // Phrases shared with the other language are skipped below, so "Xmin" in the English list does
    // not fail the Portuguese document.
    const QSet<QString> shared(GetParam().own->begin(), GetParam().own->end());
    for (const QString& phrase : *GetParam().otherLanguage) {
        if (!shared.contains(phrase)) {
            EXPECT_FALSE(containsPhrase(text, phrase)) << "other language: " << qPrintable(phrase);
        }
    }
}

TEST_P(HelpPdf, CarriesTheProjectAddresses) {
    const QString text = pdfText(path());
    EXPECT_TRUE(text.contains(QString::fromUtf8(kHomePage)));
    // With an empty mail address no '@' may be printed at all; otherwise the address itself must
    // appear. An '@' before a placeholder name means a placeholder survived.
    if (std::string(kMailAddress).empty())
        EXPECT_FALSE(text.contains(QLatin1Char('@')));
    else
        EXPECT_TRUE(text.contains(QString::fromUtf8(kMailAddress)));
    EXPECT_FALSE(text.contains(QLatin1Char('@') + QStringLiteral("HOME_PAGE")));
    EXPECT_FALSE(text.contains(QLatin1Char('@') + QStringLiteral("MAIL_ADDRESS")));
}

// Each program has an English and a Portuguese document, each checked against its own list and the
// other language's list.
INSTANTIATE_TEST_SUITE_P(
    Documents, HelpPdf,
    testing::Values(HelpDocument{"Help.pdf", "quelvo_en.html", &kQuelvoEnglish, &kQuelvoPortuguese},
                    HelpDocument{"Ajuda.pdf", "quelvo_pt.html", &kQuelvoPortuguese, &kQuelvoEnglish},
                    HelpDocument{"Grid.pdf", "tramora_en.html", &kTramoraEnglish, &kTramoraPortuguese},
                    HelpDocument{"Malha.pdf", "tramora_pt.html", &kTramoraPortuguese, &kTramoraEnglish}),
    [](const testing::TestParamInfo<HelpDocument>& info) {
        // Test names take the base name, so Help.pdf gives the suffix Help; GoogleTest names must
        // be plain identifiers, which the file's dot would break.
        return QFileInfo(QString::fromUtf8(info.param.file)).baseName().toStdString();
    });

TEST(Addresses, AMissingMailAddressLeavesTheMailPartsOut) {
    // With no address each <!--mail-->…<!--/mail--> span goes, markers and all, so "a " and " b "
    // leave two blanks and the final span leaves one trailing blank; with an address the markers
    // stay and only the placeholder is replaced.
    const std::string filled = withAddresses("a <!--mail-->m @MAIL_ADDRESS@<!--/mail--> b @HOME_PAGE@ <!--mail-->x<!--/mail-->");
    if (std::string(kMailAddress).empty())
        EXPECT_EQ(filled, std::string("a  b ") + kHomePage + " ");
    else
        EXPECT_EQ(filled, std::string("a <!--mail-->m ") + kMailAddress + "<!--/mail--> b " + kHomePage +
                              " <!--mail-->x<!--/mail-->");
}

TEST(StepsPage, IsItsSourceWithTheAddressesFilledIn) {
    const QByteArray page = readBytes(kProgramFolder + QStringLiteral("/Steps.htm"));
    ASSERT_FALSE(page.isEmpty());
    // Compared as text with the same source after filling, so an edit to steps.html that the
    // shipped page does not follow fails here.
    EXPECT_EQ(QString::fromUtf8(page), sourceWithAddresses(QStringLiteral("steps.html")));
    EXPECT_TRUE(page.contains("charset=\"utf-8\""));
    EXPECT_FALSE(page.contains("@HOME_PAGE@"));
    EXPECT_FALSE(page.contains("@MAIL_ADDRESS@"));
    // A mail link only where the build has an address.
    EXPECT_EQ(page.contains("mailto:"), !std::string(kMailAddress).empty());
}

TEST(HomePage, ShipsInBothLanguagesAndLinksOnlyToWhatShips) {
    // The home page's file name is kHomePage itself, looked up in the program folder.
    const QByteArray page = readBytes(kProgramFolder + QStringLiteral("/") + QString::fromUtf8(kHomePage));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(QString::fromUtf8(page), sourceWithAddresses(QStringLiteral("home.html")));
    const QString text = plainTextOf(QString::fromUtf8(page)).simplified();
    for (const char* phrase : {"Quelvo", "Tramora", "Results/", "TB/Projects/", "Ajuda.pdf", "Help.pdf", "Malha.pdf",
                               "Grid.pdf", "Steps.htm", "Arquivos na pasta do programa", "Files in the program folder"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
    // Every link names a document of the program folder (or the build's
    // mail address).
    static const QRegularExpression links(QStringLiteral("href=\"([^\"]*)\""));
    int count = 0;
    // Each href is checked: a mailto link must carry exactly the build's address, any other target
    // must be a file in the program folder; at least five links must be found.
    for (auto m = links.globalMatch(QString::fromUtf8(page)); m.hasNext();) {
        const QString target = m.next().captured(1);
        ++count;
        if (target.startsWith(QStringLiteral("mailto:"))) {
            EXPECT_EQ(target.toStdString(), std::string("mailto:") + kMailAddress);
            EXPECT_FALSE(std::string(kMailAddress).empty());
        } else {
            EXPECT_TRUE(QFile::exists(kProgramFolder + QLatin1Char('/') + target)) << qPrintable(target);
        }
    }
    EXPECT_GE(count, 5);
    EXPECT_FALSE(page.contains("@"));
}

TEST(StepsPage, ListsTheStepsInBothLanguages) {
    const QString text =
        plainTextOf(QString::fromUtf8(readBytes(kProgramFolder + QStringLiteral("/Steps.htm"))))
            .simplified();
    // The steps of both languages live on the one page.
    for (const char* phrase :
         {"Passo 1: Bitmap", "Passo 2: Eixos", "Passo 3: Pontos", "1 Carregar Bitmap com o Gráfico",
          "Salvar Arquivos de Dados (txt)", "Step 1: Bitmap", "Step 2: Axes", "Step 3: Points",
          "1 Load Graphic Bitmap", "Save Data File (txt)", "Xmin, Xmax, Ymin and Ymax",
          "Xmin, Xmax, Ymin e Ymax", "1500"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}

// Each test gets its own temporary folder, removed when the test ends; make() runs the tool as
// kind, source, output and returns its exit code, −1 if it never ran or crashed.
class Mkdocs : public testing::Test {
protected:
    QTemporaryDir dir;
    QString at(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    int make(const char* kind, const QString& source, const QString& output) {
        const RunResult result = run(kMkdocs, {QString::fromUtf8(kind), source, output});
        EXPECT_TRUE(result.started) << qPrintable(kMkdocs);
        return result.exitCode;
    }
};

// A source longer than a page goes on as many pages as it needs, each
// paragraph printed once, in order.
TEST_F(Mkdocs, LongSourceRunsOverSeveralPages) {
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>Long</title></head><body>";
    constexpr int kParagraphs = 150;
    // Each marker is closed by X so that P1X is not found inside P10X or P100X.
    for (int k = 1; k <= kParagraphs; ++k)
        html += "<p>Paragraph P" + QByteArray::number(k) + "X of the long source.</p>";
    html += "</body></html>";
    writeFile(at("long.html"), html);
    ASSERT_EQ(make("pdf", at("long.html"), at("long.pdf")), 0);

    // 150 short paragraphs must overflow at least three pages.
    EXPECT_GE(pdfInfo(at("long.pdf"), QStringLiteral("Pages")).toInt(), 3);
    const QString text = pdfText(at("long.pdf"));
    qsizetype last = -1;
    for (int k = 1; k <= kParagraphs; ++k) {
        const QString marker = QStringLiteral("P%1X").arg(k);
        const qsizetype position = text.indexOf(marker);
        // Each marker must come after the previous one; a missing marker gives −1, which is never
        // greater, including for the first where last starts at −1.
        ASSERT_GT(position, last) << qPrintable(marker) << " missing or out of order";
        EXPECT_EQ(text.count(marker), 1) << qPrintable(marker);
        last = position;
    }
    // No .part file may remain next to the output once the run succeeds.
    EXPECT_FALSE(QFile::exists(at("long.pdf.part")));
}

TEST_F(Mkdocs, ReplacesAnOlderDocument) {
    // The output already exists with other bytes, so a pass shows the tool replaced it rather than
    // kept it.
    writeFile(at("old.pdf"), "stale");
    const QByteArray source = "<html><body><p>Fresh</p><p>@HOME_PAGE@</p><!--mail--><p>@MAIL_ADDRESS@</p><!--/mail--></body></html>";
    writeFile(at("page.html"), source);
    ASSERT_EQ(make("pdf", at("page.html"), at("old.pdf")), 0);
    const QString text = pdfText(at("old.pdf")).simplified();
    // "Fresh" followed by the home page shows the placeholder was filled before printing.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fresh %1").arg(QString::fromUtf8(kHomePage)))) << qPrintable(text);

    // The html kind writes the source with its addresses filled and nothing else changed.
    ASSERT_EQ(make("html", at("page.html"), at("page.htm")), 0);
    EXPECT_EQ(QString::fromUtf8(readBytes(at("page.htm"))),
              QString::fromStdString(withAddresses(source.toStdString())));
    EXPECT_FALSE(readBytes(at("page.htm")).contains("@HOME_PAGE@"));
}

// A failed run leaves nothing behind that the build could take as made.
TEST_F(Mkdocs, FailsWithoutLeavingAFile) {
    writeFile(at("empty.html"), "<html><body></body></html>");
    writeFile(at("page.html"), "<html><body><p>Some text.</p></body></html>");
    struct Case {
        const char* kind;
        QString source;
        QString output;
    };
    // An absent source, a source with no text, an output folder that does not exist and an unknown
    // kind.
    const std::vector<Case> cases = {
        {"pdf", at("absent.html"), at("absent.pdf")},
        {"html", at("absent.html"), at("absent.htm")},
        {"pdf", at("empty.html"), at("empty.pdf")},
        {"pdf", at("page.html"), at("no-such-folder/page.pdf")},
        {"html", at("page.html"), at("no-such-folder/page.htm")},
        {"svg", at("empty.html"), at("empty.svg")},
    };
    for (const Case& c : cases) {
        EXPECT_NE(make(c.kind, c.source, c.output), 0) << c.kind << " " << qPrintable(c.output);
        EXPECT_FALSE(QFile::exists(c.output)) << qPrintable(c.output);
        EXPECT_FALSE(QFile::exists(c.output + QStringLiteral(".part"))) << qPrintable(c.output);
    }
}

}  // namespace
