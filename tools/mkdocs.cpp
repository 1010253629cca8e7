// Makes the help documents of the program folder from their HTML sources.
//
//   mkdocs pdf  <source.html> <output.pdf>   lays the page out and prints it
//   mkdocs html <source.html> <output.htm>   writes the page as it is
//
// Both fill in the placeholders @HOME_PAGE@ and @MAIL_ADDRESS@ from
// docs/project_info.h, so the address is written down once. The PDF is laid
// out by QTextDocument on A4 pages and written by QPdfWriter; no window is
// needed, and without a display the offscreen platform is used. The output is
// written beside its final name first and renamed at the end, so a failed run
// never leaves a half document that the build would take as up to date.
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

#include "docs/project_info.h"

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "mkdocs: %s\n", qPrintable(message));
    return 1;
}

bool readSource(const QString& path, QString& html) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    html = QString::fromUtf8(file.readAll());
    html = QString::fromStdString(withAddresses(html.toStdString()));
    return true;
}

// The first face present of a chain; the help reads the same on every
// machine that has the project's fonts, and falls back to Qt's choice.
QString bodyFamily() {
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : {"Liberation Sans", "DejaVu Sans"}) {
        if (families.contains(QString::fromUtf8(wanted)))
            return QString::fromUtf8(wanted);
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString titleOf(const QString& html) {
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

int writePdf(const QString& html, const QString& output) {
    QTextDocument document;
    QFont font(bodyFamily());
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setHtml(html);
    if (document.isEmpty())
        return fail(QStringLiteral("the source holds no text"));

    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);
    {
        QPdfWriter writer(partial);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(titleOf(html));
        writer.setCreator(QStringLiteral("Quelvo and Tramora help"));
        document.print(&writer);
    }
    QFile written(partial);
    if (!written.open(QIODevice::ReadOnly) || written.size() == 0 ||
        !written.read(5).startsWith("%PDF-")) {
        QFile::remove(partial);
        return fail(QStringLiteral("could not write ") + output);
    }
    written.close();
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        QFile::remove(partial);
        return fail(QStringLiteral("could not write ") + output);
    }
    return 0;
}

int writeHtml(const QString& html, const QString& output) {
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("could not write ") + output);
    const QByteArray bytes = html.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("could not write ") + output);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return fail(QStringLiteral("usage: mkdocs pdf|html <source.html> <output>"));
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    if (kind != QStringLiteral("pdf") && kind != QStringLiteral("html"))
        return fail(QStringLiteral("unknown kind ") + kind);

    // A build runs without a display more often than with one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString html;
    if (!readSource(source, html))
        return fail(QStringLiteral("cannot read ") + source);
    return kind == QStringLiteral("pdf") ? writePdf(html, output) : writeHtml(html, output);
}
